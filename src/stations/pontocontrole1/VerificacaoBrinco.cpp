/*
 * Checks a tag read at control point 1 against the database and returns a ResultadoBrinco for the
 * screen to apply. The class holds only the connection and the parameters. verifica first runs
 * three guards: a lot is chosen, the lot still has heads, and a tag was given. Each failing guard
 * returns at once with a red or white message. After the guards it looks up, in order, the lot's
 * document for the tag, the document's age band, whether the document or the bare tag was already
 * read on the slaughter date, the pre-slaughter findings, and last the corral reading. A single
 * Query is reused, with its SQL replaced at each step.
 */
#include "stations/pontocontrole1/VerificacaoBrinco.h"

#include "platform/db/Query.h"
#include "stations/kit/ConsultasEstacao.h"
#include "stations/kit/Nulavel.h"
#include "stations/pontocontrole1/SqlPonto1.h"

#include <QDateTime>
#include <QSet>

namespace pistagem::stations::pontocontrole1 {

using namespace kit;

VerificacaoBrinco::VerificacaoBrinco(db::Connection& conexao, const TParametros& parametros)
    : conn_(conexao)
    , p_(parametros)
{
}

ResultadoBrinco VerificacaoBrinco::verifica(const QString& brinco, const TRegistroAbate& ra,
    const TSiglaPistagem& siglas, bool loteEscolhido, const QDate& dataAbate) const
{
    ResultadoBrinco r;
    const QString t = brinco.trimmed();
    if (!loteEscolhido) {
        r.mensagem = QStringLiteral("Selecione o Lote para informar o Brinco!");
        r.cor = Qt::red;
        return r;
    }
    // For example, 40 of 40 heads slaughtered returns "Lote Esgotado !" before the tag is looked
    // at.
    if (!menor(ra.quantidadeCbAbatidaLote, ra.quantidadeCbLote)) {
        r.mensagem = QStringLiteral("Lote Esgotado !");
        r.cor = Qt::red;
        return r;
    }
    // The screen's "?" placeholder counts as empty, the same as blank text.
    if (t == QLatin1String("?") || t.isEmpty()) {
        r.atalho = AtalhoBrinco;
        r.mensagem = QStringLiteral("Informe o Número do BRINCO antes!");
        r.cor = Qt::white;
        return r;
    }
    r.verificado = true;

    // the lot's document for the tag
    db::Query q(&conn_);
    q.setSql(sql::Documento);
    // DIA receives the tag escaped for LIKE, and DIA_TEXTO receives the raw text.
    q.param(QStringLiteral("DIA")).setValue(sql::escapaLike(brinco));
    q.param(QStringLiteral("DIA_TEXTO")).setValue(brinco);
    q.param(QStringLiteral("ID_LOTE_ABATE")).setValue(ra.idLoteAbate);
    // With a null lot id, the company parameter is 0 instead of the default company.
    q.param(QStringLiteral("EMPRESA")).setValue(ra.idLoteAbate.isNull() ? QVariant(0) : p_.defaultCompany);
    q.open();
    if (!q.isEmpty()) {
        r.dia.idDIA = q.value(QStringLiteral("ID_DIA"));
        r.dia.sexo.value = q.value(QStringLiteral("SEXO"));
        r.dia.idade.meses = q.value(QStringLiteral("IDADE_MESES"));
        r.dia.Raca.idRaca = q.value(QStringLiteral("ID_RACA"));
        r.dia.Raca.descricao = q.value(QStringLiteral("DESCRICAO"));
    }
    // the band of the document's months
    if (!nulo(r.dia.idade.meses)) {
        q.setSql(kit::sqlFaixaIdade);
        q.param(QStringLiteral("MES")).setValue(1);
        q.param(QStringLiteral("MESES")).setValue(r.dia.idade.meses);
        q.param(QStringLiteral("CODIGO")).setValue(0);
        q.open();
        if (!q.isEmpty()) {
            r.faixaEncontrada = true;
            r.dia.idade.idFaixa = q.value(QStringLiteral("ID_IDADE"));
            r.dia.idade.codigoFaixa = q.value(QStringLiteral("CODIGO_IDADE"));
        }
    }

    // read already on the day; the pre-slaughter findings
    if (!nulo(r.dia.idDIA)) {
        q.setSql(sql::RegistroDia);
        q.param(QStringLiteral("DATA")).setValue(dataAbate);
        q.param(QStringLiteral("ID_DIA")).setValue(r.dia.idDIA);
        q.open();
        // A document already read on the date rejects the read: aceito stays false and the message
        // turns red.
        if (!q.isEmpty()) {
            r.mensagem = QStringLiteral("Brinco já foi lido");
            r.cor = Qt::red;
        } else {
            r.aceito = true;
            q.setSql(sql::PreAbate);
            q.param(QStringLiteral("ID_DIA")).setValue(r.dia.idDIA);
            q.param(QStringLiteral("SIGLA_DESTINO")).setValue(ra.destino.siglaDestinoAbate);
            q.open();
            if (!q.isEmpty()) {
                // one item per reason and result, the descriptions all shown
                QStringList descricoes;
                QSet<QString> vistos;
                // Two rows with the same reason and result give one item, but both descriptions
                // still reach the message.
                for (q.first(); !q.eof(); q.next()) {
                    const QString motivo = q.value(QStringLiteral("MOTIVO")).toString();
                    const QString resultado = texto(q.value(QStringLiteral("RESULTADO_CLASSIFICACAO")));
                    descricoes << q.value(QStringLiteral("DESCRICAO")).toString();
                    if (vistos.contains(motivo + '\n' + resultado))
                        continue;
                    vistos.insert(motivo + '\n' + resultado);
                    TAnomaliaItem item;
                    item.siglaMotivo = motivo;
                    item.resultadoClassificacao = resultado;
                    r.preAbate.append(item);
                }
                // The joined descriptions are cut to 100 characters.
                r.mensagem = descricoes.join(QStringLiteral(",")).left(100);
                r.cor = Qt::red;
            } else {
                r.mensagem = QStringLiteral("Brinco OK");
                r.cor = Qt::white;
            }
        }
    } else {
        // Without a document, the repeat check goes by the tag text within the lot on the date,
        // with the special siglas passed to the query.
        r.semDocumento = true;
        q.setSql(sql::RegistroBrinco);
        q.param(QStringLiteral("DATA")).setValue(dataAbate);
        q.param(QStringLiteral("ID_LOTE_ABATE")).setValue(ra.idLoteAbate);
        q.param(QStringLiteral("BRINCO")).setValue(brinco);
        q.param(QStringLiteral("NR")).setValue(siglas.NR);
        q.param(QStringLiteral("SB")).setValue(siglas.SB);
        q.param(QStringLiteral("SB_EX")).setValue(siglas.SB_EX);
        q.open();
        if (!q.isEmpty()) {
            r.mensagem = QStringLiteral("Brinco já foi lido");
            r.cor = Qt::red;
        } else {
            r.aceito = true;
            r.cor = Qt::white;
            if (brinco == siglas.SB_EX)
                r.mensagem = QStringLiteral("Animal sem Brinco - Exportável!");
            else if (brinco == siglas.SB)
                r.mensagem = QStringLiteral("Animal Sem Brinco!");
            else if (brinco == siglas.NR)
                r.mensagem = QStringLiteral("Animal Não Rastreado!");
            else {
                // An ordinary tag without a document gets no color, so the screen changes only the
                // label text.
                r.mensagem = QStringLiteral("D.I.A. Não Localizado!");
                r.cor.reset();
            }
        }
    }

    // the corral reading
    q.setSql(sql::LeituraCurral);
    // The corral lookup runs for every read that passed the guards, including rejected ones; the
    // screen uses it only when the read is verificado.
    q.param(QStringLiteral("ID_LOTE_ABATE")).setValue(ra.idLoteAbate);
    q.param(QStringLiteral("BRINCO")).setValue(brinco);
    q.open();
    if (!q.isEmpty())
        r.curral = LeituraCurral { q.value(QStringLiteral("SEXO")), q.value(QStringLiteral("CODIGO_IDADE")),
            q.value(QStringLiteral("ID_RACA")) };
    return r;
}

} // namespace pistagem::stations::pontocontrole1
