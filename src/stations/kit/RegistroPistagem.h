#pragma once
// A slaughter record as the stations after control point 1 load it (control
// point 2 the day's next one without badge, the dentition point the one of
// a badge or a label): its lot, sequences, badge and ear tag, sex, age band
// and breed with the findings of the document at control point 1, and the
// chronology of its origin. The one statement and its reading; each station
// adds its own columns and conditions.
#include <QString>
#include <QVariant>

namespace pistagem::db {
class Query;
}

namespace pistagem::stations::kit {

struct DestinoPistagem {
    QVariant siglaDestinoAbate;
    QVariant exigenciaCronologia, mesMinimoCronologia, mesMaximoCronologia, motivoDesclassCronologia;
    QVariant idDestinoAbate;
};
struct SexoPistagem {
    QVariant value; // 'M' or 'F'
    bool existeAnomalia = false; // "S#D.I.A."
};
struct IdadePistagem {
    QVariant idFaixa, codigoFaixa, meses;
    bool existeAnomalia = false; // "I#D.I.A."
    QVariant faixaInicial, faixaFinal; // MESES_INICIO, MESES_FIM
};
struct RacaPistagem {
    QVariant idRaca, descricao;
    bool existeAnomalia = false; // "R#D.I.A."
};

struct RegistroPistagem {
    QVariant idRegistroAbate, idOrdemCompraGado, idLoteAbate;
    DestinoPistagem destino;
    QVariant numeroLoteAbate, quantidadeCbLote, quantidadeCbCrachaLote, sequenciaLote, sequenciaAbate;
    QVariant numeroCracha, numeroBrinco;
    SexoPistagem sexo;
    IdadePistagem idade;
    RacaPistagem raca;
    QVariant idDIA;
};

// The statement over REGISTRO_ABATE RA (its lot L, order OC of
// :CODIGO_EMPRESA, band, document, breed) and the origin: the origin of the
// record's column `procedencia` wins over the lot's (NVL of each column).
// QUANTIDADE_CABECAS_CRACHA counts the lot's records of the date, only
// those without badge when `soSemCracha`. `colunas` are further columns,
// `de` further joins, `onde` the condition (after "WHERE").
struct ConsultaRegistro {
    QString tag; // the program tag after SELECT
    const char* procedencia = "PROCEDENCIA_FINAL";
    bool soSemCracha = false;
    QString colunas, de, onde;
};
QString sqlRegistroPistagem(const ConsultaRegistro& consulta);

// The statement's row.
void copiaRegistro(const db::Query& q, RegistroPistagem& r);

} // namespace pistagem::stations::kit
