// The final-inspection disqualifications (R04) and the lowered-habilitation
// check on the plant days, driven as their user does: the line, the date,
// the lot memo, the signatures and the observation by their names,
// "&Visualiza" to the page model, "&Imprime" to a PDF. The planted carcasses
// are on company 1's line 7425 (company 1 counts by half), on the second
// day; the figures are the plan's.
#include "testkit/reports/PlantReportTest.h"

#include "reports/slaughter/disqualified_carcasses/TF_RConferenciaHabilitacaoRebaixada.h"
#include "reports/slaughter/disqualified_carcasses/TF_RDesclassificacoesDIFV6.h"

#include <QRegularExpression>

using namespace pistagem;
using namespace pistagem::reports;

namespace {

using testkit::kDia0;
using testkit::kDia1;

constexpr int kLinha = 7425;

class InspecaoFinal : public PlantReportTest {
protected:
    QString company() const override { return QStringLiteral("1"); }
    // The printed lines of one preview of the form on the line and day.
    template <class F> QStringList linhas(F& f)
    {
        button(f, QStringLiteral("&Visualiza"))->click();
        EXPECT_EQ(previews, 1) << messages.join('\n').toStdString();
        return linhasImpressas(f.lastDocument());
    }
    QString sequenciaLote(int idLote)
    {
        return db.adminValue(
            QStringLiteral("SELECT sequencia FROM vanto_pec.lote_abate WHERE id_lote_abate = %1").arg(idLote));
    }
    // The plan's items of the line and day whose name starts with the prefix,
    // by the rest of their name.
    QMap<QString, QString> plano(const QString& prefixo)
    {
        QMap<QString, QString> out;
        const QMap<QString, double> itens
            = plannedItems(kDia1, kLinha, QStringLiteral("^") + QRegularExpression::escape(prefixo));
        for (auto it = itens.constBegin(); it != itens.constEnd(); ++it)
            out.insert(it.key().mid(prefixo.size()), QString::number(it.value()));
        return out;
    }
};

// The cells of a printed line ("p1: a | b | c").
QStringList celulas(const QString& linha)
{
    return linha.section(QStringLiteral(": "), 1).split(QStringLiteral(" | "));
}

// The legend printed under its title: code -> quantity, up to its TOTAL.
QMap<QString, QString> legenda(const QStringList& linhas, const QString& titulo, QString* total = nullptr)
{
    QMap<QString, QString> out;
    bool dentro = false;
    for (const QString& l : linhas) {
        const QStringList c = celulas(l);
        if (c.value(0) == titulo) {
            dentro = true;
        } else if (dentro && c.value(0) == QLatin1String("TOTAL")) {
            if (total)
                *total = c.last();
            break;
        } else if (dentro && c.size() == 3 && c.value(0) != QStringLiteral("Sigla")
            && c.value(0) != QStringLiteral("Código")) {
            out.insert(c.value(0), c.value(2));
        }
    }
    return out;
}

TEST_F(InspecaoFinal, R04MeiasCarcacasLotesELegendasDoPlano)
{
    auto f = abreForm<TF_RDesclassificacoesDIFV6>(kDia1);
    setFilter(*f, QStringLiteral("DBLookupComboBoxLinha"), kLinha);
    const QStringList l = linhas(*f);

    // the carcass with findings on both halves: a row per half, each with
    // its own habilitation and the chamber of its own half
    const QStringList meiaA = linhasCom(l, { "105000000840001", " | A | " });
    const QStringList meiaB = linhasCom(l, { "105000000840001", " | B | " });
    ASSERT_EQ(meiaA.size(), 1) << l.join('\n').toStdString();
    ASSERT_EQ(meiaB.size(), 1);
    EXPECT_TRUE(meiaA[0].contains("CÂMARA 02 | ") && meiaA[0].contains(" | MI | ")) << meiaA[0].toStdString();
    EXPECT_TRUE(meiaB[0].contains("CÂMARA 03 | ") && meiaB[0].contains(" | CHN | ")) << meiaB[0].toStdString();
    // a habilitation not recorded at DIF is the lot's
    EXPECT_EQ(linhasCom(l, { "105000000840002", " | MI | " }).size(), 1);
    // the whole list of reasons, past its 40th character
    EXPECT_EQ(linhasCom(l, { "105000000840002", "100001,100002,100003,100004,100005,100006" }).size(), 1)
        << l.join('\n').toStdString();

    // each lot's rows counted (each half 1), the lots' sequences from the
    // day's lots
    QMap<QString, QString> porLote;
    QString lote;
    for (const QString& linha : l) {
        const QStringList c = celulas(linha);
        if (c.size() >= 6 && c.value(5).startsWith(QLatin1String("105")))
            lote = c.value(1);
        if (c.value(0) == QLatin1String("Total por Lote:"))
            porLote.insert(lote, c.value(1));
    }
    const QMap<QString, QString> planoLotes = plano("R04_LOTE_");
    QMap<QString, QString> esperado;
    for (auto it = planoLotes.constBegin(); it != planoLotes.constEnd(); ++it)
        esperado.insert(sequenciaLote(it.key().toInt()), it.value());
    EXPECT_EQ(porLote, esperado);
    EXPECT_EQ(esperado.value(sequenciaLote(7840001)), "2");

    const QStringList total = linhasCom(l, { "TOTAL:" });
    ASSERT_EQ(total.size(), 1);
    EXPECT_EQ(celulas(total[0]).value(1), plano("R04_").value("TOTAL"));
    QString totalHabilitacoes, totalMotivos;
    EXPECT_EQ(legenda(l, "Habilitações", &totalHabilitacoes), plano("R04_HAB_"));
    EXPECT_EQ(legenda(l, "Resumo destinações no DIF", &totalMotivos), plano("R04_MOT_"));
    EXPECT_EQ(totalHabilitacoes, plano("R04_").value("TOTAL"));
    EXPECT_EQ(totalMotivos, "9");

    // no observation typed, signatures off
    for (const char* ausente : { "Observaçâo:", "Inspetor da Pistagem", "Supervisor da Pistagem" })
        EXPECT_TRUE(linhasCom(l, { QString::fromUtf8(ausente) }).isEmpty()) << ausente;

    const QString pdf = printPdf(*f, QStringLiteral("r04-linha7425"));
    for (const char* texto : { "Relatório do Departamento de Inspeção Final", "R04",
             "Linha Produção:", "7425 - ABATE H4 DIF", "Data do Abate:", "28/02/2026", "Lote:", "<Todas>", "Câmara",
             "Seq.", "Banda", "Habilitação", "SISBOV", "Motivo", "Total por Lote:", "TOTAL:", "Habilitações", "Sigla",
             "Descrição", "Qtde", "Resumo destinações no DIF", "Código", "MERCADO INTERNO", "FRATURA",
             "Emissão:", "Serviço de Inspeção Federal - 1234 - CAMPO GRANDE - MS" })
        EXPECT_TRUE(pdf.contains(QString::fromUtf8(texto))) << texto;
}

TEST_F(InspecaoFinal, R04ObservacaoAssinaturasEFiltroDeLotes)
{
    auto f = abreForm<TF_RDesclassificacoesDIFV6>(kDia1);
    setFilter(*f, QStringLiteral("DBLookupComboBoxLinha"), kLinha);
    setFilter(*f, QStringLiteral("chkExibirAssinaturas"), true);
    setFilter(*f, QStringLiteral("mmObservacao"), QStringLiteral("  CARCAÇAS CONFERIDAS PELO SIF  \n"));
    setFilter(*f, QStringLiteral("edtLote"), sequenciaLote(7840002));
    const QStringList l = linhas(*f);
    EXPECT_EQ(linhasCom(l, { "Observaçâo:" }).size(), 1);
    EXPECT_EQ(linhasCom(l, { "CARCAÇAS CONFERIDAS PELO SIF" }).size(), 1);
    EXPECT_EQ(linhasCom(l, { "Inspetor da Pistagem", "Supervisor da Pistagem" }).size(), 1);
    // only the chosen lot, echoed in the header
    EXPECT_EQ(linhasCom(l, { "105000000840005" }).size(), 1);
    EXPECT_TRUE(linhasCom(l, { "105000000840001" }).isEmpty());
    EXPECT_TRUE(l.contains(QStringLiteral("p1: Lote: | ") + sequenciaLote(7840002))) << l.join('\n').toStdString();
    EXPECT_EQ(celulas(linhasCom(l, { "TOTAL:" }).value(0)).value(1), "2");
    // the observation follows the reasons legend
    EXPECT_GT(l.indexOf(linhasCom(l, { "Observaçâo:" }).value(0)),
        l.indexOf(linhasCom(l, { "Resumo destinações no DIF" }).value(0)));
}

TEST_F(InspecaoFinal, R04EmpresaSemBandaUmaLinhaPorCarcaca)
{
    auto f = abreForm<TF_RDesclassificacoesDIFV6>(kDia0);
    setFilter(*f, QStringLiteral("DBLookupComboBoxLinha"), 7502);
    const QStringList l = linhas(*f);
    EXPECT_EQ(linhasCom(l, { "105000000020001", " | AB | " }).size(), 1) << l.join('\n').toStdString();
    EXPECT_TRUE(linhasCom(l, { " | A | " }).isEmpty());
    EXPECT_TRUE(linhasCom(l, { " | B | " }).isEmpty());
}

// Reads the check's printed entries: per animal (its sequence), its entries'
// operations and types in order, and its own columns seen.
struct Entradas {
    QMap<QString, QStringList> operacoes; // sequence -> "Inclusão/Manual", ...
    QMap<QString, int> comColunasProprias; // sequence -> lines that print the animal's columns
};

Entradas entradas(const QStringList& linhas)
{
    static const QRegularExpression operacao(QStringLiteral("^(Inclusão|Alteração|Exclusão)$"));
    Entradas e;
    QString animal;
    for (const QString& l : linhas) {
        const QStringList c = celulas(l);
        const int i = c.indexOf(operacao);
        if (i < 0)
            continue;
        if (i > 0 && QRegularExpression(QStringLiteral("^94\\d\\d$")).match(c.value(0)).hasMatch()) {
            animal = c.value(0);
            ++e.comColunasProprias[animal];
        }
        const QString tipo = c.contains(QStringLiteral("Manual")) ? QStringLiteral("Manual") : QStringLiteral("Aut.");
        e.operacoes[animal] << c.value(i) + '/' + tipo;
    }
    return e;
}

TEST_F(InspecaoFinal, ConferenciaUmaLinhaPorEntradaDoLog)
{
    auto f = abreForm<TF_RConferenciaHabilitacaoRebaixada>(kDia1);
    setFilter(*f, QStringLiteral("DBLookupComboBoxLinha"), kLinha);
    const QStringList l = linhas(*f);
    const Entradas e = entradas(l);

    // the entries of each animal as planned, its own columns on the first
    QMap<QString, QString> contadas;
    for (auto it = e.operacoes.constBegin(); it != e.operacoes.constEnd(); ++it)
        contadas.insert(QString::number(it.key().toInt() - 9400 + 7840000), QString::number(it.value().size()));
    EXPECT_EQ(contadas, plano("RHR_ENTRADAS_")) << l.join('\n').toStdString();
    for (auto it = e.comColunasProprias.constBegin(); it != e.comColunasProprias.constEnd(); ++it)
        EXPECT_EQ(it.value(), 1) << it.key().toStdString();
    EXPECT_EQ(e.operacoes.value("9403"), (QStringList { "Inclusão/Aut.", "Alteração/Aut.", "Exclusão/Aut." }));
    EXPECT_EQ(e.operacoes.value("9401"), (QStringList { "Inclusão/Manual", "Inclusão/Manual" }));

    // the animal's first line: identification and dentition-age times, the
    // label and its second copy; the second-copy user printed once
    const QStringList primeira = linhasCom(l, { "9403", "Inclusão" });
    ASSERT_EQ(primeira.size(), 1);
    for (const char* t : { " 6:03", " 6:23", "H4CLASSIFICADOR", "28/02/2026 9:03", "H4SUPERVISOR", "28/02/2026 15:45" })
        EXPECT_TRUE(primeira[0].contains(QString::fromUtf8(t))) << t << " in " << primeira[0].toStdString();
    EXPECT_EQ(linhasCom(l, { "H4SUPERVISOR" }).size(), 1);
    // the change: from UE to CHN and back
    EXPECT_EQ(
        celulas(linhasCom(l, { "Alteração" }).value(0)).mid(celulas(linhasCom(l, { "Alteração" }).value(0)).size() - 2),
        (QStringList { "UE", "CHN" }));
    EXPECT_EQ(
        celulas(linhasCom(l, { "Exclusão" }).value(0)).mid(celulas(linhasCom(l, { "Exclusão" }).value(0)).size() - 2),
        (QStringList { "CHN", "UE" }));
    // an entry without its old habilitation is still listed (new one only)
    const QStringList semAntiga = linhasCom(l, { "9404", "Inclusão" });
    ASSERT_EQ(semAntiga.size(), 1);
    const QStringList c = celulas(semAntiga[0]);
    EXPECT_EQ(c.mid(c.size() - 2), (QStringList { "Aut.", "MI" })) << semAntiga[0].toStdString();

    // the control point's name whole in its column
    EXPECT_FALSE(lastPreview.contains(QStringLiteral("\"CLASSIFICAÇÃO FINAL\" clip")));
    EXPECT_EQ(linhasCom(l, { "| CLASSIFICAÇÃO FINAL |" }).size(), 1);
    const QString pdf = printPdf(*f, QStringLiteral("conferencia-linha7425"));
    for (const char* texto : { "Conferência Habilitação Rebaixada",
             "Linha Produção:", "Data do Abate:", "Lote:", "Pecuarista:", "Propriedade Rural:", "Ponto de Controle",
             "#1", "#2", "Impressão Etiqueta", "Segunda Via Etiqueta", "Histórico de Desclassificações", "Operação",
             "Ponto", "Tipo", "Antiga", "Atual", "Inclusão", "Alteração", "Exclusão", "Manual", "Aut." })
        EXPECT_TRUE(pdf.contains(QString::fromUtf8(texto))) << texto;
    EXPECT_GT(f->lastDocument().pages.value(0).size.width(), f->lastDocument().pages.value(0).size.height());
}

TEST_F(InspecaoFinal, ConferenciaSoOsLotesEscolhidos)
{
    auto f = abreForm<TF_RConferenciaHabilitacaoRebaixada>(kDia1);
    setFilter(*f, QStringLiteral("DBLookupComboBoxLinha"), kLinha);
    setFilter(*f, QStringLiteral("edtLote"), sequenciaLote(7840002));
    const Entradas e = entradas(linhas(*f));
    EXPECT_EQ(e.operacoes.keys(), (QStringList { "9402", "9405" }));
}

// The log is written by the anomaly table itself: a finding written,
// changed and removed leaves three entries with the habilitations before
// and after each.
TEST_F(InspecaoFinal, LogEscritoPelaTabelaDeAnomalias)
{
    // UE's fracture takes a carcass to CHN; a bruise does not disqualify
    db.admin(QStringLiteral(
        "INSERT INTO vanto_pec.destino_abate_rebaixamento (id_destino_abate, motivo_desclassificacao,"
        "  id_destino_rebaixado) VALUES (4001, 'FR', 4003);"
        "INSERT INTO vanto_pec.historico_anomalia (id_historico_anomalia, id_registro_abate, resultado_classificacao,"
        "  motivo_desclassificacao, ponto_controle, banda, manual) VALUES (7849001, 7840004, 'NE', 'FR', 'DIF', 'A', "
        "1);"
        "UPDATE vanto_pec.historico_anomalia SET motivo_desclassificacao = 'CT' WHERE id_historico_anomalia = 7849001;"
        "UPDATE vanto_pec.historico_anomalia SET banda = banda WHERE id_historico_anomalia = 7849001;"
        "DELETE FROM vanto_pec.historico_anomalia WHERE id_historico_anomalia = 7849001;"));
    // a change that changes nothing is not logged
    EXPECT_EQ(db.adminValue(QStringLiteral(
                  "SELECT string_agg(operacao || ':' || motivo_desclassificacao || ':' || insercao_manual || ':'"
                  " || coalesce(a.sigla, '-') || '>' || coalesce(n.sigla, '-'), ' ' ORDER BY id_historico_anomalia_log)"
                  " FROM vanto_pec.historico_anomalia_log g"
                  " LEFT JOIN vanto_pec.destino_abate a ON a.id_destino_abate = g.procedencia_anterior"
                  " LEFT JOIN vanto_pec.destino_abate n ON n.id_destino_abate = g.procedencia_atual"
                  " WHERE g.id_historico_anomalia = 7849001")),
        "I:FR:1:UE>CHN U:CT:1:CHN>UE D:CT:1:UE>UE");
}

} // namespace
