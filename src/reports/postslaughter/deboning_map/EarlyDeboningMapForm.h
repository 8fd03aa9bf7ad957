#pragma once
// "Mapeamento Desossa": the early versions of the deboning map. The pieces
// an order of the line deboned, by order date, quarter type and order, for
// one slaughter date or, with their slaughter date's totals, for a deboning
// period; fewer filters than the newest version, no run-time column layout.
// Each version is a row of its differences (EarlyMapVersion).
#include "reports/common/ColumnTable.h"
#include "reports/common/ReportForm.h"
#include "reports/common/ReportSql.h"

class QCheckBox;
class QComboBox;
class QDateTimeEdit;
class QRadioButton;

namespace pistagem::reports {
class CodeFilter;
class DateFilter;
class LineLookup;
class SituationFilter;
} // namespace pistagem::reports

namespace pistagem::reports::deboning_map {

struct EarlyMapVersion {
    enum class Familia {
        Codigo, // a code with its search (F3) and label
        Lista, // a list of the families, "<Todas>" first
        Nenhuma,
    };
    QString caption = QStringLiteral("Mapeamento Desossa");
    Familia familia = Familia::Codigo;
    // A piece's carcass: a quartering row of any stock lot of its box
    // number (the first version), else of its own stock lot. The quarters
    // without record of their own take their band from the box's row too,
    // and their habilitation from its record's final origins or the stock
    // lot's origin; else from their own lot's row, under the domestic
    // market.
    bool vinculoCaixa = false;
    // Own pieces under their record's final origin of side B, else of side
    // A, else their lot's destination (the first version); else the lot's.
    bool ladoBPrimeiro = false;
    // The record's classification result ("Status") as the last column and
    // in the legend, no inspection-number group.
    bool status = false;
    bool modoCamara = false; // "Modo Exibição Câmara": number or description
    bool sisbov = true;
    QString pesoMask = masks::weight3;
    // Received quarters among the pieces and in the legend (the first
    // version); the others read the own carcasses and the piece-weighed
    // stock lots, and their legend the own carcasses only.
    bool recebidas = false;
    // The piece-weighed stock lots' pieces print "M.I." as their
    // habilitation (the second version and the pork variant); the first
    // version prints their destination's sigla.
    bool pesadasMI = false;
    // The line and one slaughter date only: quarter types 1 to 3, no
    // family, habilitation, class or legend, no code; emission always; the
    // own carcasses only (neither piece-weighed lots nor received quarters).
    bool minima = false;
};

class EarlyDeboningMapForm : public ReportForm {
    Q_OBJECT
public:
    EarlyDeboningMapForm(const EarlyMapVersion& versao, QWidget* owner);

    void FormShow(QObject* sender) override;

protected:
    void completeSql() override;
    void openData() override;
    bool checkData() override;
    void buildReport(report::Report& report) override;

private:
    bool periodo() const; // deboning-period mode
    void modoClick();
    qint64 familia() const;
    QString familiaTexto() const;

    LineLookup* DBLookupComboBoxLinha = nullptr;
    CodeFilter* edtFamilia = nullptr;
    QComboBox* DBLookupComboBoxFamilia = nullptr;
    QComboBox* DBMercadoDestino = nullptr;
    QRadioButton* rbDataAbate = nullptr;
    QRadioButton* rbEntradaDesossa = nullptr;
    DateFilter* cxDateEditDataAbate = nullptr;
    QDateTimeEdit* cxDateEditDataDesossaInicial = nullptr;
    QDateTimeEdit* cxDateEditDataDesossaFinal = nullptr;
    QCheckBox* cbCamarasSequestro = nullptr;
    SituationFilter* rgModoCamara = nullptr;

    // The chosen family's quarter type, read again at each request.
    int referencia_pistagem = 0;

    ReportQuery Q_Relatorio;
    ReportQuery Q_Legenda;
    ColumnTable colunas_;
    EarlyMapVersion versao_;
    bool abandoned_ = false;
};

} // namespace pistagem::reports::deboning_map
