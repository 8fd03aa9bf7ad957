#pragma once
// Base of the capture stations and dialogs: "&Sair", and the popup items
// Localizar (F9) and Limpar Filtro (F10) bound to the form's filter panel,
// hidden when the form has none.
#include "framework/TCF_Global_Form7.h"

class QAction;
class QMenu;
class QToolButton;

namespace pistagem::framework {

class TCF_Single_Form7 : public TCF_Global_Form7 {
    Q_OBJECT
public:
    explicit TCF_Single_Form7(QWidget* parent = nullptr);

    // Binds the popup items to the filter panel (descendants call it).
    void formCreate() override;
    bool LocalizaFiltro();
    void B_SairClick(QObject* sender);
    void Sair1Click(QObject* sender);

    QToolButton* B_Sair = nullptr;
    QMenu* Main_PopupMenu = nullptr;
    QAction* Localizar = nullptr;
    QAction* LimparFiltro = nullptr;
    QAction* Sair1 = nullptr;
};

} // namespace pistagem::framework
