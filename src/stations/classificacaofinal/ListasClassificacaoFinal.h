#pragma once
// The day's lists of the final classification station, for one company,
// slaughter date and kind of workstation (DIF terminal or not): the last
// classified sequence, the carcass bands classified and not yet weighed
// (newest first: what the reversal undoes and the band order checks), the
// latest classified band already weighed, and the per-lot counts of the
// records paired with a weighing and of those still without one. They only
// read.
#include <QDate>
#include <QString>
#include <QVariant>
#include <optional>
#include <vector>

namespace pistagem::db {
class Connection;
class Query;
} // namespace pistagem::db

namespace pistagem::stations::classificacaofinal {

// One classified band of a carcass.
struct CarcacaClassificada {
    QVariant sequenciaAbate;
    QVariant idRegistroAbate;
    QString horaClassificacao; // "HH:MM:SS"
    QString banda; // "A", "B" or "AB" (a company that classifies whole carcasses)
    QVariant dataClassificacao;
    QString sigla; // the destination's
};

class ListasClassificacaoFinal {
public:
    enum class Lista {
        UltimaClassificacao, // the last classified sequence
        CarcacasClassificadas, // bands classified, not yet weighed
        UltimaCarcacaPesada, // the latest classified band already weighed
        Classificados, // per lot and species: records paired with a weighing
        AClassificar, // per lot and species: records without a weighing
    };

    ListasClassificacaoFinal(
        db::Connection& conexao, const QVariant& empresa, const QDate& dataAbate, bool terminalDIF);

    // Bands classified on this kind of workstation and not yet weighed,
    // newest first (the same second: the higher sequence, then band B).
    std::vector<CarcacaClassificada> carcacasClassificadas() const;
    // The newest classified band of a carcass already paired with its
    // weighing; none when there is none.
    std::optional<CarcacaClassificada> ultimaCarcacaPesada() const;
    // The sequence shown in "Última Sequência Classificada" (Null when none).
    QVariant ultimaClassificacao() const;

    // A list's statement with its parameters set, for a dataset to open.
    void prepara(db::Query& q, Lista lista) const;
    static const QString& sql(Lista lista);

private:
    db::Connection& conexao_;
    QVariant empresa_;
    QDate dataAbate_;
    bool terminalDIF_;
};

} // namespace pistagem::stations::classificacaofinal
