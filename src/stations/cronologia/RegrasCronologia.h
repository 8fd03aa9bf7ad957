#pragma once
// The age finding of the dentition-age point, as a pure rule over nullable
// values: in mode 2 the band judged from the teeth is compared with the
// animal's document. With the tolerance, the document's months outside the
// band widened by the tolerance (or a band that is not registered)
// disqualify; without it, any band but the document's does.
#include <QString>
#include <QVariant>

namespace pistagem::stations::cronologia {

// The anomaly this point writes, as it is registered.
inline const QString kIdadeDia = QStringLiteral("I#D.I.A.");

struct ComparacaoIdade {
    bool temDocumento = false;
    bool modo2 = false;
    bool usaTolerancia = false;
    int tolerancia = 0;
    bool faixaEncontrada = false;
    QVariant idFaixa, faixaInicial, faixaFinal; // the band judged
    QVariant idFaixaDocumento, mesesDocumento;
};
bool idadeDesclassificada(const ComparacaoIdade& c);

} // namespace pistagem::stations::cronologia
