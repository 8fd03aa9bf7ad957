#pragma once
// The filter panel every deboning production synthesis (R20) shares, and
// what it writes and echoes: the line ("<Todas>"), the production dates
// (ticked on) and slaughter dates (ticked off, the day before), the order
// memo (key 1: the typed orders, or every order with stock lots on the
// chosen line and dates), the destination memo (key 3) and the piece-type
// boxes (key 2); the header lines that echo them; the frame, the
// signatures and the list of inputs both kinds of report print.
#include "reports/common/ColumnTable.h"
#include "reports/common/FilterPanel.h"
#include "reports/common/Frame.h"
#include "reports/common/ReportForm.h"
#include "reports/common/ReportSql.h"

#include <functional>
#include <memory>

class QCheckBox;

namespace pistagem::reports::deboning_synthesis {

struct DeboningPanel {
    // The order search: false, the orders programmed within the production
    // dates when ticked, else within the slaughter dates; true, the orders
    // with a family programmed within the production dates, ticked or not.
    bool ordensComFamilia = false;
    // The order and destination searches pick one value at a time in the
    // word search instead of ticking several.
    bool umaPorVez = false;
    // F3 in the order memo opens the destination search (as in its oldest
    // users' hands).
    bool f3OrdemAbreDestino = false;
    // The two memos share one leave rule: leaving either sets the
    // destination label to todosDestinos when the destination memo is blank
    // (else empty), and the order label keeps todasOrdens (else each memo
    // labels itself on leaving).
    bool saidaComum = false;
    QString todasOrdens = QStringLiteral("<Todas>"); // the order label of a blank memo
    QString todosDestinos = QStringLiteral("<Todos>"); // the destination label of a blank memo
    QString traseiroCabecalho = QStringLiteral(" Traseiro / "); // the header's words for a ticked "Traseiro"
    // The slaughter dates, the destinations and the piece types; without
    // them the panel has the line, the production dates (always on, no
    // box) and the orders.
    bool completo = true;
    // With no order typed, key 1 holds every order with a family programmed
    // within the production dates on the line, whatever it produced (else
    // the orders with stock lots within the line and dates).
    bool ordensProgramadas = false;
    QString ateDatas = QStringLiteral(" A "); // between the two dates of the header's date line
};

class DeboningPanelForm : public ReportForm {
    Q_OBJECT
public:
    void FormShow(QObject* sender) override;

protected:
    DeboningPanelForm(const DeboningPanel& painel, QWidget* owner);

    // Keys 1 (orders), 2 (piece types) and 3 (destinations), each rewritten;
    // every memo line is checked as a whole number first. Leaves
    // filtrarOrdemProducao 1 when orders were typed, else 0.
    void escreveChaves();
    // The dates, the line and the filters' flags, bound by name.
    QVariantMap parametros() const;
    // Of those, the production dates and the line alone.
    static QVariantMap datasELinha(const QVariantMap& p);

    // Header lines: "Ordem Produção: " and "Destino: " (the memo's lines
    // joined by ", ", its label's text when blank), the date line and the
    // piece types.
    static QString textoMemo(const MemoFilter* memo);
    QString textoDatas() const;
    QString textoTipoPeca() const;
    // The header's echoes of the line, dates, orders, destinations and
    // piece types (those the panel has).
    QList<FilterEcho> ecos() const;

    // The report (ppRelatorio, named by the window's title) over the rows of
    // relatorio, framed with the R20 code and a 14-point title; where the
    // header's own part ends.
    double moldura(report::Report& r, ReportQuery& relatorio, FrameOptions opcoes);
    // Two lines to sign ("Inspetor da Pistagem", "Supervisor da Pistagem")
    // across the width at the top of the page footer, the footer's own
    // elements moved 14 mm down under them; the signatures' element names.
    static QStringList rodapeAssinaturas(report::Report& r, double largura);

    // A list of inputs (a sub-report named nome): the columns' headings in
    // bold 8 points in its title over a 4 mm line a row, grouped by
    // description (a group kept on one page) when porDescricao. somas puts
    // the group's and the list's sums (and whatever else their bands hold)
    // before the columns are laid out (the group null without porDescricao).
    using SomasEntradas = std::function<void(report::Report& lista, ColumnTable& colunas, report::Group* descricao)>;
    static std::shared_ptr<report::Report> montaEntradas(
        const QString& nome, const QList<Column>& colunas, bool porDescricao, const SomasEntradas& somas);

    bool eventFilter(QObject* watched, QEvent* event) override;
    // The shared leave rule (saidaComum).
    void saiDosMemos();

    DeboningPanel painel_;
    LineLookup* dblLinhaProducao = nullptr;
    DateRangeFilter* cbFiltrarDataProducao = nullptr;
    DateRangeFilter* cbFiltrarDataAbate = nullptr; // null without the full panel
    MemoFilter* edtOrdemProducao = nullptr;
    MemoFilter* edtDestinos = nullptr; // null without the full panel
    QCheckBox* cbTraseiro = nullptr;
    QCheckBox* cbPontaAgulha = nullptr;
    QCheckBox* cbDianteiro = nullptr;

    int filtrarOrdemProducao = 0;
    int filtrarTipoPeca = 0;
    int filtrarDestino = 0;

private:
    QVariantMap ordensParams() const;

    ReportQuery Q_Ordens;
};

} // namespace pistagem::reports::deboning_synthesis
