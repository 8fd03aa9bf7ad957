#pragma once
// The older identification station's parameters, read at each opening:
// the company's flags (VANTO_PEC.PARAMETROS) and the suite configuration's
// sequence keys. The sequence kind is the configuration's, as at control
// point 1, so both stations take the same day's lock.
#include "stations/kit/SequenciaAbate.h"

#include <QString>
#include <QVariant>

namespace pistagem::db {
class Connection;
}

namespace pistagem::stations::identificacao {

struct ParametrosIdentificacao {
    QVariant empresa; // the current company
    bool utiliza_seq_automatica = false; // UTILIZA_SEQ_ESCALA_ABATE = 1: the lot follows the schedule
    bool Permite_alterar_seq = false; // PERMITE_ALTERAR_SEQ_ABATE = 1: F6
    bool utiliza_class_canaleta = false; // UTILIZA_CLASSIFICACAO_CANALETA = 1: the chute question
    QString vTipoSequenciaAbate; // configuration TIPO_SEQUENCIA_ABATE ('E': per company)
    bool visualizarGridRastr = false; // configuration VISUALIZAR_GRID_RASTR = 1
    bool buscarSeqPistagem = false; // configuration BUSCAR_SEQ_PISTAGEM = 1

    // How the next sequence is counted (the lot's block with
    // BUSCAR_SEQ_PISTAGEM and 'E').
    kit::RegraSequencia regraSequencia() const
    {
        return { empresa, vTipoSequenciaAbate == QLatin1String("E"), buscarSeqPistagem };
    }
    // The day's highest sequence, never a lot's block (F6, the schedule).
    kit::RegraSequencia regraDoDia() const
    {
        kit::RegraSequencia r = regraSequencia();
        r.porBlocoDoLote = false;
        return r;
    }
};

// A missing row or column gives the defaults above.
ParametrosIdentificacao leParametrosIdentificacao(db::Connection& conexao);

} // namespace pistagem::stations::identificacao
