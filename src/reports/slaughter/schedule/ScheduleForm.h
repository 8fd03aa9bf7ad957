#pragma once
// The slaughter schedule: a day's lots in slaughter order with their
// corrals, owner, property, males, females, habilitation and the slaughter
// numbers each sequence takes, the received animals or the forecast,
// optionally net of returns, in a purchase-order or a transit-document
// layout; then the animals per habilitation, an observation and a
// signature. Each version is a row of its differences (ScheduleVersion).
#include "reports/common/ColumnTable.h"
#include "reports/common/FilterPanel.h"
#include "reports/common/ReportForm.h"

class QCheckBox;
class QPlainTextEdit;
class QRadioButton;

namespace pistagem::reports::schedule {

struct ScheduleVersion {
    QString caption;
    QString code;
    bool productionColumns = true; // "Sistema de Produção" and "Observação"
    bool emptyMessage = true; // "Não Existe dados para Impressão" ends an empty request
    bool gtaPropertyHeading = true; // the transit-document layout heads its property column
};

class ScheduleForm : public ReportForm {
    Q_OBJECT
public:
    ScheduleForm(const ScheduleVersion& versao, QWidget* owner);

protected:
    void openData() override;
    bool checkData() override;
    void buildReport(report::Report& report) override;

private:
    void fillLegend();
    void chooseLayout(report::Report& report);

    CompanyLookup* DBLookupComboBoxEmpresa = nullptr;
    LineLookup* DBLookupComboBoxLinha = nullptr;
    DateFilter* cxDateEditDataAbate = nullptr;
    QRadioButton* rdbSequencia = nullptr;
    QRadioButton* rdbLancamentos = nullptr;
    QCheckBox* ckbDescontarDevolucoes = nullptr;
    QRadioButton* rbOrdemCompra = nullptr;
    QRadioButton* RbGTANumeroSerie = nullptr;
    QCheckBox* chkImprimirAssinatura = nullptr;
    QCheckBox* ChkBxPrevisao = nullptr;
    QPlainTextEdit* mmObservacao = nullptr;

    ReportQuery Q_Relatorio;
    report::MemoryRows CDS_Legenda; // SIGLA, DESCRICAO_DESTINO, PRIORIDADE, QUANTIDADE

    ScheduleVersion versao_;
    ColumnTable colunas_;
};

} // namespace pistagem::reports::schedule
