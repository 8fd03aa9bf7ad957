// Label graphics: the package dialog and the send dialog, driven through
// the prompter; the send log.
#include "Fixture.h"
#include "common/U_VANTO7.h"
#include "framework/TF_ImpressaoGRF7.h"
#include "framework/TF_ImpressaoGRF7_Enviar.h"
#include "platform/print/PortMap.h"
#include "platform/ui/Prompter.h"
#include "shell/TGlobal_Library.h"

#include <QComboBox>
#include <QDir>
#include <QPlainTextEdit>
#include <QTableWidget>
#include <QTest>
#include <QToolButton>

using namespace pistagem;
using namespace pistagem::framework;
using pistagem::ui::Prompt;
using pistagem::ui::Prompter;

namespace labels {
namespace {

// Fixture for the package dialog. It runs each test in the fixture's temporary directory and
// resets key 99 of the session IN clause. It creates the dialog and points the global
// F_ImpressaoGRF7 at it, so tests always start from a fresh dialog with two values under key 99.
class Grf : public LabelsTest {
protected:
    void SetUp() override
    {
        LabelsTest::SetUp();
        // The working directory is saved so TearDown can restore it. The dialog's port file
        // PORT.INI is read and written relative to the current directory, so each test gets its
        // own.
        oldDir = QDir::currentPath();
        QDir::setCurrent(dir.path());
        // Key 99 is emptied first so that rows left by an earlier run do not add to the two
        // inserted here. The first test checks that B_Sair leaves none.
        common::LimpaClausulaIn(99);
        common::InsereClausulaIn(99, QVariant(9101.0));
        common::InsereClausulaIn(99, QVariant(9102.0));
        dialog = new TF_ImpressaoGRF7;
        // The global is assigned before formCreate, so it already refers to this dialog while the
        // form is being created.
        F_ImpressaoGRF7 = dialog;
        dialog->formCreate();
    }
    void TearDown() override
    {
        // The global is cleared before the delete, so while set it never points at a destroyed
        // dialog.
        F_ImpressaoGRF7 = nullptr;
        delete dialog;
        // Teardown runs in the reverse order of SetUp: the dialog goes first, then the directory
        // is restored, then the base fixture is torn down.
        QDir::setCurrent(oldDir);
        LabelsTest::TearDown();
    }
    // Writes PORT.INI as a single line, "[PORTA] " followed by the port, with no newline.
    // ASSERT_TRUE inside a void helper only returns from the helper, so the calling test goes on
    // after a failed open.
    void writePortFile(const QString& port)
    {
        QFile f(QStringLiteral("PORT.INI"));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("[PORTA] " + port.toLocal8Bit());
    }
    void show()
    {
        dialog->show();
        // processEvents lets the queued show and layout events run before the test inspects the
        // widgets.
        QCoreApplication::processEvents();
    }
    QList<int> ticks() const
    {
        // The tick of each package row, in row order, e.g. {0, 0, 1, 0, 1} for five rows. Tests
        // compare this list against literal lists.
        QList<int> t;
        for (int r = 0; r < dialog->pacoteCount(); ++r)
            t << dialog->pacoteSelecionado(r);
        return t;
    }
    // Runs "&Arquivos"; the send dialog, when it opens, is driven by
    // `inSend` and then closed. Returns the prompts shown.
    QList<Prompt> clickArquivos(std::function<void(TF_ImpressaoGRF7_Enviar&)> inSend = {})
    {
        // The history is cleared so that the returned list holds only the prompts raised by this
        // one click.
        Prompter::clearHistory();
        // Replaces user input for every prompt. The message boxes and any other prompt whose
        // widget is not the send dialog are answered with ui::mrOk.
        Prompter::setAnswerer([inSend](const Prompt& p) {
            if (auto* send = qobject_cast<TF_ImpressaoGRF7_Enviar*>(p.widget)) {
                if (inSend)
                    inSend(*send);
                // The send dialog is answered with 0 once inSend has run, whether or not inSend
                // was given.
                return 0;
            }
            return static_cast<int>(ui::mrOk);
        });
        QTest::mouseClick(dialog->btnConfirmar, Qt::LeftButton);
        // The history is read straight after the click, so only prompts raised while the click was
        // handled are returned.
        return Prompter::history();
    }
    QString statuses() const
    {
        // One "NAME=SELECIONADO/STATUS" entry per GrfItens item, joined by spaces, e.g.
        // "LOGO.GRF=0/Enviado com sucesso!". An empty status leaves "LOGO2.GRF=0/".
        QStringList s;
        for (const TArquivoGrf& a : dialog->GrfItens)
            s << a.NOME_ARQUIVO + QLatin1Char('=') + QString::number(a.SELECIONADO) + QLatin1Char('/') + a.STATUS;
        return s.join(QLatin1Char(' '));
    }

