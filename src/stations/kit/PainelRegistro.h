#pragma once
// The rows that show the loaded record at the points after control point
// 1: "Sequência" (the lot's), "Nº Lote", "Quantidade" and "Procedência" on
// one row, the slaughter date (set by the screen, not edited), and "Seq.
// Abate". The station lays the rows out with its own (declaraLinhas).
#include "stations/kit/RegistroPistagem.h"

#include <QString>

class QDateEdit;
class QLabel;
class QWidget;

namespace pistagem::stations::kit {

struct PainelRegistro {
    explicit PainelRegistro(QWidget* parent);

    // Shows the record; `quantidade` is the station's "Quantidade".
    void mostra(const RegistroPistagem& registro, const QString& quantidade);

    QDateEdit* edtDataAbate;
    QLabel* lblDescricaoSeqLote;
    QLabel* lblDescricaoLote;
    QLabel* lblDescricaoQtd;
    QLabel* lblDescricaoDestino;
    QLabel* lblDescricaoSeqAbate;
    QWidget* linhaLote; // the lot's row
    QWidget* linhaSequencia; // "Seq. Abate"
};

} // namespace pistagem::stations::kit
