#pragma once
// "R131 - Pistagem Entrada Desossa": the quarters that entered deboning on a
// line, a page per traceability code (origin SIF, slaughter date DDMMYY and
// "ØØØØ") and production order, a block per certificate with the order's
// deboning SIF, date and first and last time; a summary ("Resumo") of pieces
// and weights per code, order and habilitation.
#include "reports/common/ColumnTable.h"
#include "reports/common/ReportForm.h"
#include "reports/common/ReportSql.h"
#include "shell/FormEntry.h"

class QCheckBox;

namespace pistagem::reports::deboning_map {

class DeboningFilters;

class TF_RPistagemEntradaDesossa : public ReportForm {
    Q_OBJECT
public:
    explicit TF_RPistagemEntradaDesossa(QWidget* owner = nullptr);

    void FormShow(QObject* sender) override;

protected:
    void openData() override;
    bool checkData() override { return !abandoned_; }
    void buildReport(report::Report& report) override;

private:
    DeboningFilters* filtros_ = nullptr;
    QCheckBox* ChkBxHorarioDesossaQuarto = nullptr;
    ReportQuery Q_Relatorio;
    ReportQuery Q_Legenda;
    ColumnTable colunas_;
    bool abandoned_ = false;
};

PISTAGEM_DECLARE_FORM(RPistagemEntradaDesossa);

} // namespace pistagem::reports::deboning_map
