/*
 * Builds the detail-editor window: three toolbar buttons, a popup menu with forwarding actions,
 * and a second menu for a child grid. Toolbar clicks reach the virtual handlers through
 * ui::setOnClick. Novo1 and Grava1 call B_Novo2Click and B_Grava2Click, which click the buttons,
 * so a shortcut and a button press take the same path. The popup menu is handed to the form
 * through popupMenu_.
 */
#include "framework/TCF_DetailGrid7.h"

#include "platform/ui/OnClick.h"

#include <QAction>
#include <QMenu>
#include <QToolButton>

namespace pistagem::framework {
TCF_DetailGrid7::TCF_DetailGrid7(QWidget* parent)
    : TCF_Global_Form7(parent)
{
    // A fixed window frame: title, system menu, minimise and close, but no maximise button.
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint
        | Qt::WindowCloseButtonHint);

    B_Novo = addToolButton(
        QStringLiteral("B_Novo"), QStringLiteral("&Novo"), QStringLiteral("Gravar e inserir um registro"));
    B_Grava
        = addToolButton(QStringLiteral("B_Grava"), QStringLiteral("&Grava"), QStringLiteral("Gravar e fechar a tela"));
    addToolDivider();
    B_Sair = addToolButton(QStringLiteral("B_Sair"), QStringLiteral("&Sair"), QStringLiteral("Fechar a janela"));

    Detail_PopupMenu = new QMenu(this);
    Detail_PopupMenu->setObjectName(QStringLiteral("Detail_PopupMenu"));
    Novo1 = menuItem(Detail_PopupMenu, "Novo1", QStringLiteral("&Novo"), QKeySequence(Qt::Key_Insert));
    Grava1 = menuItem(Detail_PopupMenu, "Grava1", QStringLiteral("&Grava"), QKeySequence(Qt::CTRL | Qt::Key_S));
    Detail_PopupMenu->addSeparator();
    Sair1 = menuItem(Detail_PopupMenu, "Sair1", QStringLiteral("&Sair"), QKeySequence(Qt::CTRL | Qt::Key_F4));
    // Adding the actions to the form makes their shortcuts work while the form's window is active,
    // not only while the menu is open.
    addActions({ Novo1, Grava1, Sair1 });
    popupMenu_ = Detail_PopupMenu;

    Child_PopupMenu = new QMenu(this);
    Child_PopupMenu->setObjectName(QStringLiteral("Child_PopupMenu"));
    Adiciona1
        = menuItem(Child_PopupMenu, "Adiciona1", QStringLiteral("&Adiciona"), QKeySequence(Qt::CTRL | Qt::Key_Insert));
    Modifica1
        = menuItem(Child_PopupMenu, "Modifica1", QStringLiteral("&Modifica"), QKeySequence(Qt::CTRL | Qt::Key_Return));
    // Child_PopupMenu's actions are created with shortcuts but are neither added to the form nor
    // connected.
    Exclui1 = menuItem(Child_PopupMenu, "Exclui1", QStringLiteral("&Exclui"), QKeySequence(Qt::CTRL | Qt::Key_Delete));

    ui::setOnClick(B_Novo, [this](QObject* s) { B_NovoClick(s); });
    ui::setOnClick(B_Grava, [this](QObject* s) { B_GravaClick(s); });
    ui::setOnClick(B_Sair, [this](QObject* s) { B_SairClick(s); });
    connect(Novo1, &QAction::triggered, this, [this] { B_Novo2Click(Novo1); });
    connect(Grava1, &QAction::triggered, this, [this] { B_Grava2Click(Grava1); });
}

void TCF_DetailGrid7::B_NovoClick(QObject* sender)
{
    FormShow(sender);
}

void TCF_DetailGrid7::B_SairClick(QObject*)
{
    close();
}

void TCF_DetailGrid7::B_Novo2Click(QObject*)
{
    // click() does nothing on a disabled button. Otherwise it runs whatever handler is bound to
    // the button, so the menu and the toolbar behave the same.
    B_Novo->click();
}

void TCF_DetailGrid7::B_Grava2Click(QObject*)
{
    B_Grava->click();
}

} // namespace pistagem::framework
