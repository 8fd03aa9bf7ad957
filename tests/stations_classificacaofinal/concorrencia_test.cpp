// Four final classification stations, each a process of its own, saving
// the carcasses of one lot at once: every carcass is saved by one of them,
// no weighing is paired twice, and the last free position of an address
// goes to one carcass only.
#include "ClassificacaoFixture.h"

#include "platform/db/Query.h"
#include "shell/TGlobal_Library.h"

#include <QProcess>
#include <cstdio>

namespace classif {

namespace {

const char* kConfig = "PISTAGEM_ESTACAO_FILHA";
const char* kNome = "PISTAGEM_ESTACAO_NOME";
const char* kCrachas = "PISTAGEM_ESTACAO_CRACHAS";
const int kLargada = 7499; // the advisory lock the stations wait on to start together
// Locks of this test's database alone: other tests' databases in the
// cluster have tables of the same oids and stations of their own.
const char* kDesteBanco = "database = (SELECT oid FROM pg_database WHERE datname = current_database())";

} // namespace

// One station of the concurrency test, run by it in a process of its own:
// opens the screen, waits for the start and reads its badges with the
// keyboard reader (automatic printing saves each), printing each message.
TEST(EstacaoConcorrente, LeOsCrachasDaEstacao)
{
    const QString config = qEnvironmentVariable(kConfig);
    if (config.isEmpty())
        GTEST_SKIP() << "run by the concurrency test as one of its stations";
    QTemporaryDir home;
    pistagem::UserFolders::setRoot(home.path());
    pistagem::Environment::set(QStringLiteral("ClientName"), qEnvironmentVariable(kNome));
    ui::Prompter::setAnswerer([](const ui::Prompt& p) {
        if (auto* m = qobject_cast<pistagem::framework::TF_Mensagem7*>(p.widget)) {
            std::printf("MSG:%s\n", testkit::textoMensagem(*m).toUtf8().constData());
            std::fflush(stdout);
            m->SpeedButton1->click();
            return m->result();
        }
        return int(QDialog::Rejected);
    });
    DBSyncXE(nullptr, nullptr, config.toLocal8Bit().constData());
    Ex_F_ClassificacaoFinal(nullptr, false);
    TF_ClassificacaoFinal* f = pistagem::stations::classificacaofinal::F_ClassificacaoFinal.data();
    ASSERT_NE(f, nullptr);
    f->activateWindow();
    QApplication::processEvents();
    {
        pistagem::db::Query q(&pistagem::shell::mainConnection());
        q.setSql(QStringLiteral("SELECT pg_advisory_lock_shared(%1), pg_advisory_unlock_shared(%1)").arg(kLargada));
        q.open();
    }
    auto* cracha = f->findChild<QLineEdit*>(QStringLiteral("EditCracha"));
    for (const QString& c : qEnvironmentVariable(kCrachas).split(QLatin1Char(','))) {
        cracha->setFocus();
        QTest::keyClicks(cracha, c);
        QTest::keyClick(cracha, Qt::Key_Return);
        QApplication::processEvents();
    }
    LibExit();
    ui::Prompter::setAnswerer({});
}

class Concorrencia : public Classificacao {
protected:
    // The stations CONC1 ... CONC4 (keyboard readers), started together,
    // each reading its own list of badges; their messages. `juntas`: the
    // record updates are held back until all four saves are under way (each
    // waiting to write its record, or for the station ahead of it), so
    // their checks run side by side.
    QStringList quatroEstacoes(const std::function<QStringList(int)>& crachas, bool juntas = false)
    {
        for (int i = 1; i <= 4; ++i)
            db.admin(
                QStringLiteral("INSERT INTO vanto_pcp.parametro_balanca (id_parametro_balanca, codigo_empresa,"
                               " estacao, tipo_leitor, terminal_sem_porta_serial, terminal_dif, porta_impressora_1,"
                               " resolucao_impressora_zebra)"
                               " VALUES (%1, 1, 'CONC%2', 'L', 0, 0, '%3', '1') ON CONFLICT DO NOTHING")
                    .arg(5480 + i)
                    .arg(i)
                    // the labels of each save go to a file of the station's
                    .arg(home.filePath(QStringLiteral("conc%1.prn").arg(i))));
        auto largada = db.connect();
        pistagem::db::Query q(largada.get());
        q.setSql(QStringLiteral("SELECT pg_advisory_lock(%1)").arg(kLargada));
        q.open();
        std::vector<std::unique_ptr<QProcess>> estacoes;
        for (int i = 1; i <= 4; ++i) {
            auto p = std::make_unique<QProcess>();
            QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
            // the station runs its one test whatever shard the caller is
            for (const char* v : { "GTEST_SHARD_INDEX", "GTEST_TOTAL_SHARDS", "GTEST_SHARD_STATUS_FILE" })
                env.remove(QString::fromLatin1(v));
            env.insert(QString::fromLatin1(kConfig), db.settingsText());
            env.insert(QString::fromLatin1(kNome), QStringLiteral("CONC%1").arg(i));
            env.insert(QString::fromLatin1(kCrachas), crachas(i).join(QLatin1Char(',')));
            p->setProcessEnvironment(env);
            p->setProcessChannelMode(QProcess::ForwardedErrorChannel);
            p->start(QCoreApplication::applicationFilePath(),
                { QStringLiteral("--gtest_filter=EstacaoConcorrente.LeOsCrachasDaEstacao") });
            estacoes.push_back(std::move(p));
        }
        // all four wait at the start; a machine too loaded to start four
        // stations in time runs nothing (the caller skips)
        partiram = QTest::qWaitFor(
            [&] {
                return db.adminValue(QStringLiteral("SELECT count(*) FROM pg_locks WHERE locktype = 'advisory'"
                                                    " AND objid = %1 AND NOT granted AND %2")
                                         .arg(kLargada)
                                         .arg(kDesteBanco))
                    == QLatin1String("4");
            },
            90000);
        if (!partiram) {
            for (auto& p : estacoes) {
                p->kill();
                p->waitForFinished(5000);
            }
            return {};
        }
        auto trava = db.connect();
        pistagem::db::Query t(trava.get());
        if (juntas) {
            trava->startTransaction();
            t.setSql(QStringLiteral("LOCK TABLE vanto_pec.registro_abate IN SHARE MODE"));
            t.execSql();
        }
        q.setSql(QStringLiteral("SELECT pg_advisory_unlock(%1)").arg(kLargada));
        q.open();
        if (juntas) {
            EXPECT_TRUE(QTest::qWaitFor(
                [&] {
                    return db.adminValue(QStringLiteral(
                               "SELECT count(*) FROM pg_locks WHERE NOT granted AND ((locktype = 'relation'"
                               " AND relation = 'vanto_pec.registro_abate'::regclass) OR (locktype = 'advisory'"
                               " AND classid = 7415)) AND %1")
                                             .arg(kDesteBanco))
                        == QLatin1String("4");
                },
                60000));
            trava->commit();
        }
        QStringList mensagens;
        for (auto& p : estacoes) {
            EXPECT_TRUE(p->waitForFinished(120000));
            EXPECT_EQ(p->exitCode(), 0);
            for (const QString& l : QString::fromUtf8(p->readAllStandardOutput()).split(QLatin1Char('\n')))
                if (l.startsWith(QStringLiteral("MSG:")))
                    mensagens << l.mid(4);
        }
        return mensagens;
    }
    bool partiram = false;
};

// Mode 2: each of the lot's sixteen carcasses is read by all four stations
// (in turned orders); one saves it with a weighing of its own, the others
// find it classified.
TEST_F(Concorrencia, FourStationsOnOneLotPairEachWeighingOnce)
{
    parametro(QStringLiteral("modo_classificacao_final = 2, utiliza_end_class_final = 0,"
                             " metodo_identifica_animal_abate = 'C'"));
    db.admin(QStringLiteral(
        "INSERT INTO vanto_pec.registro_abate (id_registro_abate, codigo_empresa, data_abate, sequencia_abate, cracha,"
        " id_lote_abate, sexo, id_especie, id_idade, id_tipificacao, ultimo_ponto_atualizado)"
        " SELECT 5400200 + n, 1, current_date, 200 + n, (3000 + n)::text, 4001, 'M', 1, 2, 1, 'P1'"
        " FROM generate_series(1, 16) n;"
        "INSERT INTO vanto_pec.carcaca_pesagem (id_carcaca_pesagem, id_lote_abate, nome_terminal, peso1, peso2)"
        " SELECT 5600 + n, 4001, 'BALANCA01', 150, 150 FROM generate_series(1, 16) n"));
    const QStringList mensagens = quatroEstacoes([](int i) {
        QStringList c;
        for (int k = 0; k < 16; ++k)
            c << QString::number(3001 + (k + 4 * i) % 16);
        return c;
    });
    if (!partiram)
        GTEST_SKIP() << "the four stations did not start within 90 s";
    EXPECT_EQ(db.adminValue(QStringLiteral("SELECT count(*) || '/' || count(DISTINCT id_carcaca_pesagem)"
                                           " FROM vanto_pec.registro_abate WHERE id_registro_abate BETWEEN 5400201"
                                           " AND 5400216 AND classificado = 1 AND id_carcaca_pesagem > 0")),
        "16/16");
    EXPECT_EQ(mensagens.size(), 48) << mensagens.join('|').toStdString();
    EXPECT_EQ(mensagens.count(QStringLiteral("Crachá inexistente ou Já foi Lido ! ")), mensagens.size())
        << mensagens.join('|').toStdString();
}

// The address's last free position: four stations save four carcasses
// into it at once; one is placed, three are refused by its capacity.
TEST_F(Concorrencia, LastFreePositionGoesToOneStation)
{
    parametro(QStringLiteral("utiliza_end_class_final = 1, metodo_identifica_animal_abate = 'C'"));
    // C41-TRILHO 01 (10 positions, one product) comes first in the list
    // and holds 9 steers waiting for their weighing (none is weighed yet)
    db.admin(QStringLiteral(
        "UPDATE vanto_mat.endereco_almoxarifado SET ativo = 0 WHERE id_endereco_almoxarifado = 5404;"
        "DELETE FROM vanto_pec.carcaca_pesagem WHERE id_lote_abate = 4001;"
        "INSERT INTO vanto_pec.registro_abate (id_registro_abate, codigo_empresa, data_abate, sequencia_abate, cracha,"
        " id_lote_abate, sexo, id_especie, id_idade, id_tipificacao, ultimo_ponto_atualizado, classificado,"
        " id_endereco_almoxarifado, id_qualidade, id_tipificacao_carcaca)"
        " SELECT 5400300 + n, 1, current_date, 300 + n, (4000 + n)::text, 4001, 'M', 1, 2, 1, 'P1',"
        " CASE WHEN n <= 9 THEN 1 END, CASE WHEN n <= 9 THEN 5401 END, 1, 1 FROM generate_series(1, 13) n"));
    ASSERT_EQ(db.adminValue(QStringLiteral("SELECT count(*) FROM vanto_pec.registro_abate"
                                           " WHERE id_endereco_almoxarifado = 5401")),
        "9");
    const QStringList mensagens = quatroEstacoes([](int i) { return QStringList { QString::number(4009 + i) }; }, true);
    if (!partiram)
        GTEST_SKIP() << "the four stations did not start within 90 s";
    EXPECT_EQ(db.adminValue(QStringLiteral("SELECT count(*) FROM vanto_pec.registro_abate"
                                           " WHERE id_endereco_almoxarifado = 5401")),
        "10");
    EXPECT_EQ(db.adminValue(QStringLiteral("SELECT count(*) FROM vanto_pec.registro_abate WHERE id_registro_abate"
                                           " BETWEEN 5400310 AND 5400313 AND classificado = 1")),
        "1");
    EXPECT_EQ(mensagens.size(), 3) << mensagens.join('|').toStdString();
    for (const QString& m : mensagens)
        EXPECT_TRUE(m.contains(QStringLiteral("já existem 10 Peças endereçadas"))) << m.toStdString();
}

} // namespace classif
