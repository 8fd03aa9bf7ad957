// The save as the operator makes it (a read, then F9) with the station's own
// services: the classification committed, sent to the traceability service
// at the local fake, and the carcass labels printed on the two file ports;
// what fails after the commit leaves the classification stored.
#include "EtiquetasFixture.h"

#include "fakes/FakeHttpService.h"
#include "testkit/Failover.h"
#include "testkit/LostCommit.h"
#include "testkit/QtPrint.h"

#include <QDir>
#include <QProcess>
#include <cstdio>
#include <thread>

namespace classif {

using fakes::Reply;

namespace {

// What the other screen of the test's workstation is given (its process's
// environment): the session, the workstation's folders and name, and when
// it asks about the save left pending: at once ("primeira"), or once the
// screen that lost it waits for the save's transaction ("segunda").
const char* kOutraConfig = "PISTAGEM_OUTRA_TELA_CONFIG";
const char* kOutraPasta = "PISTAGEM_OUTRA_TELA_PASTA";
const char* kOutraPosto = "PISTAGEM_OUTRA_TELA_POSTO";
const char* kOutraVez = "PISTAGEM_OUTRA_TELA_VEZ";

} // namespace

// Another screen of the station at the test's workstation, run by the
// two-screens test in a process of its own: it opens (automatic printing
// off) and says so, waits for a save of the workstation left pending, then
// reads band A of 9, which first asks what is pending (and finishes what it
// takes); it prints each message it shows.
TEST(OutraTelaDaEstacao, LeQuandoUmaGravacaoFicaPendente)
{
    const QString config = qEnvironmentVariable(kOutraConfig);
    if (config.isEmpty())
        GTEST_SKIP() << "run by the two-screens test as its other screen";
    pistagem::UserFolders::setRoot(qEnvironmentVariable(kOutraPasta));
    pistagem::Environment::set(QStringLiteral("ClientName"), qEnvironmentVariable(kOutraPosto));
    testkit::Pty leitor; // a reader of its own: the test's is the first screen's
    pistagem::serial::PortMap::set(QStringLiteral("COM7"), leitor.slavePath());
    pistagem::print::setPauseHandler([](int) {});
    const auto diz = [](const QString& texto) {
        std::printf("MSG:%s\n", texto.simplified().toUtf8().constData());
        std::fflush(stdout);
    };
    ui::Prompter::setAnswerer([&diz](const ui::Prompt& p) {
        if (auto* m = qobject_cast<pistagem::framework::TF_Mensagem7*>(p.widget)) {
            diz(testkit::textoMensagem(*m));
            m->SpeedButton1->click();
            return m->result();
        }
        if (p.dialog == QLatin1String("MessageBox")) {
            diz(p.text);
            return int(ui::mrOk);
        }
        return int(QDialog::Rejected);
    });
    DBSyncXE(nullptr, nullptr, config.toLocal8Bit().constData());
    Ex_F_ClassificacaoFinal(nullptr, false);
    testkit::TelaEstacao tela;
    tela.usa(pistagem::stations::classificacaofinal::F_ClassificacaoFinal.data());
    ASSERT_NE(tela.form(), nullptr);
    tela.form()->activateWindow();
    QApplication::processEvents();
    tela.clica(QStringLiteral("CheckBoxEtiqueta"));
    std::printf("PRONTA\n");
    std::fflush(stdout);

    testkit::awaitQuestionOnDisk(pistagem::UserFolders::dataFolder() + QStringLiteral("estacao"));
    // its turn second: once the screen that lost the save waits for it
    for (int i = 0; i < 60000 && qEnvironmentVariable(kOutraVez) == QLatin1String("segunda"); ++i) {
        pistagem::db::Query q(&pistagem::shell::mainConnection());
        q.setSql(testkit::saveLookUpsWaiting());
        q.open();
        if (q.field(0).value().toInt() > 0)
            break;
        std::this_thread::sleep_for(std::chrono::microseconds(500));
    }
    tela.w(QStringLiteral("EditCracha"))->setFocus();
    tela.pacote(QStringLiteral("DataPacketLeitor"), leitor,
        QStringLiteral("0009") + QDate::currentDate().toString(QStringLiteral("ddMMyyyy")) + QStringLiteral("A"));
    LibExit();
    ui::Prompter::setAnswerer({});
    pistagem::serial::PortMap::reset();
}

class GravaEImprime : public Etiquetas {
protected:
    void SetUp() override
    {
        Etiquetas::SetUp();
        servicos = TF_ClassificacaoFinal::servicosPadrao();
        fake.addTokenRoutes();
        fake.script("POST", kClassificacao, { Reply::json(200, R"({"msg":"ok","success":true})") });
        servicosEm(fake.baseUrl());
        parametro(QStringLiteral("utiliza_end_class_final = 0"));
        estacao(true);
    }
    // The carcass read and saved with F9 (automatic printing off).
    void salva(const QString& lido)
    {
        w("EditCracha")->setFocus();
        le(lido);
        f9();
    }
    QString classificado(int id)
    {
        return db.adminValue(
            QStringLiteral("SELECT coalesce(classificado, 0) || '/' || coalesce(classificado_banda_b, 0)"
                           " FROM vanto_pec.registro_abate WHERE id_registro_abate = %1")
                .arg(id));
    }
    // After a save left pending, the read of band A of 6: its first message
    // says what became of that save.
    void leOutra(const QString& dito)
    {
        mensagens.clear();
        w("EditCracha")->setFocus();
        le(etiqueta(6, QStringLiteral("A")));
        ASSERT_FALSE(mensagens.isEmpty());
        EXPECT_TRUE(mensagens.first().contains(dito)) << mensagens.join('|').toStdString();
    }
    // Band A of `sequencia` (of lot `lote`) saved and finished once: sent to
    // the service, its labels printed (two copies), its record marked
    // printed; and nothing of it, none of these.
    void concluidaUmaVez(int sequencia, const QString& lote = QStringLiteral("4001-1"))
    {
        const QString s = QStringLiteral("%1").arg(sequencia, 4, 10, QLatin1Char('0'));
        EXPECT_EQ(classificado(5400000 + sequencia), "1/0") << mensagens.join('|').toStdString();
        EXPECT_EQ(logs().filter(QStringLiteral("Sequêncial %1 -").arg(sequencia)),
            QStringList { QStringLiteral("Lote %1 - Sequêncial %2 - Banda 1").arg(lote).arg(sequencia) });
        EXPECT_EQ(linhas(porta1).filter(s),
            QStringList({ "PONTA A " + s, "DIANTEIRO A " + s, "PONTA A " + s, "DIANTEIRO A " + s }));
        EXPECT_EQ(flags(5400000 + sequencia), "1/0");
    }
    void nadaConcluido(int sequencia)
    {
        EXPECT_EQ(classificado(5400000 + sequencia), "0/0");
        EXPECT_EQ(logs().filter(QStringLiteral("Sequêncial %1 -").arg(sequencia)), QStringList());
        EXPECT_EQ(linhas(porta1).filter(QStringLiteral("%1").arg(sequencia, 4, 10, QLatin1Char('0'))), QStringList());
        EXPECT_EQ(flags(5400000 + sequencia), "0/0");
    }
    // The other screen of the station at this workstation, started in a
    // process of its own, open and waiting for a save left pending
    // (OutraTelaDaEstacao): it asks about it at once (`primeira`), or once
    // this screen waits for the save's transaction.
    std::unique_ptr<QProcess> outraTela(bool primeira)
    {
        auto p = std::make_unique<QProcess>();
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        // the other screen runs its one test whatever shard the caller is
        for (const char* v : { "GTEST_SHARD_INDEX", "GTEST_TOTAL_SHARDS", "GTEST_SHARD_STATUS_FILE" })
            env.remove(QString::fromLatin1(v));
        env.insert(QString::fromLatin1(kOutraConfig), db.settingsText(empresa));
        env.insert(QString::fromLatin1(kOutraPasta), home.path());
        env.insert(QString::fromLatin1(kOutraPosto), Classificacao::estacao);
        env.insert(QString::fromLatin1(kOutraVez), primeira ? QStringLiteral("primeira") : QStringLiteral("segunda"));
        p->setProcessEnvironment(env);
        p->setProcessChannelMode(QProcess::ForwardedErrorChannel);
        p->start(QCoreApplication::applicationFilePath(),
            { QStringLiteral("--gtest_filter=OutraTelaDaEstacao.LeQuandoUmaGravacaoFicaPendente") });
        QByteArray dito;
        while (!dito.contains("PRONTA\n") && p->waitForReadyRead(60000))
            dito += p->readAllStandardOutput();
        EXPECT_TRUE(dito.contains("PRONTA\n")) << dito.toStdString();
        outraDisse_ = QString::fromUtf8(dito);
        return p;
    }
    // The messages the other screen showed, once it has ended.
    QStringList disseAOutra(QProcess& p)
    {
        EXPECT_TRUE(p.state() == QProcess::NotRunning || p.waitForFinished(60000));
        EXPECT_EQ(p.exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(p.exitCode(), 0);
        QStringList ditas;
        for (const QString& l : (outraDisse_ + QString::fromUtf8(p.readAllStandardOutput())).split(QLatin1Char('\n')))
            if (l.startsWith(QStringLiteral("MSG:")))
                ditas << l.mid(4);
        return ditas;
    }
    QString outraDisse_;
    QString layoutUtilizado()
    {
        return db.adminValue(
            QStringLiteral("SELECT data_utilizacao IS NOT NULL FROM vanto_ven.layout_exp WHERE id_layout_exp = 5490"));
    }

    fakes::FakeHttpService fake;
};

// Band A, then band B of the same carcass: band B's save sends band 1 and
// then band 2, and prints band B's labels, each printer its pieces, two
// copies, the record marked printed and the layout's use stamped.
TEST_F(GravaEImprime, BandBSaveSendsBothBandsAndPrintsEachPrintersPieces)
{
    parametro(QStringLiteral("metodo_identifica_animal_abate = 'E', utiliza_desclassificacao_banda = 1"));
    abre();
    semImpressaoAutomatica();
    salva(etiqueta(3, QStringLiteral("A")));
    EXPECT_EQ(classificado(5400003), "1/0") << mensagens.join('|').toStdString();
    EXPECT_EQ(linhas(porta2), QStringList({ "TRASEIRO A 0003", "TRASEIRO A 0003" }));
    ASSERT_EQ(fake.requests(kClassificacao).size(), 1);

    fake.clearRequests();
    db.admin(QStringLiteral("UPDATE vanto_ven.layout_exp SET data_utilizacao = NULL WHERE id_layout_exp = 5490;"
                            "UPDATE vanto_pec.registro_abate SET imprimiu = 0 WHERE id_registro_abate = 5400003"));
    salva(etiqueta(3, QStringLiteral("B")));
    EXPECT_TRUE(mensagens.isEmpty()) << mensagens.join('|').toStdString();
    EXPECT_EQ(classificado(5400003), "1/1");
    EXPECT_EQ(linhas(porta1), QStringList({ "PONTA B 0003", "DIANTEIRO B 0003", "PONTA B 0003", "DIANTEIRO B 0003" }));
    EXPECT_EQ(linhas(porta2), QStringList({ "TRASEIRO B 0003", "TRASEIRO B 0003" }));
    EXPECT_EQ(flags(5400003), "1/0");
    EXPECT_EQ(layoutUtilizado(), "t");
    const auto envios = fake.requests(kClassificacao);
    ASSERT_EQ(envios.size(), 2);
    EXPECT_TRUE(envios[0].body.contains(R"("in_nr_banda":1,)")) << envios[0].body.toStdString();
    EXPECT_TRUE(envios[1].body.contains(R"("in_nr_banda":2,)")) << envios[1].body.toStdString();
    EXPECT_EQ(
        logs().mid(1), QStringList({ "Lote 4001-1 - Sequêncial 3 - Banda 1", "Lote 4001-1 - Sequêncial 3 - Banda 2" }));
    // the screen waits for the next carcass
    EXPECT_EQ(texto("EditCracha"), "");
}

// What fails after the commit: the classification stays stored. A service
// that refuses, a resource that is missing or no traceability service: the
// labels print all the same (failures logged, a missing resource shown); an
// inactive layout: its message and no label.
TEST_F(GravaEImprime, FailuresAfterTheCommitKeepTheClassification)
{
    struct Caso {
        const char* nome;
        const char* preparo; // SQL before the screen opens
        const char* desfaz;
        bool recusa; // the service answers 500
        int envios;
        QStringList logs; // identifier: situation
        QString mensagem; // its beginning
        bool imprime;
    };
    const QString falha = QStringLiteral(": Falha na Execução");
    const QString lote = QStringLiteral("Lote 4001-1 - Sequêncial %1 - Banda %2");
    const Caso casos[] = {
        { "refused", "", "", true, 6,
            QStringList(3, lote.arg(2).arg(1) + falha) + QStringList(3, lote.arg(2).arg(2) + falha), {}, true },
        { "no traceability service", "UPDATE vanto_mat.integracao_api SET nome = 'OUTRO' WHERE id_integracao_api = 1",
            "UPDATE vanto_mat.integracao_api SET nome = 'ECOTRACE' WHERE id_integracao_api = 1", false, 0, {}, {},
            true },
        { "inactive layout", "UPDATE vanto_ven.layout_exp SET ativo = 0 WHERE id_layout_exp = 5490",
            "UPDATE vanto_ven.layout_exp SET ativo = 1 WHERE id_layout_exp = 5490", false, 2,
            { lote.arg(4).arg(1) + QStringLiteral(": Executada"), lote.arg(4).arg(2) + QStringLiteral(": Executada") },
            QStringLiteral("O Layout (5490) parametrizado nos Parâmetros de Compra Gado, encontra-se \"Inativo\"!"),
            false },
        { "missing resource", "DELETE FROM vanto_mat.integracao_recurso WHERE id_integracao_recurso = 11", "", false, 0,
            { QStringLiteral("Registro 5400005 - a classificação") + falha },
            QStringLiteral("Atenção! Falha ao enviar a classificação ao serviço de rastreabilidade: "), true },
    };
    int sequencia = 1;
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        ++sequencia;
        const int id = 5400000 + sequencia;
        db.admin(QStringLiteral("DELETE FROM vanto_mat.integracao_log"));
        if (*c.preparo)
            db.admin(QString::fromUtf8(c.preparo));
        fake.script("POST", kClassificacao,
            { c.recusa ? Reply::json(500, R"({"error":"x"})") : Reply::json(200, R"({"msg":"ok","success":true})") });
        fake.clearRequests();
        QFile::remove(porta1);
        QFile::remove(porta2);
        abre();
        semImpressaoAutomatica();
        salva(QStringLiteral("%1").arg(sequencia, 4, 10, QLatin1Char('0')));

        EXPECT_EQ(classificado(id), "1/0") << mensagens.join('|').toStdString();
        EXPECT_EQ(fake.requests(kClassificacao).size(), c.envios);
        QStringList registrados = logs();
        const QStringList situacoes = logs(QStringLiteral("situacao"));
        for (int i = 0; i < registrados.size() && i < situacoes.size(); ++i)
            registrados[i] += QStringLiteral(": ") + situacoes[i];
        EXPECT_EQ(registrados, c.logs);
        if (c.mensagem.isEmpty())
            EXPECT_TRUE(mensagens.isEmpty()) << mensagens.join('|').toStdString();
        else {
            ASSERT_EQ(mensagens.size(), 1) << mensagens.join('|').toStdString();
            EXPECT_TRUE(mensagens[0].startsWith(c.mensagem)) << mensagens[0].toStdString();
        }
        const QString piece = QStringLiteral("TRASEIRO AB %1").arg(sequencia, 4, 10, QLatin1Char('0'));
        EXPECT_EQ(linhas(porta2), c.imprime ? QStringList({ piece, piece }) : QStringList());
        EXPECT_EQ(QFile::exists(porta1), c.imprime);
        EXPECT_EQ(flags(id), c.imprime ? "1/0" : "0/0");

        if (*c.desfaz)
            db.admin(QString::fromUtf8(c.desfaz));
        LibExit();
        mensagens.clear();
    }
}

// Band A of 5 lost its answer to COMMIT and is not known; once made, the
// operator reads band A of 6: the earlier save is finished (band 1 sent,
// band A's labels printed, once) on its own record, marked printed; band A
// of 6 is left for the operator, neither classified nor printed.
TEST_F(GravaEImprime, SaveFoundMadeOnTheNextReadFinishesItsOwnRecord)
{
    parametro(QStringLiteral("metodo_identifica_animal_abate = 'E', utiliza_desclassificacao_banda = 1"));
    abre();
    leSemDesfecho(etiqueta(5, QStringLiteral("A")));
    EXPECT_TRUE(fake.requests(kClassificacao).isEmpty());
    mensagens.clear();
    w("EditCracha")->setFocus();
    le(etiqueta(6, QStringLiteral("A")));
    ASSERT_FALSE(mensagens.isEmpty());
    EXPECT_TRUE(mensagens.first().contains(QStringLiteral("está classificada (sequência 5, banda A)")))
        << mensagens.join('|').toStdString();
    const auto envios = fake.requests(kClassificacao);
    ASSERT_EQ(envios.size(), 1);
    EXPECT_TRUE(envios[0].body.contains(R"("in_nr_banda":1,)")) << envios[0].body.toStdString();
    EXPECT_EQ(logs(), QStringList { "Lote 4001-1 - Sequêncial 5 - Banda 1" });
    EXPECT_EQ(linhas(porta1), QStringList({ "PONTA A 0005", "DIANTEIRO A 0005", "PONTA A 0005", "DIANTEIRO A 0005" }));
    EXPECT_EQ(flags(5400005), "1/0");
    EXPECT_EQ(flags(5400006), "0/0");
    EXPECT_EQ(classificado(5400006), "0/0");
}

// Band A of 5 lost its answer to COMMIT and was made; the database at the
// station's address is then a copy taken before the save (a restore, or
// another server's copy under the same name), where 5 is not classified
// and the same cluster calls the save's transaction committed. The next
// read settles the question with words and finishes nothing there: no
// report, no labels, no printed mark; band A of 6 is saved on its own.
TEST_F(GravaEImprime, SaveMadeOnAnotherDatabaseAtTheAddressIsNotFinishedThere)
{
    parametro(QStringLiteral("metodo_identifica_animal_abate = 'E', utiliza_desclassificacao_banda = 1"));
    const QString copia = db.copyNow();
    abre();
    leSemDesfecho(etiqueta(5, QStringLiteral("A")));
    EXPECT_EQ(classificado(5400005), "1/0");
    db.putInPlace(copia);
    mensagens.clear();
    w("EditCracha")->setFocus();
    le(etiqueta(6, QStringLiteral("A")));
    ASSERT_FALSE(mensagens.isEmpty());
    EXPECT_TRUE(mensagens.first().contains(QStringLiteral("não é aquele em que a gravação foi feita")))
        << mensagens.join('|').toStdString();
    // band A of 6 alone reached the service
    const auto envios = fake.requests(kClassificacao);
    ASSERT_EQ(envios.size(), 1);
    EXPECT_TRUE(envios[0].body.contains(R"("in_nr_sequencial":6,)")) << envios[0].body.toStdString();
    EXPECT_EQ(logs().filter(QStringLiteral("Sequêncial 5")), QStringList());
    EXPECT_EQ(linhas(porta1).filter(QStringLiteral("0005")), QStringList());
    EXPECT_EQ(classificado(5400005), "0/0");
    EXPECT_EQ(flags(5400005), "0/0");
    EXPECT_EQ(classificado(5400006), "1/0");
}

// A primary with a streaming standby: band A of 5 is saved on the primary,
// its answer to COMMIT lost, and the standby replays it; the primary is
// lost and the standby promoted at its address. The next read finds the
// save there and finishes it once: the report, band A's labels, the
// printed mark and its words.
TEST_F(GravaEImprime, SaveReplicatedIsFinishedOnceOnTheStandbyPromotedAtTheAddress)
{
    parametro(QStringLiteral("metodo_identifica_animal_abate = 'E', utiliza_desclassificacao_banda = 1"));
    testkit::Failover failover(db);
    failover.startStandby();
    abre();
    leSemDesfecho(etiqueta(5, QStringLiteral("A")));
    failover.awaitReplay();
    failover.promote();
    leOutra(QStringLiteral("está classificada (sequência 5, banda A)"));
    concluidaUmaVez(5);
    EXPECT_EQ(fake.requests(kClassificacao).size(), 1);
    EXPECT_EQ(classificado(5400006), "0/0");
}

// The same, but the save had not reached the standby when the primary was
// lost, and the promoted standby's own work has carried its transaction
// ids past the save's. The next read says the carcass was not classified
// and finishes nothing of the save (no report, label or printed mark); read
// again, band A of 5 is classified, reported and printed once.
TEST_F(GravaEImprime, SaveNotReplicatedIsNotMadeOnTheStandbyPromotedAtTheAddress)
{
    parametro(QStringLiteral("metodo_identifica_animal_abate = 'E', utiliza_desclassificacao_banda = 1"));
    testkit::Failover failover(db);
    failover.startStandby();
    abre();
    failover.awaitReplay();
    failover.stopStandby();
    leSemDesfecho(etiqueta(5, QStringLiteral("A")));
    EXPECT_EQ(classificado(5400005), "1/0") << "made on the primary";
    const QString proxima = failover.nextTransaction();
    failover.promote();
    failover.carryTransactionsTo(proxima);
    leOutra(QStringLiteral("a carcaça foi procurada depois e não foi classificada"));
    nadaConcluido(5);
    w("EditCracha")->setFocus();
    le(etiqueta(5, QStringLiteral("A")));
    concluidaUmaVez(5);
}

// A dump of the database restored at the same address: taken after band A
// of 5 was saved (its answer to COMMIT lost), the save is in it, and the
// next read finishes it there once; taken before, the save is not there,
// nothing of it is finished, and band A of 7 read again is classified and
// printed once.
TEST_F(GravaEImprime, ADumpRestoredAtTheAddressTellsWhetherTheSaveIsInIt)
{
    parametro(QStringLiteral("metodo_identifica_animal_abate = 'E', utiliza_desclassificacao_banda = 1"));
    const QByteArray antes = db.dump();
    abre();
    leSemDesfecho(etiqueta(5, QStringLiteral("A")));
    db.restore(db.dump());
    leOutra(QStringLiteral("está classificada (sequência 5, banda A)"));
    concluidaUmaVez(5);

    leSemDesfecho(etiqueta(7, QStringLiteral("A")));
    db.restore(antes);
    leOutra(QStringLiteral("a carcaça foi procurada depois e não foi classificada"));
    nadaConcluido(7);
    w("EditCracha")->setFocus();
    le(etiqueta(7, QStringLiteral("A")));
    concluidaUmaVez(7, QStringLiteral("4002-2"));
}

// Band A of 5 lost its answer to COMMIT at the end of a shift and is found
// made when the screen opens the next morning: its record is yesterday's
// by then, and today's badge 0005 is another carcass, not classified. The
// labels printed are the found record's own (by its id, on its own
// slaughter date), and so is "Última Etiqueta" after them; the report goes
// to it once and it alone is marked printed. A record removed before its
// save is found prints nothing.
TEST_F(GravaEImprime, SaveFoundMadeOnALaterDayPrintsItsOwnRecordsLabels)
{
    // the labels name their record
    db.admin(QStringLiteral("UPDATE vanto_ven.layout_exp SET sql = replace(sql, 'SELECT R.CRACHA,',"
                            " 'SELECT CAST(R.ID_REGISTRO_ABATE AS varchar(8)) CRACHA,') WHERE id_layout_exp = 5490;"
                            "UPDATE vanto_ven.layout_exp_campo SET tamanho = 8 WHERE id_layout_exp_campo = 549013"));
    parametro(QStringLiteral("metodo_identifica_animal_abate = 'E', utiliza_desclassificacao_banda = 1"));
    abre();
    leSemDesfecho(etiqueta(5, QStringLiteral("A")));
    LibExit();
    db.admin(QStringLiteral(
        "UPDATE vanto_pec.registro_abate SET data_abate = current_date - 1 WHERE id_registro_abate = 5400005;"
        "INSERT INTO vanto_pec.registro_abate (id_registro_abate, codigo_empresa, data_abate, sequencia_abate, cracha,"
        " id_lote_abate, sexo, id_especie, id_idade, id_tipificacao, ultimo_ponto_atualizado)"
        " SELECT 5400105, codigo_empresa, current_date, sequencia_abate, cracha, id_lote_abate, sexo, id_especie,"
        " id_idade, id_tipificacao, 'P1' FROM vanto_pec.registro_abate WHERE id_registro_abate = 5400005"));
    mensagens.clear();
    abre();
    ASSERT_FALSE(mensagens.isEmpty());
    EXPECT_TRUE(mensagens.first().contains(QStringLiteral("está classificada (sequência 5, banda A)")))
        << mensagens.join('|').toStdString();
    EXPECT_EQ(fake.requests(kClassificacao).size(), 1);
    EXPECT_EQ(logs(), QStringList { "Lote 4001-1 - Sequêncial 5 - Banda 1" });
    const QString ponta = QStringLiteral("PONTA A 5400005"), dianteiro = QStringLiteral("DIANTEIRO A 5400005");
    EXPECT_EQ(linhas(porta1), QStringList({ ponta, dianteiro, ponta, dianteiro }));
    EXPECT_EQ(linhas(porta2), QStringList(2, QStringLiteral("TRASEIRO A 5400005")));
    EXPECT_EQ(flags(5400005), "1/0");
    EXPECT_EQ(flags(5400105), "0/0");
    EXPECT_EQ(classificado(5400105), "0/0");

    QFile::remove(porta1);
    answerPortas = true;
    portaUnica = porta1;
    tela.clica(QStringLiteral("btnUltimaEtiqueta"));
    EXPECT_EQ(linhas(porta1), QStringList({ ponta, dianteiro }));

    // a record removed since: nothing of it is printed, and the screen says so
    leSemDesfecho(etiqueta(6, QStringLiteral("A")));
    LibExit();
    db.admin(QStringLiteral("SELECT vanto_pec_pkg_registro_abate.exclui_registro(5400006)"));
    QFile::remove(porta1);
    QFile::remove(porta2);
    mensagens.clear();
    abre();
    EXPECT_TRUE(mensagens.contains(
        QStringLiteral("Atenção! O registro da carcaça 0006 não existe mais: nenhuma etiqueta foi impressa.")))
        << mensagens.join('|').toStdString();
    EXPECT_FALSE(QFile::exists(porta1));
    EXPECT_FALSE(QFile::exists(porta2));
}

// This station's COMMIT never reaches the server (its backend holds the
// record, then is undone), and another station then classifies the same
// carcass: the look-up asks what became of this station's own transaction,
// so the other station's classification is not sent to the traceability
// service again, nor printed here.
TEST_F(GravaEImprime, AnotherStationsClassificationIsNotTakenForThisOne)
{
    abre();
    leSemDesfecho(QStringLiteral("0003"), testkit::UnknownOutcome::NeverSent);
    db.admin(QStringLiteral("UPDATE vanto_pec.registro_abate SET classificado = 1 WHERE id_registro_abate = 5400003"));
    mensagens.clear();
    QFile::remove(porta1);
    QFile::remove(porta2);
    w("EditCracha")->setFocus();
    le(QStringLiteral("0004"));
    ASSERT_FALSE(mensagens.isEmpty());
    EXPECT_TRUE(mensagens.first().contains(QStringLiteral("a carcaça foi procurada depois e não foi classificada")))
        << mensagens.join('|').toStdString();
    EXPECT_EQ(logs().filter(QStringLiteral("Sequêncial 3")), QStringList());
    EXPECT_EQ(flags(5400003), "0/0");
    EXPECT_EQ(classificado(5400004), "1/0");
    EXPECT_EQ(linhas(porta2), QStringList({ "TRASEIRO AB 0004", "TRASEIRO AB 0004" }));
}

// A save whose labels write nothing (no piece ticked for either printer)
// keeps the classification and says that no label was printed.
TEST_F(GravaEImprime, ASaveWhoseLabelsWriteNothingSaysSo)
{
    parametro(QStringLiteral("metodo_identifica_animal_abate = 'E', imprimir_p1_ponta_agulha = 0,"
                             " imprimir_p1_dianteiro = 0, imprimir_p2_traseiro = 0"));
    abre();
    semImpressaoAutomatica();
    salva(etiqueta(3));
    EXPECT_EQ(classificado(5400003), "1/0");
    EXPECT_TRUE(linhas(porta1).isEmpty());
    EXPECT_TRUE(linhas(porta2).isEmpty());
    EXPECT_EQ(mensagens,
        QStringList { "Atenção! Nenhuma etiqueta foi impressa para a Sequência 0003 Banda AB! Verifique o layout e as "
                      "impressoras." });
}

// Two screens of the station at one workstation: band A of a carcass is
// saved on this one and its answer to COMMIT lost; while this screen waits
// for the save's transaction to end, the other screen reads a carcass (and
// first asks what is pending). Both waiting at once, either may take the
// question; the other screen done with it before this one looks its save
// up, it is the other's. Made: one of the two finishes it (the report, band
// A's labels, the printed mark, and the words that it is classified), once,
// and neither says it was not classified; this screen, when the other took
// it, says so. Not made: neither finishes anything and the words say it
// was not classified.
TEST_F(GravaEImprime, TwoScreensOfTheWorkstationFinishASaveLostOnOneOfThemOnce)
{
    parametro(QStringLiteral("metodo_identifica_animal_abate = 'E', utiliza_desclassificacao_banda = 1"));
    abre();
    enum Vez {
        EstaPrimeiro, // both wait for the save, this screen first
        OutraPrimeiro, // both wait for the save, the other first
        OutraConclui, // the other settles it before this screen looks it up
    };
    struct Rodada {
        int sequencia;
        bool feita;
        Vez vez;
    };
    const char* vezes[] = { "both waiting, this screen first", "both waiting, the other screen first",
        "the other screen done with it first" };
    const QString estacaoPasta = home.path() + QStringLiteral("/estacao");
    for (const Rodada r : { Rodada { 3, true, EstaPrimeiro }, Rodada { 4, true, OutraPrimeiro },
             Rodada { 5, true, OutraConclui }, Rodada { 6, false, EstaPrimeiro }, Rodada { 7, false, OutraPrimeiro },
             Rodada { 8, false, OutraConclui } }) {
        SCOPED_TRACE(testing::Message() << "band A of " << r.sequencia << (r.feita ? ", made, " : ", not made, ")
                                        << vezes[r.vez]);
        mensagens.clear();
        caixas.clear();
        std::unique_ptr<QProcess> outra = outraTela(r.vez != EstaPrimeiro);
        pistagem::db::Connection& c = pistagem::shell::mainConnection();
        auto retida = std::make_unique<testkit::HeldCommit>(db, c, r.feita);
        // The other screen first: this one's look-up, on a session opened
        // again, waits at the session's set-up until the other waits.
        std::optional<testkit::NewSessionsHeld> retidas;
        if (r.vez != EstaPrimeiro)
            retidas.emplace(db);
        std::thread termina([&] {
            if (r.vez == OutraConclui) {
                // the save ends while only the other screen waits for it,
                // and this screen looks it up once the other took it
                testkit::awaitSaveLookUps(db, 1);
                retida->end();
                testkit::awaitNoQuestionOnDisk(estacaoPasta);
                retidas->release();
                return;
            }
            if (r.vez == OutraPrimeiro) {
                testkit::awaitSaveLookUps(db, 1);
                retidas->release();
            }
            // once both screens wait for the save's transaction, it ends
            testkit::awaitSaveLookUps(db, 2);
            retida->end();
        });
        w("EditCracha")->setFocus();
        le(etiqueta(r.sequencia, QStringLiteral("A")));
        termina.join();
        retida.reset();
        c.setTrace({});

        // what each screen said, in its boxes and its large messages
        const QStringList daqui = caixas + mensagens, daOutra = disseAOutra(*outra);
        const QString ditas = (daqui + QStringList { QStringLiteral("<outra tela>") } + daOutra).join('|');
        EXPECT_TRUE(QDir(estacaoPasta).entryList({ QStringLiteral("pendente_*") }, QDir::Files).isEmpty());
        const QString classificada = QStringLiteral("está classificada (sequência %1, banda A)").arg(r.sequencia);
        const QString naoClassificada = QStringLiteral("a carcaça foi procurada depois e não foi classificada");
        const QString daOutraTela = QStringLiteral(
            "essa gravação foi feita, e outra tela desta estação, que a apurou primeiro, é quem a conclui: não a grave "
            "de novo.");
        const QStringList todas = daqui + daOutra;
        EXPECT_EQ(todas.filter(QStringLiteral("não se sabe")), QStringList()) << ditas.toStdString();
        if (r.feita) {
            concluidaUmaVez(r.sequencia);
            EXPECT_EQ(todas.filter(classificada).size(), 1) << ditas.toStdString();
            EXPECT_EQ(todas.filter(naoClassificada), QStringList()) << ditas.toStdString();
            const bool outraTomou = daOutra.filter(classificada).size() == 1;
            if (r.vez == OutraConclui) {
                EXPECT_TRUE(outraTomou) << ditas.toStdString();
            }
            EXPECT_EQ(daqui.filter(daOutraTela).size(), outraTomou ? 1 : 0) << ditas.toStdString();
        } else {
            nadaConcluido(r.sequencia);
            EXPECT_EQ(todas.filter(QStringLiteral("está classificada")), QStringList()) << ditas.toStdString();
            EXPECT_EQ(daqui.filter(naoClassificada).size(), 1) << ditas.toStdString();
            // the other screen says it only when it took the question
            EXPECT_LE(daOutra.filter(naoClassificada).size(), 1) << ditas.toStdString();
            if (r.vez == OutraConclui) {
                EXPECT_EQ(daOutra.filter(naoClassificada).size(), 1) << ditas.toStdString();
            }
        }
    }
}

} // namespace classif
