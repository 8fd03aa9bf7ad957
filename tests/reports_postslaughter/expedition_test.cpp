// The expedition traceability report (R209) on the plant days, company 1:
// its totals against the plan, the planted boxes' codes and rows, the page
// per order, the period's messages in their order and the checks of the
// shipping list and the order.
#include "testkit/reports/PlantReportTest.h"

#include "reports/postslaughter/expedition/TF_RPistagemExpedicao.h"

#include <QDateEdit>
#include <QLabel>
#include <QLocale>

using namespace pistagem;
using namespace pistagem::reports;
using namespace framekit;

namespace {

using testkit::kDia0;
using testkit::kDia1;
using testkit::kDia2;

constexpr int kLinhaExpedicaoPedido = 7950; // the planted rows' line, where their totals are kept
const QDate kSemDataExpedicao(1899, 12, 30); // a date edit left blank

class Expedicao : public PlantReportTest {
protected:
    std::unique_ptr<TF_RPistagemExpedicao> abre(const QDate& de = kDia0, const QDate& ate = kDia2)
    {
        auto f = std::make_unique<TF_RPistagemExpedicao>();
        f->formCreate();
        f->show();
        settle();
        setFilter(*f, QStringLiteral("cmbEmpresa"), 1);
        periodo(*f, de, ate);
        return f;
    }
    static void periodo(QWidget& f, const QDate& de, const QDate& ate)
    {
        f.findChild<QDateEdit*>(QStringLiteral("edtDataInicial"))->setDate(de);
        f.findChild<QDateEdit*>(QStringLiteral("edtDataFinal"))->setDate(ate);
    }
    // The planned totals of the items named "<prefix>..._VOL/_LIQ/_BRU" of
    // the billing days, in their keys' order (order, inspection number,
    // product: the report's), each as its row prints them.
    QStringList planejados(const QString& prefixo)
    {
        QMap<QString, double> itens;
        for (const QDate& dia : { kDia1, kDia2 }) {
            const auto m = plannedItems(dia, kLinhaExpedicaoPedido, QStringLiteral("^") + prefixo);
            for (auto it = m.begin(); it != m.end(); ++it)
                itens.insert(it.key(), it.value());
        }
        const QLocale br(QLocale::Portuguese, QLocale::Brazil);
        QStringList out;
        for (auto it = itens.begin(); it != itens.end(); ++it) {
            if (!it.key().endsWith(QLatin1String("_VOL")))
                continue;
            const QString chave = it.key().chopped(4);
            out << QStringLiteral("%1 | %2 | %3")
                       .arg(br.toString(it.value(), 'f', 0), br.toString(itens.value(chave + "_LIQ"), 'f', 3),
                           br.toString(itens.value(chave + "_BRU"), 'f', 3));
        }
        return out;
    }
    // The printed totals rows of a caption: their three numbers.
    static QStringList impressos(const QStringList& linhas, const QString& caption)
    {
        QStringList out;
        for (const QString& l : grep(linhas, QStringLiteral(": ") + caption + QStringLiteral(" \\| ")))
            out << l.section(caption + QStringLiteral(" | "), 1);
        return out;
    }
};

TEST_F(Expedicao, TotaisDeProdutoSifPedidoEGeralSaoOsDoPlano)
{
    auto f = abre();
    const QStringList linhas = visualiza(*f);
    ASSERT_EQ(previews, 1) << messages.join('\n').toStdString();
    EXPECT_EQ(impressos(linhas, QStringLiteral("Total Produto")), planejados(QStringLiteral("R209_PRODUTO_")))
        << linhas.join('\n').toStdString();
    EXPECT_EQ(impressos(linhas, QStringLiteral("Total SIF")), planejados(QStringLiteral("R209_SIF_")));
    EXPECT_EQ(impressos(linhas, QStringLiteral("Total Pedido")), planejados(QStringLiteral("R209_PEDIDO_")));
    // the summary: both billing days together
    const QLocale br(QLocale::Portuguese, QLocale::Brazil);
    auto soma = [this](const QString& item) {
        return plannedTotal(kDia1, kLinhaExpedicaoPedido, item) + plannedTotal(kDia2, kLinhaExpedicaoPedido, item);
    };
    EXPECT_EQ(impressos(linhas, QStringLiteral("Total Geral")),
        QStringList { QStringLiteral("%1 | %2 | %3")
                          .arg(br.toString(soma("R209_GERAL_VOL"), 'f', 0), br.toString(soma("R209_GERAL_LIQ"), 'f', 3),
                              br.toString(soma("R209_GERAL_BRU"), 'f', 3)) });
    // the order of two invoices: its header once, both invoices as one
    // text; its three boxes counted once
    EXPECT_EQ(grep(linhas, QStringLiteral("794001, 794002")).size(), 1) << linhas.join('\n').toStdString();
    EXPECT_EQ(planejados(QStringLiteral("R209_PEDIDO_7940001")), QStringList { QStringLiteral("3 | 37,500 | 39,200") });
    // the order without a shipping list never appears
    EXPECT_TRUE(grep(linhas, QStringLiteral("794004|7940003")).isEmpty());
}

TEST_F(Expedicao, CodigosDasCaixasPlantadasUmaLinhaPorCodigoEDatas)
{
    auto f = abre(kDia1, kDia2);
    setFilter(*f, QStringLiteral("edtRomaneio"), 7940001);
    EXPECT_TRUE(messages.isEmpty()) << messages.join('\n').toStdString();
    EXPECT_EQ(f->findChild<QLabel*>(QStringLiteral("txtRomaneio"))->text(), QString());
    QStringList linhas = visualiza(*f);
    // the headings whole in their columns
    EXPECT_FALSE(lastPreview.contains(QStringLiteral("\" clip"))) << lastPreview.toStdString();
    // two boxes of one code and dates: one row; the box with a slaughter
    // date only: the company's number, the date and the blanks; the
    // inspection number and product on the product's first row only
    EXPECT_EQ(grep(linhas,
                  QStringLiteral(": 4321 \\| 79501 \\| J4 MIUDO BOVINO CONGELADO \\| 26/02/2026 \\| "
                                 "27/04/2026 \\| 27/02/2026 \\| 4321260226øøøø \\| 1 \\| 15,000 \\| 15,700$"))
                  .size(),
        1)
        << linhas.join('\n').toStdString();
    EXPECT_EQ(grep(linhas,
                  QStringLiteral(": 26/02/2026 \\| 27/04/2026 \\| 27/02/2026 \\| J4MIU01 \\| 2 \\| 22,500 \\| "
                                 "23,500$"))
                  .size(),
        1);
    EXPECT_EQ(grep(linhas, QStringLiteral("J4C0001")).size(), 1); // the trailer stands for the missing truck

    // the quarters without a slaughter date: the traced record's code, "-"
    // for the untraced lot, blank for the received quarter
    setFilter(*f, QStringLiteral("edtRomaneio"), 7940002);
    linhas = visualiza(*f);
    const QStringList quartos = grep(linhas, QStringLiteral("\\| (1 \\| (62|60|58),000)"));
    ASSERT_EQ(quartos.size(), 3) << linhas.join('\n').toStdString();
    EXPECT_TRUE(quartos[0].contains(QStringLiteral("79502 | J4 QUARTO BOVINO"))) << quartos[0].toStdString();
    EXPECT_TRUE(quartos[0].endsWith(QStringLiteral(" | 27/04/2026 | 27/02/2026 | - | 1 | 62,000 | 63,000")));
    EXPECT_TRUE(quartos[1].endsWith(QStringLiteral(": 27/04/2026 | 27/02/2026 | 4321260226øøøø | 1 | 60,000 | 61,000")))
        << quartos[1].toStdString();
    EXPECT_TRUE(quartos[2].endsWith(QStringLiteral(": 27/04/2026 | 27/02/2026 | 1 | 58,000 | 59,000")))
        << quartos[2].toStdString();
    // the customer's two lines, broken at the carriage return
    EXPECT_EQ(grep(linhas, QStringLiteral("7951 - J4 COMERCIO DE CARNES")).size(), 1);
    EXPECT_EQ(grep(linhas, QStringLiteral("CEP: 78000-000, AVENIDA BRASIL, 2000 - CUIABAMT")).size(), 1);
}

TEST_F(Expedicao, PaginaPorPedidoSemTotalDoPedido)
{
    auto f = abre();
    setFilter(*f, QStringLiteral("ckbGeraUmaNovaPagina"), true);
    const QStringList linhas = visualiza(*f);
    EXPECT_TRUE(grep(linhas, QStringLiteral("Total Pedido")).isEmpty());
    // each order's header on a page of its own
    QMap<QString, QString> paginaDoPedido;
    for (const QString& l : grep(linhas, QStringLiteral("\\| Pedido \\| [0-9]+")))
        paginaDoPedido.insert(l.section(QStringLiteral("Pedido | "), 1).section(' ', 0, 0), l.section(':', 0, 0));
    EXPECT_EQ(paginaDoPedido.size(), 8) << linhas.join('\n').toStdString();
    EXPECT_EQ(QSet<QString>(paginaDoPedido.begin(), paginaDoPedido.end()).size(), paginaDoPedido.size());
    EXPECT_EQ(impressos(linhas, QStringLiteral("Total Produto")), planejados(QStringLiteral("R209_PRODUTO_")));
}

TEST_F(Expedicao, PeriodoVerificadoEmCadaAcaoNaOrdemDasMensagens)
{
    auto f = abre();
    const struct {
        QDate de, ate;
        const char* mensagem;
    } casos[] = {
        { kSemDataExpedicao, kSemDataExpedicao, "Atenção! Informe a Data Inicial do Faturamento." },
        { kDia0, kSemDataExpedicao, "Atenção! Informe a Data Final do Faturamento." },
        { kDia2, kDia0, "Atenção! A Data Final não pode ser menor que a Data Inicial." },
    };
    const struct {
        const char* acao;
        std::function<void()> faz;
    } acoes[] = {
        { "request", [&] { button(*f, QStringLiteral("&Visualiza"))->click(); } },
        { "shipping-list search", [&] { f->findChild<QAbstractButton*>(QStringLiteral("btnRomaneio"))->click(); } },
        { "order search", [&] { f->findChild<QAbstractButton*>(QStringLiteral("btnPedido"))->click(); } },
        { "order exit", [&] { setFilter(*f, QStringLiteral("edtPedido"), 7940001); } },
    };
    for (const auto& a : acoes)
        for (const auto& c : casos) {
            periodo(*f, c.de, c.ate);
            const int antes = messages.size();
            a.faz();
            ASSERT_EQ(messages.size(), antes + 1) << a.acao << " " << c.mensagem;
            EXPECT_EQ(messages.last(), QString::fromUtf8(c.mensagem)) << a.acao;
        }
    EXPECT_EQ(previews, 0);
}

TEST_F(Expedicao, RomaneioEPedidoConferidosNaSaida)
{
    auto f = abre();
    auto* txtRomaneio = f->findChild<QLabel*>(QStringLiteral("txtRomaneio"));
    auto* txtPedido = f->findChild<QLabel*>(QStringLiteral("txtPedido"));
    EXPECT_EQ(txtRomaneio->text(), QStringLiteral("< Todos >"));
    const struct {
        const char* campo;
        int valor;
        const char* mensagem; // empty: accepted
        const char* rotulo; // the label after it
    } casos[] = {
        // company 2's list
        { "edtRomaneio", 7000002, "ATENÇÃO! Romaneio não localizado. Por favor verifique.", "< Todos >" },
        { "edtRomaneio", 7940001, "", "" },
        // an order of another list
        { "edtPedido", 7940002, "ATENÇÃO! Pedido não localizado. Por favor verifique.", "< Todos >" },
        { "edtPedido", 7940001, "", "" },
        { "edtRomaneio", 0, "", "< Todos >" },
        // no shipping list: still an order of the period
        { "edtPedido", 7940003, "", "" },
        // company 2's order
        { "edtPedido", 7000021, "ATENÇÃO! Pedido não localizado. Por favor verifique.", "< Todos >" },
    };
    for (const auto& c : casos) {
        const int antes = messages.size();
        setFilter(*f, QString::fromLatin1(c.campo), c.valor);
        if (*c.mensagem) {
            ASSERT_EQ(messages.size(), antes + 1) << c.campo << " " << c.valor;
            EXPECT_EQ(messages.last(), QString::fromUtf8(c.mensagem));
        } else {
            EXPECT_EQ(messages.size(), antes) << c.campo << " " << c.valor << ": " << messages.join('\n').toStdString();
        }
        const QLabel* rotulo = QString::fromLatin1(c.campo) == QLatin1String("edtPedido") ? txtPedido : txtRomaneio;
        EXPECT_EQ(rotulo->text(), QString::fromUtf8(c.rotulo)) << c.campo << " " << c.valor;
    }
}

} // namespace
