// The disqualification-reason list and detail over a real database: a new
// reason with its rules, "Todos", the result check, the save that writes
// the reason and its rules together or not at all, codes and rules when
// two users save at once, deletes, deactivation and quartering products.
#include "MotivosFixture.h"
#include "classification/TF_MotivoDesclassificacao.h"
#include "classification/TF_MotivoDesclassificacaoDetalhe.h"
#include "framework/search/TF_PesquisaGlobal_mq.h"
#include "framework/search/TmqPesquisa.h"
#include "platform/db/ClientDataSet.h"
#include "platform/ui/DBCheckBox.h"
#include "platform/ui/DBEdit.h"
#include "platform/ui/DataGrid.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QToolButton>

using namespace pistagem;
using namespace motivos;
using classification::TF_MotivoDesclassificacao;
using classification::TF_MotivoDesclassificacaoDetalhe;

namespace {

// Fixture that owns the reason list form. Its helpers open the detail dialog through the prompter
// script, type into it, click grid cells and read the saved rules back from the database.
class Motivos : public MotivosTest {
protected:
    void TearDown() override
    {
        // The form is destroyed before the base TearDown clears the answerer and closes the main
        // connection, so the form and its datasets go while the connection still exists.
        form.reset();
        MotivosTest::TearDown();
    }
    // Each call replaces any earlier form. formCreate runs before show, so the list is loaded when
    // the tests start reading it.
    TF_MotivoDesclassificacao& abre()
    {
        form = std::make_unique<TF_MotivoDesclassificacao>();
        form->formCreate();
        form->show();
        return *form;
    }
    // Runs the detail through the given list button with `passos` driving it.
    void detalhe(const char* botao, std::function<void(TF_MotivoDesclassificacaoDetalhe&)> passos)
    {
        // A detail dialog runs `passos` and always reports Accepted, whatever the steps did. Any
        // other dialog, such as the product search, goes to `outro`, or is rejected when `outro`
        // is empty.
        script.dialog = [this, passos](QDialog& d) {
            auto* detalhe = dynamic_cast<TF_MotivoDesclassificacaoDetalhe*>(&d);
            if (!detalhe)
                return outro ? outro(d) : int(QDialog::Rejected);
            passos(*detalhe);
            return int(QDialog::Accepted);
        };
        // The click opens the detail modally through the prompter, so `passos` runs inside this
        // call.
        child<QToolButton>(form.get(), botao)->click();
        // Cleared so later dialogs are not routed into a `passos` whose captured references may be
        // gone.
        script.dialog = {};
    }
    // ASSERT inside this void helper returns only from the helper, so the calling test goes on
    // after a failed Locate.
    void posiciona(const QString& sigla) { ASSERT_TRUE(form->Main_CDS->Locate(QStringLiteral("SIGLA"), sigla)); }
    // selectAll makes the typed text replace the field's content; Return commits it to the field.
    static void digita(QLineEdit* e, const QString& texto)
    {
        e->setFocus();
        e->selectAll();
        QTest::keyClicks(e, texto);
        QTest::keyClick(e, Qt::Key_Return);
    }
    // Closes the detail without saving ("Deseja gravar ...?" answered No).
    void sairSemGravar(TF_MotivoDesclassificacaoDetalhe& d)
    {
        // The answer is queued before the click because leaving the detail asks whether to save.
        script.answers << ui::mrNo;
        d.B_Sair->click();
    }
    // Clicks the centre of the cell's visual rect, so the cell must be on screen.
    static void clicaCelula(ui::DataGrid* g, int row, int col)
    {
        const QRect r = g->visualRect(g->model()->index(row, col));
        QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, r.center());
    }
    // One "destination:desclassifica:lote:result" item per rule, ordered by sigla, with '-' for a
    // null result. For the fixture's FR it reads "CHN:1:0:NE,EXP:1:1:EX,UE:1:0:NR".
    QString regras(const QString& sigla) const
    {
        return valor(
            QStringLiteral("SELECT string_agg(d.sigla || ':' || dm.desclassifica || ':' || dm.desclassificacao_lote"
                           " || ':' || coalesce(dm.resultado_classificacao, '-'), ',' ORDER BY d.sigla)"
                           "  FROM vanto_pec.destino_abate_motivo dm JOIN vanto_pec.destino_abate d"
                           "    ON d.id_destino_abate = dm.id_destino_abate"
                           " WHERE dm.motivo_desclassificacao = '")
            + sigla + QStringLiteral("'"));
    }

