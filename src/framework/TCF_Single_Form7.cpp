/*
 * Builds the Sair button and the popup menu; formCreate then shows the two filter items only when
 * TmqFiltro finds a filter panel for them.
 */
#include "framework/TCF_Single_Form7.h"

#include "framework/TmqFiltro.h"
#include "platform/ui/OnClick.h"

#include <QAction>
#include <QMenu>
#include <QToolButton>

namespace pistagem::framework {

TCF_Single_Form7::TCF_Single_Form7(QWidget* parent)
    : TCF_Global_Form7(parent)
{
    B_Sair = addToolButton(QStringLiteral("B_Sair"), QStringLiteral("&Sair"), QStringLiteral("Fechar a janela"));
    ui::setOnClick(B_Sair, [this](QObject* s) { B_SairClick(s); });

    Main_PopupMenu = new QMenu(this);
    Main_PopupMenu->setObjectName(QStringLiteral("Main_PopupMenu"));
    Localizar = Main_PopupMenu->addAction(QStringLiteral("Localizar"));
    Localizar->setObjectName(QStringLiteral("Localizar"));
    Localizar->setShortcut(QKeySequence(Qt::Key_F9));
    LimparFiltro = Main_PopupMenu->addAction(QStringLiteral("Limpar Filtro"));
    LimparFiltro->setObjectName(QStringLiteral("LimparFiltro"));
    LimparFiltro->setShortcut(QKeySequence(Qt::Key_F10));
    Main_PopupMenu->addSeparator();
    Sair1 = Main_PopupMenu->addAction(QStringLiteral("&Sair"));
    Sair1->setObjectName(QStringLiteral("Sair1"));
    Sair1->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_F4));
    connect(Sair1, &QAction::triggered, this, [this] { Sair1Click(Sair1); });
    // Added to the form itself so that the shortcuts work while the menu is closed.
    addActions({ Localizar, LimparFiltro, Sair1 });
    // Makes the base form's right-click handler open this menu.
    popupMenu_ = Main_PopupMenu;
}

void TCF_Single_Form7::formCreate()
{
    TCF_Global_Form7::formCreate();
    // Runs from formCreate, after the descendant has built its widgets, so the filter panel can be
    // found.
    Localizar->setVisible(LocalizaFiltro());
    LimparFiltro->setVisible(Localizar->isVisible());
}

bool TCF_Single_Form7::LocalizaFiltro()
{
    return TmqFiltro::LocalizaFiltro(this, Localizar, LimparFiltro) != nullptr;
}

void TCF_Single_Form7::B_SairClick(QObject*)
{
    close();
}

void TCF_Single_Form7::Sair1Click(QObject*)
{
    // Clicking the button runs whatever handler B_Sair holds at that moment, including one a
    // descendant installed.
    B_Sair->click();
}

} // namespace pistagem::framework
