#pragma once
// The reads of control point 1's screen besides the lot and the reads every
// station shares (stations/kit), the ear-tag check (VerificacaoBrinco) and
// the confirmation: the lookup lists of this point, its slaughter line,
// whether an RFID tag was read already. Widget-free; every value is bound.
#include "stations/kit/ConsultasEstacao.h"

#include <QDate>
#include <QPair>
#include <QString>
#include <QVariant>
#include <QVector>
#include <memory>
#include <optional>

namespace pistagem::db {
class Connection;
class Query;
} // namespace pistagem::db

namespace pistagem::stations::pontocontrole1 {

class ConsultasPonto1 : public kit::ConsultasEstacao {
public:
    using ConsultasEstacao::ConsultasEstacao;

    // The traceability service's integration row ("ECOTRACE") exists; false
    // when it cannot be read.
    bool integracaoConfigurada() const;

    // Lookup lists, opened (key column, shown column).
    std::unique_ptr<db::Query> tipificacoes() const; // ID_TIPIFICACAO_CARCACA, DESCRICAO
    std::unique_ptr<db::Query> qualidades() const; // ID_QUALIDADE_CARCACA, DESCRICAO
    // The lot's reception stamps: ID_RECEBIMENTO_GADO, CARIMBO_RECEPCAO.
    std::unique_ptr<db::Query> carimbos(const QVariant& idLote) const;
    // The day's records of the company, newest first.
    std::unique_ptr<db::Query> sequenciasGeradas(const QDate& dataAbate, const QVariant& empresa) const;

    // The chute's reasons (SIGLA, DESCRICAO).
    QVector<QPair<QString, QString>> motivosCalha() const;
    // The layout's graphics packages can be read (the "Carregar GRF" button
    // shows only then).
    bool pacotesGrfLegiveis(double idLayout) const;

    // The slaughter line of the breed, else the default line; null for none.
    QVariant linhaAbate(const QVariant& idRaca) const;

    // The RFID tag has a record in the lot.
    bool tagRfidLida(const QVariant& idLote, const QVariant& tag) const;
    // The lot's records of the sex.
    qint64 registrosDoSexo(const QVariant& idLote, const QVariant& sexo) const;
};

} // namespace pistagem::stations::pontocontrole1