    // Owned here and reset in TearDown.
    std::unique_ptr<TF_MotivoDesclassificacao> form;
    // Answers a dialog the detail opens (the product search).
    std::function<int(QDialog&)> outro;
};

TEST_F(Motivos, NewReasonTakesTheNextCodeAndSavesOneRulePerActiveOriginAndDestination)
{
    abre();
    EXPECT_FALSE(child<QToolButton>(form.get(), "B_Localiza")->isVisible());
    detalhe("B_Novo", [&](TF_MotivoDesclassificacaoDetalhe& d) {
        // 91 is one above the fixture's highest code, 90 (B#D.I.A.).
        EXPECT_EQ(d.edtCodigo->text(), "91");
        EXPECT_FALSE(d.chkInterno->isChecked());
        EXPECT_FALSE(d.chkInterno->isEnabled());
        EXPECT_TRUE(d.chkAtivo->isChecked());
        EXPECT_FALSE(d.chkTodos->isChecked());
        for (auto* c : d.chkPontos)
            EXPECT_FALSE(c->isChecked()) << c->objectName().toStdString();
        EXPECT_FALSE(d.edtSigla->isReadOnly());
        // every active origin (ATIVO null counts) by priority, every active destination
        ASSERT_EQ(d.cdsProcedencia->RecordCount(), 3);
        EXPECT_EQ(d.cdsProcedencia->FieldByName("DESCRICAO_DESTINO_ABATE")->AsString(), "MI - Mercado interno");
        EXPECT_EQ(d.cdsProcedencia->FieldByName("RESULTADO_CLASSIFICACAO")->AsString(), "NE");
        // EXP and CONS.
        EXPECT_EQ(d.cdsDestino->RecordCount(), 2);

        digita(d.edtSigla, "zz");
        // Lowercase input is shown as uppercase.
        EXPECT_EQ(d.edtSigla->text(), "ZZ");
        digita(d.edtDescricao, "nova");
        clicaCelula(d.grdProcedencia, 0, 0); // MI disqualifies
        d.pgcRegras->setCurrentIndex(1);
        // Row 1 is EXP because destinations also come by priority, CONS (1) before EXP (2); column
        // 1 sets the lot flag.
        clicaCelula(d.grdDestino, 1, 1); // EXP disqualifies the lot
        d.B_Grava->click();
    });
    // The description is stored uppercase, the code is 91, the reason is active and not internal,
    // and every visibility flag is 0.
    EXPECT_EQ(valor("SELECT concat_ws('/', descricao, codigo, interno, ativo, visib_curral, visib_calha,"
                    " visib_cronologia, visib_dif, visib_classfinal, visib_ph, visib_camara, visib_quarteio,"
                    " visib_enderecamento) FROM vanto_pec.motivo_desclassificacao WHERE sigla = 'ZZ'"),
        "NOVA/91/0/1/0/0/0/0/0/0/0/0/0");
    // One rule per active origin and destination. Untouched origins default to NE and destinations
    // carry no result ("-").
    EXPECT_EQ(regras("ZZ"), "CHN:0:0:NE,CONS:0:0:-,EXP:0:1:-,MI:1:0:NE,UE:0:0:NE");
    EXPECT_TRUE(form->Main_CDS->Locate(QStringLiteral("SIGLA"), QStringLiteral("ZZ")));
    // After the save the list dataset holds no pending changes.
    EXPECT_EQ(form->Main_CDS->ChangeCount(), 0);
}

