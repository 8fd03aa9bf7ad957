// The first pre-shipment control on the plant days' last day, company 1,
// destination J4EX: a page per product with its codes memo and the fixed
// revision mask, the ten types each with its description once, and the
// request without a destination.
#include "testkit/reports/PlantReportTest.h"

#include "reports/postslaughter/expedition/TF_RControlePreEmbarque.h"

#include <QComboBox>
#include <QRegularExpression>

using namespace pistagem;
using namespace pistagem::reports;
using namespace framekit;

namespace {

using testkit::kDia2;

class PreEmbarquePrimeira : public PlantReportTest {
protected:
    std::unique_ptr<TF_RControlePreEmbarque> abre(int destino)
    {
        auto f = std::make_unique<TF_RControlePreEmbarque>();
        f->formCreate();
        f->show();
        settle();
        setFilter(*f, QStringLiteral("DBLookupComboBoxEmpresa"), 1);
        setFilter(*f, QStringLiteral("cxDateEditData"), kDia2);
        auto* d = f->findChild<QComboBox*>(QStringLiteral("DBLookupComboBox1"));
        EXPECT_EQ(d->currentIndex(), -1);
        if (destino != 0)
            d->setCurrentIndex(d->findData(destino));
        return f;
    }
};

TEST_F(PreEmbarquePrimeira, PaginaPorProdutoComCodigosERevisao)
{
    auto f = abre(7950);
    const QStringList linhas = visualiza(*f);
    ASSERT_EQ(previews, 1) << messages.join('\n').toStdString();
    ASSERT_TRUE(messages.isEmpty()) << messages.join('\n').toStdString();
    // the offal on the first page, the quarters on the second
    EXPECT_EQ(grep(linhas, QStringLiteral("^p1: Códigos de Pistagem:  \\| J4MIU01$")).size(), 1)
        << linhas.join('\n').toStdString();
    EXPECT_EQ(grep(linhas, QStringLiteral("^p2: Códigos de Pistagem:  \\| 4321-27/02/2026-ØØ-Ø-Ø$")).size(), 1);
    EXPECT_EQ(grep(linhas, QStringLiteral("^p[12]: Revisão dos Registros:  \\| ssss/dd/mm/yy-OO-O-O$")).size(), 2);
    EXPECT_EQ(grep(linhas, QStringLiteral("J4 EXPORTAÇÃO MIÚDOS")).size(), 2);
    // ten types a product, each described once; the offal's two boxes of
    // one code and date in one row under each
    const QStringList tipos { "Escala de Abate", "Relatório de Abate", "Sintese de Abate", "Mapeamento de Camaras",
        "Verificação de pH PSO/PHS", "Previsao da Desossa", "Mapeamento de Desossa", "Mapemamento de Expedicao",
        "Sintese de Desossa (Producao)", "Conferencia de Expedicao" };
    for (const QString& t : tipos) {
        const QStringList l
            = grep(linhas, QStringLiteral(": ") + QRegularExpression::escape(t) + QStringLiteral(" \\| "));
        ASSERT_EQ(l.size(), 2) << t.toStdString() << "\n" << linhas.join('\n').toStdString();
        EXPECT_TRUE(l[0].startsWith(QStringLiteral("p1: "))) << l[0].toStdString();
        EXPECT_TRUE(l[0].endsWith(QStringLiteral(" | J4MIU01 | 27/02/2026 | 2 | 24,000"))) << l[0].toStdString();
    }
    // the quarters: the two of this plant's production under their code, the
    // received one without a code in a row of its own, its type not again
    EXPECT_EQ(grep(linhas, QStringLiteral("^p2: Escala de Abate \\| ")).size(), 1);
    EXPECT_EQ(grep(linhas, QStringLiteral("^p2: 27/02/2026 \\| 1 \\| 58,000$")).size(), 10)
        << linhas.join('\n').toStdString();
}

TEST_F(PreEmbarquePrimeira, SemDestinoAvisa)
{
    auto f = abre(0);
    button(*f, QStringLiteral("&Visualiza"))->click();
    settle();
    EXPECT_EQ(previews, 0);
    ASSERT_EQ(messages.size(), 1);
    EXPECT_EQ(messages.last(), QStringLiteral("ATENÇÃO! Informe o Destino. Por favor verifique."));
}

} // namespace
