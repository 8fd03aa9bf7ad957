#pragma once
// The comparisons of a read animal with its document at control point 1,
// as pure rules over nullable values. `automatico` (MODO_DESCLASSIFICACAO_PISTAGEM
// = 2) compares with the document; otherwise the operator flags a finding by
// activating its field, so the finding is switched.
#include <QString>
#include <QVariant>

namespace pistagem::stations::pontocontrole1 {

// Sex: with a lot classified per animal document ("DIA"), mode 2 compares
// with the document's sex (a document without sex never disagrees), other
// modes switch the finding; a lot classified per transit document ("GTA")
// compares the head count instead (`excedeGta`).
bool achadoSexo(bool automatico, bool formaDia, const QVariant& sexo, const QVariant& sexoDocumento,
    bool achadoAnterior, bool excedeGta);

// More animals of the sex than the documents (or the reception) allow:
// the lot's records of that sex + 1 above the count for 'M' or 'F'.
bool excedeQuantidade(const QVariant& sexo, qint64 registrosDoSexo, const QVariant& qtdMacho, const QVariant& qtdFemea);

struct Idade {
    QVariant idFaixa, faixaInicial, faixaFinal; // the chosen band
    QVariant meses; // the animal's age in months (from the document)
    QVariant idFaixaDocumento; // the band of the document's months
};
// Mode 2 without tolerance: the chosen band differs from the document's
// (which is not null). With tolerance: inside [inicial - tol, final + tol]
// is fine, outside counts only when the document has a band. Other modes
// switch the finding.
bool achadoIdade(
    bool automatico, bool usaTolerancia, const QVariant& toleranciaMeses, const Idade& idade, bool achadoAnterior);

bool achadoRaca(bool automatico, const QVariant& raca, const QVariant& racaDocumento, bool achadoAnterior);

// Chronology, decided here only when the point is "CAL" and the origin
// requires it with a reason: the chosen band starting at or above the
// origin's maximum month disqualifies, with that reason.
struct Cronologia {
    bool achado = false;
    QString motivo;
    bool decidido = false; // false: the rule does not apply, the finding stays
};
Cronologia achadoCronologia(const QVariant& pontoDesclassCronologia, const QVariant& exigenciaCronologia,
    const QVariant& motivoCronologia, const QVariant& faixaInicial, const QVariant& mesMaximoCronologia);

} // namespace pistagem::stations::pontocontrole1
