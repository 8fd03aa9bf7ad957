#pragma once
// The labels of the final classification station: the label printer set up
// at show and on a change of either port box, the layout check, the print
// after a save, the last label, the second copy, the blank label and the
// label graphics. They are the station's default services.
#include "common/ViaEtiqueta.h"

#include <QString>
#include <QVariant>

namespace pistagem::stations::classificacaofinal {

class TF_ClassificacaoFinal;
struct ServicosClassificacaoFinal;

class EtiquetasClassificacaoFinal {
public:
    // Fills the label services of the station.
    static void instala(ServicosClassificacaoFinal& s);

    static void ConfiguraImpressaoEtiqueta(TF_ClassificacaoFinal& f);
    // False after showing why the layout cannot print.
    static bool ValidaLayoutEtiqueta(TF_ClassificacaoFinal& f);
    // The labels of a saved band on every configured printer: how many were
    // written (-1: the print failed and said why).
    static int imprimeAposGravar(TF_ClassificacaoFinal& f, const QString& cracha, const QString& banda);
    static void b_UltimaEtiquetaClick(TF_ClassificacaoFinal& f);
    static void b_SegundaViaClick(TF_ClassificacaoFinal& f);
    // One record's labels again, as a second copy (port empty: every
    // printer; band empty: "AB").
    static void SegundaVia(TF_ClassificacaoFinal& f, const QString& codigo, const QString& porta, const QString& banda,
        const QVariant& idRegistro);
    static void B_CarregarGRFClick(TF_ClassificacaoFinal& f);
    static void b_EtiquetaBrancoClick(TF_ClassificacaoFinal& f);
    // The layout `layout_impressao` with every data field empty, written as
    // fixed-width text to `porta`.
    static void GeraEtiquetaBranco(TF_ClassificacaoFinal& f, int quantidade);

private:
    // Prints through the station's label printer; a failure shows its text.
    static int imprime(TF_ClassificacaoFinal& f, const QString& codigo, common::ViaEtiqueta via, const QString& porta,
        const QString& banda, const QVariant& idRegistro);
    // The record of a label code of the day (exact badge), when there is one.
    static QVariant registroDoCracha(TF_ClassificacaoFinal& f, const QString& cracha);
};

} // namespace pistagem::stations::classificacaofinal