TEST_F(Motivos, ARuleThatFailsLeavesNeitherTheReasonNorAnyRule)
{
    // The trigger refuses only the CONS rule (72), so the reason row and the other rules are
    // inserted before the failure. The test then expects none of them, because they are saved
    // together.
    database.admin("CREATE FUNCTION public.recusa_regra() RETURNS trigger LANGUAGE plpgsql AS $$ BEGIN"
                   " IF NEW.id_destino_abate = 72 THEN RAISE EXCEPTION 'regra recusada'; END IF; RETURN NEW; END $$;"
                   "CREATE TRIGGER recusa_regra BEFORE INSERT ON vanto_pec.destino_abate_motivo"
                   " FOR EACH ROW EXECUTE FUNCTION public.recusa_regra()");
    abre();
    detalhe("B_Novo", [&](TF_MotivoDesclassificacaoDetalhe& d) {
        digita(d.edtSigla, "YY");
        digita(d.edtDescricao, "FALHA");
        d.B_Grava->click();
        ASSERT_EQ(script.messages.size(), 1);
        EXPECT_EQ(script.messages[0].title, ".:: Advertência ::.");
        EXPECT_TRUE(script.messages[0].text.startsWith("Problemas ao salvar desclassificações por Destino Abate.\r"));
        EXPECT_TRUE(script.messages[0].text.contains("regra recusada"));
        // nothing saved, the detail still open with what was typed
        EXPECT_EQ(valor("SELECT count(*) FROM vanto_pec.motivo_desclassificacao WHERE sigla = 'YY'"), "0");
        EXPECT_EQ(
            valor("SELECT count(*) FROM vanto_pec.destino_abate_motivo WHERE motivo_desclassificacao = 'YY'"), "0");
        EXPECT_TRUE(d.isVisible());
        // The list row stays in edit so the same Grava can be tried again.
        EXPECT_TRUE(form->Main_CDS->isEditing());
        EXPECT_EQ(d.edtSigla->text(), "YY");

        // once the cause is gone the same save goes through
        database.admin("DROP TRIGGER recusa_regra ON vanto_pec.destino_abate_motivo");
        d.B_Grava->click();
    });
    EXPECT_EQ(valor("SELECT count(*) FROM vanto_pec.motivo_desclassificacao WHERE sigla = 'YY'"), "1");
    // EXP is 0:0 here because no cell was clicked in this test.
    EXPECT_EQ(regras("YY"), "CHN:0:0:NE,CONS:0:0:-,EXP:0:0:-,MI:0:0:NE,UE:0:0:NE");
}

TEST_F(Motivos, AFailedNewReasonCancelledLeavesNoRowBehind)
{
    // This trigger refuses every rule, so every save of a new reason fails.
    database.admin("CREATE FUNCTION public.recusa_regra() RETURNS trigger LANGUAGE plpgsql AS $$ BEGIN"
                   " RAISE EXCEPTION 'regra recusada'; END $$;"
                   "CREATE TRIGGER recusa_regra BEFORE INSERT ON vanto_pec.destino_abate_motivo"
                   " FOR EACH ROW EXECUTE FUNCTION public.recusa_regra()");
    abre();
    const int antes = form->Main_CDS->RecordCount();
    detalhe("B_Novo", [&](TF_MotivoDesclassificacaoDetalhe& d) {
        digita(d.edtSigla, "YY");
        d.B_Grava->click();
        // Leaving with No after the failed save must cancel the new row, leaving the list count
        // and the pending changes as before.
        sairSemGravar(d);
    });
    EXPECT_EQ(form->Main_CDS->RecordCount(), antes);
    EXPECT_EQ(form->Main_CDS->ChangeCount(), 0);
    EXPECT_FALSE(form->Main_CDS->Locate(QStringLiteral("SIGLA"), QStringLiteral("YY")));
}

