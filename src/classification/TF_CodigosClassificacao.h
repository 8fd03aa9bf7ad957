#pragma once
// "Gera Códigos para Classificação Final da Pistagem": the classification
// code card (species, typification, carcass typification and quality codes
// that the final classification station reads).
#include "framework/TCF_Print_Form7.h"
#include "shell/FormEntry.h"
#include "stations/comandos/CommandSheets.h"

namespace pistagem::db {
class Connection;
}

namespace pistagem::classification {

PISTAGEM_DECLARE_FORM(CodigosClassificacao);

class TF_CodigosClassificacao : public framework::TCF_Print_Form7 {
    Q_OBJECT
public:
    explicit TF_CodigosClassificacao(QWidget* parent = nullptr);

    // Handles "&Visualiza" and "&Imprime".
    void B_VisualizaClick(QObject* sender) override;
    void B_ImprimeClick(QObject* sender) override { B_VisualizaClick(sender); }

    stations::CommandSheetLists lists;
    db::Connection* Conexao = nullptr; // the session's when not set
};

} // namespace pistagem::classification
