// The office and a weighing station on one record: the station, a process
// of its own on its own session, reads the record's badge and links it to
// its weighing after the detail loaded it. A destination change saved then
// follows onto that weighing, and a delete is refused with the weighing's
// message, the row staying.
#include "ManutencaoFixture.h"
#include "framework/TF_Aviso.h"
#include "framework/TF_Mensagem7.h"
#include "platform/base/Environment.h"
#include "platform/base/UserFolders.h"
#include "platform/db/ClientDataSet.h"
#include "shell/Exports.h"
#include "stations/classificacaopesagem/TF_ClassificacaoFinalPesagem.h"
#include "stations/manutencao/TF_ManutencaoBrincosDetalhe.h"
#include "testkit/MensagemEstacao.h"

#include <QApplication>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <cstdio>

extern "C" void Ex_F_ClassificacaoFinalPesagem(void*, bool);

using namespace pistagem;
using namespace manutencao;
using stations::manutencao::TF_ManutencaoBrincosDetalhe;

namespace {

const char* kSessao = "PISTAGEM_PESAGEM_SESSAO";
const char* kCracha = "PISTAGEM_PESAGEM_CRACHA";

} // namespace

// The weighing station of the office test, run by it in a process of its
// own: opens the screen as the workstation PESAGEM-ESC, reads one badge
// with its keyboard reader (automatic printing saves it) and prints each
// message it showed.
TEST(EstacaoDePesagem, LeOCrachaDaCarcaca)
{
    const QString sessao = qEnvironmentVariable(kSessao);
    if (sessao.isEmpty())
        GTEST_SKIP() << "run by the office's two-station tests as their weighing station";
    QTemporaryDir home;
    UserFolders::setRoot(home.path());
    Environment::set(QStringLiteral("ClientName"), QStringLiteral("PESAGEM-ESC"));
    const auto diz = [](const QString& t) {
        std::printf("MSG:%s\n", QString(t).replace(QLatin1Char('\n'), QLatin1Char(' ')).toUtf8().constData());
        std::fflush(stdout);
    };
    ui::Prompter::setAnswerer([&diz](const ui::Prompt& p) {
        if (auto* m = qobject_cast<framework::TF_Mensagem7*>(p.widget)) {
            diz(testkit::textoMensagem(*m));
            m->SpeedButton1->click();
            return m->result();
        }
        if (auto* a = qobject_cast<framework::TF_Aviso*>(p.widget)) {
            // the printed-sequence advice: go on
            a->btnSim->click();
            return a->result();
        }
        if (p.dialog == QLatin1String("MessageBox")) {
            diz(p.text);
            return int(ui::mrOk);
        }
        diz(QStringLiteral("dialog ") + p.dialog);
        return int(QDialog::Rejected);
    });
    DBSyncXE(nullptr, nullptr, sessao.toLocal8Bit().constData());
    Ex_F_ClassificacaoFinalPesagem(nullptr, false);
    QWidget* f = stations::classificacaopesagem::F_ClassificacaoFinalPesagem.data();
    ASSERT_NE(f, nullptr);
    f->activateWindow();
    QApplication::processEvents();
    auto* cracha = f->findChild<QLineEdit*>(QStringLiteral("EditCracha"));
    cracha->setFocus();
    QTest::keyClicks(cracha, qEnvironmentVariable(kCracha));
    QTest::keyClick(cracha, Qt::Key_Return);
    QApplication::processEvents();
    LibExit();
    ui::Prompter::setAnswerer({});
    UserFolders::reset();
    Environment::reset();
}

