#pragma once
// Base of every report form: "&Visualiza", "&Imprime" and "&Sair".
//
// The two report buttons run through a guard: the focused control's exit
// handling runs first (its pending value is committed or refused), a click
// that arrives while a report action of the form is still running is
// dropped silently, and the running flag is cleared however the action ends.
// Descendants override B_VisualizaClick / B_ImprimeClick and call the base
// one at the start. The form keeps one print setup (ui::PrintSetup) while it
// is open: its prints and its preview's open the print dialog on the
// printer, copies and file of its last print.
#include "framework/TCF_Global_Form7.h"

#include <functional>

namespace pistagem::report {
class Report;
}

class QAction;
class QMenu;
class QToolButton;

namespace pistagem::framework {

class TCF_Print_Form7 : public TCF_Global_Form7 {
    Q_OBJECT
public:
    explicit TCF_Print_Form7(QWidget* parent = nullptr);

    void formCreate() override;

    virtual void B_VisualizaClick(QObject* sender) { }
    virtual void B_ImprimeClick(QObject* sender) { }
    void B_SairClick(QObject* sender);
    // Shows the report in the shared preview window (modal) and releases it.
    void Preview(QObject* sender, report::Report& report);
    // Runs the print set-up dialog.
    void B_ConfiguraClick(QObject* sender);

    // The guarded wrappers the two buttons run.
    void ExecutaVisualizaFilho(QObject* sender);
    void ExecutaImprimeFilho(QObject* sender);

    QToolButton* B_Visualiza = nullptr;
    QToolButton* B_Imprime = nullptr;
    QToolButton* B_Sair = nullptr;
    // Not attached to the form or to a control.
    QMenu* Print_PopupMenu = nullptr;
    QAction* Visualiza1 = nullptr;
    QAction* Imprime1 = nullptr;
    QAction* Sair1 = nullptr;

    // A report action is running.
    bool BotaoClicado = false;
    // The handlers the guard calls (the descendant's, kept at creation).
    std::function<void(QObject*)> EventoVisualizaFilho;
    std::function<void(QObject*)> EventoImprimeFilho;

private:
    void runGuarded(const std::function<void(QObject*)>& handler, QObject* sender);
};

} // namespace pistagem::framework
