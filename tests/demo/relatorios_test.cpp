// One report of each family on the freshly loaded demo, opened through its
// entry and driven as the user guide says: the plant days' line and dates
// (the three slaughter days end four days before the load), "&Visualiza",
// and the page model holds the demo's rows.
#include "Roteiro.h"
#include "testkit/reports/PlantReportTest.h"

#include <QComboBox>
#include <QDate>
#include <QDialogButtonBox>
#include <QMessageBox>
#include <QPrintDialog>
#include <QPushButton>
#include <QTimer>

namespace roteiro {
namespace {

using pistagem::reports::ReportForm;

// The plant days of the demo: the last one four days back.
QDate diaPlanta(int d)
{
    return QDate::currentDate().addDays(-6 + d);
}

struct Caso {
    const char* familia;
    void (*entrada)(void*, bool);
    int empresa;
    // filters by objectName (a line lookup takes its id, a date edit a date)
    QList<QPair<QString, QVariant>> filtros;
    // a text the page model prints with the demo's rows
    QString impresso;
};

// The module's session on the demo copy, on company 1 unless a test says.
class NaDemonstracao : public framekit::FrameTest {
protected:
    NaDemonstracao()
        : FrameTest(bancoDemo())
    {
    }
    void loadData() override { }
    QString company() const override { return QStringLiteral("1"); }

    ReportForm* abreEntrada(void (*entrada)(void*, bool))
    {
        entrada(nullptr, false);
        framekit::settle();
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* f = dynamic_cast<ReportForm*>(w); f && f->isVisible())
                return f;
        return nullptr;
    }
};

class Relatorio : public NaDemonstracao, public ::testing::WithParamInterface<Caso> {
protected:
    QString company() const override { return QString::number(GetParam().empresa); }
};

TEST_P(Relatorio, MostraAsLinhasDaDemonstracao)
{
    const Caso& c = GetParam();
    ReportForm* f = abreEntrada(c.entrada);
    ASSERT_NE(f, nullptr) << c.familia;
    for (const auto& [nome, valor] : c.filtros)
        setFilter(*f, nome, valor);
    previewDump(*f, QStringLiteral("demo-") + QLatin1String(c.familia));
    const QStringList linhas = linhasImpressas(f->lastDocument());
    // a page of the day's rows, not its title and an empty total alone
    EXPECT_GE(linhas.size(), 12) << c.familia << ": " << messages.join('|').toStdString();
    EXPECT_FALSE(linhasCom(linhas, { c.impresso }).isEmpty())
        << c.familia << ": " << messages.join('|').toStdString() << "\n"
        << linhas.mid(0, 40).join('\n').toStdString();
    f->close();
}

using F = QPair<QString, QVariant>;
F filtro(const char* nome, const QVariant& valor)
{
    return { QString::fromLatin1(nome), valor };
}
// A line and one plant day (0, 1 or 2: the last, four days back).
QList<F> linhaDia(int linha, int d)
{
    return { filtro("DBLookupComboBoxLinha", linha), filtro("cxDateEditDataAbate", diaPlanta(d)) };
}

} // namespace
} // namespace roteiro

extern "C" {
void Ex_F_RMapeamentoCamaraResfriamentoV8(void*, bool);
void Ex_F_RMapaRegistroPHV11(void*, bool);
void Ex_F_RCarcacasDesclassificadasPHV6(void*, bool);
void Ex_F_RCarcacasHabilitadasDesclassificadasV6(void*, bool);
void Ex_F_RResumoDesclassificacoesPistagem(void*, bool);
void Ex_F_RPistagemSequencialTendal_V3(void*, bool);
void Ex_F_REscalaAbateV7(void*, bool);
void Ex_F_RMonitoramentoDiarioPistagemV8(void*, bool);
void Ex_F_RComunicacaoEscalaAbate(void*, bool);
void Ex_F_RPistagemAbateAnaliticoV6(void*, bool);
void Ex_F_RPistagem_CalhaSangriaV6(void*, bool);
void Ex_F_RSinteseOcorrenciaAbateV6(void*, bool);
void Ex_F_RPistagemSinteseAbateV6(void*, bool);
void Ex_F_RPistagemRecallAbate(void*, bool);
void Ex_F_RMapeamentoDesossaV7(void*, bool);
void Ex_F_RPistagemSinteseDesossaV7(void*, bool);
void Ex_F_RPistagemExpedicao(void*, bool);
void Ex_F_RResumoExportaveisPosAbateV6(void*, bool);
void Ex_F_RSinteseMaturacaoV6(void*, bool);
void Ex_F_RMapeamentoMiudosV3(void*, bool);
void Ex_F_RMapeamentoRebaixamentoPHMaturacaoCamara(void*, bool);
void Ex_F_RPistagemEstoqueFisicoProduto(void*, bool);
void Ex_F_RPreEtiqueta(void*, bool);
void Ex_F_RDisponibilidadeQuartos(void*, bool);
void Ex_F_RMapeamentoExpedicaoQuartosV8(void*, bool);
void Ex_F_RPistagemClassificacaoAbate(void*, bool);
}

