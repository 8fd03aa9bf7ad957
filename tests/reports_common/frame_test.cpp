// The report frame on a small report: the request and its guard, the
// filter controls, the shared header and footer, and statements that stay
// the same whatever the user types.
#include "testkit/reports/FrameFixture.h"
#include "testkit/reports/SampleReport.h"

#include "platform/base/Error.h"
#include "platform/report/TextMetrics.h"
#include "platform/ui/ReportPrinter.h"
#include "platform/ui/TCF_Preview7.h"
#include "platform/ui/TNumEdit.h"
#include "reports/common/TemporaryKeys.h"
#include "reports/slaughter/daily_monitoring/TF_RelMonitoramentoDiarioPistagem.h"

#include <QBuffer>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPrintDialog>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QSpinBox>
#include <QTest>
#include <QToolButton>

using namespace pistagem;
using namespace pistagem::reports;
using namespace framekit;
using sample::TF_RTesteMoldura;
using ui::Prompter;

extern "C" void Ex_F_RelMonitoramentoDiarioPistagem(void*, bool);

namespace {

class Frame : public FrameTest {
protected:
    std::unique_ptr<TF_RTesteMoldura> openForm()
    {
        auto f = std::make_unique<TF_RTesteMoldura>();
        f->formCreate();
        f->show();
        settle();
        f->data->setDate(kDia);
        return f;
    }
    int clausula(int key)
    {
        // read aside, so that the session's statements stay the request's
        return db.adminValue(QStringLiteral("SELECT count(*) FROM vanto.clausula_in_sessao WHERE chave = %1").arg(key))
            .toInt();
    }
};

// The main statement as the request sent it.
QString mainStatement(const QStringList& trace)
{
    for (const QString& s : trace)
        if (s.contains(QLatin1String("PRG# 9001")))
            return s;
    return {};
}

int countContaining(const QStringList& trace, const QString& text)
{
    int n = 0;
    for (const QString& s : trace)
        n += s.contains(text, Qt::CaseInsensitive) ? 1 : 0;
    return n;
}

TEST_F(Frame, ASecondClickWhileARequestRunsDoesNothingAndPrintGivesThePreviewedPages)
{
    auto form = openForm();
    // Both buttons clicked again from inside the running preview.
    drive({ [&](QDialog& preview) {
        form->B_Visualiza->click();
        form->B_Imprime->click();
        EXPECT_TRUE(form->BotaoClicado);
        preview.close();
    } });
    form->B_Visualiza->click();
    EXPECT_EQ(previews, 1);
    EXPECT_TRUE(messages.isEmpty()) << messages.join('\n').toStdString();
    EXPECT_FALSE(form->BotaoClicado);
    EXPECT_TRUE(form->findChildren<ui::TCF_Preview7*>().isEmpty()); // released
    EXPECT_EQ(form->lastDocument().dump().join(QLatin1Char('\n')), lastPreview);
    EXPECT_TRUE(lastPreview.contains(QLatin1String("\"Teste da Moldura\"")));

    const QString previewed = lastPreview;
    printFile = outputDir() + QStringLiteral("/frame-print-todas.pdf");
    QFile::remove(printFile);
    form->B_Imprime->click();
    EXPECT_EQ(previews, 1);
    EXPECT_EQ(form->lastDocument().dump().join(QLatin1Char('\n')), previewed);
    // "<Todas>" (company 0, no parameters): no emission date.
    const QString todas = pdfText(printFile);
    EXPECT_TRUE(todas.contains(QStringLiteral("Usuário:"))) << todas.toStdString();
    EXPECT_TRUE(todas.contains(QLatin1String("Pag.:")));
    EXPECT_TRUE(todas.contains(testkit::TestDatabase::appUser())); // the login, not the role
    EXPECT_FALSE(todas.contains(QStringLiteral("Emissão:")));

    // A line of company 501 (flag 1) prints it.
    ASSERT_TRUE(form->linha->selectLine(5011));
    printFile = outputDir() + QStringLiteral("/frame-print-linha.pdf");
    QFile::remove(printFile);
    form->B_Imprime->click();
    const QString linha = pdfText(printFile);
    EXPECT_TRUE(linha.contains(QStringLiteral("Emissão:"))) << linha.toStdString();
    EXPECT_TRUE(linha.contains(QLatin1String("31/01/2026 10:30")));
    EXPECT_TRUE(linha.contains(QLatin1String("Abate Norte")));
}

// The print dialog as the form's last print left it: its printer, copies
// and file, from "&Imprime" and from the form's preview alike; the pages
// back to all at every print. Another form opens on the defaults.
TEST_F(Frame, ThePrintDialogOpensOnTheFormsLastPrintWithAllPages)
{
    // what each opening of the dialog showed: printer | file | copies | pages
    QStringList seen;
    auto shown = [](const QString& printer, const QString& file, int copies, bool allPages) {
        return QStringLiteral("%1 | %2 | %3 | %4")
            .arg(printer, file)
            .arg(copies)
            .arg(allPages ? QStringLiteral("all pages") : QStringLiteral("a range"));
    };
    const QString chosen = outputDir() + QStringLiteral("/frame-dialog-chosen.pdf");
    printDriver = [&](QPrintDialog& dlg) {
        dlg.show();
        settle();
        auto* printers = dlg.findChild<QComboBox*>(QStringLiteral("printers"));
        auto* file = dlg.findChild<QLineEdit*>(QStringLiteral("filename"));
        auto* copies = dlg.findChild<QSpinBox*>(QStringLiteral("copies"));
        seen << shown(printers->currentText(), file->text(), copies->value(),
            dlg.findChild<QRadioButton*>(QStringLiteral("printAll"))->isChecked());
        if (seen.size() == 1) {
            // the first print: to a file of the user's, two copies of page 1
            printers->setCurrentIndex(printers->findText(QStringLiteral("Print to File (PDF)")));
            file->setText(chosen);
            copies->setValue(2);
            dlg.findChild<QRadioButton*>(QStringLiteral("printRange"))->setChecked(true);
            dlg.findChild<QSpinBox*>(QStringLiteral("from"))->setValue(1);
            dlg.findChild<QSpinBox*>(QStringLiteral("to"))->setValue(1);
        }
        // always to the test's file, which is not there: the dialog asks
        // nothing about writing over it
        file->setText(chosen);
        QFile::remove(chosen);
        dlg.findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok)->click();
        return dlg.result();
    };
    // pdftotext ends each page with a form feed
    auto pdfPageCount = [](const QString& pdf) { return int(pdfText(pdf).count(QLatin1Char('\f'))); };
    auto form = openForm();
    form->B_Imprime->click();
    const int pages = form->lastDocument().pageCount();
    EXPECT_EQ(pdfPageCount(chosen), 2);
    const QString pdf = QStringLiteral("Print to File (PDF)");
    const QString defaults = shown(pdf, ui::defaultOutputFile(form->report().output), 1, true);
    const QString last = shown(pdf, chosen, 2, true);
    EXPECT_EQ(seen.value(0), defaults);

