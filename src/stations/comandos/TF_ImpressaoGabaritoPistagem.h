#pragma once
// "Impressão Gabarito Pistagem": prints one of the four command barcode
// sheets, chosen in "Tipo Gabarito", to the preview or to the printer.
#include "framework/TCF_Print_Form7.h"
#include "shell/FormEntry.h"
#include "stations/comandos/CommandSheets.h"

class QButtonGroup;
class QGroupBox;

namespace pistagem::db {
class Connection;
}

namespace pistagem::stations {

PISTAGEM_DECLARE_FORM(ImpressaoGabaritoPistagem);

class TF_ImpressaoGabaritoPistagem : public framework::TCF_Print_Form7 {
    Q_OBJECT
public:
    explicit TF_ImpressaoGabaritoPistagem(QWidget* parent = nullptr);

    void B_VisualizaClick(QObject* sender) override;
    void B_ImprimeClick(QObject* sender) override;
    // Both buttons: close the lists, open the chosen sheet's lists afresh,
    // then preview ("&Visualiza") or print ("&Imprime").
    void visualizaImprime(QObject* sender);

    int itemIndex() const;
    void setItemIndex(int i);

    QGroupBox* rgTipo;
    QButtonGroup* rgTipoItems;
    CommandSheetLists lists;
    // The connection the lists are read on (the session's when not set).
    db::Connection* Conexao = nullptr;
};

} // namespace pistagem::stations
