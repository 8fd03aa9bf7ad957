/*
 * Builds the labels that show a loaded slaughter record and groups them into two rows: the lot row
 * and the slaughter-sequence row. The station places both rows itself. `mostra` then fills the
 * labels from a `RegistroPistagem`. The date box is created disabled and is left out of both rows.
 */
#include "stations/kit/PainelRegistro.h"

#include "stations/kit/Nulavel.h"
#include "stations/kit/TelaEstacao.h"

#include <QDateEdit>
#include <QLabel>

namespace pistagem::stations::kit {

PainelRegistro::PainelRegistro(QWidget* p)
{
    // Each value label shows "?" until `mostra` runs. The slaughter sequence is drawn larger than
    // the others, at 18 points against 16.
    auto rotulo = [](const char* nome, int pontos = 16) {
        return TelaEstacao::grande(TelaEstacao::nomeado(new QLabel(QStringLiteral("?")), nome), pontos);
    };
    auto legenda = [](const char* t) { return TelaEstacao::legenda(nullptr, QString::fromUtf8(t)); };
    lblDescricaoSeqLote = rotulo("lblDescricaoSeqLote");
    lblDescricaoLote = rotulo("lblDescricaoLote");
    lblDescricaoQtd = rotulo("lblDescricaoQtd");
    lblDescricaoDestino = rotulo("lblDescricaoDestino");
    lblDescricaoSeqAbate = rotulo("lblDescricaoSeqAbate", 18);
    edtDataAbate = TelaEstacao::nomeado(new QDateEdit(p), "edtDataAbate");
    edtDataAbate->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    edtDataAbate->setEnabled(false);
    // `lado` reparents every widget into the new row, so the labels made without a parent end up
    // owned by it.
    linhaLote = TelaEstacao::lado(p,
        { legenda("Sequência"), lblDescricaoSeqLote, legenda("Nº Lote"), lblDescricaoLote, legenda("Quantidade"),
            lblDescricaoQtd, legenda("Procedência"), lblDescricaoDestino });
    linhaSequencia = TelaEstacao::lado(p, { legenda("Seq. Abate"), lblDescricaoSeqAbate });
}

void PainelRegistro::mostra(const RegistroPistagem& r, const QString& quantidade)
{
    lblDescricaoSeqLote->setText(texto(r.sequenciaLote));
    lblDescricaoLote->setText(texto(r.numeroLoteAbate));
    // The quantity is the caller's text rather than a record field, so each station decides which
    // count appears here.
    lblDescricaoQtd->setText(quantidade);
    lblDescricaoDestino->setText(texto(r.destino.siglaDestinoAbate));
    lblDescricaoSeqAbate->setText(texto(r.sequenciaAbate));
}

} // namespace pistagem::stations::kit