    drive({ [](QDialog& preview) {
        preview.findChild<QToolButton*>(QStringLiteral("B_Imprime"))->click();
        preview.close();
    } });
    form->B_Visualiza->click();
    EXPECT_EQ(seen.value(1), last);
    EXPECT_EQ(pdfPageCount(chosen), 2 * pages);
    form->B_Imprime->click();
    EXPECT_EQ(seen.value(2), last);
    EXPECT_EQ(pdfPageCount(chosen), 2 * pages);

    auto other = openForm();
    other->B_Imprime->click();
    EXPECT_EQ(seen.value(3), defaults);
    EXPECT_TRUE(messages.isEmpty()) << messages.join('\n').toStdString();
}

TEST_F(Frame, AnExceptionReleasesThePreviewAndClearsTheFlag)
{
    auto form = openForm();
    drive({ [](QDialog&) { throw Error(QStringLiteral("falha no visualizador")); } });
    form->B_Visualiza->click();
    EXPECT_EQ(messages, QStringList { QStringLiteral("falha no visualizador") });
    EXPECT_TRUE(form->findChildren<ui::TCF_Preview7*>().isEmpty());
    EXPECT_FALSE(form->BotaoClicado);

    // A failure before the preview: none is made.
    form->afterOpen = [] { throw Error(QStringLiteral("falha nos dados")); };
    form->B_Visualiza->click();
    EXPECT_EQ(messages.last(), QStringLiteral("falha nos dados"));
    EXPECT_EQ(previews, 1);
    EXPECT_FALSE(form->BotaoClicado);

    form->afterOpen = nullptr;
    form->B_Visualiza->click();
    EXPECT_EQ(previews, 2);
}

