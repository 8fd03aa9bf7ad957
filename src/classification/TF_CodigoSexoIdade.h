#pragma once
// "Códigos de Sexo e Idades": the sex, age-band and breed code card that
// the control points read.
#include "framework/TCF_Print_Form7.h"
#include "shell/FormEntry.h"
#include "stations/comandos/CommandSheets.h"

namespace pistagem::db {
class Connection;
}

namespace pistagem::classification {

PISTAGEM_DECLARE_FORM(CodigoSexoIdade);

class TF_CodigoSexoIdade : public framework::TCF_Print_Form7 {
    Q_OBJECT
public:
    explicit TF_CodigoSexoIdade(QWidget* parent = nullptr);

    // Handles "&Visualiza" and "&Imprime".
    void B_VisualizaClick(QObject* sender) override;
    void B_ImprimeClick(QObject* sender) override { B_VisualizaClick(sender); }

    stations::CommandSheetLists lists;
    db::Connection* Conexao = nullptr; // the session's when not set
};

} // namespace pistagem::classification