TEST_F(Motivos, TodosSetsTheEightPointsButNotAddressing)
{
    abre();
    posiciona("CT");
    detalhe("B_Altera", [&](TF_MotivoDesclassificacaoDetalhe& d) {
        EXPECT_TRUE(d.edtSigla->isReadOnly());
        auto* curral = child<ui::DBCheckBox>(&d, "chkCurral");
        auto* enderecamento = child<ui::DBCheckBox>(&d, "chkEnderecamento");
        EXPECT_TRUE(curral->isEnabled());
        d.chkTodos->click();
        for (const char* f : { "VISIB_CURRAL", "VISIB_CALHA", "VISIB_CRONOLOGIA", "VISIB_DIF", "VISIB_CLASSFINAL",
                 "VISIB_PH", "VISIB_CAMARA", "VISIB_QUARTEIO" })
            EXPECT_EQ(form->Main_CDS->FieldByName(f)->AsInteger(), 1) << f;
        EXPECT_TRUE(enderecamento->isChecked());
        EXPECT_FALSE(curral->isEnabled());
        EXPECT_TRUE(enderecamento->isEnabled());

        // The second click clears the points again but keeps addressing as it was.
        d.chkTodos->click();
        for (const char* f : { "VISIB_CURRAL", "VISIB_CALHA", "VISIB_QUARTEIO" })
            EXPECT_EQ(form->Main_CDS->FieldByName(f)->AsInteger(), 0) << f;
        EXPECT_TRUE(enderecamento->isChecked());
        EXPECT_TRUE(curral->isEnabled());

        // A third click ticks every point again, which is what gets saved.
        d.chkTodos->click();
        d.B_Grava->click();
    });
    EXPECT_EQ(valor("SELECT concat_ws('/', visib_curral, visib_calha, visib_cronologia, visib_dif, visib_classfinal,"
                    " visib_ph, visib_camara, visib_quarteio, visib_enderecamento)"
                    " FROM vanto_pec.motivo_desclassificacao WHERE sigla = 'CT'"),
        "1/1/1/1/1/1/1/1/1");
    // reopened, "Todos" reads ticked and the single boxes are off
    detalhe("B_Altera", [&](TF_MotivoDesclassificacaoDetalhe& d) {
        EXPECT_TRUE(d.chkTodos->isChecked());
        EXPECT_FALSE(child<ui::DBCheckBox>(&d, "chkCurral")->isEnabled());
        sairSemGravar(d);
    });
}

TEST_F(Motivos, AResultOtherThanNeNrOrExIsRefusedAndTheRowUndone)
{
    abre();
    posiciona("FR");
    detalhe("B_Altera", [&](TF_MotivoDesclassificacaoDetalhe& d) {
        ui::DataGrid* g = d.grdProcedencia;
        // Origin 1 is UE, whose FR rule holds NR.
        ASSERT_TRUE(d.cdsProcedencia->Locate(QStringLiteral("ID_DESTINO_ABATE"), 1));
        const int linha = d.cdsProcedencia->currentRow();
        EXPECT_EQ(d.cdsProcedencia->FieldByName("RESULTADO_CLASSIFICACAO")->AsString(), "NR");
        const QModelIndex celula = g->model()->index(linha, 3);
        // The check is case-sensitive: "ne" is refused, and the warning names the typed value and
        // the NE/NR pair. The rule goes back to NR and leaves edit.
        g->model()->setData(celula, QStringLiteral("ne"));
        ASSERT_EQ(script.messages.size(), 1);
        EXPECT_EQ(script.messages[0].kind, ui::MessageKind::Warning);
        EXPECT_EQ(script.messages[0].text,
            "Atenção!\r\rNão é Permitido informar ne no Resultado de Desclassificação.\rInforme NE ou NR.");
        EXPECT_EQ(d.cdsProcedencia->FieldByName("RESULTADO_CLASSIFICACAO")->AsString(), "NR");
        EXPECT_FALSE(d.cdsProcedencia->isEditing());

        // "EX" is taken
        g->model()->setData(celula, QStringLiteral("EX"));
        d.B_Grava->click();
    });
    EXPECT_EQ(regras("FR"), "CHN:1:0:NE,CONS:0:0:-,EXP:1:1:EX,MI:0:0:NE,UE:1:0:EX");
}

