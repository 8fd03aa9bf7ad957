#pragma once
// The slaughter lot as the capture stations see it, without widgets: the
// lot values a station copies, the day's lots (picker), the lot the
// slaughter schedule gives the next animal, a lot's reload, its special
// ear-tag values, its transit-document counts and the lookup of a national
// six-digit number among the documents not yet slaughtered.
//
// Every value is a nullable value (Nulavel.h); lot ids go to the database
// bound, never in the text.
#include "stations/kit/SequenciaAbate.h"

#include <QDate>
#include <QString>
#include <QVariant>
#include <optional>

namespace pistagem::db {
class Connection;
class Query;
} // namespace pistagem::db

namespace pistagem::stations::kit {

// The lot values of a lot query's row (every lot statement below returns
// these columns).
struct DadosLote {
    QVariant idOrdemCompraGado, idLoteAbate;
    QVariant numeroLote; // NUMERO_LOTE
    QVariant sequenciaLote; // the lot's SEQUENCIA
    QVariant quantidadeCabecas, quantidadeCabecasAbatidas;
    QVariant qtdeMacho, qtdeFemea; // heads by the sex of their species
    QVariant siglaDestinoRebaixada; // the lot's destination after demotion
    QVariant exigenciaCronologia, mesMinimoCronologia, mesMaximoCronologia, motivoDesclassCronologia;
    bool imprimirEtiquetaCouro = false; // the company and the order print hide labels
    bool rastreado = false; // LOTE_ABATE.RASTREADO = 1
};
DadosLote copiaLote(const db::Query& q);

// The lot statement: the lot columns above (and the picker's: curral,
// owner, origin, species) over LOTE_ABATE L; `onde` is its WHERE clause,
// `abatidos` a further condition on the counted slaughter records RA.
QString sqlLotes(const QString& onde, const QString& abatidos);
// The company's lots of a day, in the day's block order (:EMPRESA,
// :DATA_ABATE); the heads slaughtered are those of that day.
QString sqlLotesDoDia();

// The lot whose block of the day's sequences holds the next sequence
// (`proximaSequenciaAbate` by the day: within the company when
// `regra.porEmpresa`); nullopt when no lot's block holds it.
std::optional<DadosLote> loteDaEscala(
    db::Connection& conexao, const QVariant& empresa, const QDate& dataAbate, const RegraSequencia& regra);

// The lot by its id, with every slaughter record of the lot counted;
// nullopt when it is gone.
std::optional<DadosLote> leLote(db::Connection& conexao, const QVariant& idLoteAbate);

// The special ear-tag values of the lot's destination: "NR" (not traced),
// "SB" (no ear tag), "SB-EX" (no ear tag, still exportable), or the
// destination's own spellings.
struct SiglasPistagem {
    QString NR = QStringLiteral("NR");
    QString SB_EX = QStringLiteral("SB-EX");
    QString SB = QStringLiteral("SB");
    bool especial(const QString& brinco) const { return brinco == NR || brinco == SB || brinco == SB_EX; }
};
// Each lot starts from the defaults, so a destination that spells only some
// values does not keep the previous lot's others.
SiglasPistagem carregaSiglasPistagem(db::Connection& conexao, const QVariant& idLoteAbate);

// The lot's transit documents (GTA): heads by sex and age band, and the
// D.I.A. documents they carry. All 0 / null for no lot.
struct QuantidadesGta {
    qint32 qtdMacho = 0, qtdFemea = 0;
    QVariant faixa1_m, faixa1_f, faixa2_m, faixa2_f, faixa3_m, faixa3_f, faixa4_m, faixa4_f, faixa5_m, faixa5_f;
    double qtdDIAGTA = 0;
};
QuantidadesGta carregaQuantidadesGta(db::Connection& conexao, const QVariant& idLoteAbate);

// The one form in which every station compares and stores a D.I.A. number.
// Documents are stored with 14, 15 or 16 characters, as issued; the
// national six-digit number sits at position 8 of a 14-character number and
// at position 10 of a longer one. Readers give a 15-character number with a
// leading "0" now and then (16 characters): that "0" is dropped, so a
// document is found by its full number however the reader padded it, and
// the ear tag stored is the number the document carries.
inline QString removeZeroInicial(const QString& brinco)
{
    if (brinco.size() == 16 && brinco.startsWith(QChar('0')))
        return brinco.mid(1);
    return brinco;
}

// A national six-digit number (positions 8-13 of a 14-character D.I.A.,
// 10-15 of a 16-character one) among the documents no slaughter record
// used: first on the latest slaughter date that has it (more than one there
// is ambiguous), else among the company's documents of the slaughter date,
// preferring the lot's own. `numeroDia` is empty when nothing matched.
//
// At the corral (`EtapaNacional::Curral`) the number is looked up only among
// the company's documents of the date that have no corral reading yet, at
// position 8 of a 14-character number too; the first one is taken, or,
// when more than one has it, the first of the lot's own that has no
// slaughter record. A number of another company or of an earlier
// order never replaces what was read.
struct NumeroNacional {
    QString numeroDia;
    bool ambiguo = false;
};
enum class EtapaNacional { Abate, Curral };
NumeroNacional NacionalDoDia(db::Connection& conexao, const QString& numero, const QVariant& empresa,
    const QDate& dataAbate, const QVariant& idLoteAbate, EtapaNacional etapa = EtapaNacional::Abate);

} // namespace pistagem::stations::kit
