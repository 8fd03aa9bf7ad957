#pragma once
// A multiple-selection search that a report form makes for one call: the
// caller's statement starts with the tick column "0 SEL"; the dialog
// returns the keys of every ticked row.
#include "framework/search/PesquisaDialogo.h"

#include <QVariantMap>
#include <optional>

class QTableView;
class QToolButton;

namespace pistagem::db {
class ClientDataSet;
class DataSetProvider;
class Query;
} // namespace pistagem::db
namespace pistagem::ui {
class DataSetModel;
}

namespace pistagem::framework {

class TF_PesquisaMultiplaSelecao7 : public PesquisaDialogo {
    Q_OBJECT
public:
    explicit TF_PesquisaMultiplaSelecao7(QWidget* owner = nullptr);
    ~TF_PesquisaMultiplaSelecao7() override;

    // ResultField counts from 0 with SEL as field 0 (1: the first column
    // after SEL); DefaultField likewise. Nothing on cancel, otherwise the
    // keys of the ticked rows in the order of the result (possibly none).
    // Database errors are raised.
    // Parametros: values of the statement's ":parameters", bound by name.
    std::optional<QStringList> Open(const QString& SQL, int ResultField, int DefaultField, int DefaultOperator,
        const QString& OrderField, const QVariantMap& Parametros = {});

    db::Query* query = nullptr;
    db::DataSetProvider* dspMain = nullptr;
    db::ClientDataSet* cdsMain = nullptr;
    ui::DataSetModel* DataSource1 = nullptr;
    QWidget* cxGrid1 = nullptr; // the grid, holding its table view
    QTableView* cxGrid1DBTableView1 = nullptr;
    QToolButton* b_SelecionarTodos = nullptr;
    QToolButton* b_DesmarcarTodos = nullptr;
    QToolButton* b_InverterSelecao = nullptr;
    int Tag = 0;

    void B_LocalizaClick() override;
    void b_SelecionarTodosClick();
    void b_DesmarcarTodosClick();
    void b_InverterSelecaoClick();

protected:
    void showEvent(QShowEvent* event) override;
};

} // namespace pistagem::framework
