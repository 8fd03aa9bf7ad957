#pragma once
// Base of the detail editors opened from a list: "&Novo", "&Grava" and
// "&Sair". It holds no dataset: the descendant's show handler prepares a
// blank record, and "&Novo" runs that handler again.
#include "framework/TCF_Global_Form7.h"

class QAction;
class QMenu;
class QToolButton;

namespace pistagem::framework {

class TCF_DetailGrid7 : public TCF_Global_Form7 {
    Q_OBJECT
public:
    explicit TCF_DetailGrid7(QWidget* parent = nullptr);

    // Runs the form's show handler again with the same sender.
    virtual void B_NovoClick(QObject* sender);
    // No handler in the base; descendants (or a dataset controller) bind one.
    virtual void B_GravaClick(QObject* sender) { }
    void B_SairClick(QObject* sender);
    void B_Novo2Click(QObject* sender);
    void B_Grava2Click(QObject* sender);

    QToolButton* B_Novo = nullptr;
    QToolButton* B_Grava = nullptr;
    QToolButton* B_Sair = nullptr;
    QMenu* Detail_PopupMenu = nullptr;
    QAction* Novo1 = nullptr;
    QAction* Grava1 = nullptr;
    QAction* Sair1 = nullptr;
    // For a descendant's child grid; not attached, no handlers.
    QMenu* Child_PopupMenu = nullptr;
    QAction* Adiciona1 = nullptr;
    QAction* Modifica1 = nullptr;
    QAction* Exclui1 = nullptr;
};

} // namespace pistagem::framework
