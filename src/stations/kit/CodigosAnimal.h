#pragma once
// The code lists a station shows for the animal: the breeds of the breed
// box, the age-band legend, and the band of a number of months or of a
// band code. Widget-free; every value is bound.
#include <QString>
#include <QVariant>
#include <memory>

namespace pistagem::db {
class Connection;
class Query;
} // namespace pistagem::db

namespace pistagem::stations::kit {

// Every breed, opened: ID_RACA, CODIGO_RACA, DESCRICAO (by description).
std::unique_ptr<db::Query> abreRacas(db::Connection& conexao);
// CODIGO_IDADE || " - " || DESCRICAO of every band, one a line.
QString legendaIdade(db::Connection& conexao);

struct FaixaIdade {
    QVariant idFaixa, codigoFaixa; // null when no band holds it
};
// The band whose months hold `meses` (MESES_INICIO <= meses <= MESES_FIM, an
// open end holding every later month).
FaixaIdade faixaDosMeses(db::Connection& conexao, const QVariant& meses);
// The band of a code.
FaixaIdade faixaDoCodigo(db::Connection& conexao, const QVariant& codigo);

} // namespace pistagem::stations::kit
