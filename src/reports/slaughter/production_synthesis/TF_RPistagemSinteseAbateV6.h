#pragma once
// "R15 - Pistagem - Síntese de Produção (Miúdos)": the boxes the slaughter
// lines produced, summed per production order (a page each), production
// date, habilitation and destination country, with, above each production
// date, the order's slaughter input: the animals slaughtered on its
// programming date, by species or by what became of each half.
#include "platform/report/FilteredRows.h"
#include "reports/common/ColumnTable.h"
#include "reports/common/FilterPanel.h"
#include "reports/common/ReportForm.h"
#include "reports/common/ReportSql.h"
#include "shell/FormEntry.h"

#include <QHash>
#include <QMap>
#include <memory>

class QCheckBox;
class QPlainTextEdit;

namespace pistagem::reports {

class TF_RPistagemSinteseAbateV6 : public ReportForm {
    Q_OBJECT
public:
    explicit TF_RPistagemSinteseAbateV6(QWidget* owner = nullptr);

    void FormShow(QObject* sender) override;

protected:
    void writeKeys() override;
    void openData() override;
    bool checkData() override;
    void buildReport(report::Report& report) override;

private:
    // "Ordem Produção: " and "Destino: " of the header: the memo's lines,
    // each but the memo's first line after ", "; its label's text when blank.
    static QString textoMemo(const MemoFilter* memo);
    QString textoDatas() const;
    // The input list of an order on a production date.
    report::MemoryRows& entradas(const QVariant& op, const QVariant& dataProducao);
    // The page footer's observation and signatures by the filters.
    void layFooter(report::Report& report);

    LineLookup* dblLinhaProducao = nullptr;
    DateRangeFilter* cbFiltrarDataProducao = nullptr;
    DateRangeFilter* cbFiltrarDataAbate = nullptr;
    MemoFilter* edtOrdemProducao = nullptr;
    MemoFilter* edtDestinos = nullptr;
    CodeFilter* edtProduto = nullptr;
    QCheckBox* cb_agrupa_destino = nullptr;
    QPlainTextEdit* edtObservacao = nullptr;
    QCheckBox* ChkBxAssintaturas = nullptr;
    QCheckBox* ChkBxImprimirPesoCarcacas = nullptr;

    int filtrarOrdemProducao = 0;
    int filtrarDestino = 0;

    ReportQuery Q_OrdensDasCaixas;
    ReportQuery Q_Relatorio;
    ReportQuery Q_RelEntradas;
    std::unique_ptr<report::FilteredRows> entradasPorOrdem_;
    // per order and production date (node-based: a sub-report keeps its rows)
    QMap<QString, report::MemoryRows> entradas_;
    std::shared_ptr<report::Report> entradasReport_;
    ColumnTable colunas_;
    // The footer's own elements and where the frame put its own.
    QStringList observacao_, assinaturas_;
    QHash<QString, double> rodape_;
};

PISTAGEM_DECLARE_FORM(RPistagemSinteseAbateV6);

} // namespace pistagem::reports
