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
#include <QVariant>
#include <optional>

namespace pistagem::db {
class Connection;
}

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

// The slaughter date a save finished later (its answer to COMMIT lost)
// prints its labels on: its record's own, read by the record's id, so a
// save found made on another day prints its own carcass. Raises
// pistagem::Error with the operator's words when the record is gone since.
QDate dataDaCarcacaGravada(db::Connection& conexao, const QVariant& idRegistro, const QString& codigo);

// The label printer on a saved carcass's own slaughter date for one print,
// and back on its own day after it: a save finished on a later day (its
// answer to COMMIT lost) prints its own carcass, never the carcass of the
// screen's day with the same badge. An invalid date leaves the day alone.
class DiaDaImpressao {
public:
    DiaDaImpressao(common::TImprimeEtqClass& etq, const QDate& dia);
    ~DiaDaImpressao();
    DiaDaImpressao(const DiaDaImpressao&) = delete;
    DiaDaImpressao& operator=(const DiaDaImpressao&) = delete;

private:
    common::TImprimeEtqClass& etq_;
    QDateTime dia_;
};

} // namespace pistagem::stations::classificacaofinal
