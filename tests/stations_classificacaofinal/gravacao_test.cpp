// The save of the final classification: the record, its weighing, the
// anomalies and occurrences it writes, the checks that refuse it, the
// chamber of another destination, and a backend lost at any statement.
#include "ClassificacaoFixture.h"

#include "platform/db/Connection.h"
#include "platform/db/Query.h"
#include "platform/ui/CheckComboBox.h"
#include "shell/TGlobal_Library.h"
#include "stations/classificacaofinal/GravacaoClassificacaoFinal.h"
#include "stations/classificacaofinal/SqlClassificacaoFinal.h"
#include "stations/classificacaofinal/TF_ClassificacaoFinalMotivo.h"
#include "stations/classificacaopesagem/TF_ClassificacaoFinalPesagem.h"
#include "testkit/LostCommit.h"

#include <algorithm>

extern "C" void Ex_F_ClassificacaoFinalPesagem(void*, bool);

namespace classif {

class Gravacao : public Classificacao {
protected:
    void SetUp() override
    {
        Classificacao::SetUp();
        auto& s = servicos;
        s = TF_ClassificacaoFinal::servicosPadrao();
        s.enviaServico
            = [this](TF_ClassificacaoFinal&, const QString& banda, const QVariant& registro, const QVariant&) {
                  enviados << QStringLiteral("%1%2").arg(registro.toLongLong()).arg(banda);
              };
        s.imprimeEtiquetas = [this, imprime = s.imprimeEtiquetas](TF_ClassificacaoFinal& f, const QString& codigo,
                                 const QString& banda, const QVariant& registro, const QDate& dia) {
            impressos << codigo + banda;
            return imprime(f, codigo, banda, registro, dia);
        };
        ui::Prompter::setAnswerer([this](const ui::Prompt& p) { return responde(p); });
        estacaoDeTeste();
        parametro(QStringLiteral("utiliza_end_class_final = 0"));
    }

    int responde(const ui::Prompt& p)
    {
        if (auto* m = qobject_cast<pistagem::framework::TF_Mensagem7*>(p.widget)) {
            if (!m->btnCancelar->isHidden() && !m->lblMensagem2->isHidden() && m->Panel1->text().isEmpty()) {
                perguntas << m->lblMensagem2->text();
                if (durantePergunta)
                    durantePergunta();
                (respondeSim ? m->SpeedButton1 : m->btnCancelar)->click();
                return m->result();
            }
            if (aoMostrar)
                aoMostrar();
        }
        if (auto* d = qobject_cast<pistagem::stations::classificacaofinal::TF_ClassificacaoFinalMotivo*>(p.widget)) {
            d->FormShow(d);
            for (const auto& m : d->motivos())
                oferecidos << m.first;
            for (int i = 0; i < d->motivos().size(); ++i)
                d->dblkDesclassificacao->setChecked(i, motivosMarcados.contains(d->motivos()[i].first));
            d->B_OkClick();
            return d->result();
        }
        if (p.dialog == QLatin1String("MessageBox")) {
            caixas << p.text;
            return ui::mrOk;
        }
        return answer(p);
    }

    std::string valor(const QString& sql) const
    {
        auto c = const_cast<testkit::TestDatabase&>(db).connect();
        pistagem::db::Query q(c.get());
        q.setSql(sql);
        q.open();
        return q.isEmpty() ? std::string() : q.field(0).asString().toStdString();
    }
    // What a save writes for a record: its classification, its weighing,
    // anomalies and occurrences.
    std::string estado(int id) const
    {
        return valor(QStringLiteral(
            "SELECT concat_ws('|', r.classificado, r.classificado_banda_b, r.id_carcaca_pesagem, r.id_tipificacao,"
            " r.id_qualidade, r.id_tipificacao_b, r.id_qualidade_b, r.ultima_banda_classificada, r.id_idade,"
            " r.id_nomenclatura_abate, r.data_classificacao IS NOT NULL, r.usuario_classificacao,"
            " (SELECT count(*) FROM vanto_pec.historico_anomalia h WHERE h.id_registro_abate = r.id_registro_abate),"
            " (SELECT count(*) FROM vanto_pec.registro_abate_ocorrencia o WHERE o.id_registro_abate = "
            "r.id_registro_abate),"
            " (SELECT string_agg(concat_ws(',', c.id_carcaca_pesagem, c.id_especie_gado, c.id_tipificacao_gado,"
            "   c.id_tipificacao_gado_b, c.id_classificacao_pesagem), ';' ORDER BY c.id_carcaca_pesagem)"
            "   FROM vanto_pec.carcaca_pesagem c WHERE c.id_lote_abate = r.id_lote_abate"
            "   AND c.id_carcaca_pesagem BETWEEN 5401 AND 5410))"
            " FROM vanto_pec.registro_abate r WHERE r.id_registro_abate = %1")
                         .arg(id));
    }