TEST_F(Motivos, InactiveNewReasonAndDeactivatedInternalReasonAreRefused)
{
    abre();
    detalhe("B_Novo", [&](TF_MotivoDesclassificacaoDetalhe& d) {
        digita(d.edtSigla, "II");
        // Ativo starts ticked for a new reason, so this click unticks it.
        d.chkAtivo->click();
        d.B_Grava->click();
        EXPECT_EQ(script.texts(), QStringList { "Atenção! Não é permitido inserir um motivo Inativo " });
        EXPECT_TRUE(d.isVisible());
        sairSemGravar(d);
    });
    EXPECT_EQ(valor("SELECT count(*) FROM vanto_pec.motivo_desclassificacao WHERE sigla = 'II'"), "0");

    script.messages.clear();
    posiciona("B#D.I.A.");
    detalhe("B_Altera", [&](TF_MotivoDesclassificacaoDetalhe& d) {
        // An internal reason keeps its sigla and description locked.
        EXPECT_FALSE(d.edtSigla->isEnabled());
        EXPECT_FALSE(d.edtDescricao->isEnabled());
        EXPECT_TRUE(d.chkInterno->isChecked());
        d.chkAtivo->click();
        d.B_Grava->click();
        EXPECT_EQ(script.texts(), QStringList { "Atenção! Não é permitido desativar um motivo interno!" });
        sairSemGravar(d);
    });
    // The refused deactivation leaves ATIVO at 1.
    EXPECT_EQ(valor("SELECT ativo FROM vanto_pec.motivo_desclassificacao WHERE sigla = 'B#D.I.A.'"), "1");
}

TEST_F(Motivos, DeleteRefusesInternalAndRecordedReasonsAndTakesRulesAndProductsWithTheRest)
{
    abre();
    const auto exclui = [&](const char* sigla) {
        script.messages.clear();
        // Yes answers the "Deseja excluir registro?" confirmation. The refusal, when there is one,
        // is the second message, hence value(1).
        script.answers = { ui::mrYes };
        posiciona(QString::fromLatin1(sigla));
        child<QToolButton>(form.get(), "B_Exclui")->click();
    };
    exclui("B#D.I.A.");
    EXPECT_EQ(script.texts().value(1), "Atenção! Não é permitido excluir um motivo interno!");
    // HM is named by the fixture's anomaly row for carcass 555.
    exclui("HM");
    EXPECT_TRUE(script.texts().value(1).startsWith("Atenção! Este motivo já foi registrado em anomalias"));
    EXPECT_EQ(valor("SELECT count(*) FROM vanto_pec.motivo_desclassificacao WHERE sigla IN ('B#D.I.A.', 'HM')"), "2");
    // HM keeps its CHN rule (9006).
    EXPECT_EQ(valor("SELECT count(*) FROM vanto_pec.destino_abate_motivo WHERE motivo_desclassificacao = 'HM'"), "1");

    exclui("FR");
    EXPECT_EQ(script.texts(), QStringList { "Deseja excluir registro?" });
    EXPECT_EQ(valor("SELECT count(*) FROM vanto_pec.motivo_desclassificacao WHERE sigla = 'FR'"), "0");
    // The FR rules 9001 to 9003 and its product 5001 are deleted with the reason.
    EXPECT_EQ(valor("SELECT count(*) FROM vanto_pec.destino_abate_motivo WHERE motivo_desclassificacao = 'FR'"), "0");
    EXPECT_EQ(
        valor("SELECT count(*) FROM vanto_pec.motivo_desclass_quarteio WHERE sigla_motivo_desclassificacao = 'FR'"),
        "0");
    EXPECT_FALSE(form->Main_CDS->Locate(QStringLiteral("SIGLA"), QStringLiteral("FR")));
}