namespace {

class EstacaoEEscritorio : public TelaManutencaoTest {
protected:
    void SetUp() override
    {
        TelaManutencaoTest::SetUp();
        // a scale of lot 101 and the weighing station of its group; the
        // scale's one complete weighing, of destination 1
        database.admin("INSERT INTO vanto_pcp.parametro_balanca (id_parametro_balanca, codigo_empresa, estacao,"
                       " terminal_dif) VALUES (4191, 1, 'BALANCA-ESC', 0), (4192, 1, 'PESAGEM-ESC', 0);"
                       "UPDATE vanto_pec.especie_gado SET pesagem = 'D' WHERE id_especie_gado = 1;"
                       "INSERT INTO vanto_pec.carcaca_pesagem (id_carcaca_pesagem, id_lote_abate, id_especie_gado,"
                       " id_tipificacao_gado, id_qualidade_carcaca, peso1, peso2, data_pesagem, nome_terminal)"
                       " VALUES (4190, 4001, 1, 1, 1, 130, 128, current_date + 0.4, 'BALANCA-ESC')");
        // the weighing station's keyboard reader and label printer (a file),
        // a label of one line per carcass; the two records' badges
        database.admin(
            "INSERT INTO vanto_ven.layout_exp (id_layout_exp, descricao, novo_layout, ativo, sql, layout_etiqueta)"
            " VALUES (4190, 'Etiqueta de carcaça pesada', 1, 1, 'SELECT R.CRACHA, 1 ORIGEM, CAST(:BANDA AS"
            " varchar(2)) BANDA FROM VANTO_PEC.REGISTRO_ABATE R WHERE R.CRACHA = SPLIT_PART(:CRACHA, ''/'', 1)"
            " AND R.DATA_ABATE = :DATA_ABATE AND R.CODIGO_EMPRESA = :EMPRESA', '^XA^FD<<CRACHA>>^FS^XZ');"
            "UPDATE vanto_pec.parametros SET layout_etiqueta_classificacao = 4190, quantidade_etiquetas = 1"
            " WHERE codigo_empresa = 1");
        database.admin(QStringLiteral("UPDATE vanto_pcp.parametro_balanca SET tipo_leitor = 'L',"
                                      " terminal_sem_porta_serial = 0, porta_impressora_1 = '%1',"
                                      " resolucao_impressora_zebra = '1' WHERE id_parametro_balanca = 4192;"
                                      "UPDATE vanto_pec.registro_abate SET cracha = '00000000' || id_registro_abate"
                                      " WHERE id_registro_abate IN (4102, 4105)")
                           .arg(etiquetas.filePath(QStringLiteral("pesagem.prn"))));
    }
    // The weighing station reads the badge of `registro`: it saves the
    // record on its weighing; what it showed.
    QStringList estacaoPesa(int registro)
    {
        QProcess p;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        // the station runs its one test whatever shard the caller is
        for (const char* v : { "GTEST_SHARD_INDEX", "GTEST_TOTAL_SHARDS", "GTEST_SHARD_STATUS_FILE" })
            env.remove(QString::fromLatin1(v));
        env.insert(QString::fromLatin1(kSessao), database.settingsText());
        env.insert(QString::fromLatin1(kCracha), QStringLiteral("00000000%1").arg(registro));
        p.setProcessEnvironment(env);
        p.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        p.start(QCoreApplication::applicationFilePath(),
            { QStringLiteral("--gtest_filter=EstacaoDePesagem.LeOCrachaDaCarcaca") });
        EXPECT_TRUE(p.waitForFinished(120000));
        EXPECT_EQ(p.exitCode(), 0);
        QStringList mensagens;
        for (const QString& l : QString::fromUtf8(p.readAllStandardOutput()).split(QLatin1Char('\n')))
            if (l.startsWith(QStringLiteral("MSG:")))
                mensagens << l.mid(4);
        return mensagens;
    }
    // What the weighing station printed.
    QString impresso() const
    {
        QFile f(etiquetas.filePath(QStringLiteral("pesagem.prn")));
        return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
    }
    // Record and weighing: "record's weighing:record's destination:weighing's destination".
    QString vinculo(int registro) const
    {
        return valor(QStringLiteral("SELECT r.id_carcaca_pesagem || ':' || r.id_tipificacao || ':'"
                                    " || coalesce(c.id_tipificacao_gado::text, '-')"
                                    "  FROM vanto_pec.registro_abate r"
                                    "  LEFT JOIN vanto_pec.carcaca_pesagem c ON c.id_carcaca_pesagem = 4190"
                                    " WHERE r.id_registro_abate = %1")
                         .arg(registro));
    }
    QTemporaryDir etiquetas;
};

TEST_F(EstacaoEEscritorio, ADestinationChangedAfterTheStationLinkedTheRecordFollowsOntoItsWeighing)
{
    abreDetalhe(4001, [&](QDialog& w) {
        auto& d = dynamic_cast<TF_ManutencaoBrincosDetalhe&>(w);
        EXPECT_TRUE(d.cds_Brincos->Locate(QStringLiteral("ID_REGISTRO_ABATE"), 4102));
        EXPECT_EQ(d.cds_Brincos->FieldByName("ID_CARCACA_PESAGEM")->AsInteger(), 0);
        const QStringList pesagem = estacaoPesa(4102);
        EXPECT_TRUE(pesagem.isEmpty()) << pesagem.join('|').toStdString();
        EXPECT_TRUE(impresso().contains("^FD000000004102^FS")) << impresso().toStdString();
        EXPECT_EQ(vinculo(4102), "4190:1:1");
        manutencao::altera(d, "ID_TIPIFICACAO", 2);
        EXPECT_FALSE(d.cds_Brincos->isEditing());
        return 0;
    });
    EXPECT_TRUE(script.texts().isEmpty()) << script.texts().join('|').toStdString();
    EXPECT_EQ(vinculo(4102), "4190:2:2") << "the weighing takes the record's new destination";
    EXPECT_EQ(valor("SELECT count(*) FROM vanto_pec.registro_abate WHERE id_carcaca_pesagem = 4190"), "1");
}

TEST_F(EstacaoEEscritorio, ADeleteRefusedAfterTheStationLinkedTheRecordKeepsTheRow)
{
    abreDetalhe(4001, [&](QDialog& w) {
        auto& d = dynamic_cast<TF_ManutencaoBrincosDetalhe&>(w);
        EXPECT_TRUE(d.cds_Brincos->Locate(QStringLiteral("ID_REGISTRO_ABATE"), 4105));
        const QStringList pesagem = estacaoPesa(4105);
        EXPECT_TRUE(pesagem.isEmpty()) << pesagem.join('|').toStdString();
        EXPECT_TRUE(impresso().contains("^FD000000004105^FS")) << impresso().toStdString();
        EXPECT_EQ(vinculo(4105), "4190:1:1");
        script.answers << ui::mrYes; // the grid's own question
        d.DTVGta->setFocus();
        QTest::keyClick(d.DTVGta, Qt::Key_Delete, Qt::ControlModifier);
        EXPECT_EQ(d.cds_Brincos->RecordCount(), 6) << "the row stays";
        EXPECT_TRUE(d.cds_Brincos->Locate(QStringLiteral("ID_REGISTRO_ABATE"), 4105));
        return 0;
    });
    EXPECT_EQ(script.texts(),
        (QStringList { "Excluir registro?",
            "Atenção! Esta etiqueta possui uma pesagem relacionada. Efetue o estorno pelo programa de pesagem!" }));
    EXPECT_EQ(vinculo(4105), "4190:1:1");
    EXPECT_EQ(valor("SELECT count(*) FROM vanto_pec.registro_abate WHERE id_lote_abate = 4001"), "6");
}

} // namespace