    // Whether another connection can lock the record and the chamber of
    // address 5401 right now (never waiting): "registro camara".
    std::string travas(int id) const
    {
        auto c = const_cast<testkit::TestDatabase&>(db).connect();
        std::string r;
        for (const QString& sql :
            { QStringLiteral("SELECT 1 FROM vanto_pec.registro_abate WHERE id_registro_abate = %1 FOR UPDATE NOWAIT")
                    .arg(id),
                QStringLiteral("SELECT CASE WHEN pg_try_advisory_xact_lock(7415, 5401) THEN 1 END") }) {
            pistagem::db::Query q(c.get());
            q.setSql(sql);
            try {
                q.open();
                r += q.isEmpty() || q.field(0).isNull() ? "preso " : "livre ";
            } catch (const std::exception&) {
                r += "preso ";
            }
        }
        return r;
    }

    QStringList perguntas, enviados, motivosMarcados, oferecidos, impressos, caixas;
    bool respondeSim = true;
    std::function<void()> durantePergunta;
    std::function<void()> aoMostrar; // each other message box, before it is answered
};

// Band mode with the band order checked: A then B of one carcass pair one
// weighing, each band writing its own columns; a band A of the next
// carcass before band B is refused naming the sequence to read.
TEST_F(Gravacao, BandModeSavesBandAThenBOfOneCarcassOnOneWeighing)
{
    parametro(QStringLiteral("metodo_identifica_animal_abate = 'E', utiliza_desclassificacao_banda = 1,"
                             " valida_classif_final_banda = 1"));
    db.admin(QStringLiteral(
        "UPDATE vanto_pec.registro_abate SET id_raca = 1 WHERE id_registro_abate = 5400005;"
        "UPDATE vanto_pec.registro_abate SET procedencia_final = 4001 WHERE id_lote_abate = 4001;"
        // the carcasses classified whole belong to yesterday here
        "UPDATE vanto_pec.registro_abate SET data_abate = current_date - 1"
        " WHERE id_registro_abate IN (5400001, 5400011);"
        "INSERT INTO vanto_pec.nomenclatura_abate (id_nomenclatura_abate, codigo_empresa, id_especie_gado, id_idade,"
        " id_qualidade_carcaca, id_classificacao_pesagem, descricao) VALUES (5499, 1, 2, 2, 1, 2, 'VACA JOVEM LEVE')"));
    abre();
    le(etiqueta(5, QStringLiteral("A")));
    EXPECT_TRUE(mensagens.isEmpty()) << mensagens.join('|').toStdString();
    // band A: classified, stamped by the database, weighing 5401 (the
    // lot's oldest) with band A's columns and the weight class of 224 kg
    EXPECT_EQ(estado(5400005),
        "1|5401|1|1|A|2|5499|t|" + valor("SELECT session_user") + "|0|0|5401,2,1,2;5402;5403;5404;5405;5406");
    EXPECT_EQ(valor("SELECT classificado_dif FROM vanto_pec.registro_abate WHERE id_registro_abate = 5400005"), "0");
    EXPECT_EQ(enviados, QStringList { "5400005A" });

    // band A of sequence 6 before band B of 5
    w("EditCracha")->setFocus();
    le(etiqueta(6, QStringLiteral("A")));
    EXPECT_EQ(ultimaMensagem(), "Atenção! É necessário ler a Etiqueta Sequência 5 Banda \"B\"");
    EXPECT_EQ(valor("SELECT concat_ws('|', classificado, id_carcaca_pesagem) FROM vanto_pec.registro_abate"
                    " WHERE id_registro_abate = 5400006"),
        "");

    // band B of 5: the same weighing, band B's columns, its own stamp
    w("EditCracha")->setFocus();
    mensagens.clear();
    le(etiqueta(5, QStringLiteral("B")));
    EXPECT_TRUE(mensagens.isEmpty()) << mensagens.join('|').toStdString();
    EXPECT_EQ(valor("SELECT concat_ws('|', classificado_banda_b, id_carcaca_pesagem, id_tipificacao_b, id_qualidade_b,"
                    " ultima_banda_classificada, usuario_class_banda_b = session_user, data_class_banda_b IS NOT NULL)"
                    " FROM vanto_pec.registro_abate WHERE id_registro_abate = 5400005"),
        "1|5401|1|1|B|t|t");
    EXPECT_EQ(valor("SELECT concat_ws(',', id_tipificacao_gado, id_tipificacao_gado_b, id_classificacao_pesagem)"
                    " FROM vanto_pec.carcaca_pesagem WHERE id_carcaca_pesagem = 5401"),
        "1,1,2");
    EXPECT_EQ(valor("SELECT count(*) FROM vanto_pec.registro_abate WHERE id_carcaca_pesagem = 5401"), "1");
    EXPECT_EQ(enviados, (QStringList { "5400005A", "5400005B" }));
}

// Two stations in band mode on one carcass: this screen loads band B of
// sequence 5, another station saves band A (pairing the lot's oldest
// weighing) before this one saves band B. Band B stays on the weighing its
// band A took, no weighing is left classified without its record, and the
// next carcass's band A takes the next weighing; with the band order
// checked or not.
TEST_F(Gravacao, TwoStationsSavingTheBandsOfOneCarcassKeepItsWeighing)
{
    namespace cf = pistagem::stations::classificacaofinal;
    for (const int validaOrdem : { 0, 1 }) {
        SCOPED_TRACE(validaOrdem);
        db.admin(QStringLiteral(
            "UPDATE vanto_pec.registro_abate SET classificado = NULL, classificado_banda_b = NULL,"
            " id_carcaca_pesagem = NULL, data_classificacao = NULL WHERE id_registro_abate IN (5400005, 5400006);"
            "UPDATE vanto_pec.carcaca_pesagem SET id_especie_gado = NULL, id_tipificacao_gado = NULL,"
            " id_tipificacao_gado_b = NULL WHERE id_carcaca_pesagem BETWEEN 5401 AND 5410;"
            "UPDATE vanto_pec.registro_abate SET data_abate = current_date - 1"
            " WHERE id_registro_abate IN (5400001, 5400011)"));
        parametro(QStringLiteral("metodo_identifica_animal_abate = 'E', utiliza_desclassificacao_banda = 1,"
                                 " valida_classif_final_banda = %1")
                      .arg(validaOrdem));
        abre();
        semImpressaoAutomatica();
        le(etiqueta(5, QStringLiteral("B")));
        ASSERT_EQ(texto("lblSequenciaAbate"), QStringLiteral("5"));

        // the other station: its own connection, the same save
        auto outra = db.connect();
        const cf::ParametrosClassificacao p = cf::ParametrosClassificacao::le(*outra, 1);
        cf::DadosGravacao d;
        {
            pistagem::db::Query q(outra.get());
            q.setSql(cf::sql::Registro);
            q.param(QStringLiteral("DATA_ABATE")).setValue(QDate::currentDate());
            q.param(QStringLiteral("CRACHA")).setValue(QStringLiteral("0005"));
            q.param(QStringLiteral("CODIGO_EMPRESA")).setValue(1);
            q.param(QStringLiteral("BANDA")).setValue(QStringLiteral("A"));
            q.open();
            ASSERT_FALSE(q.isEmpty());
            for (int i = 0; i < q.fieldCount(); ++i)
                d.registro.insert(q.fieldDefs()[i].name.toUpper(), q.field(i).value());
        }
        d.banda = QStringLiteral("A");
        d.especie = 2;
        d.tipificacao = 1;
        d.tipificacaoCarcaca = 1;
        d.qualidade = 1;
        d.dataAbate = QDate::currentDate();
        d.empresa = 1;
        d.estacao = estacao;
        const cf::ResultadoGravacao r = cf::GravacaoClassificacaoFinal(*outra, p).grava(d);
        ASSERT_TRUE(r.gravado) << (r.mensagens.isEmpty() ? std::string() : r.mensagens[0].texto.toStdString());
        EXPECT_EQ(
            valor("SELECT id_carcaca_pesagem FROM vanto_pec.registro_abate WHERE id_registro_abate = 5400005"), "5401");

        // this screen saves band B of the same carcass
        mensagens.clear();
        f9();
        EXPECT_TRUE(mensagens.isEmpty()) << mensagens.join('|').toStdString();
        EXPECT_EQ(valor("SELECT concat_ws('|', classificado, classificado_banda_b, id_carcaca_pesagem)"
                        " FROM vanto_pec.registro_abate WHERE id_registro_abate = 5400005"),
            "1|1|5401");
        // the next carcass's band A
        w("EditCracha")->setFocus();
        le(etiqueta(6, QStringLiteral("A")));
        f9();
        EXPECT_EQ(valor("SELECT concat_ws('|', classificado, id_carcaca_pesagem) FROM vanto_pec.registro_abate"
                        " WHERE id_registro_abate = 5400006"),
            "1|5402")
            << mensagens.join('|').toStdString();
        // every weighing classified has its record
        EXPECT_EQ(valor("SELECT count(*) FROM vanto_pec.carcaca_pesagem c WHERE c.id_carcaca_pesagem BETWEEN 5401"
                        " AND 5410 AND c.id_especie_gado IS NOT NULL AND NOT EXISTS (SELECT 1 FROM"
                        " vanto_pec.registro_abate r WHERE r.id_carcaca_pesagem = c.id_carcaca_pesagem)"),
            "0");
        LibExit();
    }
}

// Without the age panel the save leaves each record's own age band (the
// hidden picker holds the last classified carcass's, band 2); with it, the
// band chosen is stored.
TEST_F(Gravacao, HiddenAgePanelKeepsTheRecordsAgeBand)
{
    db.admin(QStringLiteral("UPDATE vanto_pec.registro_abate SET id_idade = 4"
                            " WHERE id_registro_abate IN (5400003, 5400004, 5400006, 5400007)"));
    const std::pair<const char*, const char*> casos[] = { { "NULL", "4" }, { "0", "4" }, { "2", "4" }, { "1", "2" } };
    int sequencia = 3;
    for (const auto& [flag, idade] : casos) {
        SCOPED_TRACE(flag);
        parametro(QStringLiteral("informar_idade_classif_final = %1").arg(QString::fromLatin1(flag)));
        abre();
        le(QStringLiteral("%1").arg(sequencia, 4, 10, QLatin1Char('0')));
        EXPECT_EQ(valor(QStringLiteral("SELECT concat_ws('|', classificado, id_idade) FROM vanto_pec.registro_abate"
                                       " WHERE id_registro_abate = %1")
                            .arg(5400000 + sequencia)),
            std::string("1|") + idade)
            << mensagens.join('|').toStdString();
        LibExit();
        // the demo's classified carcass (band 2) is again the last one
        db.admin(QStringLiteral("UPDATE vanto_pec.registro_abate SET classificado = 0 WHERE id_registro_abate = %1")
                     .arg(5400000 + sequencia));
        sequencia = sequencia == 4 ? 6 : sequencia + 1;
    }
}

// F9 with another label typed over the loaded one (no Enter): the typed
// label's carcass is the one saved, under its own code; the loaded one
// stays unclassified.
TEST_F(Gravacao, F9WithAnotherLabelTypedSavesThatLabelsCarcass)
{
    parametro(QStringLiteral("metodo_identifica_animal_abate = 'E'"));
    db.admin(
        QStringLiteral("UPDATE vanto_pcp.parametro_balanca SET tipo_leitor = 'L' WHERE estacao = '%1'").arg(estacao));
    abre();
    semImpressaoAutomatica();
    auto* cracha = w<QLineEdit>(QStringLiteral("EditCracha"));
    QTest::keyClicks(cracha, etiqueta(5));
    QTest::keyClick(cracha, Qt::Key_Return);
    ASSERT_EQ(texto("lblSequenciaAbate"), QStringLiteral("5"));
    cracha->setFocus();
    cracha->selectAll();
    QTest::keyClicks(cracha, etiqueta(6));
    f9();
    EXPECT_EQ(valor("SELECT string_agg(concat_ws(':', id_registro_abate, coalesce(classificado, 0)), ','"
                    " ORDER BY id_registro_abate) FROM vanto_pec.registro_abate"
                    " WHERE id_registro_abate IN (5400005, 5400006)"),
        "5400005:0,5400006:1")
        << mensagens.join('|').toStdString();
    EXPECT_EQ(impressos, QStringList { "0006AB" });
}

// Band mode: a save refused for a missing classification keeps the carcass
// and its band although the badge box is emptied; completed, F9 saves that
// band.
TEST_F(Gravacao, BandModeRetryAfterARefusalSavesTheLoadedBand)
{
    parametro(QStringLiteral("metodo_identifica_animal_abate = 'E', utiliza_desclassificacao_banda = 1"));
    abre();
    semImpressaoAutomatica();
    le(etiqueta(5, QStringLiteral("A")));
    ASSERT_EQ(texto("lblSequenciaAbate"), QStringLiteral("5"));
    le(QStringLiteral("3 9999")); // a quality card the list does not hold empties the quality
    f9();
    EXPECT_EQ(mensagens, QStringList { "Informe Todas as Classificações !" });
    EXPECT_EQ(texto("EditCracha"), QString());
    mensagens.clear();
    le(QStringLiteral("3 0001"));
    f9();
    EXPECT_TRUE(mensagens.isEmpty()) << mensagens.join('|').toStdString();
    EXPECT_EQ(valor("SELECT concat_ws('|', classificado, classificado_banda_b, ultima_banda_classificada,"
                    " id_qualidade) FROM vanto_pec.registro_abate WHERE id_registro_abate = 5400005"),
        "1|A|1");
    EXPECT_EQ(impressos, QStringList { "0005A" });
}

// Each refusal shows its message and leaves every row as it was; while its
// box waits, another station can lock the record and the chamber (the save
// decided, rolled back and only then showed it). An incomplete
// classification keeps the carcass, which saves once completed.
TEST_F(Gravacao, RefusedSavesChangeNoRow)
{
    struct Caso {
        int sequencia;
        const char* preparo; // SQL before the screen opens
        const char* depois; // SQL between the read and F9
        const char* desfaz;
        const char* mensagem;
    };
    const Caso casos[] = {
        { 2, "", "", "", "Informe Todas as Classificações !" },
        { 3, "", "DELETE FROM vanto_pec.genero_idade WHERE id_genero = 1 AND id_idade = 2",
            "INSERT INTO vanto_pec.genero_idade (id_genero, id_idade) VALUES (1, 2)",
            "Idade não permitida para o Gênero Informado! " },
        { 4, "UPDATE vanto_pec.carcaca_pesagem SET peso2 = 0 WHERE id_carcaca_pesagem = 5402", "",
            "UPDATE vanto_pec.carcaca_pesagem SET peso2 = 100 WHERE id_carcaca_pesagem = 5402",
            "Atenção! Aguarde a pesagem da segunda banda ! " },
        { 5,
            "UPDATE vanto_pec.parametros SET modo_classificacao_final = 2 WHERE codigo_empresa = 1;"
            "UPDATE vanto_pec.carcaca_pesagem SET id_lote_abate = -4001 WHERE id_lote_abate = 4001",
            "",
            "UPDATE vanto_pec.parametros SET modo_classificacao_final = 0 WHERE codigo_empresa = 1;"
            "UPDATE vanto_pec.carcaca_pesagem SET id_lote_abate = 4001 WHERE id_lote_abate = -4001",
            "Atenção! Aguarde a pesagem da carcaça ! " },
        { 6, "UPDATE vanto_pec.parametros SET utiliza_end_class_final = 1 WHERE codigo_empresa = 1",
            "UPDATE vanto_mat.camara SET capacidade = 0 WHERE id_camara = 5401",
            "UPDATE vanto_mat.camara SET capacidade = 200 WHERE id_camara = 5401", "Capacidade da Câmara Esgotada! " },
        // no species chosen: the address's own check runs in the transaction
        { 7, "UPDATE vanto_pec.parametros SET utiliza_end_class_final = 1 WHERE codigo_empresa = 1",
            "UPDATE vanto_mat.endereco_almoxarifado SET alocado = 1 WHERE id_endereco_almoxarifado = 5402",
            "UPDATE vanto_mat.endereco_almoxarifado SET alocado = 0 WHERE id_endereco_almoxarifado = 5402",
            "Operação não permitida! Endereço já alocado!" },
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.mensagem);
        if (*c.preparo)
            db.admin(QString::fromUtf8(c.preparo));
        abre();
        semImpressaoAutomatica();
        if (c.sequencia == 2)
            le(QStringLiteral("3 9999")); // a quality card the list does not hold empties the quality
        if (c.sequencia == 6) {
            le(QStringLiteral("XF115401"));
            le(QStringLiteral("XF3"));
        }
        if (c.sequencia == 7) {
            le(QStringLiteral("1 9999"));
            le(QStringLiteral("XF115402"));
            le(QStringLiteral("XF3"));
        }
        const int id = 5400000 + c.sequencia;
        std::vector<std::string> vistas;
        aoMostrar = [&] { vistas.push_back(travas(id)); };
        const std::string antes = estado(id);
        le(QStringLiteral("%1").arg(c.sequencia, 4, 10, QLatin1Char('0')));
        ASSERT_EQ(texto("lblSequenciaAbate"), QString::number(c.sequencia));
        if (*c.depois)
            db.admin(QString::fromUtf8(c.depois));
        f9();
        aoMostrar = {};
        EXPECT_TRUE(mensagens.contains(QString::fromUtf8(c.mensagem))) << mensagens.join('|').toStdString();
        EXPECT_EQ(vistas, std::vector<std::string>(vistas.size(), "livre livre ")) << c.mensagem;
        EXPECT_FALSE(vistas.empty());
        EXPECT_EQ(estado(id), antes);
        if (c.sequencia == 2) {
            // the carcass stayed: completed, F9 saves it
            le(QStringLiteral("3 0001"));
            f9();
            EXPECT_EQ(valor("SELECT concat_ws('|', classificado, id_qualidade) FROM vanto_pec.registro_abate"
                            " WHERE id_registro_abate = 5400002"),
                "1|1");
        }
        if (*c.desfaz)
            db.admin(QString::fromUtf8(c.desfaz));
        LibExit();
        mensagens.clear();
    }
}

