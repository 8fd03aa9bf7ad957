/*
 * Base of the report forms. The constructor adds the Visualiza, Imprime and Sair buttons and a
 * popup whose items click those buttons. It routes both report buttons through runGuarded by way
 * of two stored std::function handlers that call the virtual click methods. runGuarded uses
 * BotaoClicado as a running flag, so that one report action runs at a time, and it shows any
 * exception the handler throws instead of letting it escape. Preview and B_ConfiguraClick are
 * helpers that descendants call.
 */
#include "framework/TCF_Print_Form7.h"

#include "platform/base/Error.h"
#include "platform/ui/ExceptionDisplay.h"
#include "platform/ui/OnClick.h"
#include "platform/ui/Prompter.h"
#include "platform/ui/ReportPrinter.h"
#include "platform/ui/TCF_Preview7.h"

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QPrintDialog>
#include <QPrinter>
#include <QToolButton>

namespace pistagem::framework {

TCF_Print_Form7::TCF_Print_Form7(QWidget* parent)
    : TCF_Global_Form7(parent)
{
    setWindowTitle(QStringLiteral("Relatorio"));
    // Replaces the base flags, so report forms have no minimise or maximise buttons.
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    // the form's prints, also from its preview, share one printer and dialog
    new ui::PrintSetup(this);

    B_Visualiza = addToolButton(
        QStringLiteral("B_Visualiza"), QStringLiteral("&Visualiza"), QStringLiteral("Exibir o relatório em vídeo"));
    B_Imprime = addToolButton(
        QStringLiteral("B_Imprime"), QStringLiteral("&Imprime"), QStringLiteral("Imprimir o relatório"));
    addToolDivider();
    B_Sair = addToolButton(QStringLiteral("B_Sair"), QStringLiteral("&Sair"), QStringLiteral("Fechar a janela"));

    Print_PopupMenu = new QMenu(this);
    Print_PopupMenu->setObjectName(QStringLiteral("Print_PopupMenu"));
    Visualiza1 = Print_PopupMenu->addAction(QStringLiteral("&Visualiza"));
    Visualiza1->setObjectName(QStringLiteral("Visualiza1"));
    Visualiza1->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_I));
    Imprime1 = Print_PopupMenu->addAction(QStringLiteral("&Imprime"));
    Imprime1->setObjectName(QStringLiteral("Imprime1"));
    Imprime1->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_P));
    Print_PopupMenu->addSeparator();
    Sair1 = Print_PopupMenu->addAction(QStringLiteral("&Sair"));
    Sair1->setObjectName(QStringLiteral("Sair1"));
    Sair1->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_F4));

    // The handlers are called through the virtual functions, so a
    // descendant's override is what the guard runs.
    EventoVisualizaFilho = [this](QObject* s) { B_VisualizaClick(s); };
    EventoImprimeFilho = [this](QObject* s) { B_ImprimeClick(s); };

    ui::setOnClick(B_Visualiza, [this](QObject* s) { ExecutaVisualizaFilho(s); });
    ui::setOnClick(B_Imprime, [this](QObject* s) { ExecutaImprimeFilho(s); });
    ui::setOnClick(B_Sair, [this](QObject* s) { B_SairClick(s); });
    // A menu item clicks its button, so it passes through the same guard.
    connect(Visualiza1, &QAction::triggered, B_Visualiza, &QToolButton::click);
    connect(Imprime1, &QAction::triggered, B_Imprime, &QToolButton::click);
    connect(Sair1, &QAction::triggered, B_Sair, &QToolButton::click);
}

void TCF_Print_Form7::formCreate()
{
    TCF_Global_Form7::formCreate();
    // Handles pending events before the running flag is cleared, so the form starts with no report
    // action marked as running.
    QApplication::processEvents();
    BotaoClicado = false;
}

void TCF_Print_Form7::ExecutaVisualizaFilho(QObject* sender)
{
    runGuarded(EventoVisualizaFilho, sender);
}

void TCF_Print_Form7::ExecutaImprimeFilho(QObject* sender)
{
    runGuarded(EventoImprimeFilho, sender);
}

void TCF_Print_Form7::runGuarded(const std::function<void(QObject*)>& handler, QObject* sender)
{
    // The focused control runs its exit handling before anything else.
    if (QWidget* f = focusWidget())
        f->clearFocus();
    // A handler that opens a modal window runs a nested event loop, so a second click can arrive
    // before the first one returns.
    if (BotaoClicado)
        return; // a report action is running: this click is dropped
    BotaoClicado = true;
    try {
        // An empty handler is skipped, and the flag is still set and cleared.
        if (handler)
            handler(sender);
    } catch (...) {
        BotaoClicado = false;
        ui::showException(this, std::current_exception());
        return;
    }
    BotaoClicado = false;
}

void TCF_Print_Form7::B_SairClick(QObject*)
{
    close();
}

void TCF_Print_Form7::Preview(QObject*, report::Report& report)
{
    // The preview lives on the stack, so its window is destroyed when Execute returns.
    ui::TCF_Preview7 preview(this);
    preview.Execute(report);
}

void TCF_Print_Form7::B_ConfiguraClick(QObject*)
{
    // The printer and the dialog exist only for the length of this call.
    QPrinter printer;
    QPrintDialog PrintDialog1(&printer, this);
    PrintDialog1.setObjectName(QStringLiteral("PrintDialog1"));
    PrintDialog1.setOption(QAbstractPrintDialog::PrintPageRange, true);
    ui::Prompter::exec(PrintDialog1);
}

} // namespace pistagem::framework
