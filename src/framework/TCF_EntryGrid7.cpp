/*
 * Base of list screens: a toolbar, a popup menu whose actions click the toolbar buttons, and a
 * query, provider, client dataset and data source chain built in the constructor. FormShow gives
 * the query a connection if it has none, reloads the user's rights, opens the dataset and sets the
 * buttons. The dataset's open, post and delete events set the buttons again. Only Print and Sair
 * get handlers here; Novo, Altera and Exclui are only clicked from the menu in this file.
 */
#include "framework/TCF_EntryGrid7.h"

#include "framework/DireitosUsuario.h"
#include "framework/TReconcileErrorForm.h"
#include "framework/TmqFiltro.h"
#include "platform/db/ClientDataSet.h"
#include "platform/db/DataSetProvider.h"
#include "platform/ui/DataSource.h"
#include "platform/ui/GridPrinter.h"
#include "platform/ui/OnClick.h"
#include "shell/TGlobal_Library.h"

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QToolButton>

namespace pistagem::framework {
TCF_EntryGrid7::TCF_EntryGrid7(QWidget* parent)
    : TCF_Global_Form7(parent)
{
    B_Novo = addToolButton(QStringLiteral("B_Novo"), QStringLiteral("&Novo"), QStringLiteral("Cria um novo registro"));
    B_Altera = addToolButton(
        QStringLiteral("B_Altera"), QStringLiteral("&Altera"), QStringLiteral("Altera o registro corrente"));
    btnIgnorado = addToolButton(QStringLiteral("btnIgnorado"), QStringLiteral("&Ignorado"), QString());
    // Created hidden, and AtualizaBotoes never touches it.
    btnIgnorado->hide();
    B_Exclui = addToolButton(
        QStringLiteral("B_Exclui"), QStringLiteral("&Exclui"), QStringLiteral("Exclui o registro corrente"));
    addToolDivider();
    B_Localiza = addToolButton(
        QStringLiteral("B_Localiza"), QStringLiteral("&Localiza"), QStringLiteral("Localiza um registro"));
    B_Print = addToolButton(
        QStringLiteral("B_Print"), QStringLiteral("&Imprime"), QStringLiteral("Imprime relatório de conferência"));
    addToolDivider();
    B_Sair = addToolButton(QStringLiteral("B_Sair"), QStringLiteral("&Sair"), QStringLiteral("Fechar a janela"));
    ui::setOnClick(B_Print, [this](QObject* s) { B_PrintClick(s); });
    ui::setOnClick(B_Sair, [this](QObject* s) { B_SairClick(s); });

    Main_PopupMenu = new QMenu(this);
    Main_PopupMenu->setObjectName(QStringLiteral("Main_PopupMenu"));
    Novo1 = menuItem(Main_PopupMenu, "Novo1", QStringLiteral("&Novo"), QKeySequence(Qt::Key_Insert));
    Altera1 = menuItem(Main_PopupMenu, "Altera1", QStringLiteral("&Altera"), QKeySequence(Qt::ALT | Qt::Key_Return));
    Exclui1 = menuItem(Main_PopupMenu, "Exclui1", QStringLiteral("&Exclui"), QKeySequence(Qt::CTRL | Qt::Key_Delete));
    Main_PopupMenu->addSeparator();
    Localizar = menuItem(Main_PopupMenu, "Localizar", QStringLiteral("Localizar"), QKeySequence(Qt::Key_F9));
    LimparFiltro = menuItem(Main_PopupMenu, "LimparFiltro", QStringLiteral("Limpar Filtro"), QKeySequence(Qt::Key_F10));
    Main_PopupMenu->addSeparator();
    Imprime1 = menuItem(Main_PopupMenu, "Imprime1", QStringLiteral("&Imprime"), QKeySequence(Qt::CTRL | Qt::Key_P));
    Main_PopupMenu->addSeparator();
    Sair1 = menuItem(Main_PopupMenu, "Sair1", QStringLiteral("&Sair"), QKeySequence(Qt::CTRL | Qt::Key_F4));
    addActions({ Novo1, Altera1, Exclui1, Localizar, LimparFiltro, Imprime1, Sair1 });
    popupMenu_ = Main_PopupMenu;
    // Each action triggers its button's click, so a disabled button also blocks its shortcut.
    // AtualizaBotoes additionally disables the actions so that they show greyed out in the menu.
    connect(Novo1, &QAction::triggered, B_Novo, &QToolButton::click);
    connect(Altera1, &QAction::triggered, B_Altera, &QToolButton::click);
    connect(Exclui1, &QAction::triggered, B_Exclui, &QToolButton::click);
    connect(Imprime1, &QAction::triggered, B_Print, &QToolButton::click);
    connect(Sair1, &QAction::triggered, B_Sair, &QToolButton::click);

    // Global_Library may be null during construction; FormShow then falls back to the main
    // connection.
    if (shell::Global_Library)
        Main_QRY.setConnection(shell::Global_Library->DBXConnection);
    Main_DSP = new db::DataSetProvider(this);
    Main_DSP->setObjectName(QStringLiteral("Main_DSP"));
    Main_DSP->SetDataSet(&Main_QRY);
    Main_DSP->SetUpdateMode(db::UpdateMode::WhereKeyOnly);
    Main_CDS = new db::ClientDataSet(this);
    Main_CDS->setObjectName(QStringLiteral("Main_CDS"));
    Main_CDS->SetProvider(Main_DSP);
    // Every dataset event re-evaluates the buttons, so a post or delete that fills or empties the
    // set updates Altera, Exclui and Imprime.
    Main_CDS->AfterOpen = [this](db::ClientDataSet& ds) { Main_CDSAfterOpen(ds); };
    Main_CDS->AfterPost = [this](db::ClientDataSet& ds) { Main_CDSAfterPost(ds); };
    Main_CDS->AfterDelete = [this](db::ClientDataSet& ds) { Main_CDSAfterDelete(ds); };
    // The conflict is handed to TReconcileErrorForm, and its returned action is what the dataset
    // applies.
    Main_CDS->OnReconcileError
        = [this](db::ClientDataSet& ds, const db::ReconcileError& e) { return Main_CDSReconcileError(ds, e); };

    Main_DTS = new ui::DataSource(Main_CDS, this);
    Main_DTS->setObjectName(QStringLiteral("Main_DTS"));

    PrintGrid = new ui::GridPrinter(this);
    PrintGrid->setObjectName(QStringLiteral("PrintGrid"));
}

// Closes the dataset while Main_QRY, a member destroyed right after this body, still exists. The
// provider and dataset are child objects deleted later by the QObject base.
TCF_EntryGrid7::~TCF_EntryGrid7()
{
    // FormDestroy
    if (Main_CDS)
        Main_CDS->Close();
}

void TCF_EntryGrid7::formCreate()
{
    TCF_Global_Form7::formCreate();
    // Localizar and LimparFiltro are shown only when LocalizaFiltro returns a filter for this
    // form.
    const bool found = TmqFiltro::LocalizaFiltro(this, Localizar, LimparFiltro) != nullptr;
    Localizar->setVisible(found);
    LimparFiltro->setVisible(found);
}

void TCF_EntryGrid7::FormShow(QObject*)
{
    // Runs pending events before the blocking database calls below.
    QApplication::processEvents();
    if (!Main_QRY.connection())
        Main_QRY.setConnection(&shell::mainConnection());
    // Rights are read on every show, so a change in the package's flags applies the next time the
    // form is shown.
    const DireitosUsuario direitos = LeDireitosUsuario(shell::mainConnection());
    NO_Insert = direitos.NO_Insert;
    NO_Update = direitos.NO_Update;
    NO_Delete = direitos.NO_Delete;
    // A dataset that is already open is not reloaded; only the buttons are refreshed.
    if (!Main_CDS->Active())
        Main_CDS->Open();
    AtualizaBotoes();
}

void TCF_EntryGrid7::AtualizaBotoes()
{
    // Novo depends only on the insert right, not on whether rows exist.
    B_Novo->setEnabled(!NO_Insert);
    const bool hasRows = Main_CDS->Active() && !Main_CDS->IsEmpty();
    // A button a descendant has hidden keeps its enabled state. Example: with 3 rows and NO_Update
    // set, Altera is disabled, and with no rows it is disabled whatever the rights.
    if (!B_Altera->isHidden())
        B_Altera->setEnabled(hasRows && !NO_Update);
    if (!B_Exclui->isHidden())
        B_Exclui->setEnabled(hasRows && !NO_Delete);
    if (!B_Print->isHidden())
        B_Print->setEnabled(hasRows);
    // The menu actions copy the button states, hidden buttons included.
    Novo1->setEnabled(B_Novo->isEnabled());
    Altera1->setEnabled(B_Altera->isEnabled());
    Exclui1->setEnabled(B_Exclui->isEnabled());
    Imprime1->setEnabled(B_Print->isEnabled());
}

void TCF_EntryGrid7::Main_CDSAfterOpen(db::ClientDataSet&)
{
    AtualizaBotoes();
}
void TCF_EntryGrid7::Main_CDSAfterPost(db::ClientDataSet&)
{
    AtualizaBotoes();
}
void TCF_EntryGrid7::Main_CDSAfterDelete(db::ClientDataSet&)
{
    AtualizaBotoes();
}

db::ReconcileAction TCF_EntryGrid7::Main_CDSReconcileError(db::ClientDataSet& ds, const db::ReconcileError& e)
{
    return TReconcileErrorForm::HandleReconcileError(ds, e);
}

void TCF_EntryGrid7::B_PrintClick(QObject*)
{
    // The title is filled only when empty, so a title set by a descendant is kept.
    if (PrintGrid->title().isEmpty())
        PrintGrid->setTitle(windowTitle());
    PrintGrid->preview(this);
}

void TCF_EntryGrid7::B_SairClick(QObject*)
{
    close();
}

} // namespace pistagem::framework