// Where no window manager maximises it (the offscreen platform, a bare X
// server) the preview still opens inside the screen and nearly as large as
// it; maximised, it comes back to that size.
TEST_F(Frame, ThePreviewOpensInsideTheScreenAndNearlyAsLargeAsIt)
{
    auto form = openForm();
    QRect area, aberta, normal;
    drive({ [&](QDialog& preview) {
        area = preview.screen()->availableGeometry();
        aberta = preview.frameGeometry();
        normal = preview.normalGeometry();
        preview.close();
    } });
    form->B_Visualiza->click();
    ASSERT_EQ(previews, 1);
    ASSERT_FALSE(area.isEmpty());
    for (const QRect& r : { aberta, normal }) {
        SCOPED_TRACE(QStringLiteral("%1x%2+%3+%4 on %5x%6")
                         .arg(r.width())
                         .arg(r.height())
                         .arg(r.x())
                         .arg(r.y())
                         .arg(area.width())
                         .arg(area.height())
                         .toStdString());
        EXPECT_TRUE(area.contains(r));
        EXPECT_GE(r.width(), area.width() * 8 / 10);
        EXPECT_GE(r.height(), area.height() * 8 / 10);
    }
}

TEST_F(Frame, TheBareMonitoringFormsButtonsDoNothing)
{
    Ex_F_RelMonitoramentoDiarioPistagem(nullptr, false);
    QPointer<TF_RelMonitoramentoDiarioPistagem> form = F_RelMonitoramentoDiarioPistagem;
    ASSERT_TRUE(form);
    EXPECT_EQ(form->windowTitle(), QStringLiteral("Monitoramento Diário de Animais Rastreados"));
    Prompter::clearHistory();
    takeTrace();
    form->B_Visualiza->click();
    form->B_Imprime->click();
    form->Visualiza1->trigger();
    EXPECT_TRUE(Prompter::history().isEmpty());
    EXPECT_TRUE(takeTrace().isEmpty());
    EXPECT_FALSE(form->BotaoClicado);
    delete form.data();
}

TEST_F(Frame, TheThreeLineListsAndTheCompanyList)
{
    auto items = [](QComboBox& b) {
        QStringList l;
        for (int i = 0; i < b.count(); ++i)
            l << b.itemText(i);
        return l;
    };
    struct Case {
        LineList list;
        ProcessTypes types;
        QStringList expected;
    };
    const Case cases[] = {
        // the current company's lines first, then by description
        { LineList::Current, ProcessTypes::Slaughter, { "Abate Norte", "Abate Sul", "Abate Filial" } },
        { LineList::Current, ProcessTypes::SlaughterAndDeboning,
            { "Abate Norte", "Abate Sul", "Desossa", "Abate Filial" } },
        { LineList::ByCompany, ProcessTypes::Slaughter, { "<Todas>", "Abate Norte", "Abate Sul", "Abate Filial" } },
        { LineList::Older, ProcessTypes::Slaughter,
            { "<Todas>", "5011 - Abate Norte", "5012 - Abate Sul", "5021 - Abate Filial" } },
    };
    for (const Case& c : cases) {
        LineLookup l({ .list = c.list, .types = c.types }, nullptr);
        l.reload();
        EXPECT_EQ(items(l), c.expected) << int(c.list);
        EXPECT_EQ(l.objectName(), QStringLiteral("DBLookupComboBoxLinha"));
    }

    // With the company lookup: the close-up reads the lines again and keeps the chosen one.
    auto form = openForm();
    EXPECT_EQ(form->empresa->company(), 501);
    EXPECT_EQ(items(*form->linha), (QStringList { "<Todas>", "Abate Norte", "Abate Sul" }));
    ASSERT_TRUE(form->linha->selectLine(5012));
    form->empresa->selectCompany(0);
    form->empresa->closeUp();
    EXPECT_EQ(items(*form->linha), (QStringList { "<Todas>", "Abate Norte", "Abate Sul", "Abate Filial" }));
    EXPECT_EQ(form->linha->lineId(), 5012);
    EXPECT_EQ(form->linha->company(), 501);
    form->empresa->selectCompany(502);
    form->empresa->closeUp();
    EXPECT_EQ(items(*form->linha), (QStringList { "<Todas>", "Abate Filial" }));
    EXPECT_EQ(form->linha->lineId(), 0);
    EXPECT_EQ(form->linha->company(), 0);
    const QStringList companies = items(*form->empresa);
    EXPECT_EQ(companies.first(), QStringLiteral("<Todas>"));
    EXPECT_TRUE(companies.contains(QStringLiteral("(502) Frigorífico Sul")));

    // Only the companies the user may see.
    db.admin(
        QStringLiteral("INSERT INTO vanto.usuario_empresa VALUES ('%1', 501)").arg(testkit::TestDatabase::appUser()));
    LineLookup own({}, nullptr);
    own.reload();
    EXPECT_EQ(items(own), (QStringList { "Abate Norte", "Abate Sul" }));
    CompanyLookup others({ .style = CompanyStyle::TwoDigits, .todas = false }, nullptr);
    others.reload();
    EXPECT_EQ(items(others), (QStringList { "501 - Frigorífico Norte" })); // never cut to two digits
}

