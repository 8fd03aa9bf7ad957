#pragma once
// "R101 - Resumo Desclassificações Pistagem": a slaughter day of one line on
// one landscape page: per lot the animals received, its habilitation and a
// matrix whose columns come from the day's data: how many carcasses each
// control point took off the lot's habilitation (the final inspection split
// into seizures, condemned not seized and condemnations), how many ended in
// each habilitation, and the lot's total. A half carcass counts 0.5.
#include "reports/common/ColumnTable.h"
#include "reports/common/FilterPanel.h"
#include "reports/common/ReportForm.h"
#include "reports/common/ReportSql.h"
#include "reports/slaughter/disqualification_summary/DisqualificationSummaryColumns.h"
#include "shell/FormEntry.h"

namespace pistagem::reports {

class TF_RResumoDesclassificacoesPistagem : public ReportForm {
    Q_OBJECT
public:
    explicit TF_RResumoDesclassificacoesPistagem(QWidget* owner = nullptr);

protected:
    void openData() override;
    bool checkData() override;
    void buildReport(report::Report& report) override;

private:
    void fillMatrix();
    void layColumns(report::Report& report);

    LineLookup* DBLookupComboBoxLinha = nullptr;
    DateFilter* cxDateEditDataAbate = nullptr;

    ReportQuery Q_Relatorio;
    ReportQuery Q_Cabecalho;
    ReportQuery Q_Matriz;
    ReportQuery Q_Legenda;

    // The lots with their cells COLUNA1 ... COLUNA18 filled (what prints).
    report::MemoryRows linhas;
    // The columns of the last request on their slots (slot N = index N - 1).
    QList<disqualification_summary::MatrixColumn> colunas;

    ColumnTable lot_; // Lote, Recebidos, Habilitação
    ColumnTable slots_; // the matrix's slots (COLUNA1 ... COLUNA18)
};

PISTAGEM_DECLARE_FORM(RResumoDesclassificacoesPistagem);

} // namespace pistagem::reports
