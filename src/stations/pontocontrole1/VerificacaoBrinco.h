#pragma once
// The check of an ear tag read at control point 1, without widgets: the
// lot is chosen and not exhausted, the tag is given, the lot's document for
// it and its age band, whether the document (or a tag without document) was
// read already on the day, the pre-slaughter findings, and the corral
// reading of the tag. The screen applies the result: the record, its
// fields, the message line and the findings.
#include "stations/pontocontrole1/Registros.h"

#include <QColor>
#include <QDate>
#include <optional>

namespace pistagem::db {
class Connection;
}

namespace pistagem::stations::pontocontrole1 {

// What the corral point recorded for the tag (its latest reading).
struct LeituraCurral {
    QVariant sexo, codigoIdade, idRaca;
};

struct ResultadoBrinco {
    // The lot, exhaustion and empty-tag checks passed: everything below is
    // the tag's; otherwise only the message (and the state) apply.
    bool verificado = false;
    bool aceito = false; // the tag may go on (leuBrinco)
    QString mensagem;
    std::optional<QColor> cor; // nullopt: the text only, as the line stands
    int atalho = 0; // the state to activate; 0: none
    // The document: id, sex, months, breed (null when none); its band when
    // the months fall in one.
    TDia dia;
    bool faixaEncontrada = false;
    bool semDocumento = false; // no document: every document finding counts
    TListaPreAbate preAbate; // disqualifications already on the documents
    std::optional<LeituraCurral> curral;
};

class VerificacaoBrinco {
public:
    VerificacaoBrinco(db::Connection& conexao, const TParametros& parametros);

    // `registro` gives the lot (id, heads, destination); `loteEscolhido`:
    // the operator chose one.
    ResultadoBrinco verifica(const QString& brinco, const TRegistroAbate& registro, const TSiglaPistagem& siglas,
        bool loteEscolhido, const QDate& dataAbate) const;

private:
    db::Connection& conn_;
    const TParametros& p_;
};

} // namespace pistagem::stations::pontocontrole1
