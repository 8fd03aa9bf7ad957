#pragma once
// "R211 - Relatório Mapeamento Rebaixamento PH e Maturação": a line per
// chilling-chamber opening of one line and slaughter day with its halves
// habilitated at slaughter, disqualified by pH or by maturation time, per
// habilitation of the day (up to six columns laid out at each request) and
// for the domestic market ("MI").
#include "reports/common/ColumnTable.h"
#include "reports/common/FilterPanel.h"
#include "reports/common/MatrixColumns.h"
#include "reports/common/ReportForm.h"
#include "reports/common/ReportSql.h"
#include "shell/FormEntry.h"

namespace pistagem::reports {

namespace ph_drop_map {

inline constexpr int kHabilitationColumns = 6;

// Where the habilitation columns and "MI" stand for a number of columns
// shown (mm from the body's left edge): each column's box, the "MI" box
// right after the last one, and the "Habilitados" block over them.
struct HabilitationPlaces {
    QList<QPair<double, double>> columns; // left, width of each shown column
    QPair<double, double> mi;
    double blockWidth = 0; // the block's frame
    double captionWidth = 0; // its "Habilitados" caption
};
HabilitationPlaces habilitationPlaces(int shown);

} // namespace ph_drop_map

class TF_RMapeamentoRebaixamentoPHMaturacaoCamara : public ReportForm {
    Q_OBJECT
public:
    explicit TF_RMapeamentoRebaixamentoPHMaturacaoCamara(QWidget* owner = nullptr);

protected:
    void openData() override;
    bool checkData() override;
    void buildReport(report::Report& report) override;

private:
    void fillRows();
    void layColumns(report::Report& report);

    LineLookup* DBLookupComboBoxLinha = nullptr;
    DateFilter* cxDateEditDataAbate = nullptr;

    ReportQuery Q_Relatorio;
    ReportQuery Q_SiglasCabecalho;
    ReportQuery Q_Totais;

    // The openings with CABECALHO1..6 and TOTAL1..6 filled (what prints).
    report::MemoryRows linhas;
    // The habilitation columns of the last request (the first six of the
    // day's habilitations).
    QList<MatrixColumn> colunas;
    ColumnTable tabela;
};

PISTAGEM_DECLARE_FORM(RMapeamentoRebaixamentoPHMaturacaoCamara);

} // namespace pistagem::reports
