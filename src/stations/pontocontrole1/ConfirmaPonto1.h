#pragma once
// What "Confirma" (button, F12, "900000") and the reprint buttons do on the
// control point 1 screen. The screen runs these unless a test installed
// handlers of its own (TF_PontoControlePistagem1::setConfirmacao and
// setReimpressao).
#include <QString>

namespace pistagem::stations::pontocontrole1 {

class TF_PontoControlePistagem1;

// The checks, the transaction (PontoControle1Confirmacao), the labels and
// the next animal.
void ConfirmaPonto1(TF_PontoControlePistagem1& f);

// "SegundaVia", "UltimaEtiqueta", "SequenciaAbate" (Enter on the reprint
// box with a sequence above 0) and "CarregarGRF".
void ReimprimePonto1(TF_PontoControlePistagem1& f, const QString& qual);

} // namespace pistagem::stations::pontocontrole1