    // The working directory from before SetUp, restored in TearDown.
    QString oldDir;
    // Owned by the fixture: created in SetUp, deleted in TearDown.
    TF_ImpressaoGRF7* dialog = nullptr;
};

// Turns each prompt into "dialog:text", e.g. "MessageBox:Procedimento de Envio concluído!". The
// send dialog, shown with empty text, becomes "F_ImpressaoGRF7_Enviar:".
QStringList texts(const QList<Prompt>& prompts)
{
    QStringList t;
    for (const Prompt& p : prompts)
        t << p.dialog + QLatin1Char(':') + p.text;
    return t;
}

TEST_F(Grf, LinkedPackagesArePreTickedAndTheButtonsChangeTheTicks)
{
    show();
    EXPECT_EQ(dialog->windowTitle(), QStringLiteral("Impressão Etiquetas GRF"));
    // Five package rows. Only the rows linked to the values under key 99 start ticked.
    EXPECT_EQ(ticks(), (QList<int> { 0, 0, 1, 0, 1 })) << "packages 3 and 5, package 5 linked twice";
    EXPECT_TRUE(dialog->btnConfirmar->isEnabled());
    auto* barra = dialog->ToolBar1->layout();
    // The toolbar order is checked by layout index: btnConfirmar comes before btnPorta, which
    // comes before B_Sair.
    EXPECT_LT(barra->indexOf(dialog->btnConfirmar), barra->indexOf(dialog->btnPorta));
    EXPECT_LT(barra->indexOf(dialog->btnPorta), barra->indexOf(dialog->B_Sair));
    EXPECT_EQ(dialog->PageControl1->currentIndex(), 0);
    // The layout grid has two rows, as many as the values inserted under key 99 in SetUp.
    EXPECT_EQ(dialog->grdLayouts->rowCount(), 2);
    EXPECT_EQ(dialog->grdLayouts->item(1, 1)->text(), QStringLiteral("Etiqueta carcaça texto"));

    // btnInverter flips every tick: {0,0,1,0,1} becomes {1,1,0,1,0}. btnDesmarcar then clears all
    // ticks and btnSelecionar sets all of them.
    QTest::mouseClick(dialog->btnInverter, Qt::LeftButton);
    EXPECT_EQ(ticks(), (QList<int> { 1, 1, 0, 1, 0 }));
    QTest::mouseClick(dialog->btnDesmarcar, Qt::LeftButton);
    EXPECT_EQ(ticks(), (QList<int> { 0, 0, 0, 0, 0 }));
    QTest::mouseClick(dialog->btnSelecionar, Qt::LeftButton);
    EXPECT_EQ(ticks(), (QList<int> { 1, 1, 1, 1, 1 }));

    // Leaving through B_Sair must delete key 99 from clausula_in_sessao. The count comes back as
    // the text "0".
    QTest::mouseClick(dialog->B_Sair, Qt::LeftButton);
    EXPECT_EQ(
        value(QStringLiteral("SELECT count(*) FROM vanto.clausula_in_sessao WHERE chave = 99")), QStringLiteral("0"));
}

TEST_F(Grf, WithoutPortFileOrFilesNothingIsSent)
{
    show();
    // With no PORT.INI the click stops at one Error box. The history holds only that prompt, so
    // the send dialog never opened.
    EXPECT_EQ(
        texts(clickArquivos()), QStringList { QStringLiteral("MessageBox:A porta de impressão não foi selecionada!") });
    EXPECT_EQ(Prompter::history().first().kind, ui::MessageKind::Error);

    // "&Porta" makes the port file.
    Prompter::setAnswerer([this](const Prompt& p) {
        // The answerer drives the port dialog itself. It sets ComboBox1 to the output file and
        // clicks B_OK, then returns the dialog's own result.
        EXPECT_EQ(p.dialog, QStringLiteral("F_PortaImpressao7"));
        auto* combo = p.widget->findChild<QComboBox*>(QStringLiteral("ComboBox1"));
        combo->setCurrentText(path(QStringLiteral("zebra.prn")));
        QTest::mouseClick(p.widget->findChild<QToolButton*>(QStringLiteral("B_OK")), Qt::LeftButton);
        return p.widget->result();
    });
    QTest::mouseClick(dialog->btnPorta, Qt::LeftButton);
    // PORT.INI holds exactly "[PORTA] " plus the chosen path, in local 8-bit encoding.
    EXPECT_EQ(
        testkit::fileBytes(QStringLiteral("PORT.INI")), ("[PORTA] " + path(QStringLiteral("zebra.prn"))).toLocal8Bit());
    QTest::mouseClick(dialog->btnDesmarcar, Qt::LeftButton);
    // setPacoteSelecionado takes a zero-based row, so 3 is the fourth package.
    dialog->setPacoteSelecionado(3, 1); // package 4 has no file
    // Ticking only a package without files gives a Warning rather than an Error, and the send
    // dialog is not shown.
    EXPECT_EQ(texts(clickArquivos()),
        QStringList { QStringLiteral("MessageBox:É Necessário selecionar ao menos um pacote com arquivo!") });
    EXPECT_EQ(Prompter::history().first().kind, ui::MessageKind::Warning);
}

TEST_F(Grf, FilesAreSentOneByOneAndLoggedApartFromThePendingWork)
{
    show();
    // The two trailing blanks are trimmed: send.sPorta equals the path without them.
    writePortFile(path(QStringLiteral("zebra.prn")) + QStringLiteral("  "));
    // The caller's pending work, which the log's commit must not commit.
    shell::mainConnection().startTransaction();
    shell::mainConnection().executeDirect(
        QStringLiteral("UPDATE vanto_pec.registro_abate SET sexo = 'X' WHERE id_registro_abate = 9001"));

    QStringList grid, memo;
    const QList<Prompt> prompts = clickArquivos([&](TF_ImpressaoGRF7_Enviar& send) {
        EXPECT_EQ(send.windowTitle(), QStringLiteral("Selecionar Arquivos"));
        EXPECT_EQ(send.sPorta, path(QStringLiteral("zebra.prn")));
        // An ASSERT inside the lambda only leaves the lambda. On failure the test goes on with an
        // empty grid and memo, and the later checks fail.
        ASSERT_EQ(send.grdArquivos->rowCount(), 3);
        // Untick LOGO2.GRF on the grid: it stays unsent.
        send.grdArquivos->item(1, 0)->setCheckState(Qt::Unchecked);
        QTest::mouseClick(send.btnConfirmar, Qt::LeftButton);
        // Column 1 holds the file name and column 4 the status, which stays empty for the unticked
        // file.
        for (int r = 0; r < send.grdArquivos->rowCount(); ++r)
            grid << send.grdArquivos->item(r, 1)->text() + QLatin1Char('=') + send.grdArquivos->item(r, 4)->text();
        memo = send.Memo1->toPlainText().split(QLatin1Char('\n'));
    });
    // The send dialog itself is recorded with empty text, followed by a single completion message.
    EXPECT_EQ(texts(prompts),
        (QStringList { QStringLiteral("F_ImpressaoGRF7_Enviar:"),
            QStringLiteral("MessageBox:Procedimento de Envio concluído!") }));
    EXPECT_EQ(grid,
        (QStringList { QStringLiteral("LOGO.GRF=Enviado com sucesso!"), QStringLiteral("LOGO2.GRF="),
            QStringLiteral("SIF.GRF=Enviado com sucesso!") }));
    EXPECT_EQ(memo,
        (QStringList {
            QStringLiteral("SUCESSO: Arquivo LOGO.GRF OK!"), QStringLiteral("SUCESSO: Arquivo SIF.GRF OK!") }));
    // After a successful send every item is left with SELECIONADO 0. The unsent LOGO2.GRF keeps an
    // empty status.
    EXPECT_EQ(
        statuses(), QStringLiteral("LOGO.GRF=0/Enviado com sucesso! LOGO2.GRF=0/ SIF.GRF=0/Enviado com sucesso!"));
    // One open, write and close per file, the content unchanged.
    EXPECT_EQ(testkit::fileBytes(path(QStringLiteral("zebra.prn"))), QByteArray("~DGR:SIF.GRF,00004,001,\r\nA5A5A5A5"));

    // Rolling back the caller's transaction brings sexo back to 'M'. The log rows are still there,
    // so they were committed apart from it.
    shell::mainConnection().rollback();
    EXPECT_EQ(value(QStringLiteral("SELECT sexo FROM vanto_pec.registro_abate WHERE id_registro_abate = 9001")),
        QStringLiteral("M"));
    // One log row per file sent, ordered by id. Each row holds the package id, the description,
    // the file, the user, the workstation, the trimmed port and a non-null print date. LOGO2.GRF
    // has no row.
    EXPECT_EQ(value(QStringLiteral(
                  "SELECT string_agg(id_arquivos_grf || '|' || descricao_pacote || '|' || nome_arquivo || '|' || "
                  "usuario_impressao || '|' || estacao_trabalho || '|' || porta_impressao || '|' || "
                  "(data_impressao IS NOT NULL), ' ' ORDER BY id_arquivos_grf_impressao) "
                  "FROM vanto_pcp.arquivos_grf_impressao")),
        QStringLiteral("31|Logotipo Frigorífico Demo|LOGO.GRF|pistagem_app|ESTACAO01|%1|true "
                       "51|Selo SIF|SIF.GRF|pistagem_app|ESTACAO01|%1|true")
            .arg(path(QStringLiteral("zebra.prn"))));
}

TEST_F(Grf, FailedFilesAreCountedAndCanBeSentAgain)
{
    show();
    // Each case gives the port written to PORT.INI, the memo lines expected and the number of
    // Error boxes reading "Porta inválida! (GENERIC)". GENERIC raises one per file, and LPT1
    // raises none.
    struct Case {
        QString port;
        QStringList memo;
        int errorBoxes;
    } cases[] = {
        { QStringLiteral("GENERIC"),
            { QStringLiteral("FALHA: Porta inválida! (GENERIC). Arquivo LOGO.GRF"),
                QStringLiteral("FALHA: Porta inválida! (GENERIC). Arquivo LOGO2.GRF"),
                QStringLiteral("FALHA: Porta inválida! (GENERIC). Arquivo SIF.GRF") },
            3 },
        { QStringLiteral("LPT1"),
            { QStringLiteral("FALHA: Acesso Negado. Arquivo LOGO.GRF"),
                QStringLiteral("FALHA: Acesso Negado. Arquivo LOGO2.GRF"),
                QStringLiteral("FALHA: Acesso Negado. Arquivo SIF.GRF") },
            0 },
    };
    // LPT1 is mapped to a path in a folder that does not exist, so each open fails and the memo
    // reports "Acesso Negado".
    print::PortMap::setDevice(QStringLiteral("LPT1"), path(QStringLiteral("no/such/device")));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.port.toStdString());
        writePortFile(c.port);
        QStringList memo;
        const QList<Prompt> prompts = clickArquivos([&](TF_ImpressaoGRF7_Enviar& send) {
            QTest::mouseClick(send.btnConfirmar, Qt::LeftButton);
            memo = send.Memo1->toPlainText().split(QLatin1Char('\n'));
        });
        EXPECT_EQ(memo, c.memo);
        int errors = 0;
        for (const Prompt& p : prompts)
            errors += p.kind == ui::MessageKind::Error && p.text == QStringLiteral("Porta inválida! (GENERIC)");
        EXPECT_EQ(errors, c.errorBoxes);
        EXPECT_EQ(prompts.last().text,
            QStringLiteral("Procedimento de Envio concluído com falhas, verifique e tente novamente!"));
        EXPECT_EQ(prompts.last().kind, ui::MessageKind::Warning);
        // Failed files stay ticked with status Falhou. That is what lets the later click send them
        // again without re-ticking.
        EXPECT_EQ(statuses(), QStringLiteral("LOGO.GRF=1/Falhou LOGO2.GRF=1/Falhou SIF.GRF=1/Falhou"));
    }
    // Failed sends write no log rows.
    EXPECT_EQ(value(QStringLiteral("SELECT count(*) FROM vanto_pcp.arquivos_grf_impressao")), QStringLiteral("0"));

