#pragma once
// The weighing station's reads and its save, without widgets.
//
// A badge opens its slaughter record while the record has no
// classification date. The day's last printed sequence is advice for the
// operator (`perguntaSequencia`): nothing relies on it between stations.
//
// The save links the record to the lowest-id complete weighing of its lot
// made at a scale of this workstation's final-inspection group and not yet
// linked (a record that holds a weighing already, its band B classified at
// the final station, keeps that one and is never linked to another), copies
// the weighing's classification into the record (on a weighing of band B
// alone that holds no destination for band A, band A stays unclassified:
// the weighing did not classify it) and stores
// the carcass's quality occurrences, all in one transaction: the record is
// locked and checked again (a record another station classified meanwhile
// is "already read"), a weighing another save is linking is skipped
// (locked rows), and the unique link index refuses the rare weighing two
// saves both saw free, which is then looked for again. An occurrence that
// cannot be stored is skipped (a savepoint each) without losing the rest.
#include "stations/kit/DesfechoIncerto.h"
#include "stations/kit/PainelOcorrencias.h"

#include <QDate>
#include <QString>
#include <QVariant>
#include <QVariantMap>
#include <QVector>
#include <optional>

namespace pistagem::db {
class Connection;
}

namespace pistagem::stations::classificacaopesagem {

// The record of a badge (the columns of its query by upper-case name).
struct RegistroPesagem {
    QVariantMap campos;
    QVariant valor(const char* c) const { return campos.value(QString::fromLatin1(c)); }
};

// The question asked before a record of sequence `x` goes into edit when
// the day's last printed sequence is `ultima`; none when x follows it.
std::optional<QString> perguntaSequencia(qint64 x, qint64 ultima);

// The station's name (its screen's), which its saves' marks carry.
inline const QString kEstacaoPesagem = QStringLiteral("F_ClassificacaoFinalPesagem");

// The station messages of a save that linked nothing (and of a read that
// found no record).
inline const QString kJaLido = QStringLiteral("Crachá inexistente ou Já foi Lido ! ");
inline const QString kSemPesagem = QStringLiteral("Não existe pesagem para relacionar o crachá! ");

// What a save did, decided inside its transaction; the screen shows `aviso`
// once the transaction has ended.
struct ResultadoGravacao {
    // Incerto: the answer to a COMMIT was lost and the save is not known
    // made (not made, still unknown, or an earlier lost save found now):
    // nothing to print for this carcass; `aviso` says what was found.
    // JaLido: the carcass was linked already (by another station, or by
    // this save, found made and taken by another screen of the station,
    // which finishes it).
    enum class Situacao { Gravado, JaLido, SemPesagem, Incerto };
    Situacao situacao = Situacao::JaLido;
    QString aviso; // the station message; empty when saved
    QVariant idCarcacaPesagem; // the weighing linked
    bool classificouBandaA = true; // the record became classified
    int ocorrenciasRecusadas = 0;
    // Gravado after a lost answer to COMMIT: what the look-up found.
    QString apurado;
};

class GravacaoPesagem {
public:
    // The connection, the slaughter date, the company and the workstation
    // name (its scale group).
    GravacaoPesagem(db::Connection& conexao, const QDate& dataAbate, const QVariant& empresa, const QString& estacao);

    // The unclassified record of the whole badge of the day and company.
    std::optional<RegistroPesagem> registro(const QString& cracha) const;
    // The day's highest sequence printed (every company's unless
    // `porEmpresa`); 0 when none.
    qint64 ultimaSequenciaImpressa(bool porEmpresa) const;
    // The last classification of the day: its label code (the badge
    // without its "/sequence") and its record; empty when none.
    struct Ultimo {
        QString cracha;
        QVariant idRegistro;
    };
    Ultimo ultimoCracha(bool porEmpresa) const;

    // Links, classifies and stores the record's occurrences. `manterEspecie`:
    // the record's species (chosen at the first point) stays when set. A
    // lost answer to the COMMIT is asked of the server through `incerto`
    // (the screen's), which keeps `pendente` (the carcass and what must
    // follow the save) for the workstation while it is not known; the
    // screen asks that before it records again.
    ResultadoGravacao grava(const QVariant& idRegistroAbate, bool manterEspecie,
        const QVector<kit::PainelOcorrencias::Ocorrencia>& ocorrencias, kit::DesfechoIncerto* incerto = nullptr,
        kit::Pendencia pendente = {}) const;
    // After its label was written: the record counts as printed.
    void marcaImpresso(const QVariant& idRegistroAbate) const;

private:
    // The save's work inside its transaction; a refusal is thrown.
    void vincula(const QVariant& idRegistroAbate, bool manterEspecie,
        const QVector<kit::PainelOcorrencias::Ocorrencia>& ocorrencias, ResultadoGravacao& r) const;

    db::Connection& conexao_;
    QDate data_;
    QVariant empresa_;
    QString estacao_;
};

} // namespace pistagem::stations::classificacaopesagem
