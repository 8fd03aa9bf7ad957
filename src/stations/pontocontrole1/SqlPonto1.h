#pragma once
// The statements of control point 1. Values are always bound; the ear tag
// matched at the end of a document number is bound with its LIKE wildcards
// escaped (see escapaLike), so a read cannot match other documents.
#include <QString>

namespace pistagem::stations::pontocontrole1::sql {

extern const QString Parametros;
extern const QString TipoLeitor;
extern const QString MotivosCalha;
extern const QString Tipificacoes;
extern const QString Qualidades;
extern const QString PacotesGrf;
extern const QString SequenciasGeradas;
extern const QString Documento;
extern const QString Carimbos;
extern const QString RegistroDia;
extern const QString RegistroBrinco;
extern const QString PreAbate;
extern const QString LeituraCurral;
extern const QString TagRfid;
extern const QString RegistrosSexo;
extern const QString LinhaAbate;

// "%", "_" and "\" of a LIKE pattern taken literally (ESCAPE '\').
QString escapaLike(const QString& texto);

} // namespace pistagem::stations::pontocontrole1::sql
