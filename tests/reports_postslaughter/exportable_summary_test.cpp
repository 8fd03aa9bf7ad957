// The exportable summaries after slaughter (R09) and after maturation (R12)
// on the plant days' own lines of these reports: every printed count
// against the plan, the groups of R09 V6, the first versions' zero rows and
// largest counts, the duplicates list with its legend.
#include "testkit/reports/PlantReportTest.h"

#include "reports/postslaughter/exportable_summary/TF_RResumoExportaveisPosAbate.h"
#include "reports/postslaughter/exportable_summary/TF_RResumoExportaveisPosAbateV6.h"
#include "reports/postslaughter/exportable_summary/TF_RResumoExportaveisPosMaturacao.h"
#include "reports/postslaughter/exportable_summary/TF_RResumoExportaveisPosMaturacao2.h"

#include <QRegularExpression>
#include <cmath>

using namespace pistagem;
using namespace pistagem::reports;
using namespace framekit;

namespace {

using testkit::kDia1;

constexpr int kLinhaExportacao = 7822; // company 1: halves
constexpr int kLinhaExportacaoFilial = 7823; // company 2: whole carcasses

// The printed rows "DESCRIPTION -> TOTAL" of the count sheet (a text and a
// number on one line), in printing order.
QList<QPair<QString, QString>> linhasDoResumo(const report::Document& doc)
{
    static const QRegularExpression numero(QStringLiteral("^-?[0-9.]+(,[0-9]+)?$"));
    QList<QPair<QString, QString>> out;
    for (const QString& l : linhasImpressas(doc)) {
        const QStringList c = l.section(QStringLiteral(": "), 1).split(QStringLiteral(" | "));
        if (c.size() == 2 && numero.match(c[1]).hasMatch())
            out << qMakePair(c[0], c[1]);
    }
    return out;
}

QString valorDe(const QList<QPair<QString, QString>>& l, const QString& descricao)
{
    QStringList achados;
    for (const auto& p : l)
        if (p.first == descricao)
            achados << p.second;
    return achados.size() == 1 ? achados[0] : QStringLiteral("<%1 vezes>").arg(achados.size());
}

class ResumoExportaveis : public PlantReportTest {
protected:
    template <class F> std::unique_ptr<F> abre(int linha) { return openReport<F>(kDia1, linha); }
    // A planned count as the sheet prints it (no mask: a half's decimal
    // only when there is one).
    QString plano(int linha, const QString& item)
    {
        const double v = plannedTotal(kDia1, linha, item);
        return QLocale(QLocale::Portuguese, QLocale::Brazil).toString(v, 'f', v == std::floor(v) ? 0 : 1);
    }
};

const QString kLiberadas = QStringLiteral("TOTAL CARCAÇAS LIBERADAS EXPORTAÇÃO - ");

TEST_F(ResumoExportaveis, PosAbateV6TresGruposComoOPlanoMeiasEInteiras)
{
    auto f = abre<TF_RResumoExportaveisPosAbateV6>(kLinhaExportacao);
    previewDump(*f, QStringLiteral("r09v6-meias"));
    ASSERT_EQ(previews, 1) << messages.join('\n').toStdString();
    const QStringList impressas = linhasImpressas(f->lastDocument());
    const auto l = linhasDoResumo(f->lastDocument());
    // the first group: its total in its header only
    EXPECT_EQ(valorDe(l, "TOTAL DE ANIMAIS ABATIDOS"), plano(kLinhaExportacao, "R09V6_ABATIDOS"));
    EXPECT_EQ(grep(impressas, "TOTAL DE ANIMAIS ABATIDOS").size(), 1) << impressas.join('\n').toStdString();
    EXPECT_EQ(grep(impressas, ": TOTAL POR HABILITAÇÃO$").size(), 1);
    EXPECT_EQ(grep(impressas, ": TOTAL POR DESTINO$").size(), 1);
    // halves 0.5 under each habilitation (7880303's half B under CHN)
    EXPECT_EQ(valorDe(l, "TOTAL DE ANIMAIS HABILITADOS ( UNIÃO EUROPEIA)"), plano(kLinhaExportacao, "R09V6_HAB_UE"));
    EXPECT_EQ(valorDe(l, "TOTAL DE ANIMAIS HABILITADOS ( CHINA)"), plano(kLinhaExportacao, "R09V6_HAB_CHN"));
    EXPECT_EQ(valorDe(l, "TOTAL DE ANIMAIS HABILITADOS ( CHINA)"), "1,5");
    EXPECT_EQ(valorDe(l, kLiberadas + "CHILE"), plano(kLinhaExportacao, "R09V6_DEST_H8CL"));
    EXPECT_EQ(valorDe(l, kLiberadas + "RÚSSIA"), plano(kLinhaExportacao, "R09V6_DEST_H8RU"));
    EXPECT_EQ(valorDe(l, kLiberadas + "ISRAEL"), plano(kLinhaExportacao, "R09V6_DEST_H8IL"));
    // a destination without a released carcass prints no row
    EXPECT_TRUE(grep(impressas, "ESTADOS UNIDOS").isEmpty());
    const QString pdf = printPdf(*f, QStringLiteral("r09v6-meias"));
    for (const char* t : { "Resumo Exportáveis Pós - Abate", "R09", "Linha Produção:", "7822 - ABATE EXPORTAÇÃO",
             "Data do Abate:", "28/02/2026", "MELQUIOR Software", "Emissão:" })
        EXPECT_TRUE(pdf.contains(QString::fromUtf8(t))) << t;

    setFilter(*f, QStringLiteral("DBLookupComboBoxLinha"), kLinhaExportacaoFilial);
    previewDump(*f, QStringLiteral("r09v6-inteiras"));
    const auto inteiras = linhasDoResumo(f->lastDocument());
    EXPECT_EQ(valorDe(inteiras, "TOTAL DE ANIMAIS ABATIDOS"), plano(kLinhaExportacaoFilial, "R09V6_ABATIDOS"));
    EXPECT_EQ(valorDe(inteiras, "TOTAL DE ANIMAIS HABILITADOS ( UNIÃO EUROPEIA)"), "2");
    for (const char* d : { "H8CL", "H8RU", "H8IL" })
        EXPECT_EQ(plano(kLinhaExportacaoFilial, QStringLiteral("R09V6_DEST_") + d), "1");
    EXPECT_EQ(valorDe(inteiras, kLiberadas + "CHILE"), "1");
    EXPECT_EQ(valorDe(inteiras, kLiberadas + "RÚSSIA"), "1");
    EXPECT_EQ(valorDe(inteiras, kLiberadas + "ISRAEL"), "1");
}

TEST_F(ResumoExportaveis, PosAbatePrimeiraVersaoZerosMaiorMotivosEDuplicidade)
{
    auto f = abre<TF_RResumoExportaveisPosAbate>(kLinhaExportacao);
    previewDump(*f, QStringLiteral("r09-meias"));
    ASSERT_EQ(previews, 1) << messages.join('\n').toStdString();
    const QStringList impressas = linhasImpressas(f->lastDocument());
    const auto l = linhasDoResumo(f->lastDocument());
    const QString hab = QStringLiteral("TOTAL DE ANIMAIS HABILITADOS DESCLASSIFICADOS (%1)");
    EXPECT_EQ(valorDe(l, "TOTAL DE ANIMAIS ABATIDOS"), plano(kLinhaExportacao, "R09_ABATIDOS"));
    // a reason recorded at two points counts its animal once
    EXPECT_EQ(valorDe(l, hab.arg("FRATURA")), plano(kLinhaExportacao, "R09_MOTIVO_HAB_FR"));
    EXPECT_EQ(valorDe(l, hab.arg("FRATURA")), "1");
    EXPECT_EQ(valorDe(l, hab.arg("LESÃO DE PELE")), plano(kLinhaExportacao, "R09_MOTIVO_HAB_LS"));
    EXPECT_EQ(valorDe(l, hab.arg("CONTUSAO")), plano(kLinhaExportacao, "R09_MOTIVO_HAB_CT"));
    EXPECT_EQ(valorDe(l, hab.arg("PH FORA DA FAIXA")), plano(kLinhaExportacao, "R09_MOTIVO_HAB_PH"));
    EXPECT_EQ(valorDe(l, kLiberadas + "CHILE"), plano(kLinhaExportacao, "R09_DEST_H8CL"));
    EXPECT_EQ(valorDe(l, kLiberadas + "RÚSSIA"), plano(kLinhaExportacao, "R09_DEST_H8RU"));
    EXPECT_EQ(valorDe(l, kLiberadas + "ISRAEL"), plano(kLinhaExportacao, "R09_DEST_H8IL"));
    // the zero destination printed; "PÓS ABATE" the largest
    EXPECT_EQ(valorDe(l, kLiberadas + "ESTADOS UNIDOS"), "0");
    EXPECT_EQ(valorDe(l, "TOTAL CARCAÇAS LIBERADAS EXPORTAÇÂO - PÓS ABATE"), plano(kLinhaExportacao, "R09_POS_ABATE"));
    EXPECT_EQ(plano(kLinhaExportacao, "R09_POS_ABATE"), plano(kLinhaExportacao, "R09_DEST_H8RU"));
    EXPECT_EQ(valorDe(l, "TOTAL CARCAÇAS LIBERADAS MERCADO INTERNO - PÓS ABATE"),
        plano(kLinhaExportacao, "R09_MERCADO_INTERNO"));
    // the record of two reasons with its reasons, the count, the legend of
    // the reason that excludes it from its lot's destination
    EXPECT_EQ(grep(impressas, "Carcaças com Duplicidade de Desclassificação").size(), 1);
    EXPECT_EQ(grep(impressas, "^p1: 7834 \\| 05,21").size(), 1) << impressas.join('\n').toStdString();
    EXPECT_EQ(grep(impressas, "Total \\| " + plano(kLinhaExportacao, "R09_DUPLICIDADE")).size(), 1);
    EXPECT_EQ(grep(impressas, "21 \\| LESÃO DE PELE").size(), 1);
    EXPECT_TRUE(grep(impressas, "CONTUSAO$").isEmpty());
    const QString pdf = printPdf(*f, QStringLiteral("r09-meias"));
    for (const char* t : { "Resumo Pós - Abate", "Vanto - Sistemas Corporativos", "Sequência", "Motivo", "Código",
             "Motivo Desclassificação" })
        EXPECT_TRUE(pdf.contains(QString::fromUtf8(t))) << t;

    // a day of the line without a record of two reasons prints neither list
    setFilter(*f, QStringLiteral("DBLookupComboBoxLinha"), kLinhaExportacaoFilial);
    previewDump(*f);
    EXPECT_TRUE(grep(linhasImpressas(f->lastDocument()), "Duplicidade|Código").isEmpty());
}

// A reason's description prints in capitals with its accents on a server
// initialised with --locale=C, whose UPPER changes ASCII letters alone
// ("LESãO DE PELE"): the column collated "C" folds as that server's does.
TEST_F(ResumoExportaveis, MotivoEmMaiusculasComAcentosEmServidorDeLocaleC)
{
    db.admin(QStringLiteral(
        "ALTER TABLE vanto_pec.motivo_desclassificacao ALTER COLUMN descricao TYPE varchar(100) COLLATE \"C\";"
        " UPDATE vanto_pec.motivo_desclassificacao SET descricao = 'Lesão de pele' WHERE sigla = 'LS'"));
    auto f = abre<TF_RResumoExportaveisPosAbate>(kLinhaExportacao);
    previewDump(*f);
    ASSERT_EQ(previews, 1) << messages.join('\n').toStdString();
    EXPECT_EQ(valorDe(linhasDoResumo(f->lastDocument()),
                  QStringLiteral("TOTAL DE ANIMAIS HABILITADOS DESCLASSIFICADOS (LESÃO DE PELE)")),
        plano(kLinhaExportacao, "R09_MOTIVO_HAB_LS"));
}

TEST_F(ResumoExportaveis, PosMaturacaoVersao2EPrimeiraComoOPlano)
{
    auto f = abre<TF_RResumoExportaveisPosMaturacao2>(kLinhaExportacao);
    previewDump(*f, QStringLiteral("r12v2"));
    ASSERT_EQ(previews, 1) << messages.join('\n').toStdString();
    const QStringList impressas = linhasImpressas(f->lastDocument());
    const auto l = linhasDoResumo(f->lastDocument());
    const QString hab = QStringLiteral("TOTAL DE ANIMAIS HABILITADOS DESCLASSIFICADOS (%1)");
    EXPECT_EQ(valorDe(l, "TOTAL DE ANIMAIS ABATIDOS"), plano(kLinhaExportacao, "R12_ABATIDOS"));
    EXPECT_EQ(valorDe(l, "TOTAL DE ANIMAIS NÃO-HABILITADOS (MERCADO INTERNO) - ABATIDO EXCETO OS DIF"),
        plano(kLinhaExportacao, "R12_MERCADO_INTERNO"));
    for (const auto& [motivo, sigla] : { std::pair { "FRATURA", "FR" }, { "LESÃO DE PELE", "LS" }, { "CONTUSAO", "CT" },
             { "PH FORA DA FAIXA", "PH" } })
        EXPECT_EQ(valorDe(l, hab.arg(motivo)), plano(kLinhaExportacao, QStringLiteral("R12_MOTIVO_HAB_") + sigla));
    EXPECT_EQ(valorDe(l, "TOTAL DE ANIMAIS HABILITADOS NÃO MATURADOS "), plano(kLinhaExportacao, "R12_NAO_MATURADOS"));
    EXPECT_EQ(
        valorDe(l, "TOTAL DE ANIMAIS DESCLASSIFICADOS (PH) "), plano(kLinhaExportacao, "R12_DESCLASSIFICADOS_PH"));
    // CHILE validates pH and requires maturation: 7880308, matured but
    // stored in the chamber of a plain opening, is out
    EXPECT_EQ(valorDe(l, kLiberadas + "CHILE"), plano(kLinhaExportacao, "R12_DEST_H8CL"));
    EXPECT_EQ(valorDe(l, kLiberadas + "RÚSSIA"), plano(kLinhaExportacao, "R12_DEST_H8RU"));
    EXPECT_EQ(valorDe(l, kLiberadas + "ESTADOS UNIDOS"), "0");
    // ISRAEL has one of the two pH flags: no row
    EXPECT_TRUE(grep(impressas, "ISRAEL").isEmpty());
    EXPECT_EQ(valorDe(l, "TOTAL CARCAÇAS LIBERADAS EXPORTAÇÂO - PÓS MATURAÇÃO"),
        plano(kLinhaExportacao, "R12_POS_MATURACAO"));
    EXPECT_EQ(grep(impressas, "^p1: 7834 \\| 05,21").size(), 1);
    const QString pdf = printPdf(*f, QStringLiteral("r12v2"));
    for (const char* t :
        { "Resumo Pós Maturação", "R12", "MELQUIOR - Software", "Carcaças com Duplicidade de Desclassificação" })
        EXPECT_TRUE(pdf.contains(QString::fromUtf8(t))) << t;

    // the first version: one row per destination, the matured pH window of
    // two items where the destination validates pH (7880303's half B at
    // 6.20 is out of CHILE's 5.40-6.00 and within ISRAEL's 5.40-6.30)
    auto v1 = abre<TF_RResumoExportaveisPosMaturacao>(kLinhaExportacao);
    previewDump(*v1, QStringLiteral("r12"));
    const auto p = linhasDoResumo(v1->lastDocument());
    EXPECT_EQ(valorDe(p, kLiberadas + "CHILE"), plano(kLinhaExportacao, "R12V1_DEST_H8CL"));
    EXPECT_EQ(valorDe(p, kLiberadas + "RÚSSIA"), plano(kLinhaExportacao, "R12V1_DEST_H8RU"));
    EXPECT_EQ(valorDe(p, kLiberadas + "ISRAEL"), plano(kLinhaExportacao, "R12V1_DEST_H8IL"));
    EXPECT_EQ(valorDe(p, kLiberadas + "ESTADOS UNIDOS"), plano(kLinhaExportacao, "R12V1_DEST_EUA"));
    EXPECT_EQ(valorDe(p, "TOTAL CARCAÇAS LIBERADAS EXPORTAÇÂO - PÓS MATURAÇÃO"),
        plano(kLinhaExportacao, "R12_POS_MATURACAO"));
    EXPECT_EQ(valorDe(p, "TOTAL CARCAÇAS LIBERADAS MERCADO INTERNO - PÓS ABATE"),
        plano(kLinhaExportacao, "R12V1_MERCADO_INTERNO"));
    const QStringList v1Linhas = linhasImpressas(v1->lastDocument());
    EXPECT_TRUE(v1Linhas.last().contains(QStringLiteral("Vanto - Sistemas Corporativos"))
        || !grep(v1Linhas, "Vanto - Sistemas Corporativos").isEmpty());
    // the domestic trade's row comes after the largest count
    const int posMaturacao = v1Linhas.indexOf(grep(v1Linhas, "PÓS MATURAÇÃO").value(0));
    const int mercado = v1Linhas.indexOf(grep(v1Linhas, "MERCADO INTERNO - PÓS ABATE").value(0));
    EXPECT_GT(mercado, posMaturacao);
}

} // namespace