TEST_F(Frame, TheEmissionFlagIsOneReadTrueExactlyForOne)
{
    db.admin(
        QStringLiteral("INSERT INTO vanto_fis.empresa (codigo_empresa, razao_social) VALUES (503, 'X'), (504, 'Y');"
                       "INSERT INTO vanto_pec.parametros (codigo_empresa, data_emissao_relatorio) VALUES"
                       " (503, 2), (504, NULL)"));
    struct Case {
        int company;
        bool emission;
        int band;
    };
    for (const Case c : { Case { 501, true, 0 }, Case { 502, false, 1 }, Case { 503, false, 0 }, Case { 504, false, 0 },
             Case { 0, false, 0 }, Case { 999, false, 0 } }) {
        takeTrace();
        const ReportParameters p = readReportParameters(main(), c.company, true);
        EXPECT_EQ(p.imprimeDataEmissao, c.emission) << c.company;
        EXPECT_EQ(p.utilizaDesclassificacaoBanda, c.band) << c.company;
        EXPECT_EQ(takeTrace().size(), 1);
    }
    EXPECT_FALSE(readReportParameters(main(), 502, false).utilizaDesclassificacaoBanda);
}

// The inspection text under the code: the chosen line's; with "<Todas>"
// the line of the page's rows (one page here, whose first row is line
// 5011's), each line's own text, else its company's.
TEST_F(Frame, TheInspectionTextIsTheChosenLinesOrThatOfThePagesRows)
{
    db.admin(QStringLiteral(
        "UPDATE vanto_fis.empresa SET sif = '501', cidade = 'DOURADOS', uf = 'MS' WHERE codigo_empresa = 501;"
        "UPDATE vanto_pcp.linha_producao SET sif = '5110', local_producao = 'NORTE' WHERE id_linha_producao = 5011;"
        "UPDATE vanto_pcp.linha_producao SET local_producao = 'SUL' WHERE id_linha_producao = 5012;"));
    auto form = openForm();
    const auto sif = [&](int line) {
        if (line) {
            EXPECT_TRUE(form->linha->selectLine(line));
        }
        QStringList out;
        for (const QString& l : previewDump(*form))
            if (l.contains(QStringLiteral("Serviço de Inspeção")))
                out << l.section(QLatin1Char('"'), 1, 1);
        return out;
    };
    EXPECT_EQ(sif(0), QStringList { QStringLiteral("Serviço de Inspeção Federal - 5110 - NORTE") });
    EXPECT_EQ(sif(5012), QStringList { QStringLiteral("Serviço de Inspeção Federal - 501 - SUL") });
    EXPECT_EQ(sif(5011), QStringList { QStringLiteral("Serviço de Inspeção Federal - 5110 - NORTE") });
}