// The age band against the animal's document, with a tolerance of two
// months around a band of 24 to 36: 21.9 months is out, 22 is within.
TEST_F(Gravacao, DocumentAgeOutsideTheBandWithItsToleranceIsAnAnomaly)
{
    db.admin(QStringLiteral("UPDATE vanto_pec.idade SET meses_inicio = 24, meses_fim = 36 WHERE id_idade = 3;"
                            "UPDATE vanto_pec.registro_abate SET id_dia = 5489 + (id_registro_abate - 5400000)::int"
                            " WHERE id_registro_abate IN (5400002, 5400003)"));
    abre();
    // the documents' birth dates by the station's own clock and time zone
    pistagem::db::Query q(&pistagem::shell::mainConnection());
    q.setSql(QStringLiteral("INSERT INTO vanto_pec.dia (id_dia, numero_dia, data_nascimento) VALUES"
                            " (5491, 'D5491', add_months(trunc(sysdate()), -22) + 3),"
                            " (5492, 'D5492', add_months(trunc(sysdate()), -22))"));
    q.execSql();
    q.setSql(QStringLiteral("SELECT string_agg(round(months_between(sysdate(), data_nascimento), 1)::text, ','"
                            " ORDER BY id_dia) FROM vanto_pec.dia WHERE id_dia IN (5491, 5492)"));
    q.open();
    ASSERT_EQ(q.field(0).asString(), QStringLiteral("21.9,22.0"));
    for (const char* cracha : { "0002", "0003" }) {
        le(QStringLiteral("XF103"));
        le(QStringLiteral("XF3"));
        le(QString::fromLatin1(cracha));
    }
    EXPECT_EQ(valor("SELECT string_agg(id_registro_abate || ':' || motivo_desclassificacao || ':' ||"
                    " resultado_classificacao || ':' || ponto_controle || ':' || banda, ',')"
                    " FROM vanto_pec.historico_anomalia WHERE id_registro_abate IN (5400002, 5400003)"),
        "5400002:I#D.I.A.:NE:FIN:AB")
        << mensagens.join('|').toStdString();
    EXPECT_EQ(valor("SELECT string_agg(id_idade::text, ',' ORDER BY id_registro_abate) FROM vanto_pec.registro_abate"
                    " WHERE id_registro_abate IN (5400002, 5400003) AND classificado = 1"),
        "3,3");
}

