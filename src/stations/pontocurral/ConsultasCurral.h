#pragma once
// The reads of the corral reading point besides the code lists
// (kit/ConsultasEstacao.h, kit/CodigosAnimal.h) and the national-number
// lookup (kit/LoteAbate.h):
// its parameters, its lots, the destination's rules, the document of an
// ear tag, a reading already made on the date and the document's
// pre-slaughter disqualification. Widget-free; every value is bound.
#include "stations/pontocurral/RegistrosCurral.h"

#include <QDate>
#include <QString>
#include <QVariant>
#include <optional>

namespace pistagem::db {
class Connection;
class Query;
} // namespace pistagem::db

namespace pistagem::stations::pontocurral {

// The company and BUSCAR_SEQ_PISTAGEM (1: the lot's block of numbers).
TParametrosCurral leParametrosCurral();

// The lot statement: the picker's columns over LOTE_ABATE L and its order O,
// with the lot's heads and its corral readings (of any date, so the picker,
// the reload and the confirmation count the same readings); `onde` is its
// WHERE clause.
QString sqlLotesCurral(const QString& onde);
// The company's lots of the orders of a date (:DATA_LEITURA, :EMPRESA), by
// lot sequence and number.
QString sqlLotesCurralDoDia();

struct LoteCurral {
    QVariant idOrdemCompraGado, idLoteAbate, numeroLote, quantidadeCabecas, quantidadeCabecasAbatidas;
    QVariant sequenciaLote, siglaDestino;
};
// The current row of a lot statement (sqlLotesCurral).
LoteCurral leLoteCurral(const db::Query& q);

// What a document read gives.
struct DocumentoLido {
    TDia dia;
    QVariant idLoteAbate; // the lot of the document's receipt (search by order)
};

class ConsultasCurral {
public:
    explicit ConsultasCurral(db::Connection& conexao)
        : conn_(conexao)
    {
    }

    // The lot by its id; nullopt when it is gone.
    std::optional<LoteCurral> lote(const QVariant& idLoteAbate) const;
    // DESCLASSIFICA of the destination's rule for the reason (active
    // reasons only); nullopt when the destination has no rule for it.
    std::optional<int> regraDestino(const QString& siglaDestino, const QString& motivo) const;
    // The document among those of the lot's receipts whose number is the
    // ear tag or whose positions 10-15 are it.
    std::optional<DocumentoLido> documentoDoLote(const QString& brinco, const QVariant& idLoteAbate) const;
    // The document of exactly that number among all receipts of the order,
    // with the lot of its receipt.
    std::optional<DocumentoLido> documentoDaOrdem(const QString& brinco, const QVariant& idOrdemCompraGado) const;
    // A reading of the date of the document (idDia set), or else of the ear
    // tag unless it is one of the lot's special values (`especial`, by
    // kit::carregaSiglasPistagem), which may be read any number of times.
    bool jaLido(const QDate& dataLeitura, const QVariant& idDia, const QString& brinco, bool especial) const;
    // The document's pre-slaughter disqualification for the destination:
    // "AB" for its transit document, or the document's own reason; empty
    // when none disqualifies there.
    QString desclassificacaoPreAbate(const QVariant& idDia, const QString& siglaDestino) const;

private:
    db::Connection& conn_;
};

} // namespace pistagem::stations::pontocurral
