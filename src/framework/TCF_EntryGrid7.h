#pragma once
// Base of the list and maintenance screens: the chain Main_QRY -> Main_DSP
// -> Main_CDS (the descendant supplies the SQL), the user's insert, update
// and delete rights read each time the form is shown, buttons that follow
// the rights and the data, and printing of the screen's grid.
#include "framework/TCF_Global_Form7.h"
#include "platform/db/DataSetTypes.h"
#include "platform/db/Query.h"

class QAction;
class QMenu;
class QTableView;
class QToolButton;

namespace pistagem::db {
class ClientDataSet;
class DataSetProvider;
}
namespace pistagem::ui {
class DataSource;
class GridPrinter;
}

namespace pistagem::framework {

class TCF_EntryGrid7 : public TCF_Global_Form7 {
    Q_OBJECT
public:
    explicit TCF_EntryGrid7(QWidget* parent = nullptr);
    ~TCF_EntryGrid7() override;

    // Binds Localizar and Limpar Filtro to the form's first filter panel.
    void formCreate() override;
    // Reads the rights, opens the data, sets the buttons.
    void FormShow(QObject* sender) override;
    void AtualizaBotoes();

    virtual void Main_CDSAfterOpen(db::ClientDataSet& ds);
    virtual void Main_CDSAfterPost(db::ClientDataSet& ds);
    virtual void Main_CDSAfterDelete(db::ClientDataSet& ds);
    virtual db::ReconcileAction Main_CDSReconcileError(db::ClientDataSet& ds, const db::ReconcileError& e);

    void B_PrintClick(QObject* sender);
    void B_SairClick(QObject* sender);

    QToolButton* B_Novo = nullptr;
    QToolButton* B_Altera = nullptr;
    QToolButton* btnIgnorado = nullptr;
    QToolButton* B_Exclui = nullptr;
    QToolButton* B_Localiza = nullptr;
    QToolButton* B_Print = nullptr;
    QToolButton* B_Sair = nullptr;

    QMenu* Main_PopupMenu = nullptr;
    QAction* Novo1 = nullptr;
    QAction* Altera1 = nullptr;
    QAction* Exclui1 = nullptr;
    QAction* Localizar = nullptr;
    QAction* LimparFiltro = nullptr;
    QAction* Imprime1 = nullptr;
    QAction* Sair1 = nullptr;

    db::Query Main_QRY;
    db::DataSetProvider* Main_DSP = nullptr;
    db::ClientDataSet* Main_CDS = nullptr;
    // The data source the descendant's grid and edits show.
    ui::DataSource* Main_DTS = nullptr;
    // Prints the grid set as its link (the descendant's list grid).
    ui::GridPrinter* PrintGrid = nullptr;

    // The user may not insert, update, delete.
    bool NO_Insert = false;
    bool NO_Update = false;
    bool NO_Delete = false;
};

} // namespace pistagem::framework