TEST_F(Frame, TheLogoIsReadOncePerFormAndAMissingOrBrokenLogoIsNoError)
{
    auto form = openForm();
    takeTrace();
    form->B_Visualiza->click();
    form->B_Visualiza->click();
    EXPECT_EQ(countContaining(takeTrace(), QStringLiteral("LOGOTIPO")), 1);
    EXPECT_TRUE(form->logo().isNull()); // company 501 has none
    EXPECT_TRUE(messages.isEmpty());

    db.admin(QStringLiteral("UPDATE vanto_fis.empresa SET logotipo = '\\x00ff' WHERE codigo_empresa = 501"));
    auto broken = openForm();
    broken->B_Visualiza->click();
    EXPECT_TRUE(broken->logo().isNull());
    EXPECT_TRUE(messages.isEmpty());

    QImage logo(20, 10, QImage::Format_RGB32);
    logo.fill(Qt::blue);
    QByteArray png;
    QBuffer buf(&png);
    buf.open(QIODevice::WriteOnly);
    logo.save(&buf, "PNG");
    db.admin(QStringLiteral("UPDATE vanto_fis.empresa SET logotipo = decode('%1', 'hex') WHERE codigo_empresa = 501")
                 .arg(QString::fromLatin1(png.toHex())));
    auto second = openForm();
    takeTrace();
    second->B_Visualiza->click();
    second->B_Visualiza->click();
    EXPECT_EQ(countContaining(takeTrace(), QStringLiteral("LOGOTIPO")), 1);
    EXPECT_EQ(second->logo().size(), QSize(20, 10));
    EXPECT_TRUE(lastPreview.contains(QLatin1String(" I "))) << lastPreview.toStdString();
}

TEST_F(Frame, TypedValuesNeverChangeTheStatements)
{
    auto form = openForm();
    form->empresa->selectCompany(0);
    form->empresa->closeUp();
    form->B_Visualiza->click(); // the logo is read once, by the first request
    takeTrace();
    form->B_Visualiza->click();
    const QStringList empty = takeTrace();
    ASSERT_FALSE(mainStatement(empty).isEmpty());

    form->destinos->memo()->setPlainText(QStringLiteral("O'X\n%\n   \n"));
    QStringList ids;
    for (int i = 1; i <= 1000; ++i)
        ids << QString::number(i * 10 + 1);
    form->lotes->memo()->setPlainText(ids.join('\n'));
    form->B_Visualiza->click();
    EXPECT_EQ(takeTrace(), empty);
    EXPECT_EQ(clausula(3), 2);
    EXPECT_EQ(clausula(4), 1000);
    // O'X is lot 31's destination; '%' matches only itself
    EXPECT_TRUE(lastPreview.contains(QLatin1String("R \"31\""))) << lastPreview.toStdString();
    EXPECT_FALSE(lastPreview.contains(QLatin1String("R \"11\"")));
    EXPECT_TRUE(lastPreview.contains(QLatin1String("\"O'X, %\"")));

    // A line that is not a number: the message, before any statement.
    form->destinos->memo()->setPlainText(QStringLiteral("MI"));
    form->lotes->memo()->setPlainText(QStringLiteral("11\n12a\n"));
    takeTrace();
    form->B_Visualiza->click();
    EXPECT_EQ(messages.last(), QStringLiteral("Lotes: \"12a\" não é um código numérico válido."));
    EXPECT_TRUE(takeTrace().isEmpty());
    EXPECT_EQ(clausula(3), 2);
    EXPECT_EQ(clausula(4), 1000);

    // Blank lines only: "< Todas >" and no filter.
    form->destinos->memo()->setPlainText(QStringLiteral("  \n\t\n"));
    form->lotes->memo()->setPlainText(QString());
    form->destinos->exitMemo();
    EXPECT_EQ(form->destinos->label()->text(), QStringLiteral("< Todas >"));
    EXPECT_EQ(form->destinos->flag(), 0);
    form->B_Visualiza->click();
    EXPECT_EQ(takeTrace(), empty);
    for (const char* lot : { "R \"11\"", "R \"12\"", "R \"21\"", "R \"31\"" })
        EXPECT_TRUE(lastPreview.contains(QLatin1String(lot))) << lot;
}

