#pragma once
// The carcass labels of the classification stations: the label printer set
// up from the company's parameters and the workstation's two ports, and the
// check of the classification layout made before every print. The final
// classification and the weighing station share them.
//
// Pieces are the ORIGEM codes of the layout's SQL: 1 hindquarter, 2 flank,
// 3 forequarter. With simultaneous printing (UTILIZA_ETIQUETAS_SIMULTANEAS
// = 1 and a second port) each printer takes the pieces its IMPRIMIR_Pn_
// columns tick; otherwise printer 1 takes all three and printer 2 none.
#include "common/TImprimeEtqClass.h"
#include "stations/classificacaofinal/ParametrosClassificacao.h"

#include <QDate>
#include <QString>
#include <optional>

namespace pistagem::stations::classificacaofinal {

// Sets up the label printer: layout, copies, slaughter date, both ports,
// simultaneous printing and both piece lists (rebuilt from empty);
// `registra` is whether a print marks the records printed.
void ConfiguraImpressaoEtiqueta(common::TImprimeEtqClass& etq, const ParametrosClassificacao& p, const QDate& dataAbate,
    const QString& porta1, const QString& porta2, bool registra);

// Why the classification layout cannot print, with the font size of the
// station's message; nothing when it can.
struct AvisoLayout {
    QString texto;
    int fonte = 12;
};
std::optional<AvisoLayout> ValidaLayoutEtiqueta(const ParametrosClassificacao& p);

} // namespace pistagem::stations::classificacaofinal