    // Sent again to a port that works, the failed files go.
    writePortFile(path(QStringLiteral("ok.prn")));
    // The first confirm sends the three files still ticked from the failures. The second finds
    // nothing ticked and warns.
    const QList<Prompt> prompts = clickArquivos([](TF_ImpressaoGRF7_Enviar& send) {
        QTest::mouseClick(send.btnConfirmar, Qt::LeftButton);
        // Nothing ticked any more: the send asks for a file.
        QTest::mouseClick(send.btnConfirmar, Qt::LeftButton);
    });
    // mid(1) drops the send dialog's own entry, leaving the completion message and then the
    // warning.
    EXPECT_EQ(texts(prompts).mid(1),
        (QStringList { QStringLiteral("MessageBox:Procedimento de Envio concluído!"),
            QStringLiteral("MessageBox:É Necessário selecionar ao menos um arquivo!") }));
    // Three log rows, one per file sent on the retry.
    EXPECT_EQ(value(QStringLiteral("SELECT count(*) FROM vanto_pcp.arquivos_grf_impressao")), QStringLiteral("3"));
}

TEST_F(Grf, AFileRemovedBeforeItIsSentFailsAndIsNotLogged)
{
    show();
    writePortFile(path(QStringLiteral("zebra.prn")));
    QStringList memo;
    // The row is deleted after the list is on screen and before the confirm, so the file is looked
    // up again at send time.
    const QList<Prompt> prompts = clickArquivos([&](TF_ImpressaoGRF7_Enviar& send) {
        // SIF.GRF leaves the register while the list is on screen.
        shell::mainConnection().executeDirect(
            QStringLiteral("DELETE FROM vanto_pcp.arquivos_grf WHERE nome_arquivo = 'SIF.GRF'"));
        QTest::mouseClick(send.btnConfirmar, Qt::LeftButton);
        memo = send.Memo1->toPlainText().split(QLatin1Char('\n'));
    });
    // The other files still go out, and the memo keeps the grid order.
    EXPECT_EQ(memo,
        (QStringList { QStringLiteral("SUCESSO: Arquivo LOGO.GRF OK!"),
            QStringLiteral("SUCESSO: Arquivo LOGO2.GRF OK!"),
            QStringLiteral("FALHA: Arquivo GRF não encontrado no cadastro. Arquivo SIF.GRF") }));
    EXPECT_EQ(prompts.last().text,
        QStringLiteral("Procedimento de Envio concluído com falhas, verifique e tente novamente!"));
    // The missing file stays ticked with Falhou, so it would be offered again.
    EXPECT_EQ(statuses(),
        QStringLiteral("LOGO.GRF=0/Enviado com sucesso! LOGO2.GRF=0/Enviado com sucesso! SIF.GRF=1/Falhou"));
    // Only the two files actually sent are logged.
    EXPECT_EQ(value(QStringLiteral("SELECT string_agg(nome_arquivo, ' ' ORDER BY id_arquivos_grf_impressao) "
                                   "FROM vanto_pcp.arquivos_grf_impressao")),
        QStringLiteral("LOGO.GRF LOGO2.GRF"));
}

} // namespace
} // namespace labels