// A chamber holding carcasses of a lower destination: the question comes
// before anything is written. No: nothing is stored, and a badge read
// while the question showed is read after it. Yes with a reason: the save
// and the reason's anomaly rows commit together.
TEST_F(Gravacao, ChamberOfAnotherDestinationIsAskedBeforeTheSave)
{
    parametro(QStringLiteral("utiliza_end_class_final = 1, valida_destino_camara = 1"));
    QFile camara(
        qEnvironmentVariable("PISTAGEM_SOURCE_DIR") + QStringLiteral("/db/demo/560_classificacao_final_camara.sql"));
    ASSERT_TRUE(camara.open(QIODevice::ReadOnly));
    db.admin(QString::fromUtf8(camara.readAll()));
    db.admin(QStringLiteral("UPDATE vanto_pec.motivo_desclassificacao SET visib_enderecamento = 1 WHERE sigla = 'CT';"
                            "INSERT INTO vanto_pec.destino_abate_motivo (id_destino_abate_motivo, id_destino_abate,"
                            " motivo_desclassificacao, desclassifica, desclassificacao_lote, resultado_classificacao)"
                            " VALUES (5498, 4003, 'CT', 1, 0, 'NE'), (5499, 4002, 'CT', 1, 0, 'NE')"));
    abre();
    semImpressaoAutomatica();
    le(QStringLiteral("XF115407"));
    le(QStringLiteral("XF3"));
    le(QStringLiteral("0002"));
    const std::string antes = estado(5400002);
    respondeSim = false;
    durantePergunta = [this] { le(QStringLiteral("0004")); };
    f9();
    ASSERT_EQ(perguntas.size(), 1);
    EXPECT_EQ(perguntas[0].toStdString(),
        "Produto não atende requisitos do destino definido para esta câmara ( MERCADO INTERNO  ). \rTodos os "
        "produtos endereçados nesta câmara serão desclassificados ( UNIÃO EUROPEIA ),\r deseja continuar?");
    EXPECT_EQ(estado(5400002), antes);
    QTest::qWait(50);
    EXPECT_EQ(texto("lblSequenciaAbate"), "4");

    // yes, reason CT: the carcass stored at the address with its anomaly
    durantePergunta = {};
    respondeSim = true;
    motivosMarcados = { QStringLiteral("CT") };
    le(QStringLiteral("XF115407"));
    le(QStringLiteral("XF3"));
    le(QStringLiteral("0002"));
    f9();
    EXPECT_EQ(perguntas.size(), 2);
    EXPECT_EQ(valor("SELECT concat_ws('|', classificado, id_endereco_almoxarifado) FROM vanto_pec.registro_abate"
                    " WHERE id_registro_abate = 5400002"),
        "1|5407")
        << mensagens.join('|').toStdString() << oferecidos.join('|').toStdString();
    EXPECT_EQ(valor("SELECT string_agg(id_registro_abate || banda || ':' || motivo_desclassificacao, ','"
                    " ORDER BY id_registro_abate) FROM vanto_pec.historico_anomalia"
                    " WHERE id_registro_abate IN (5400002, 5400011)"),
        "5400002AB:CT,5400011A:CT");
}