TEST_F(Frame, TodasAfterNaoConformeCarriesNoCondition)
{
    auto form = openForm();
    form->situacao->setItemIndex(1); // "Não Conforme"
    takeTrace();
    form->B_Visualiza->click();
    EXPECT_TRUE(mainStatement(takeTrace()).contains(QLatin1String("AND L.RASTREADO = 0")));
    EXPECT_TRUE(lastPreview.contains(QLatin1String("R \"12\"")));
    EXPECT_FALSE(lastPreview.contains(QLatin1String("R \"11\"")));

    form->situacao->applyDefault();
    EXPECT_EQ(form->situacao->headerText(), QStringLiteral("Todas"));
    form->B_Visualiza->click();
    const QString sql = mainStatement(takeTrace());
    EXPECT_FALSE(sql.contains(QLatin1String("RASTREADO =")));
    EXPECT_TRUE(sql.contains(QLatin1String("/*AND*/")));
    EXPECT_TRUE(lastPreview.contains(QLatin1String("R \"11\"")));
    EXPECT_TRUE(lastPreview.contains(QLatin1String("R \"12\"")));
}

TEST_F(Frame, PickersBindTheFiltersAndLeaveChosenValuesOut)
{
    auto form = openForm();
    // Company 501 on the day: UE and MI; UE is already in the memo, so the
    // one row left is taken at once.
    form->destinos->memo()->setPlainText(QStringLiteral("UE"));
    QTest::keyClick(form->destinos->memo(), Qt::Key_F3);
    settle();
    EXPECT_EQ(form->destinos->memo()->toPlainText(), QStringLiteral("UE\nMI"));
    EXPECT_EQ(form->destinos->label()->text(), QString());

    // The next day has lot 41 only.
    form->data->setDate(kDia.addDays(1));
    form->lotes->button()->click();
    settle();
    EXPECT_EQ(form->lotes->memo()->toPlainText(), QStringLiteral("41"));

    // A typed code is looked up when the edit is left.
    form->destino->edit()->setValue(5003);
    form->destino->exitEdit();
    EXPECT_EQ(form->destino->label()->text(), QStringLiteral("O'X"));
    form->destino->edit()->setValue(9999);
    form->destino->exitEdit();
    EXPECT_EQ(messages.last(), QStringLiteral("Destino não encontrado!"));
    EXPECT_EQ(form->destino->value(), 0);
    EXPECT_EQ(form->destino->label()->text(), QStringLiteral("<Todos>"));
}

TEST_F(Frame, TheColumnTableLaysOutHeadingsDetailAndTotals)
{
    auto form = openForm();
    form->B_Visualiza->click();
    // company 501's lots of the day: sequences 1, 2, 1 -> 5 + 10 + 5 animals
    EXPECT_TRUE(lastPreview.contains(QLatin1String("\"Animais\"")));
    EXPECT_FALSE(lastPreview.contains(QLatin1String("\"Rastreado\""))); // hidden
    EXPECT_TRUE(lastPreview.contains(QLatin1String("R \"20\""))) << lastPreview.toStdString();
    report::Element& animais = form->report().element(QStringLiteral("detQUANTIDADE"));
    report::Element& sigla = form->report().element(QStringLiteral("detSIGLA"));
    // the hidden column gives its room to the fill column after it; the
    // habilitation's text keeps a gutter (twice a space, to the tenth of a
    // millimetre above) clear of it
    const double gutter = 2 * report::textWidthMm(sigla.font, QStringLiteral(" "));
    EXPECT_GE(animais.rect.left() - sigla.rect.right(), gutter);
    EXPECT_LT(animais.rect.left() - sigla.rect.right(), gutter + 0.1);
    EXPECT_DOUBLE_EQ(animais.rect.right(), form->report().page.bodyWidth());
    form->colunas.setVisible(QStringLiteral("RASTREADO"), true);
    form->colunas.layout(form->report());
    EXPECT_DOUBLE_EQ(animais.rect.width(), (form->report().page.bodyWidth() - 75) / 2);
}

} // namespace
