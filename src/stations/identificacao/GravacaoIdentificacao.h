#pragma once
// The slaughter record of an identified animal, written in one short
// read-committed transaction on the station's connection: the day's
// sequence lock (the one control point 1 takes), the document (or the ear
// tag) checked again for a record of the slaughter date and the lot's head
// count checked again, the sequence taken (a typed one only while it is
// still above the day's highest), the record inserted, commit. Two stations
// never give one sequence twice, nor record one document twice on a date.
// Any database error rolls back and goes on to the caller, except a COMMIT
// whose answer was lost: the transaction's own outcome is asked of the
// server, and the read ends with what was found (kit::DesfechoIncerto).
// While that is not known it stays pending for the workstation, and the
// screen records nothing until it is found out.
//
// The chute's answer updates the record afterwards.
#include "stations/identificacao/ParametrosIdentificacao.h"
#include "stations/kit/DesfechoIncerto.h"

#include <QDate>
#include <QString>
#include <QVariant>

namespace pistagem::db {
class Connection;
}

namespace pistagem::stations::identificacao {

struct NovoRegistro {
    QDate dataAbate;
    QVariant idLoteAbate;
    QVariant idDia; // null: a record by ear tag
    QString numeroBrinco; // the ear tag when there is no document
    bool brincoUnico = false; // the ear tag may be recorded once a day (not "NR", "SB", "SB-EX")
    int manual = 0; // MANUAL
    qint64 sequenciaInformada = 0; // typed with F6; 0 = none
    qint64 limiteCabecas = 0; // refuse when the lot already has this many records; 0 = no check
};

struct RegistroGravado {
    // Incerto: nothing recorded by this read, after a lost answer to COMMIT
    // (its record found not made or not known yet): `apurado` says which.
    enum Situacao { Gravado, JaLido, LoteEsgotado, Incerto };
    Situacao situacao = Gravado;
    QVariant idRegistroAbate;
    qint64 sequencia = 0;
    // What a look-up after a lost answer to COMMIT found (Gravado: this
    // read's record, found made).
    QString apurado;
};

// The station's name, which names its pending outcomes.
inline const QString kEstacaoIdentificacao = QStringLiteral("F_IdentificacaoAnimal");

class GravacaoIdentificacao {
public:
    // `incerto`: the screen's pending outcomes of lost records (none: the
    // station's, kept all the same).
    GravacaoIdentificacao(
        db::Connection& conexao, const ParametrosIdentificacao& parametros, kit::DesfechoIncerto* incerto = nullptr);

    RegistroGravado grava(const NovoRegistro& registro);
    // The chute's answer for the record: disqualified ("NR", reason "DC")
    // or classified ("EX").
    void classificaCanaleta(const QVariant& idRegistroAbate, bool desclassifica);
    // The sequence the next record would take now (shown while a read
    // waits for F9; the record takes its own when written).
    qint64 sequenciaPrevista(const QDate& dataAbate, const QVariant& idLoteAbate, qint64 sequenciaInformada);

private:
    qint64 sequencia(const QDate& dataAbate, const QVariant& idLoteAbate, qint64 sequenciaInformada);

    db::Connection& conn_;
    const ParametrosIdentificacao& p_;
    kit::DesfechoIncerto proprio_;
    kit::DesfechoIncerto& incerto_;
};

} // namespace pistagem::stations::identificacao