// The server process ended at each statement of a save in turn: the
// carcass is saved whole or not at all, and the audit row written before
// the transaction stays.
TEST_F(Gravacao, BackendEndedAtEachStatementLeavesAllOrNothing)
{
    db.admin(QStringLiteral(
        "UPDATE vanto.config_vanto SET ativa_log_auditoria = 0;"
        "INSERT INTO vanto_pec.registro_abate (id_registro_abate, codigo_empresa, data_abate, sequencia_abate, cracha,"
        " id_lote_abate, sexo, id_especie, id_idade, id_tipificacao, ultimo_ponto_atualizado)"
        " SELECT 5400100 + n, 1, current_date, 100 + n, (1000 + n)::text, 4001, 'M', 1, 2, 1, 'P1'"
        " FROM generate_series(1, 80) n;"
        "INSERT INTO vanto_pec.carcaca_pesagem (id_carcaca_pesagem, id_lote_abate, nome_terminal, peso1, peso2)"
        " SELECT 5500 + n, 4001, 'BALANCA01', 150, 150 FROM generate_series(1, 80) n;"
        "INSERT INTO vanto_pec.ocorrencia_qualidade (id_ocorrencia_qualidade, codigo, descricao)"
        " VALUES (5499, 'X', 'X') ON CONFLICT DO NOTHING"));
    abre();
    auto& conn = pistagem::shell::mainConnection();
    semImpressaoAutomatica();
    // the carcass read and its occurrence noted, the save watched (`vigia`
    // sets the connection's trace as F9 comes)
    auto salva = [&](int n, const std::function<void()>& vigia) {
        w("EditCracha")->setFocus();
        le(QString::number(1000 + n));
        le(QStringLiteral("XALT+F12 HEMATOMA"));
        vigia();
        le(QStringLiteral("XF9"));
        conn.setTrace({});
    };
    QStringList enviadas;
    salva(1, [&] { conn.setTrace([&](const QString& sql) { enviadas << sql; }); });
    ASSERT_EQ(estado(5400101).substr(0, 2), "1|");
    ASSERT_EQ(valor("SELECT count(*) FROM vanto_pec.registro_abate_ocorrencia WHERE id_registro_abate = 5400101"), "1");
    int auditoria = -1;
    for (int i = 0; i < enviadas.size() && auditoria < 0; ++i)
        if (enviadas[i].contains(QStringLiteral("LOG_VANTO")))
            auditoria = i;
    ASSERT_GE(auditoria, 0);
    const int total = enviadas.size();
    ASSERT_GE(total, 10);
    const int rodadas = std::min(total, 79); // a carcass of the 80 each
    for (int k = 0; k < rodadas; ++k) {
        SCOPED_TRACE(k);
        const int n = k + 2;
        salva(n, [&] { db.endBackendAtStatement(conn, k); });
        const std::string depois = valor(QStringLiteral(
            "SELECT concat_ws('|', r.classificado, r.id_carcaca_pesagem IS NOT NULL,"
            " (SELECT count(*) FROM vanto_pec.carcaca_pesagem c WHERE c.id_carcaca_pesagem = r.id_carcaca_pesagem"
            "   AND c.id_especie_gado = 1),"
            " (SELECT count(*) FROM vanto_pec.registro_abate_ocorrencia o WHERE o.id_registro_abate = "
            "r.id_registro_abate))"
            " FROM vanto_pec.registro_abate r WHERE r.id_registro_abate = %1")
                                             .arg(5400100 + n));
        EXPECT_TRUE(depois == "1|t|1|1" || depois == "f|0|0") << depois;
        EXPECT_EQ(
            valor(QStringLiteral("SELECT count(*) FROM vanto_pec.carcaca_pesagem c WHERE c.id_especie_gado IS"
                                 " NOT NULL AND NOT EXISTS (SELECT 1 FROM vanto_pec.registro_abate r"
                                 " WHERE r.id_carcaca_pesagem = c.id_carcaca_pesagem) AND c.id_lote_abate = 4001")),
            "0");
        const bool auditada = valor(QStringLiteral("SELECT count(*) FROM vanto.log_vanto WHERE observacao LIKE"
                                                   " '%%ID_REGISTRO_ABATE:%1;%%'")
                                        .arg(5400100 + n))
            != "0";
        if (k > auditoria) {
            EXPECT_TRUE(auditada);
        }
        mensagens.clear();
    }
    db.expectEndedAtEach(rodadas);
}