TEST_F(Motivos, TwoUsersSavingAtOnceGetDistinctCodesAndOneRulePerDestination)
{
    abre();
    detalhe("B_Novo", [&](TF_MotivoDesclassificacaoDetalhe& d) {
        EXPECT_EQ(d.edtCodigo->text(), "91");
        // another user saves a reason with the same code, and rules for
        // this reason, first
        database.admin("INSERT INTO vanto_pec.motivo_desclassificacao (sigla, descricao, ativo, codigo)"
                       " VALUES ('OUTRO', 'OUTRO', 1, 91);"
                       "INSERT INTO vanto_pec.destino_abate_motivo (id_destino_abate_motivo, id_destino_abate,"
                       " motivo_desclassificacao, desclassifica, desclassificacao_lote, resultado_classificacao)"
                       " VALUES (9101, 1, 'QQ', 0, 0, 'NE'), (9102, 71, 'QQ', 0, 1, 'EX')");
        digita(d.edtSigla, "QQ");
        // Row 2 of the origins by priority is UE.
        clicaCelula(d.grdProcedencia, 2, 0); // UE
        d.B_Grava->click();
    });
    // The code is taken at save time, so 91 already used gives 92, and the list row shows it too.
    EXPECT_EQ(valor("SELECT codigo FROM vanto_pec.motivo_desclassificacao WHERE sigla = 'QQ'"), "92");
    EXPECT_EQ(form->Main_CDS->FieldByName("CODIGO")->AsInteger(), 92);
    // The HAVING yields the count only when no destination is repeated; a duplicate would give no
    // row at all.
    EXPECT_EQ(valor("SELECT count(*) FROM vanto_pec.destino_abate_motivo WHERE motivo_desclassificacao = 'QQ'"
                    " GROUP BY motivo_desclassificacao HAVING count(*) = count(DISTINCT id_destino_abate)"),
        "5");
    // a destination rule keeps the result it had
    EXPECT_EQ(regras("QQ"), "CHN:0:0:NE,CONS:0:0:-,EXP:0:0:EX,MI:0:0:NE,UE:1:0:NE");
}

TEST_F(Motivos, InactiveListShowsWhoDeactivatedAndWhen)
{
    abre();
    ui::DataGrid* g = form->grdMotivo;
    const int data = g->columnIndex("DATA_DESATIVACAO");
    const int usuario = g->columnIndex("USUARIO_DESATIVACAO");
    // Both deactivation columns are hidden on the active list.
    EXPECT_TRUE(g->isColumnHidden(data));
    EXPECT_TRUE(g->isColumnHidden(usuario));
    // The inactive TB is not in the active list.
    EXPECT_FALSE(form->Main_CDS->Locate(QStringLiteral("SIGLA"), QStringLiteral("TB")));

    // deactivating a reason here records the user and the time
    posiciona("CT");
    detalhe("B_Altera", [&](TF_MotivoDesclassificacaoDetalhe& d) {
        d.chkAtivo->click();
        d.B_Grava->click();
    });
    child<QRadioButton>(form.get(), "rbInativos")->click();
    EXPECT_FALSE(g->isColumnHidden(data));
    EXPECT_FALSE(g->isColumnHidden(usuario));
    QStringList linhas;
    // Column 1 holds the sigla, and left(10) keeps only the date part of the timestamp.
    for (int r = 0; r < g->model()->rowCount(); ++r)
        linhas << g->model()->index(r, 1).data().toString() + "|" + g->model()->index(r, usuario).data().toString()
                + "|" + g->model()->index(r, data).data().toString().left(10);
    EXPECT_EQ(linhas.value(1), "TB|SUPERVISOR|10/01/2026");
    // The deactivating user is recorded uppercase.
    EXPECT_TRUE(linhas.value(0).startsWith("CT|PISTAGEM_APP|")) << linhas.value(0).toStdString();
    EXPECT_EQ(valor("SELECT count(*) FROM vanto_pec.motivo_desclassificacao WHERE sigla = 'CT'"
                    " AND trunc(data_desativacao) = trunc(localtimestamp)"),
        "1");
    child<QRadioButton>(form.get(), "rbAtivos")->click();
    EXPECT_TRUE(g->isColumnHidden(usuario));
}

