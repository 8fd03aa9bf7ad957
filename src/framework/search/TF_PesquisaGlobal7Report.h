#pragma once
// The report-filter search dialog: one resident instance,
// F_PesquisaGlobal7Report, driven by its parameter record. It returns the
// key of the confirmed row, or in multiple selection the keys of every
// ticked row (the result's column SEL is the tick; ticks live in the list
// only and are never written). When the result has an active-flag column
// the user chooses active rows, inactive rows or both; inactive rows are
// painted red.
#include "framework/search/PesquisaDialogo.h"
#include "framework/search/TParametrosPesquisa.h"

#include <QPointer>
#include <optional>

class QCheckBox;
class QTableView;
class QToolButton;

namespace pistagem::db {
class ClientDataSet;
class DataSetProvider;
class Field;
class Query;
} // namespace pistagem::db
namespace pistagem::ui {
class DataSetModel;
}

namespace pistagem::framework {

class TF_PesquisaGlobal7Report : public PesquisaDialogo {
    Q_OBJECT
public:
    explicit TF_PesquisaGlobal7Report(QWidget* owner = nullptr);
    ~TF_PesquisaGlobal7Report() override;

    TParametrosPesquisa parametrosPesquisa;

    // Runs the dialog with parametrosPesquisa. Nothing (no list) when the
    // user cancels or when the dialog cannot run (its error is shown);
    // otherwise the chosen keys as text. The record is reset afterwards.
    std::optional<QStringList> Open();

    db::Query* query = nullptr;
    db::DataSetProvider* dspMain = nullptr;
    db::ClientDataSet* cdsMain = nullptr;
    ui::DataSetModel* DataSource1 = nullptr;
    QWidget* cxGrid1 = nullptr; // the grid, holding its table view
    QTableView* cxGrid1DBTableView1 = nullptr;
    QWidget* pnlAtivo = nullptr;
    QCheckBox* chkAtivos = nullptr;
    QCheckBox* chkInativos = nullptr;
    QWidget* pnlMultiplasSelecao = nullptr;
    QToolButton* b_SelecionarTodos = nullptr;
    QToolButton* b_DesmarcarTodos = nullptr;
    QToolButton* b_InverterSelecao = nullptr;
    bool vAtualizandoCheck = false;
    int Tag = 0;

    void B_LocalizaClick() override;
    void cxGrid1DBTableView1DblClick();
    void chkAtivosClick();
    void chkInativosClick();
    void b_SelecionarTodosClick();
    void b_DesmarcarTodosClick();
    void b_InverterSelecaoClick();
    void FormShow();
    // The row's text colour: red for an inactive row when the active choice is shown.
    bool linhaInativa(int row) const;

protected:
    void showEvent(QShowEvent* event) override;
    void done(int r) override;

private:
    void montaComando();
    void abre();
    db::Field* campoSel() const;
    db::Field* campoAtivo() const;
    QStringList colhe(int resultField) const;

    QString erroExibicao_;
};

extern QPointer<TF_PesquisaGlobal7Report> F_PesquisaGlobal7Report;

} // namespace pistagem::framework