// The final station in band mode saves band B alone (pairing the lot's
// oldest weighing); the weighing station then reads the carcass and saves
// it: the weighing holds no destination of band A, so
// band A stays unclassified with the destination it had, and the final
// station classifies it afterwards on the same weighing.
TEST_F(Gravacao, WeighingAfterBandBAloneLeavesBandAToTheFinalStation)
{
    parametro(QStringLiteral("metodo_identifica_animal_abate = 'E', utiliza_desclassificacao_banda = 1,"
                             " valida_classif_final_banda = 0, solicita_senha_class_final = 0"));
    db.admin(QStringLiteral("UPDATE vanto_pec.registro_abate SET data_abate = current_date - 1"
                            " WHERE id_registro_abate IN (5400001, 5400011)"));
    const QString registro = QStringLiteral(
        "SELECT concat_ws('|', nvl(classificado, 0), coalesce(id_tipificacao::text, '-'), classificado_banda_b,"
        " id_tipificacao_b, id_carcaca_pesagem, data_classificacao IS NOT NULL,"
        " (SELECT count(*) FROM vanto_pec.registro_abate o WHERE o.id_carcaca_pesagem = 5401),"
        " (SELECT concat_ws(',', coalesce(c.id_tipificacao_gado::text, '-'), c.id_tipificacao_gado_b)"
        "    FROM vanto_pec.carcaca_pesagem c WHERE c.id_carcaca_pesagem = 5401))"
        "  FROM vanto_pec.registro_abate WHERE id_registro_abate = 5400005");
    abre();
    le(etiqueta(5, QStringLiteral("B")));
    EXPECT_EQ(valor(registro), "0|1|1|1|5401|f|1|-,1") << mensagens.join('|').toStdString();
    LibExit();
    // the day's labels printed up to the sequence before (no question)
    db.admin(QStringLiteral("UPDATE vanto_pec.registro_abate SET imprimiu = CASE WHEN sequencia_abate < 5 THEN 1"
                            " ELSE 0 END WHERE data_abate = current_date"));

    // the weighing station reads the carcass's badge; its labels are printed
    DBSyncXE(nullptr, nullptr, db.settingsText(empresa).toLocal8Bit().constData());
    Ex_F_ClassificacaoFinalPesagem(nullptr, false);
    tela.usa(pistagem::stations::classificacaopesagem::F_ClassificacaoFinalPesagem.data());
    QApplication::processEvents();
    tela.tecla(Qt::Key_F2); // typed by hand
    w("EditCracha")->setFocus();
    tela.digita(QStringLiteral("0005"));
    tela.tecla(Qt::Key_Return);
    EXPECT_EQ(valor(registro), "0|1|1|1|5401|f|1|-,1")
        << mensagens.join('|').toStdString() << dialogos.join('|').toStdString();
    LibExit();

    // band A at the final station, on the carcass's weighing
    mensagens.clear();
    abre();
    le(etiqueta(5, QStringLiteral("A")));
    EXPECT_TRUE(mensagens.isEmpty()) << mensagens.join('|').toStdString();
    EXPECT_EQ(valor(registro), "1|1|1|1|5401|t|1|1,1");
    EXPECT_EQ(enviados, (QStringList { "5400005B", "5400005A" }));
}

