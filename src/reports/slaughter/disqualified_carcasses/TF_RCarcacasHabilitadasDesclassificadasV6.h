#pragma once
// "R07 - Carcaças Rastreadas Desclassificadas", newest version: for a line
// and a slaughter day, the carcasses (or halves) with reasons recorded at
// each control point up to the final inspection, lot by lot and point by
// point, with the habilitation they were left with there; each lot closes
// with its legends of habilitations and reasons, the report with a general
// summary by habilitation.
//
// Quantities are carcasses: a whole carcass counts 1, a half 0.5. The
// legends of a lot count every line of the lot (a carcass listed at two
// points counts at both); the general summary counts each carcass or half
// once, under the habilitation of the last point that listed it.
#include "reports/common/FilterPanel.h"
#include "reports/common/ReportForm.h"
#include "reports/common/ReportSql.h"
#include "shell/FormEntry.h"

#include <QHash>

namespace pistagem::reports {

class TF_RCarcacasHabilitadasDesclassificadasV6 : public ReportForm {
    Q_OBJECT
public:
    explicit TF_RCarcacasHabilitadasDesclassificadasV6(QWidget* owner = nullptr);

    LineLookup* DBLookupComboBoxLinha = nullptr;
    DateFilter* cxDateEditDataAbate = nullptr;
    MemoFilter* edtLote = nullptr;

    int filtrarLote = 0;
    QString listaLoteFiltro;

    ReportQuery Q_Relatorio;
    ReportQuery Q_LegendaHabilitacao;
    ReportQuery Q_LegendaMotivo;
    ReportQuery Q_Resumo;

    // The legends of one lot: CODIGO, DESCRICAO, QTDE.
    report::MemoryRows& habilitacoesDoLote(const QVariant& lote);
    report::MemoryRows& motivosDoLote(const QVariant& lote);

protected:
    void writeKeys() override;
    void openData() override;
    void buildReport(report::Report& report) override;

private:
    void readLegends();

    QHash<qint64, report::MemoryRows> habilitacoes_;
    QHash<qint64, report::MemoryRows> motivos_;
    report::MemoryRows semLinhas_;
};

PISTAGEM_DECLARE_FORM(RCarcacasHabilitadasDesclassificadasV6);

} // namespace pistagem::reports
