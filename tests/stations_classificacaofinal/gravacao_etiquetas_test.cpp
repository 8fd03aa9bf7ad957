// The save as the operator makes it (a read, then F9) with the station's own
// services: the classification committed, sent to the traceability service
// at the local fake, and the carcass labels printed on the two file ports;
// what fails after the commit leaves the classification stored.
#include "EtiquetasFixture.h"

#include "fakes/FakeHttpService.h"
#include "testkit/Failover.h"
#include "testkit/QtPrint.h"

namespace classif {

using fakes::Reply;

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

} // namespace classif
