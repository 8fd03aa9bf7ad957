#pragma once
// "Resultado da Desossa": the economic result of a day's deboning runs,
// the raw material that went in (tab "Matéria-Prima", grouped by type) and
// the products that came out (tab "Resultado", banded and grouped by group
// and subgroup), with the panel "CUSTOS" of the current rows' totals.
//
// It runs no query of its own: it shows the datasets handed to it
// (setDados). Opened alone, through its entry, it makes its own for the
// server's date, the session's company and production family 2. The price
// is the one column edited, and only with the session user's update right.
#include "framework/TCF_Global_Form7.h"
#include "shell/FormEntry.h"

#include <QPointer>

class QGroupBox;
class QLabel;
class QTabWidget;
class QToolButton;

namespace pistagem::ui {
class DataSource;
class GroupedGrid;
}

namespace pistagem::classification {

class ResultadoDesossaDados;

PISTAGEM_DECLARE_FORM(ConsultaResultadoDesossa);

class TF_ConsultaResultadoDesossa : public framework::TCF_Global_Form7 {
    Q_OBJECT
public:
    explicit TF_ConsultaResultadoDesossa(QWidget* parent = nullptr);
    ~TF_ConsultaResultadoDesossa() override;

    // The datasets shown (the owner keeps them; null: none).
    void setDados(ResultadoDesossaDados* dados);
    ResultadoDesossaDados* dados() const { return dados_; }

    // Opens its own datasets when none were handed to it, sets the price
    // column by the user's right, expands every group and brings the tab
    // "Matéria-Prima" to the front.
    void FormShow(QObject* sender) override;
    void B_SairClick(QObject* sender);

    QToolButton* B_Sair = nullptr;
    QGroupBox* GB_Custos = nullptr;
    QTabWidget* PageControl = nullptr;
    QWidget* TS_MateriaPrima = nullptr;
    QWidget* TS_Resultado = nullptr;
    ui::DataSource* DTS_MateriaPrima = nullptr;
    ui::DataSource* DTS_Resultado = nullptr;
    ui::GroupedGrid* Grid_MateriaPrima = nullptr;
    ui::GroupedGrid* Grid_Resultado = nullptr;

private:
    void montaPainel();
    void montaMateriaPrima();
    void montaResultado();
    void atualizaPainel();

    QPointer<ResultadoDesossaDados> dados_;
    ResultadoDesossaDados* proprios_ = nullptr; // made when opened alone
    QList<QLabel*> valores_; // the panel's values, named "DBT_" + field
};

} // namespace pistagem::classification