TEST_F(Motivos, ProductsAreAddedThroughTheSearchAndRemovedAfterAConfirmation)
{
    abre();
    posiciona("FR");
    detalhe("B_Altera", [&](TF_MotivoDesclassificacaoDetalhe& d) {
        // Tab 2 lists the products, and FR starts with 5001.
        d.pgcRegras->setCurrentIndex(2);
        ASSERT_EQ(d.cdsProdutos->RecordCount(), 1);
        QStringList oferecidos;
        // Collects the codes the search offers, lets its loading events run, picks 1003 and
        // confirms.
        outro = [&](QDialog& dlg) {
            auto& p = dynamic_cast<framework::TF_PesquisaGlobal_mq&>(dlg);
            for (int r = 0; r < p.cdsPesquisa->RecordCount(); ++r)
                oferecidos << p.cdsPesquisa->valueAt(r, 0).toString();
            for (int i = 0; i < 3; ++i)
                QCoreApplication::processEvents();
            EXPECT_TRUE(p.cdsPesquisa->Locate(p.cdsPesquisa->Fields(0)->FieldName(), QStringLiteral("1003")));
            p.B_OK->click();
            return p.result();
        };
        d.btnIncluirProduto->click();
        // 1001 is missing because it is already released for FR.
        EXPECT_EQ(oferecidos, (QStringList { "1002", "1003" })) << "the products not yet released";
        EXPECT_EQ(d.cdsProdutos->RecordCount(), 2) << script.texts().join('|').toStdString();

        ASSERT_TRUE(d.cdsProdutos->Locate(QStringLiteral("CODIGO_PRODUTO"), QStringLiteral("1001")));
        script.answers = { ui::mrYes };
        d.btnExcluirProduto->click();
        EXPECT_EQ(script.texts().value(script.texts().size() - 1), "Deseja excluir o Produto Selecionado?");
        EXPECT_EQ(d.cdsProdutos->RecordCount(), 1);
        // Leaving with No still leaves 5003 alone, so adding and removing products are written at
        // once, not by Grava.
        sairSemGravar(d);
    });
    EXPECT_EQ(valor("SELECT string_agg(sequencial_produto::text, ',') FROM vanto_pec.motivo_desclass_quarteio"
                    " WHERE sigla_motivo_desclassificacao = 'FR'"),
        "5003");
}

TEST_F(Motivos, ProductButtonsFollowTheUpdateRightAndSaveANewReasonFirst)
{
    // With this rights row for the user, B_Altera is disabled.
    database.admin("INSERT INTO vanto.direito_usuario VALUES ('pistagem_app', 0, 1, 0)");
    abre();
    EXPECT_FALSE(child<QToolButton>(form.get(), "B_Altera")->isEnabled());
    detalhe("B_Novo", [&](TF_MotivoDesclassificacaoDetalhe& d) {
        digita(d.edtSigla, "PP");
        // Each product button is refused with its own message. No search opens and the new reason
        // is not saved.
        d.btnIncluirProduto->click(); // no search dialog is expected
        d.btnExcluirProduto->click();
        EXPECT_EQ(script.texts().size(), 2);
        EXPECT_TRUE(script.texts().value(0).startsWith("Atenção! Usuário sem permissão"));
        EXPECT_EQ(valor("SELECT count(*) FROM vanto_pec.motivo_desclassificacao WHERE sigla = 'PP'"), "0");
        sairSemGravar(d);
    });

    // no_update is cleared, and the form is hidden and shown again before the next detail, which
    // then allows the product buttons.
    database.admin("UPDATE vanto.direito_usuario SET no_update = 0");
    form->hide();
    form->show();
    detalhe("B_Novo", [&](TF_MotivoDesclassificacaoDetalhe& d) {
        digita(d.edtSigla, "PP");
        digita(d.edtDescricao, "PRODUTOS");
        outro = [](QDialog& dlg) {
            auto& p = dynamic_cast<framework::TF_PesquisaGlobal_mq&>(dlg);
            for (int i = 0; i < 3; ++i)
                QCoreApplication::processEvents();
            p.B_OK->click();
            return p.result();
        };
        // On a new reason, including a product first saves the reason and its five rules.
        d.btnIncluirProduto->click();
        // the reason and its rules were saved before the product
        EXPECT_EQ(
            valor("SELECT count(*) FROM vanto_pec.destino_abate_motivo WHERE motivo_desclassificacao = 'PP'"), "5");
        EXPECT_EQ(d.cdsProdutos->RecordCount(), 1);
        d.B_Sair->click();
    });
    // The product row was written when it was included.
    EXPECT_EQ(
        valor("SELECT count(*) FROM vanto_pec.motivo_desclass_quarteio WHERE sigla_motivo_desclassificacao = 'PP'"),
        "1");
}

} // namespace
