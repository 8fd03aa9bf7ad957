// The pre-shipment control (R213) on the plant days' last day, company 1,
// destination J4EX: the keys it writes, each type's rows and counts against
// the plan, the type shown once per block with its rule, the request
// without a destination, and the order's "<Todos>".
#include "testkit/reports/PlantReportTest.h"

#include "platform/db/Query.h"
#include "reports/postslaughter/expedition/TF_RControlePreEmbarqueV2.h"
#include "shell/TGlobal_Library.h"

#include <QComboBox>
#include <QLabel>
#include <QLocale>
#include <QRegularExpression>

using namespace pistagem;
using namespace pistagem::reports;
using namespace framekit;

namespace {

using testkit::kDia2;

constexpr int kLinhaPreEmbarque = 7950; // the planted offal line, where R213's totals are kept
constexpr int kDestinoPreEmbarque = 7950; // J4EX

// A printed row's cells after its page ("p1: a | b" -> a, b).
QStringList celulasPreEmbarque(const QString& linha)
{
    return linha.section(QStringLiteral(": "), 1).split(QStringLiteral(" | "));
}

class PreEmbarque : public PlantReportTest {
protected:
    template <class F> std::unique_ptr<F> abre(int destino = kDestinoPreEmbarque)
    {
        auto f = std::make_unique<F>();
        f->formCreate();
        f->show();
        settle();
        setFilter(*f, QStringLiteral("DBLookupComboBoxEmpresa"), 1);
        setFilter(*f, QStringLiteral("cxDateEditData"), kDia2);
        auto* d = f->template findChild<QComboBox*>(QStringLiteral("DBLookupComboBox1"));
        EXPECT_EQ(d->currentIndex(), -1); // nothing chosen at show
        if (destino != 0)
            d->setCurrentIndex(d->findData(destino));
        return f;
    }
    QString plano(const QString& item)
    {
        return QLocale(QLocale::Portuguese, QLocale::Brazil)
            .toString(plannedTotal(kDia2, kLinhaPreEmbarque, item), 'f', 0);
    }
    QString planoPeso(const QString& item)
    {
        return QLocale(QLocale::Portuguese, QLocale::Brazil)
            .toString(plannedTotal(kDia2, kLinhaPreEmbarque, item), 'f', 3);
    }
    // A count as the records print it: "-" for none.
    QString contagem(const QString& item)
    {
        const QString v = plano(item);
        return v == QLatin1String("0") ? QStringLiteral("-") : v;
    }
};

TEST_F(PreEmbarque, ChavesTiposEContagensComoOPlano)
{
    auto f = abre<TF_RControlePreEmbarqueV2>();
    const QStringList linhas = visualiza(*f);
    ASSERT_EQ(previews, 1) << messages.join('\n').toStdString();
    ASSERT_TRUE(messages.isEmpty()) << messages.join('\n').toStdString();

    // the keys as planted: the offal table, the lots of its day
    db::Query q(&shell::mainConnection());
    q.setSql(QStringLiteral("SELECT 'R213_CHAVE' || CHAVE || '_' || NUMERO FROM VANTO.CLAUSULA_IN"
                            " WHERE CHAVE IN (1, 2) ORDER BY 1"));
    q.open();
    QStringList chaves;
    for (; !q.eof(); q.next())
        chaves << q.field(0).asString();
    EXPECT_EQ(chaves, plannedItems(kDia2, kLinhaPreEmbarque, QStringLiteral("^R213_CHAVE")).keys());

    // the destination's title, the product's page with its totals
    EXPECT_FALSE(grep(linhas, QStringLiteral("EXPORTADAS PARA J4 EXPORTAÇÃO MIÚDOS")).isEmpty())
        << linhas.join('\n').toStdString();
    const QStringList produto = grep(linhas, QStringLiteral("Produto:  \\| 79501 \\| J4 MIUDO BOVINO CONGELADO"));
    ASSERT_EQ(produto.size(), 1) << linhas.join('\n').toStdString();
    EXPECT_TRUE(produto[0].contains(QStringLiteral("Volume:  | %1 | Peso: | %2 | Pedido: | 7940002")
                                        .arg(plano("R213_PRODUTO_79501_VOL"), planoPeso("R213_PRODUTO_79501_PESO"))))
        << produto[0].toStdString();

    // types 1 to 4: disqualified, then habilitated, as planned; the block
    // printed once for each of the product's two orders of the day
    const QStringList descricoes { "Escala Abate", "Calha de Sangria", "Síntese do Abate", "Verificação de PH" };
    for (int t = 1; t <= 4; ++t) {
        const QStringList achadas = grep(linhas, QStringLiteral(": ") + descricoes[t - 1] + QStringLiteral(" \\| "));
        ASSERT_EQ(achadas.size(), 2) << descricoes[t - 1].toStdString() << "\n" << linhas.join('\n').toStdString();
        for (const QString& l : achadas)
            EXPECT_EQ(celulasPreEmbarque(l).mid(1),
                (QStringList { "25/02/2026", "4321-26/02/2026-ØØ-Ø-Ø", contagem(QStringLiteral("R213_T%1_DES").arg(t)),
                    contagem(QStringLiteral("R213_T%1_HAB").arg(t)), "-", "0", "-" }))
                << l.toStdString();
    }
    // type 1 counts as types 2 to 4 do: habilitated where the schedule's
    // destination and the bleeding rail's agree (4 of 5, not 1)
    EXPECT_EQ(plano("R213_T1_HAB"), "4");
    for (int t = 2; t <= 4; ++t)
        EXPECT_EQ(plannedTotal(kDia2, kLinhaPreEmbarque, QStringLiteral("R213_T%1_HAB").arg(t))
                + plannedTotal(kDia2, kLinhaPreEmbarque, QStringLiteral("R213_T%1_DES").arg(t)),
            5);

    // types 5 to 7 by code; the second code of type 5 under the first,
    // without its description; type 7 = 5 - 6, only where both meet
    auto linhaDe = [&](const QString& codigo) {
        return grep(linhas, QStringLiteral("(: |\\| )25/02/2026 \\| ") + codigo + QStringLiteral(" \\| - \\| - \\| "));
    };
    const QStringList j4miu01 = linhaDe(QStringLiteral("J4MIU01"));
    const QStringList j4miu02 = linhaDe(QStringLiteral("J4MIU02"));
    ASSERT_EQ(j4miu01.size(), 6) << linhas.join('\n').toStdString(); // types 5, 6, 7, twice
    ASSERT_EQ(j4miu02.size(), 2);
    const QStringList tipos { "Síntese de Desossa", "Conferência de ", "Estoque de Produção" };
    for (int i = 0; i < 3; ++i) {
        const QStringList c = celulasPreEmbarque(j4miu01[i]);
        EXPECT_EQ(c.first(), tipos[i]) << j4miu01[i].toStdString();
        EXPECT_EQ(c.mid(c.size() - 3),
            (QStringList { "27/02/2026", plano(QStringLiteral("R213_T%1_J4MIU01_VOL").arg(i + 5)),
                planoPeso(QStringLiteral("R213_T%1_J4MIU01_LIQ").arg(i + 5)) }))
            << j4miu01[i].toStdString();
    }
    EXPECT_EQ(plannedTotal(kDia2, kLinhaPreEmbarque, "R213_T7_J4MIU01_VOL"),
        plannedTotal(kDia2, kLinhaPreEmbarque, "R213_T5_J4MIU01_VOL")
            - plannedTotal(kDia2, kLinhaPreEmbarque, "R213_T6_J4MIU01_VOL"));
    EXPECT_EQ(celulasPreEmbarque(j4miu02[0]).first(), QStringLiteral("25/02/2026"));
    EXPECT_TRUE(grep(linhas, QStringLiteral("J4MIU02 \\| .*Estoque")).isEmpty());
}

TEST_F(PreEmbarque, TipoUmaVezPorBlocoComSuaRegua)
{
    auto f = abre<TF_RControlePreEmbarqueV2>();
    const QStringList dump = previewDump(*f);
    // the rules of the records' rows: the whole row where a type starts
    // (seven types a block), from the type's column on its second code
    static const QRegularExpression regra(QStringLiteral("^p\\d+ L ([0-9.]+),[0-9.]+ ([0-9.]+),0.00$"));
    int inteiras = 0, parciais = 0;
    const double margem = 6.35;
    for (const QString& l : dump) {
        const auto m = regra.match(l);
        if (!m.hasMatch())
            continue;
        const double x = m.captured(1).toDouble() - margem, w = m.captured(2).toDouble();
        if (qAbs(x) < 0.05 && qAbs(w - 11.1429 * 25.4) < 0.05)
            ++inteiras;
        else if (qAbs(x - 2.2866 * 25.4) < 0.05 && qAbs(w - 8.8496 * 25.4) < 0.05)
            ++parciais;
    }
    EXPECT_EQ(inteiras, 14) << dump.join('\n').toStdString();
    EXPECT_EQ(parciais, 2);
}

TEST_F(PreEmbarque, SemDestinoAvisaENadaLe)
{
    auto f = abre<TF_RControlePreEmbarqueV2>(0);
    button(*f, QStringLiteral("&Visualiza"))->click();
    settle();
    EXPECT_EQ(previews, 0);
    ASSERT_EQ(messages.size(), 1);
    EXPECT_EQ(messages.last(), QStringLiteral("ATENÇÃO! Informe o Destino. Por favor verifique."));
}

TEST_F(PreEmbarque, TodosSomeAoDigitarUmPedido)
{
    auto f = abre<TF_RControlePreEmbarqueV2>();
    auto* todos = f->findChild<QLabel*>(QStringLiteral("lbPedido"));
    EXPECT_TRUE(todos->isVisible());
    setFilter(*f, QStringLiteral("EditPedido"), 7940003);
    EXPECT_FALSE(todos->isVisible());
    // one order: the product's block once
    const QStringList linhas = visualiza(*f);
    EXPECT_EQ(grep(linhas, QStringLiteral(": Escala Abate \\| ")).size(), 1) << linhas.join('\n').toStdString();
    setFilter(*f, QStringLiteral("EditPedido"), 0);
    EXPECT_TRUE(todos->isVisible());
}

} // namespace