namespace roteiro {
namespace {

// The newest form of each family with the filters the user guide gives.
INSTANTIATE_TEST_SUITE_P(Familias, Relatorio,
    ::testing::Values(Caso { "chamber_map", &Ex_F_RMapeamentoCamaraResfriamentoV8, 1, linhaDia(7501, 1), "" },
        Caso { "ph_map", &Ex_F_RMapaRegistroPHV11, 1, linhaDia(7501, 1), "" },
        Caso { "ph_disqualified", &Ex_F_RCarcacasDesclassificadasPHV6, 1, linhaDia(7501, 2), "" },
        Caso { "disqualified_carcasses", &Ex_F_RCarcacasHabilitadasDesclassificadasV6, 1, linhaDia(7501, 0), "" },
        Caso { "disqualification_summary", &Ex_F_RResumoDesclassificacoesPistagem, 1, linhaDia(7501, 0), "" },
        Caso { "hanging_rail", &Ex_F_RPistagemSequencialTendal_V3, 7420,
            { filtro("DBLookupComboBoxEmpresa", 7420), filtro("cxDataAbateInicial", diaPlanta(0)),
                filtro("cxDataAbateFinal", diaPlanta(0)), filtro("edtRomaneio", QStringLiteral("0")) },
            "" },
        Caso { "schedule", &Ex_F_REscalaAbateV7, 1, linhaDia(7504, 1), "" },
        Caso { "daily_monitoring", &Ex_F_RMonitoramentoDiarioPistagemV8, 1, linhaDia(7504, 1), "" },
        Caso { "schedule_companions", &Ex_F_RComunicacaoEscalaAbate, 1, linhaDia(7930, 1), "" },
        Caso { "analytic", &Ex_F_RPistagemAbateAnaliticoV6, 1, linhaDia(7501, 0), "" },
        Caso { "bleeding_rail", &Ex_F_RPistagem_CalhaSangriaV6, 1, linhaDia(7501, 0), "" },
        Caso { "occurrence_synthesis", &Ex_F_RSinteseOcorrenciaAbateV6, 1, linhaDia(7501, 0), "" },
        Caso { "production_synthesis", &Ex_F_RPistagemSinteseAbateV6, 1,
            { filtro("dblLinhaProducao", 7322), filtro("dtDataInicio", diaPlanta(0)),
                filtro("dtDataFim", diaPlanta(2)) },
            "" },
        Caso { "recall", &Ex_F_RPistagemRecallAbate, 1,
            { filtro("comboEmpresa", 1), filtro("edtDataInicial", diaPlanta(0)), filtro("edtDataFinal", diaPlanta(0)),
                filtro("edtLote", 7001001), filtro("edtSequencia", 1) },
            "" },
        Caso { "deboning_map", &Ex_F_RMapeamentoDesossaV7, 1, linhaDia(7220, 0), "" },
        Caso { "deboning_synthesis", &Ex_F_RPistagemSinteseDesossaV7, 1,
            { filtro("dblLinhaProducao", 7650), filtro("dtDataInicio", diaPlanta(0)),
                filtro("dtDataFim", diaPlanta(2)) },
            "" },
        Caso { "expedition", &Ex_F_RPistagemExpedicao, 1,
            { filtro("cmbEmpresa", 1), filtro("edtDataInicial", diaPlanta(0)), filtro("edtDataFinal", diaPlanta(2)),
                filtro("edtRomaneio", QStringLiteral("0")) },
            "" },
        Caso { "exportable_summary", &Ex_F_RResumoExportaveisPosAbateV6, 1, linhaDia(7820, 1), "" },
        Caso { "maturation_synthesis", &Ex_F_RSinteseMaturacaoV6, 1, linhaDia(7501, 1), "" },
        Caso { "offal_map", &Ex_F_RMapeamentoMiudosV3, 1, linhaDia(7630, 1), "" },
        Caso { "ph_drop_map", &Ex_F_RMapeamentoRebaixamentoPHMaturacaoCamara, 1, linhaDia(7320, 1), "" },
        Caso { "physical_stock", &Ex_F_RPistagemEstoqueFisicoProduto, 1, {}, "" },
        Caso { "pre_labels", &Ex_F_RPreEtiqueta, 1,
            { filtro("DBLookupComboBoxEmpresa", 1), filtro("edtDataInicial", diaPlanta(0)),
                filtro("edtDataFinal", diaPlanta(2)) },
            "" },
        Caso { "quarters_availability", &Ex_F_RDisponibilidadeQuartos, 1,
            linhaDia(7321, 1) << filtro("edtDataBase", diaPlanta(2)), "" },
        Caso { "shipped_quarters", &Ex_F_RMapeamentoExpedicaoQuartosV8, 1,
            { filtro("DBLookupComboBoxLinha", 7501), filtro("cxDateEditDataAbate", diaPlanta(-1)),
                filtro("cxDateEditDataAbateFinal", diaPlanta(2)),
                filtro("cxDtCarregamentoInicial", QDateTime(diaPlanta(0), QTime(0, 0))),
                filtro("cxDtCarregamentoFinal", QDateTime(diaPlanta(4), QTime(0, 0))) },
            "" },
        Caso { "traced_stock", &Ex_F_RPistagemClassificacaoAbate, 1, linhaDia(7120, 1), "" }),
    [](const ::testing::TestParamInfo<Caso>& i) { return std::string(i.param.familia); });

// The tour's PDF, on a fresh account (no documents folder: the file goes
// to the home folder): the pH map
// of line 7501 on the second plant day, "&Imprime", and in the print dialog
// the printer "Print to File (PDF)" and its own "Print" button, so that the
// dialog's check of the proposed file runs as for its user.
TEST_F(NaDemonstracao, ImprimeEmPdfPeloDialogo)
{
    QTemporaryDir home;
    pistagem::UserFolders::setRoot(home.path());
    QStringList recusas; // what the dialog or the form refused with
    pistagem::ui::Prompter::setAnswerer([&](const pistagem::ui::Prompt& p) -> int {
        auto* dlg = qobject_cast<QPrintDialog*>(p.widget);
        if (!dlg) {
            recusas << p.text;
            return pistagem::ui::mrOk;
        }
        dlg->show();
        framekit::settle();
        auto* impressoras = dlg->findChild<QComboBox*>(QStringLiteral("printers"));
        const int pdf = impressoras ? impressoras->findText(QStringLiteral("Print to File (PDF)")) : -1;
        if (pdf < 0) {
            recusas << QStringLiteral("no PDF printer");
            return int(QDialog::Rejected);
        }
        impressoras->setCurrentIndex(pdf);
        framekit::settle();
        // the dialog's own warnings are modal boxes of its own: read and closed
        QTimer vigia;
        QObject::connect(&vigia, &QTimer::timeout, [&] {
            if (auto* m = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
                recusas << m->text();
                m->reject();
            }
        });
        vigia.start(20);
        dlg->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok)->click();
        vigia.stop();
        if (dlg->isVisible())
            dlg->reject();
        return dlg->result();
    });
    ReportForm* f = abreEntrada(&Ex_F_RMapaRegistroPHV11);
    ASSERT_NE(f, nullptr);
    for (const auto& [nome, valor] : linhaDia(7501, 1))
        setFilter(*f, nome, valor);
    button(*f, QStringLiteral("&Imprime"))->click();
    framekit::settle();
    EXPECT_EQ(recusas, QStringList());
    const QString texto = framekit::pdfText(home.filePath(QStringLiteral("Report.pdf")));
    EXPECT_TRUE(texto.contains(QStringLiteral("7501 - ABATE BOVINOS"))) << texto.left(2000).toStdString();
    EXPECT_TRUE(texto.contains(QStringLiteral("Número de Carcaças na Câmara"))) << texto.left(2000).toStdString();
    f->close();
    pistagem::UserFolders::reset();
}

} // namespace
} // namespace roteiro