// Label mode, typed by hand: F9 over a bare sequence meets the label's
// date check (it has no date) and saves nothing; an unknown label and
// Enter say so.
TEST_F(Gravacao, LabelModeBareSequenceIsRefusedByTheDateCheck)
{
    parametro(QStringLiteral("metodo_identifica_animal_abate = 'E', solicita_senha_class_final = 0"));
    abre();
    semImpressaoAutomatica();
    tela.tecla(Qt::Key_F2);
    w("EditCracha")->setFocus();
    tela.digita(QStringLiteral("0006"));
    f9();
    EXPECT_EQ(mensagens, QStringList { "Data inválida" });
    EXPECT_EQ(
        valor("SELECT nvl(classificado, 0) FROM vanto_pec.registro_abate WHERE id_registro_abate = 5400006"), "0");
    EXPECT_TRUE(impressos.isEmpty()) << impressos.join('|').toStdString();
    EXPECT_TRUE(enviados.isEmpty());

    // an unknown label, a bare number and a text that is no label, each
    // followed by Enter
    for (const QString& t : { etiqueta(99), QStringLiteral("9999"), QStringLiteral("ABC") }) {
        mensagens.clear();
        w<QLineEdit>("EditCracha")->clear();
        w("EditCracha")->setFocus();
        tela.digita(t);
        tela.tecla(Qt::Key_Return);
        EXPECT_EQ(mensagens, QStringList { "Crachá inexistente ou Já foi Lido ! " }) << t.toStdString();
    }
    EXPECT_TRUE(impressos.isEmpty()) << impressos.join('|').toStdString();
}

