#pragma once
// The production synthesis family's panel, keys, header and footer (R15 and
// its condemnation twin R150): the line ("<Todas>"), the production and
// slaughter dates each ticked on or off, the production orders (key 1: the
// typed ones, or every order with boxes on the chosen line and dates) and
// destination siglas (key 3) as memos, the product, "Agrupa Entradas por
// Habilitação" and the observation printed in the page footer; the header
// echoes them all; the footer holds the observation, the signatures and the
// frame's own texts, each only with the room of what it shows.
#include "reports/common/ColumnTable.h"
#include "reports/common/FilterPanel.h"
#include "reports/common/Frame.h"
#include "reports/common/ReportForm.h"
#include "reports/common/ReportSql.h"

#include <QHash>

class QCheckBox;
class QPlainTextEdit;

namespace pistagem::reports::production_synthesis {

class ProductionSynthesisForm : public ReportForm {
    Q_OBJECT
public:
    void FormShow(QObject* sender) override;

protected:
    struct Options {
        // The slaughter dates select the boxes by their own slaughter date
        // only; otherwise a box without one is taken by its production date.
        bool boxesBySlaughterDate = false;
        // The order and destination searches pick one value at a time
        // instead of ticking several.
        bool singleSearch = false;
    };
    ProductionSynthesisForm(QWidget* owner, const Options& options);

    void writeKeys() override;
    // The main query's values: the dates, the line, the three flags and the
    // product.
    QVariantMap values() const;
    // The header (title, code, the filters' echoes and the page's SIF under
    // them); returns where the header ends.
    double layHeader(report::Report& report, const QString& title, const QString& code);
    // The groups under a production date: the habilitation in its header,
    // the destination country with its totals ("TOTAL DO DESTINO:") of the
    // columns' sums in its footer.
    static void layDestinations(report::Report& report, ColumnTable& columns);
    // The footer's observation and signatures, laid once; layFooter places
    // them by the filters before each request.
    void buildFooter(report::Report& report);
    void layFooter(report::Report& report, bool signatures);

    LineLookup* dblLinhaProducao = nullptr;
    DateRangeFilter* cbFiltrarDataProducao = nullptr;
    DateRangeFilter* cbFiltrarDataAbate = nullptr;
    MemoFilter* edtOrdemProducao = nullptr;
    MemoFilter* edtDestinos = nullptr;
    CodeFilter* edtProduto = nullptr;
    QCheckBox* cb_agrupa_destino = nullptr;
    QPlainTextEdit* edtObservacao = nullptr;

    int filtrarOrdemProducao = 0;
    int filtrarDestino = 0;

private:
    // "Ordem Produção: " and "Destino: " of the header: the memo's lines,
    // each but the memo's first line after ", "; its label's text when blank.
    static QString textoMemo(const MemoFilter* memo);
    // The order search's dates (the production range when ticked, else the
    // slaughter range), line and key.
    QVariantMap ordensParams() const;
    QString textoDatas() const;

    Options options_;
    ReportQuery Q_OrdensDasCaixas;
    // The footer's own elements and where the frame put its own.
    QStringList observacao_, assinaturas_;
    QHash<QString, double> rodape_;
};

} // namespace pistagem::reports::production_synthesis
