#pragma once
// The older deboning production synthesis (R20), one report per production
// process: a page per process with the inspection text and the inputs of
// all the chosen orders in one list (none for an offal process), then the
// outputs grouped by production date. Each version is a row of its
// differences (ProcessSynthesisVersion).
#include "reports/common/ColumnTable.h"
#include "reports/postslaughter/deboning_synthesis/DeboningPanelForm.h"

#include <memory>

class QCheckBox;

namespace pistagem::reports::deboning_synthesis {

struct ProcessSynthesisVersion {
    QString caption {};
    DeboningPanel painel {};
    // The first form's rules in the statements (stored codes "X" formatted
    // from the box, returns and received boxes left out, inputs by the
    // order's family) rather than the third's.
    bool primeira = false;
    // "Exibir coluna DIPOA/SIF e Assinaturas": ticked, the label
    // registration column and the signatures; cleared, neither.
    bool escolheLayout = false;
    // An empty request says so and shows no preview (else an empty preview).
    bool avisaSemDados = false;
    // The emission date always printed (else by the current company's flag).
    bool emissaoSempre = false;
    QString fabricante = QStringLiteral("MELQUIOR Software"); // the footer's maker label
    // The output columns "O.P." (else "Média Volume" and "DIPOA/SIF").
    bool colunaOp = false;
    // The input list's sums per piece type and over the list, the report's
    // sums in a summary, the production date's sums without a caption.
    bool somas = false;
    // Version 2's report: its own statements (the production dates and the
    // line alone; outputs by habilitation with the ministry's description
    // and the box's and piece's average weight, inputs with the
    // classification result), a page per habilitation ("Destino:"), the
    // production dates on it without totals.
    bool porHabilitacao = false;
};

class ProcessSynthesisForm : public DeboningPanelForm {
    Q_OBJECT
public:
    ProcessSynthesisForm(const ProcessSynthesisVersion& versao, QWidget* owner);

protected:
    void writeKeys() override;
    void openData() override;
    bool checkData() override;
    void buildReport(report::Report& report) override;

    // The statements' values: the panel's and the version's flag.
    QVariantMap parametrosProcesso() const;

    ProcessSynthesisVersion versao_;
    QCheckBox* cbExibirDipoaSif = nullptr; // with escolheLayout only

private:
    std::shared_ptr<report::Report> listaEntradas();
    QList<Column> colunasProcesso() const;
    static QList<Column> colunasHabilitacao();

    ReportQuery Q_Relatorio;
    ReportQuery Q_RelEntradas;
    std::shared_ptr<report::Report> entradas_;
    ColumnTable colunas_;
    QStringList assinaturas_;
};

} // namespace pistagem::reports::deboning_synthesis
