/*
 * Implements the pure confirmation rules declared in the header: when the screen may confirm,
 * which ear tags are special, the record's result and the anomaly rows to write. Database answers
 * arrive only through the ConsultaMotivo lookup, so every function here depends only on its
 * arguments.
 */
#include "stations/pontocontrole1/RegrasConfirmacao.h"

namespace pistagem::stations::pontocontrole1 {

bool prontoParaConfirmar(const TOperacao& op, const TParametros& p, bool loteDisponivel)
{
    // The badge counts as read unless this point reads it under the badge method, so, for example,
    // the label method never waits for leuCracha.
    const bool cracha = !(p.crachaNestePonto() && p.porCracha()) || op.leuCracha;
    return !op.erroLeituraRFID && op.selecionouLoteAbate && op.leuBrinco && loteDisponivel && cracha;
}

bool brincoComum(const QString& brinco, const TSiglaPistagem& siglas)
{
    return brinco != siglas.NR && brinco != siglas.SB && brinco != siglas.SB_EX;
}

QString resultadoClassificacao(const QString& brinco, const TAnomalia& a, const TSiglaPistagem& siglas)
{
    // Special values are checked before any finding, so a counted finding never turns SB or NR
    // into NE.
    if (brinco == siglas.SB || brinco == siglas.NR)
        return QStringLiteral("NR");
    if (brinco == siglas.SB_EX)
        return QStringLiteral("EX");
    // The pre-slaughter disqualification counts only when both its flags are set; the
    // reception-count finding and the chute's manual flag take no part in the result.
    const bool preAbate = a.validarPreAbate && a.desclassificadoPreAbate;
    if (preAbate || a.DIA.conta() || a.sexo.conta() || a.idade.conta() || a.raca.conta() || a.cronologia.conta())
        return QStringLiteral("NE");
    return QStringLiteral("EX");
}

QVector<LinhaAnomalia> linhasAnomalia(const TRegistroAbate& r, const QString& resultado, const TSiglaPistagem& siglas,
    const QStringList& motivosManuais, const ConsultaMotivo& consulta)
{
    const QString brinco = r.numeroBrinco.toString();
    const bool comum = brincoComum(brinco, siglas);
    const TAnomalia& a = r.anomalias;
    const QString cal = QStringLiteral("CAL"), ne = QStringLiteral("NE");
    QVector<LinhaAnomalia> linhas;
    // Appends the item's row with point CAL when the item counts; soComum limits it to ordinary
    // ear tags. For example, a counted sex finding with result NE gives {NE, its reason, CAL}.
    auto item = [&](const TAnomaliaItem& i, const QString& res, bool soComum) {
        if (i.conta() && (comum || !soComum))
            linhas.append({ res, i.siglaMotivo, cal });
    };
    item(a.DIA, resultado, true);
    // A special SB or SB_EX tag without a document, on a lot that has documents, gets an SB row
    // with NE when the destination disqualifies by SB.
    const bool semDocumento = r.DIA.idDIA.isNull() || !r.DIA.idDIA.isValid();
    if (semDocumento && (brinco == siglas.SB || brinco == siglas.SB_EX) && r.Gta.qtdDIAGTA > 0
        && consulta(siglas.SB).desclassifica)
        linhas.append({ ne, siglas.SB, cal });
    item(a.sexo, resultado, true);
    // The reception-count finding is written for special ear tags too.
    item(a.sexoRecebimento, resultado, false);
    item(a.idade, resultado, true);
    if (a.cronologia.conta() && !a.cronologia.siglaMotivo.isEmpty())
        linhas.append({ ne, a.cronologia.siglaMotivo, cal });
    item(a.raca, resultado, true);
    // Manual reasons are written only when the chute flag is set and the destination lists them,
    // as NE when it disqualifies by them and EX otherwise.
    if (a.desclassificadoCanaleta) {
        for (const QString& m : motivosManuais) {
            const RegraMotivo regra = consulta(m);
            if (regra.lista)
                linhas.append({ regra.desclassifica ? ne : QStringLiteral("EX"), m, cal });
        }
    }
    // Pre-slaughter rows keep their stored result and take point CUR, not CAL.
    if (a.validarPreAbate && a.desclassificadoPreAbate && comum) {
        for (const TAnomaliaItem& p : a.preAbate) {
            if (!p.siglaMotivo.isEmpty() && consulta(p.siglaMotivo).desclassifica)
                linhas.append({ p.resultadoClassificacao, p.siglaMotivo, QStringLiteral("CUR") });
        }
    }
    return linhas;
}

} // namespace pistagem::stations::pontocontrole1
