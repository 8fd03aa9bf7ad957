#pragma once
// The labels of control point 1: the identification label (printed-label
// method) and the hide label of a confirmed animal, and their reprints (the
// day's last record or a typed sequence). Both print through a layout of
// VANTO_VEN.LAYOUT_EXP: a ZPL template or a fixed-width text layout, one
// copy to one port.
//
// The print itself is common::EtiquetaRegistro's; this point adds its
// layouts and ports, the record of each kind of copy (the new record on
// screen, the day's last one, the sequence typed in the reprint box), its
// notices and messages. Which labels a reprint asks for are the screen's
// vReimprimir... flags, reset when each label's routine ends. A failure sets
// the two message lines and reaches the caller; when it was the
// identification label of a new record, the record and its own anomaly rows
// are removed first (the correlation already sent stays in the service's
// log).
#include "common/EtiquetaRegistro.h"

namespace pistagem::stations::pontocontrole1 {

class TF_PontoControlePistagem1;

class EtiquetasPonto1 {
public:
    explicit EtiquetasPonto1(TF_PontoControlePistagem1& tela)
        : f_(tela)
    {
    }

    // The label of the record the kind of copy names: Nova, the record on
    // screen; Ultima, the day's last record; SegundaVia, the sequence of
    // the reprint box.
    void ImprimeEtiquetaIdentificacao(common::ViaEtiqueta via);
    void ImprimeEtiquetaCouro(common::ViaEtiqueta via);
    // The labels of a confirmation found made after its answer to COMMIT
    // was lost, whatever the screen shows now: its own record (as its
    // pending outcome kept it), of its own date. A failure is told and
    // reaches the caller; the record stays (a reprint gives its labels).
    void ImprimeEtiquetasGravadas(const QVariantMap& registro);

    // Which labels a reprint asks for: the identification label, and the
    // choice of the dialog when the company prints hide labels here.
    void EscolheEtiquetas();
    // "Segunda Via": shows the reprint box (printed-label method).
    void SegundaVia();
    // "Ultima Etiqueta": reprints the day's last record.
    void UltimaEtiqueta();
    // Enter on the reprint box with a sequence above 0.
    void ReimprimeSequencia();

private:
    common::LayoutEtiqueta identificacao() const;
    common::LayoutEtiqueta couro() const;
    common::EtiquetaRegistro etiquetas() const;
    common::RegistroEtiqueta novo() const;
    std::optional<common::RegistroEtiqueta> daCaixa() const;
    // Prints; a layout notice is shown before it goes on to the caller.
    void imprime(const common::LayoutEtiqueta& layout, const QString& porta, const common::RegistroEtiqueta& alvo,
        common::ViaEtiqueta via);
    void imprime(const common::EtiquetaRegistro& etiquetas, const common::LayoutEtiqueta& layout, const QString& porta,
        const common::RegistroEtiqueta& alvo, common::ViaEtiqueta via);
    void falha(const QString& erro);
    void escondeCaixa();

    TF_PontoControlePistagem1& f_;
};

} // namespace pistagem::stations::pontocontrole1
