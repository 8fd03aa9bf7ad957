#pragma once
// The statements of the final classification station.
#include <QString>

namespace pistagem::stations::classificacaofinal::sql {

// One band of an unclassified record: the whole badge (or the label's
// sequence) of the day and company.
extern const QString Registro;
// The company's parameter row; the label layout is optional.
extern const QString Parametros;
extern const QString LinhaProducao;
extern const QString TestaMetodo;
// The last badge classified today (two variants: per company or not).
QString ultimoCracha(bool porEmpresa);
// The codes of the last classification of the effective day.
QString ultimasClassificacoes(bool porEmpresa);

extern const QString Especies;
extern const QString Idades;
extern const QString Tipificacoes;
extern const QString TipificacoesCarcaca;
extern const QString Qualidades;

// What the traceability service receives after a save: one band's
// classification (band 1 or 2) and the rescue weight of both bands.
extern const QString ClassificacaoServico;
extern const QString PesoResgateServico;

} // namespace pistagem::stations::classificacaofinal::sql
