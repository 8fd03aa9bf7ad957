#pragma once
// The band of a number of months or of a band code, by id and code (the
// breeds and the age-band legend are read with kit::ConsultasEstacao).
// Widget-free; every value is bound.
#include <QString>
#include <QVariant>

namespace pistagem::db {
class Connection;
}

namespace pistagem::stations::kit {

struct FaixaIdade {
    QVariant idFaixa, codigoFaixa; // null when no band holds it
};
// The band whose months hold `meses` (MESES_INICIO <= meses <= MESES_FIM, an
// open end holding every later month).
FaixaIdade faixaDosMeses(db::Connection& conexao, const QVariant& meses);
// The band of a code.
FaixaIdade faixaDoCodigo(db::Connection& conexao, const QVariant& codigo);

} // namespace pistagem::stations::kit
