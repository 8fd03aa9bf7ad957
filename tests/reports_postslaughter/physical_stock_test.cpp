// The physical stock of labelled boxes (R200) on the plant days' boxes of
// product lines 7960 and 7961 (company 1): the form driven by its filters'
// names, its printed lines compared with the plan.
#include "testkit/reports/PlantReportTest.h"

#include "common/U_VANTO7.h"
#include "platform/ui/TNumEdit.h"
#include "reports/postslaughter/physical_stock/TF_RPistagemEstoqueFisicoProduto.h"
#include "testkit/LocalZone.h"
#include "testkit/PlantDays.h"

#include <QCheckBox>
#include <QLineEdit>

#include <QLabel>
#include <QLocale>
#include <QRegularExpression>

using namespace pistagem;
using namespace pistagem::reports;
using namespace framekit;

namespace estoque_fisico_test {

using Form = TF_RPistagemEstoqueFisicoProduto;

// A printed line of numbers only: a group's or the report's totals.
const QRegularExpression kTotais(QStringLiteral("^p\\d+: [0-9.,]+( \\| [0-9.,]+)*$"));
// A detail row: the product code, then its description.
const QRegularExpression kLinhaDetalhe(QStringLiteral("^p\\d+: 796\\d \\| J5 "));
// A box label of the planted boxes.
const QRegularExpression kEtiqueta(QStringLiteral("\\b795\\d{4}\\b"));

QString brR200(double v, int casas)
{
    return QLocale(QLocale::Portuguese, QLocale::Brazil).toString(v, 'f', casas);
}

class EstoqueFisico : public PlantReportTest {
protected:
    std::unique_ptr<Form> abre()
    {
        auto f = std::make_unique<Form>();
        f->formCreate();
        f->show();
        settle();
        return f;
    }
    // Keeps company 7969 out of the user's sight (the others stay visible).
    void escondeEmpresaReservada()
    {
        db.admin(QStringLiteral("INSERT INTO vanto.usuario_empresa (usuario, codigo_empresa)"
                                " SELECT '%1', codigo_empresa FROM vanto_fis.empresa WHERE codigo_empresa <> 7969")
                     .arg(testkit::TestDatabase::appUser()));
    }
    // The three totals as printed: boxes, pieces, kilograms.
    QString totais(const QString& chave)
    {
        auto v = [&](const QString& m) { return plannedTotal(testkit::kDia2, 7960, chave + '_' + m); };
        return QStringList { brR200(v(QStringLiteral("CX")), 0), brR200(v(QStringLiteral("PC")), 0),
            brR200(v(QStringLiteral("KG")), 3) }
            .join(QStringLiteral(" | "));
    }
    QStringList linhas(Form& f, const QString& nome = {})
    {
        previewDump(f, nome);
        return linhasImpressas(f.lastDocument());
    }
    // The labels listed under each detail row: "first list" and "addressed"
    // (after the "Endereçadas" title), by the row's line.
    struct Listas {
        QString linha;
        QStringList primeira {}, enderecadas {};
        bool naoEnderecadas = false; // the first list's title
    };
    static QList<Listas> listasPorLinha(const QStringList& impressas)
    {
        QList<Listas> out;
        bool enderecadas = false;
        for (const QString& l : impressas) {
            if (kLinhaDetalhe.match(l).hasMatch()) {
                out << Listas { .linha = l };
                enderecadas = false;
                continue;
            }
            if (out.isEmpty() || kTotais.match(l).hasMatch())
                continue;
            if (l.endsWith(QStringLiteral(": Não Endereçadas")))
                out.last().naoEnderecadas = true;
            if (l.endsWith(QStringLiteral(": Endereçadas")))
                enderecadas = true;
            for (auto m = kEtiqueta.globalMatch(l); m.hasNext();)
                (enderecadas ? out.last().enderecadas : out.last().primeira) << m.next().captured();
        }
        return out;
    }
    // The "Cx" of a detail row (the third number from its end).
    static int caixasDaLinha(const QString& linha)
    {
        const QStringList cells = linha.split(QStringLiteral(" | "));
        return cells.at(cells.size() - 3).toInt();
    }
};

// "Sintético" with every class: each country's, each line's and the
// report's Cx, Pc and Kg equal the planned stock, in the report's order
// (line, then country, Mercado Interno last).
TEST_F(EstoqueFisico, SinteticoConfereComEstoquePlanejado)
{
    escondeEmpresaReservada();
    auto f = abre();
    const QStringList impressas = linhas(*f, QStringLiteral("r200_sintetico"));
    QStringList esperadas;
    const QMap<QString, double> plano = plannedItems(testkit::kDia2, 7960, QStringLiteral("^R200_L[0-9]+_P[0-9]+_CX$"));
    QMap<QString, QStringList> paisesPorLinha;
    for (const QString& item : plano.keys())
        paisesPorLinha[item.section('_', 1, 1)] << item.section('_', 2, 2);
    for (auto it = paisesPorLinha.constBegin(); it != paisesPorLinha.constEnd(); ++it) {
        QStringList paises = it.value();
        // Mercado Interno (no country) sorts last
        std::sort(paises.begin(), paises.end(), [](const QString& a, const QString& b) {
            const bool ma = a == QStringLiteral("P0"), mb = b == QStringLiteral("P0");
            return ma != mb ? mb : a < b;
        });
        for (const QString& p : paises)
            esperadas << totais(QStringLiteral("R200_") + it.key() + '_' + p);
        esperadas << totais(QStringLiteral("R200_") + it.key());
    }
    esperadas << totais(QStringLiteral("R200"));
    QStringList impressasTotais;
    for (const QString& l : impressas)
        if (kTotais.match(l).hasMatch())
            impressasTotais << l.section(QStringLiteral(": "), 1);
    EXPECT_EQ(impressasTotais, esperadas) << impressas.join('\n').toStdString();
    EXPECT_EQ(esperadas.size(), 7); // two countries and MI on 7960, MI on 7961
}

// The rows' habilitation: by the box's quarters (UE over CHN), else by its
// order (CHN), else "M.I."; the weightless box counts in Cx and not in Kg;
// two boxes alike but for the slaughter date print as two rows.
TEST_F(EstoqueFisico, HabilitacaoECaixaSemPeso)
{
    auto f = abre();
    const QStringList impressas = linhas(*f);
    const QStringList traseiro = linhasCom(impressas, { QStringLiteral("J5 TRASEIRO") });
    ASSERT_EQ(traseiro.size(), 1) << impressas.join('\n').toStdString();
    EXPECT_TRUE(traseiro.first().contains(QStringLiteral("| UE |"))) << traseiro.first().toStdString();
    const QStringList picanha = linhasCom(impressas, { QStringLiteral("J5 PICANHA"), QStringLiteral("| CHN |") });
    ASSERT_EQ(picanha.size(), 2) << impressas.join('\n').toStdString();
    // boxes 7950001 to 7950003, the last without weight; box 7950004, a
    // day older, on a row of its own
    EXPECT_EQ(linhasCom(picanha, { QStringLiteral("| 3 | 6 | 21,750") }).size(), 1) << picanha.join('\n').toStdString();
    EXPECT_EQ(linhasCom(picanha, { QStringLiteral("| 1 | 2 | 9,000") }).size(), 1);
    // the same printed values but for the count: only the slaughter date differs
    EXPECT_EQ(
        picanha.first().section(QStringLiteral(" | "), 1, 8), picanha.last().section(QStringLiteral(" | "), 1, 8));
    const QStringList alcatra = linhasCom(impressas, { QStringLiteral("J5 ALCATRA") });
    ASSERT_EQ(alcatra.size(), 1);
    EXPECT_TRUE(alcatra.first().contains(QStringLiteral("| M.I. |")));
    EXPECT_FALSE(linhasCom(impressas, { QStringLiteral("Destino"), QStringLiteral("Mercado Interno") }).isEmpty());
}

// "Analítico" with the addressed boxes apart: every row lists as many boxes
// as its Cx; a row in no chamber lists its boxes under "Não Endereçadas"
// and none as addressed, a chambered row the reverse; the box whose
// warehouse has no row is listed; and the boxes come from one statement per
// request, not one or two per row.
TEST_F(EstoqueFisico, AnaliticoListaAsCaixasDeCadaLinha)
{
    auto f = abre();
    setFilter(*f, QStringLiteral("rgOpcaoRelatorio"), QStringLiteral("Analítico"));
    setFilter(*f, QStringLiteral("ckbAgruparEnderecadas"), true);
    takeTrace();
    const QStringList impressas = linhas(*f, QStringLiteral("r200_analitico"));
    const QStringList trace = takeTrace();
    const QList<Listas> listas = listasPorLinha(impressas);
    ASSERT_GE(listas.size(), 6) << impressas.join('\n').toStdString();
    QStringList todas;
    for (const Listas& l : listas) {
        EXPECT_EQ(l.primeira.size() + l.enderecadas.size(), caixasDaLinha(l.linha)) << l.linha.toStdString();
        EXPECT_TRUE(l.naoEnderecadas) << l.linha.toStdString();
        todas << l.primeira << l.enderecadas;
    }
    for (const Listas& l : listas) {
        if (l.linha.contains(QStringLiteral("J5 ALCATRA"))) { // box 7950005, in no chamber
            EXPECT_EQ(l.primeira, QStringList { QStringLiteral("7950005") });
            EXPECT_TRUE(l.enderecadas.isEmpty());
        }
        if (l.linha.contains(QStringLiteral("J5 TRASEIRO"))) { // box 7950006, chamber 7960
            EXPECT_TRUE(l.primeira.isEmpty());
            EXPECT_EQ(l.enderecadas, QStringList { QStringLiteral("7950006") });
        }
    }
    EXPECT_TRUE(todas.contains(QStringLiteral("7950009"))); // its warehouse has no row
    EXPECT_FALSE(todas.contains(QStringLiteral("7950007"))); // blocked
    EXPECT_FALSE(todas.contains(QStringLiteral("7950010"))); // shipped
    EXPECT_EQ(todas.removeDuplicates(), 0);
    int leituras = 0;
    for (const QString& s : trace)
        leituras += s.contains(QStringLiteral("V_POSICAO_ETIQUETA_R200")) ? 1 : 0;
    EXPECT_EQ(leituras, 2) << trace.join("\n----\n").toStdString(); // the rows and their boxes
}

// Two chambers of one code (the schema allows it) make two rows, and each
// row lists its own boxes only: box 7950002 moved to a second chamber coded
// like 7950001's leaves that row and lists under its own.
TEST_F(EstoqueFisico, DuasCamarasDeUmCodigoCadaCaixaSobUmaLinha)
{
    db.admin("INSERT INTO vanto_mat.camara (id_camara, codigo_camara, numero_camara, descricao, ativo, tipo_camara,"
             "                             nao_disponivel_venda)"
             " VALUES (7962, 7960, 62, 'J5 ESTOCAGEM ANEXA', 1, 'E', 0)");
    db.admin("UPDATE vanto_pcp.lote_entrada SET id_camara = 7962 WHERE id_lote_entrada = 7950002");
    auto f = abre();
    setFilter(*f, QStringLiteral("rgOpcaoRelatorio"), QStringLiteral("Analítico"));
    const QStringList impressas = linhas(*f, QStringLiteral("r200_camaras_de_um_codigo"));
    QMap<QString, QStringList> porCamara;
    QStringList todas;
    for (const Listas& l : listasPorLinha(impressas)) {
        EXPECT_EQ(l.primeira.size() + l.enderecadas.size(), caixasDaLinha(l.linha)) << l.linha.toStdString();
        todas << l.primeira << l.enderecadas;
        for (const char* camara : { "J5 ESTOCAGEM ANEXA", "J5 ESTOCAGEM" })
            if (l.linha.contains(QLatin1String(camara)) && l.linha.contains(QStringLiteral("J5 PICANHA"))) {
                porCamara[QLatin1String(camara)] << l.primeira << l.enderecadas;
                break;
            }
    }
    EXPECT_EQ(porCamara.value("J5 ESTOCAGEM ANEXA"), QStringList { QStringLiteral("7950002") })
        << impressas.join('\n').toStdString();
    EXPECT_FALSE(porCamara.value("J5 ESTOCAGEM").contains(QStringLiteral("7950002")));
    EXPECT_TRUE(porCamara.value("J5 ESTOCAGEM").contains(QStringLiteral("7950001")));
    EXPECT_EQ(todas.removeDuplicates(), 0);
}

// An empty report prints no totals: its summary is blank when zero, as its
// rows are.
TEST_F(EstoqueFisico, RelatorioVazioSemTotais)
{
    auto f = abre();
    setFilter(*f, QStringLiteral("edtPallet"), 7960);
    setFilter(*f, QStringLiteral("edtCamara"), 7961);
    const QStringList impressas = linhas(*f, QStringLiteral("r200_vazio"));
    EXPECT_TRUE(grep(impressas, QStringLiteral("^p\\d+: 796\\d \\| ")).isEmpty()) << impressas.join('\n').toStdString();
    EXPECT_TRUE(grep(impressas, QStringLiteral("(^|\\| )0 \\| 0 \\| 0,000$")).isEmpty())
        << impressas.join('\n').toStdString();
    EXPECT_TRUE(grep(impressas, QStringLiteral("^p\\d+: [0-9.,]+( \\| [0-9.,]+)*$")).isEmpty())
        << impressas.join('\n').toStdString();
}

// "Sintético por Seq. Abate": the chamber column's heading reads "Seq.
// Abate" and its field takes the heading's width, centred; back in
// "Sintético" it reads "Câmara", left-aligned, in its 41.8 mm from 195 mm,
// its text kept 1 mm clear of the next column at 233 mm.
TEST_F(EstoqueFisico, ColunaDaCamaraSegueAOpcao)
{
    auto f = abre();
    setFilter(*f, QStringLiteral("rgOpcaoRelatorio"), QStringLiteral("Sintético por Seq. Abate"));
    previewDump(*f, QStringLiteral("r200_seq_abate"));
    const report::Element& titulo = f->report().element(QStringLiteral("hdrDESCRICAO_CAMARA"));
    const report::Element& campo = f->report().element(QStringLiteral("detDESCRICAO_CAMARA"));
    EXPECT_EQ(titulo.text, QStringLiteral("Seq. Abate"));
    EXPECT_DOUBLE_EQ(campo.rect.width(), titulo.rect.width());
    EXPECT_EQ(campo.align & Qt::AlignHorizontal_Mask, Qt::AlignHCenter);
    EXPECT_TRUE(lastPreview.contains(QStringLiteral("\"Seq. Abate\""))) << lastPreview.toStdString();
    // in the dump: box 7950001's sequence centred in the column's 16 mm
    EXPECT_TRUE(lastPreview.contains(QRegularExpression(QStringLiteral("T 201\\.35,[0-9.]+ C \"1\""))))
        << lastPreview.toStdString();
    // the sequences of boxes 7950001 and 7950002 print centred under it
    const QStringList impressas = linhasImpressas(f->lastDocument());
    EXPECT_FALSE(linhasCom(impressas, { QStringLiteral("J5 PICANHA"), QStringLiteral("| 1 |") }).isEmpty());
    EXPECT_TRUE(linhasCom(impressas, { QStringLiteral("7960 J5 ESTOCAGEM") }).isEmpty());

    setFilter(*f, QStringLiteral("rgOpcaoRelatorio"), QStringLiteral("Sintético"));
    const QStringList sintetico = linhas(*f);
    EXPECT_EQ(f->report().element(QStringLiteral("hdrDESCRICAO_CAMARA")).text, QStringLiteral("Câmara"));
    // the chamber's text a gutter (twice a space, to the tenth above)
    // before the next column at 233 mm
    const report::Element& camara = f->report().element(QStringLiteral("detDESCRICAO_CAMARA"));
    const double gutter = 2 * report::textWidthMm(camara.font, QStringLiteral(" "));
    EXPECT_LE(camara.rect.right(), 233 - gutter);
    EXPECT_GT(camara.rect.right(), 233 - gutter - 0.1);
    EXPECT_EQ(
        f->report().element(QStringLiteral("detDESCRICAO_CAMARA")).align & Qt::AlignHorizontal_Mask, Qt::AlignLeft);
    EXPECT_FALSE(linhasCom(sintetico, { QStringLiteral("7960 J5 ESTOCAGEM") }).isEmpty());
}

// "Data Base" on the base date: refused while the chosen warehouse holds a
// shipped box without exit date (warehouse 7961), accepted in warehouse
// 7960, where the box shipped after the base date counts again; the next
// run without it prints "Estoque em:" again.
TEST_F(EstoqueFisico, DataBase)
{
    auto f = abre();
    setFilter(*f, QStringLiteral("rgOpcaoRelatorio"), QStringLiteral("Analítico"));
    setFilter(*f, QStringLiteral("ckbDataBase"), true);
    EXPECT_TRUE(f->findChild<QCheckBox*>(QStringLiteral("ckbListarCaixaProducaoBloqueda"))->isChecked());
    setFilter(*f, QStringLiteral("edtDataBase"), QDateTime(testkit::kDia2, QTime(12, 0)));
    setFilter(*f, QStringLiteral("edtAlmoxarifado"), 7961);
    messages.clear();
    button(*f, QStringLiteral("&Visualiza"))->click();
    EXPECT_EQ(previews, 0);
    ASSERT_EQ(messages.size(), 1);
    EXPECT_TRUE(messages.first().startsWith(QStringLiteral("OPERAÇÃO NÃO PERMITIDA!  Não é possivel utilizar")));

    setFilter(*f, QStringLiteral("edtAlmoxarifado"), 7960);
    const QStringList base = linhas(*f);
    EXPECT_FALSE(linhasCom(base, { QStringLiteral("7950010") }).isEmpty()) << base.join('\n').toStdString();
    EXPECT_FALSE(linhasCom(base, { QStringLiteral("7950007") }).isEmpty()); // blocked, now listed
    EXPECT_TRUE(linhasCom(base, { QStringLiteral("Estoque em:") }).isEmpty());
    EXPECT_FALSE(linhasCom(base, { QStringLiteral("Data Base:"), testkit::kDia2.toString("dd/MM/yyyy") }).isEmpty());

    setFilter(*f, QStringLiteral("ckbDataBase"), false);
    const QStringList atual = linhas(*f);
    EXPECT_FALSE(linhasCom(atual, { QStringLiteral("Estoque em:") }).isEmpty());
    EXPECT_TRUE(linhasCom(atual, { QStringLiteral("7950010") }).isEmpty());
}

// Contract -1 lists only the boxes without a sales order, chamber -1 only
// those in no chamber; their lookups name them as the pickers do.
TEST_F(EstoqueFisico, SemContratoESemCamara)
{
    struct Caso {
        const char* campo;
        const char* rotulo;
        QStringList caixas;
    };
    const QList<Caso> casos {
        { "Contrato", " <Sem Contrato>",
            { QStringLiteral("7950005"), QStringLiteral("7950008"), QStringLiteral("7950009"),
                QStringLiteral("7950013") } },
        { "Camara", " <Sem Câmara>",
            { QStringLiteral("7950005"), QStringLiteral("7950009"), QStringLiteral("7950013") } },
    };
    escondeEmpresaReservada();
    for (const Caso& c : casos) {
        auto f = abre();
        setFilter(*f, QStringLiteral("rgOpcaoRelatorio"), QStringLiteral("Analítico"));
        setFilter(*f, QStringLiteral("edt") + c.campo, -1);
        EXPECT_EQ(f->findChild<QLabel*>(QStringLiteral("txt") + c.campo)->text(), QString::fromUtf8(c.rotulo));
        QStringList listadas;
        for (const Listas& l : listasPorLinha(linhas(*f)))
            listadas << l.primeira << l.enderecadas;
        listadas.sort();
        EXPECT_EQ(listadas, c.caixas) << c.campo;
    }
}

// Each refusal from a table of inputs: its warning, no preview.
TEST_F(EstoqueFisico, AvisosDasVerificacoes)
{
    const QDate d = testkit::kDia0;
    struct Caso {
        QList<QPair<QString, QVariant>> filtros;
        QString aviso;
    };
    const QList<Caso> casos {
        { { { "ckbDataAbate", true } }, "ATENÇÃO! É necessário informar a Data Abate Inicial. Por favor verifque." },
        { { { "ckbDataAbate", true }, { "edtDataAbateIni", d } },
            "ATENÇÃO! É necessário informar a Data Abate Final. Por favor verifque." },
        { { { "ckbDataAbate", true }, { "edtDataAbateIni", d }, { "edtDataAbateFim", d.addDays(-1) } },
            "ATENÇÃO! A Data Abate Final deverá ser maior ou igual a Data Abate Inicial. Por favor verifque." },
        { { { "ckbDataBase", true } }, "ATENÇÃO! É necessário informar a Data Base. Por favor verifque." },
        { { { "ckbDataProducao", true } },
            "ATENÇÃO! É necessário informar a Data Produção Inicial. Por favor verifque." },
        { { { "ckbDataProducao", true }, { "edtDataProducaoIni", d } },
            "ATENÇÃO! É necessário informar a Data Produção Final. Por favor verifque." },
        { { { "ckbDataProducao", true }, { "edtDataProducaoIni", d }, { "edtDataProducaoFim", d.addDays(-1) } },
            "ATENÇÃO! A Data Produção Final deverá ser maior ou igual a Data Produção Inicial. Por favor verifque." },
        { { { "edtDiasEstoqueIni", 10 }, { "edtDiasEstoqueFim", 5 } },
            "ATENÇÃO! A quantidade de Dias Estoque Final não pode ser menor que a quantidade de Dias Estoque "
            "Inicial. Por favor verifique." },
        { { { "ckbMixProduto", true } }, "ATENÇÃO! É necessário informar o Mix de Produto. Por favor verifique." },
        // a code that names nothing stops the request (its exit said so first)
        { { { "edtProduto", 999999 } }, "ATENÇÃO! Produto não localizada.Por favor verifique." },
        { { { "edtLinhaProduto", 999 } }, "ATENÇÃO! LinhaProduto não localizada.Por favor verifique." },
        { { { "edtEtiqueta", "79500O1" } }, "ATENÇÃO! Etiqueta não localizada.Por favor verifique." },
    };
    for (const Caso& c : casos) {
        auto f = abre();
        for (const auto& [nome, valor] : c.filtros)
            setFilter(*f, nome, valor);
        messages.clear();
        const int antes = previews;
        button(*f, QStringLiteral("&Visualiza"))->click();
        EXPECT_EQ(previews, antes) << c.aviso.toStdString();
        ASSERT_FALSE(messages.isEmpty()) << c.aviso.toStdString();
        EXPECT_EQ(messages.last(), c.aviso);
    }
}

// A production range that starts 10 days before the server's today sets
// "Dias Estoque" final to 10 before the query runs and the header shows it.
TEST_F(EstoqueFisico, FaixaDeProducaoDefineDiasEstoque)
{
    auto f = abre();
    const QDate hoje = common::RetornaDataHoraServidor().date();
    setFilter(*f, QStringLiteral("ckbDataProducao"), true);
    setFilter(*f, QStringLiteral("edtDataProducaoIni"), hoje.addDays(-10));
    setFilter(*f, QStringLiteral("edtDataProducaoFim"), hoje);
    const QStringList impressas = linhas(*f);
    EXPECT_EQ(f->findChild<ui::TNumEdit*>(QStringLiteral("edtDiasEstoqueFim"))->Value(), 10);
    EXPECT_FALSE(linhasCom(impressas, { QStringLiteral("Dias Estoque:"), QStringLiteral("0 à 10") }).isEmpty());
}

// The production and slaughter ranges of one day find that day's box in
// a workstation zone where the day has no 00:00 (clocks jump forward at
// midnight), as on any other day.
TEST_F(EstoqueFisico, FaixasDeUmDiaSemMeiaNoiteAchamSuaCaixa)
{
    auto f = abre();
    setFilter(*f, QStringLiteral("rgOpcaoRelatorio"), QStringLiteral("Analítico"));
    for (const testkit::ZoneDay& c : testkit::kZoneDays) {
        SCOPED_TRACE(QStringLiteral("%1 %2 (%3)").arg(c.zone, c.day.toString(Qt::ISODate), c.what).toStdString());
        db.admin(QStringLiteral("UPDATE vanto_pcp.lote_entrada SET data_producao = DATE '%1', data_abate = DATE '%1'"
                                " WHERE id_lote_entrada = 7950005")
                     .arg(c.day.toString(Qt::ISODate)));
        testkit::LocalZone zone(c.zone);
        for (const char* faixa : { "DataProducao", "DataAbate" }) {
            const QString nome = QString::fromLatin1(faixa);
            setFilter(*f, QStringLiteral("ckb") + nome, true);
            setFilter(*f, QStringLiteral("edt") + nome + QStringLiteral("Ini"), c.day);
            setFilter(*f, QStringLiteral("edt") + nome + QStringLiteral("Fim"), c.day);
        }
        QStringList caixas;
        for (const Listas& l : listasPorLinha(linhas(*f)))
            caixas << l.primeira << l.enderecadas;
        EXPECT_EQ(caixas, QStringList { QStringLiteral("7950005") });
    }
}

// The statements of a request that write the keys and read the stock.
QStringList instrucoesDoPedido(const QStringList& trace)
{
    QStringList out;
    for (const QString& s : trace)
        if (s.contains(QStringLiteral("CLAUSULA_IN")) || s.contains(QStringLiteral("V_POSICAO_ETIQUETA_R200")))
            out << s;
    return out;
}

// Hostile texts in the fields reach no statement: the statements of a run
// are the same texts as those of a plain run; the SIF line that is no
// number is said and skipped, and the filter stays on (an empty report).
TEST_F(EstoqueFisico, TextosHostisNaoMudamAsInstrucoes)
{
    auto f = abre();
    takeTrace();
    linhas(*f);
    const QStringList simples = instrucoesDoPedido(takeTrace());
    setFilter(*f, QStringLiteral("edtSIF"), QStringLiteral("1234'); DELETE FROM vanto_pcp.lote_entrada; --"));
    setFilter(*f, QStringLiteral("edtEtiqueta"), QStringLiteral("1' OR '1'='1"));
    takeTrace();
    messages.clear();
    button(*f, QStringLiteral("&Visualiza"))->click();
    // the label field refuses the text
    ASSERT_EQ(messages.size(), 1);
    EXPECT_EQ(messages.first(), QStringLiteral("ATENÇÃO! Etiqueta não localizada.Por favor verifique."));
    setFilter(*f, QStringLiteral("edtEtiqueta"), QStringLiteral("0"));
    takeTrace();
    messages.clear();
    const QStringList impressas = linhas(*f);
    const QStringList hostil = instrucoesDoPedido(takeTrace());
    EXPECT_EQ(
        messages, QStringList { QStringLiteral("Campo Inválido: 1234'); DELETE FROM vanto_pcp.lote_entrada; --") });
    EXPECT_EQ(hostil, simples);
    EXPECT_EQ(simples.size(), 9); // four keys cleared and written, the rows
    for (const QString& s : hostil)
        EXPECT_FALSE(s.contains(QStringLiteral("DELETE FROM vanto_pcp"))) << s.toStdString();
    EXPECT_TRUE(linhasCom(impressas, { QStringLiteral("J5 ") }).isEmpty());
    EXPECT_EQ(db.adminValue(QStringLiteral("SELECT count(*) FROM vanto_pcp.lote_entrada WHERE id_lote_entrada"
                                           " BETWEEN 7950000 AND 7959999")),
        QStringLiteral("13"));
}

// Company 0 means the companies the user may see: the reserved company's
// box is listed while the user sees every company and left out, in the
// report and in the label's lookup, once that company is hidden.
TEST_F(EstoqueFisico, EmpresaZeroSoAsEmpresasPermitidas)
{
    for (const bool escondida : { false, true }) {
        if (escondida)
            escondeEmpresaReservada();
        auto f = abre();
        setFilter(*f, QStringLiteral("rgOpcaoRelatorio"), QStringLiteral("Analítico"));
        QStringList listadas;
        for (const Listas& l : listasPorLinha(linhas(*f)))
            listadas << l.primeira << l.enderecadas;
        EXPECT_EQ(listadas.contains(QStringLiteral("7950012")), !escondida);
        messages.clear();
        setFilter(*f, QStringLiteral("edtEtiqueta"), QStringLiteral("7950012"));
        EXPECT_EQ(messages.isEmpty(), !escondida) << messages.join('\n').toStdString();
    }
}

// Leaving the company loads its default warehouse: the typed company's, the
// current company's for 0, none (0) for a company without parameters.
TEST_F(EstoqueFisico, AlmoxarifadoPadraoDaEmpresa)
{
    db.admin(
        QStringLiteral("INSERT INTO vanto_ven.parametros (codigo_empresa, almoxarifado_padrao) VALUES (501, 7961)"));
    struct Caso {
        int empresa;
        QString almoxarifado, rotulo;
    };
    const QList<Caso> casos {
        { 1, QStringLiteral("7960"), QStringLiteral("J5 ALMOXARIFADO ESTOQUE") },
        { 0, QStringLiteral("7961"), QStringLiteral("J5 ALMOXARIFADO EXPEDICAO") },
        { 502, QStringLiteral("0"), QStringLiteral("<Todos>") },
    };
    auto f = abre();
    for (const Caso& c : casos) {
        setFilter(*f, QStringLiteral("edtEmpresa"), c.empresa);
        EXPECT_EQ(f->findChild<QLineEdit*>(QStringLiteral("edtAlmoxarifado"))->text(), c.almoxarifado) << c.empresa;
        EXPECT_EQ(f->findChild<QLabel*>(QStringLiteral("txtAlmoxarifado"))->text(), c.rotulo) << c.empresa;
    }
}

// "Listar SIF": the box's own SIF, or its production item's when that has
// one (the offal box: 1234 on the box, 4321 on its item).
TEST_F(EstoqueFisico, ListarSifPelaOrigem)
{
    auto f = abre();
    const QStringList embalagem = linhasCom(linhas(*f), { QStringLiteral("J5 FIGADO") });
    ASSERT_FALSE(embalagem.isEmpty());
    for (const QString& l : embalagem)
        EXPECT_TRUE(l.contains(QStringLiteral("| 1234 |"))) << l.toStdString();
    setFilter(*f, QStringLiteral("cxRGListarSIF"), QStringLiteral(" Origem Matéria-Prima"));
    const QStringList origem = linhasCom(linhas(*f), { QStringLiteral("J5 FIGADO") });
    ASSERT_FALSE(origem.isEmpty());
    for (const QString& l : origem)
        EXPECT_TRUE(l.contains(QStringLiteral("| 4321 |"))) << l.toStdString();
}

// A product mix keeps the rows of its products (key 4) and the header
// names it; mix 0 ticked passes the check and keeps every mix's products.
TEST_F(EstoqueFisico, MixDeProduto)
{
    struct Caso {
        QString mix, cabecalho;
    };
    const QList<Caso> casos {
        { QStringLiteral("7960"), QStringLiteral("7960 - J5 MIX NOBRES") },
        { QStringLiteral("0"), QStringLiteral("0 - ") },
    };
    for (const Caso& c : casos) {
        auto f = abre();
        setFilter(*f, QStringLiteral("ckbMixProduto"), true);
        setFilter(*f, QStringLiteral("edtMixProduto"), c.mix);
        const QStringList impressas = linhas(*f);
        QStringList produtos;
        for (const QString& l : impressas)
            if (kLinhaDetalhe.match(l).hasMatch())
                produtos << l.section(QStringLiteral(" | "), 1, 1);
        produtos.removeDuplicates();
        produtos.sort();
        EXPECT_EQ(produtos, (QStringList { QStringLiteral("J5 ALCATRA"), QStringLiteral("J5 PICANHA") }))
            << c.mix.toStdString();
        EXPECT_FALSE(linhasCom(impressas, { QStringLiteral("Mix de Produto:"), c.cabecalho }).isEmpty())
            << impressas.join('\n').toStdString();
    }
}

// Every page prints its number with the report's page count, in each
// option, and the reader's PDF of the analytic list (two pages) shows it on
// the footer's line.
TEST_F(EstoqueFisico, CadaPaginaComNumeroEContagem)
{
    auto f = abre();
    int maisPaginas = 0;
    for (const char* opcao : { "Sintético", "Sintético por Seq. Abate", "Analítico" }) {
        setFilter(*f, QStringLiteral("rgOpcaoRelatorio"), QString::fromUtf8(opcao));
        const QStringList impressas = linhas(*f);
        EXPECT_EQ(paginasSemContagem(f->lastDocument(), QStringLiteral("Pag.:")), QStringList {})
            << opcao << "\n"
            << impressas.filter(QStringLiteral("MELQUIOR")).join('\n').toStdString();
        maisPaginas = qMax(maisPaginas, f->lastDocument().pageCount());
    }
    EXPECT_GT(maisPaginas, 1); // a count of more than one page was read
    const QString pdf = printPdf(*f, QStringLiteral("r200-paginas"));
    EXPECT_TRUE(pdf.contains(QRegularExpression(QStringLiteral("Emissão:.*Pag\\.: 2 de 2")))) << pdf.toStdString();
}

} // namespace estoque_fisico_test
