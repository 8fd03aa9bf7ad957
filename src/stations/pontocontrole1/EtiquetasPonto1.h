#pragma once
// The labels of control point 1: the identification label (printed-label
// method) and the hide label of a confirmed animal, and their reprints (the
// day's last record or a typed sequence). Both print through a layout of
// VANTO_VEN.LAYOUT_EXP: a ZPL template or a fixed-width text layout, one
// copy to one port.
//
// The routines act on the screen's label flags (segundaVia, ultimaEtiqueta,
// vReimprimir...) and reset them when they end. A failure sets the two
// message lines and reaches the caller; when it was the identification
// label of a new record, the record and its own anomaly rows are removed
// first (the correlation already sent stays in the service's log).
#include "platform/base/Error.h"

#include <QString>
#include <QVariant>

namespace pistagem::db {
class Query;
}

namespace pistagem::stations::pontocontrole1 {

class TF_PontoControlePistagem1;

// A layout notice (not set, inactive, no SQL) the operator has already seen:
// a confirmation still fails with its text, a reprint stops without a
// second box.
class AvisoEtiquetaExibido : public Error {
public:
    using Error::Error;
};

class EtiquetasPonto1 {
public:
    explicit EtiquetasPonto1(TF_PontoControlePistagem1& tela)
        : f_(tela)
    {
    }

    void ImprimeEtiquetaIdentificacao();
    void ImprimeEtiquetaCouro();

    // Which labels a reprint asks for: the identification label, and the
    // choice of the dialog when the company prints hide labels here.
    void EscolheEtiquetas();
    // "Segunda Via": shows the reprint box (printed-label method).
    void SegundaVia();
    // "Ultima Etiqueta": reprints the day's last record.
    void UltimaEtiqueta();
    // Enter on the reprint box with a sequence above 0.
    void ReimprimeSequencia();

    // The layout, its flags and port, and the texts of the notices.
    struct Rotulo {
        QVariant layout, ativo, zpl;
        QString porta;
        QString semLayout, textoCampo;
    };
    struct Alvo {
        bool achou = false;
        QVariant idRegistroAbate, cracha, sequencia, imprimirCouro;
    };

private:
    Rotulo identificacao() const;
    Rotulo couro() const;
    Alvo ultimo() const;
    Alvo daSequencia() const;
    void imprime(const Rotulo& r, const Alvo& alvo);
    void imprimeTexto(const Rotulo& r, const QString& sqlLayout, const Alvo& alvo);
    void parametros(db::Query& q, const Alvo& alvo) const;
    void falha(const QString& erro);
    void escondeCaixa();

    TF_PontoControlePistagem1& f_;
};

} // namespace pistagem::stations::pontocontrole1