// The answer to a save's COMMIT lost, the backend ended or the COMMIT
// still waiting for the standby when the station looks the save up: the
// carcass is found classified, reported to the service and labelled once,
// the screen says what it found, and a read again finds it read.
TEST_F(Gravacao, LostAnswerToCommitIsFoundAndFinishedOnce)
{
    abre();
    int sequencia = 3;
    for (const testkit::Loss perda : { testkit::Loss::Ended, testkit::Loss::InFlight }) {
        SCOPED_TRACE(testkit::lossName(perda));
        caixas.clear();
        enviados.clear();
        impressos.clear();
        const QString cracha = QStringLiteral("%1").arg(sequencia, 4, 10, QLatin1Char('0'));
        {
            testkit::LostAnswer perdida(db, pistagem::shell::mainConnection(), perda);
            w("EditCracha")->setFocus();
            le(cracha);
            perdida.join();
        }
        EXPECT_EQ(caixas,
            QStringList { QStringLiteral("A conexão com o banco de dados foi perdida durante a gravação; a carcaça foi "
                                         "procurada depois e está classificada (sequência %1, banda AB).")
                              .arg(sequencia) });
        EXPECT_EQ(enviados, QStringList { QStringLiteral("%1AB").arg(5400000 + sequencia) });
        EXPECT_EQ(impressos, QStringList { cracha + QStringLiteral("AB") });
        EXPECT_EQ(valor(QStringLiteral("SELECT classificado FROM vanto_pec.registro_abate WHERE id_registro_abate = %1")
                            .arg(5400000 + sequencia)),
            "1");
        mensagens.clear();
        w("EditCracha")->setFocus();
        le(cracha);
        EXPECT_EQ(mensagens, QStringList { pistagem::stations::classificacaofinal::kNaoEncontrado });
        EXPECT_EQ(enviados.size(), 1);
        ++sequencia;
    }
}

// A look-up that cannot end in time (the lost COMMIT still waiting)
// records nothing and says so; the next save finds the earlier one made,
// finishes it (service and labels, once) and records nothing for its own
// carcass, which F9 then saves.
TEST_F(Gravacao, UnknownOutcomeRecordsNothingUntilTheEarlierSaveIsFound)
{
    abre();
    leSemDesfecho(QStringLiteral("0006"));
    EXPECT_TRUE(enviados.isEmpty());
    EXPECT_TRUE(impressos.isEmpty());
    mensagens.clear();
    w("EditCracha")->setFocus();
    le(QStringLiteral("0007"));
    ASSERT_FALSE(mensagens.isEmpty());
    EXPECT_TRUE(mensagens.first().contains(QStringLiteral("está classificada (sequência 6, banda AB)")))
        << mensagens.join('|').toStdString();
    EXPECT_EQ(enviados, QStringList { "5400006AB" });
    EXPECT_EQ(impressos, QStringList { "0006AB" });
    EXPECT_EQ(valor("SELECT concat_ws('|', nvl(r6.classificado, 0), nvl(r7.classificado, 0)) FROM"
                    " vanto_pec.registro_abate r6, vanto_pec.registro_abate r7 WHERE r6.id_registro_abate = 5400006"
                    " AND r7.id_registro_abate = 5400007"),
        "1|0");
    f9();
    EXPECT_EQ(enviados, (QStringList { "5400006AB", "5400007AB" }));
    EXPECT_EQ(impressos, (QStringList { "0006AB", "0007AB" }));
}

} // namespace classif
