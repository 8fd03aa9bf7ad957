// The classification station's reason dialog on its own: the reasons it
// offers, the siglas shown closed and the descriptions open, the anomaly
// rows Ok plans for every band stored at the address and for the carcass
// being saved, the question when nothing would be recorded, Cancel, and
// the rows written inside (and undone with) the caller's transaction.
#include "MotivosFixture.h"
#include "framework/TF_Mensagem7.h"
#include "platform/base/Error.h"
#include "platform/ui/CheckComboBox.h"
#include "stations/classificacaofinal/TF_ClassificacaoFinalMotivo.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QToolButton>

using namespace pistagem;
using namespace motivos;
using stations::classificacaofinal::AnomaliaMotivo;
using stations::classificacaofinal::CarcacaEnderecada;
using stations::classificacaofinal::PerguntaMotivosDesclassificacao;
using stations::classificacaofinal::TF_ClassificacaoFinalMotivo;

namespace {

const QDate kDia(2026, 3, 2);

class MotivoDialogo : public MotivosTest {
protected:
    void SetUp() override
    {
        MotivosTest::SetUp();
        // Address 900 of the day holds band A of 101 and band B of 102;
        // 103 is at another address, 104 on another day, 105 has no
        // destination. CT is already recorded for band A of 101.
        database.admin(R"SQL(
INSERT INTO vanto_pec.registro_abate (id_registro_abate, codigo_empresa, data_abate, sequencia_abate,
    id_endereco_almoxarifado, procedencia_classfinal, id_endereco_almoxarifado_b, procedencia_classfinal_b) VALUES
  (101, 1, DATE '2026-03-02', 1, 900, 63, 901, 63),
  (102, 1, DATE '2026-03-02', 2, 901, 63, 900, 63),
  (103, 1, DATE '2026-03-02', 3, 901, 63, NULL, NULL),
  (104, 1, DATE '2026-03-01', 4, 900, 63, 900, 63),
  (105, 1, DATE '2026-03-02', 5, 900, NULL, NULL, NULL),
  (110, 1, DATE '2026-03-02', 10, NULL, NULL, NULL, NULL);
INSERT INTO vanto_pec.historico_anomalia (id_historico_anomalia, id_registro_abate, resultado_classificacao,
                                          motivo_desclassificacao, ponto_controle, banda)
  VALUES (nextval('vanto_pec.sq_historico_anomalia'), 101, 'NE', 'CT', 'FIN', 'A');
)SQL");
    }
    static CarcacaEnderecada carcaca(int registro = 110, const QString& banda = QStringLiteral("AB"))
    {
        return { kDia, 900, registro, banda };
    }
    // The dialog through the station's seam, driven by `passos`.
    std::optional<QList<AnomaliaMotivo>> pergunta(
        std::function<void(TF_ClassificacaoFinalMotivo&)> passos, const CarcacaEnderecada& c = carcaca())
    {
        script.dialog = [this, passos](QDialog& d) {
            if (auto* m = dynamic_cast<framework::TF_Mensagem7*>(&d))
                return mensagem(*m);
            auto& dlg = dynamic_cast<TF_ClassificacaoFinalMotivo&>(d);
            QApplication::setActiveWindow(&dlg);
            passos(dlg);
            return dlg.result();
        };
        return PerguntaMotivosDesclassificacao(nullptr, 2, QStringLiteral("CHN"), 63, c);
    }
    // The station message box: its text and whether Cancel shows; the
    // answer is the next of `confirma` (OK when none is left).
    int mensagem(framework::TF_Mensagem7& m)
    {
        mensagens << m.Panel1->text() + (m.btnCancelar->isHidden() ? "" : " [Cancelar]");
        const bool ok = confirma.isEmpty() || confirma.takeFirst();
        (ok ? m.SpeedButton1 : m.btnCancelar)->click();
        return m.result();
    }
    static QStringList linhas(const QList<AnomaliaMotivo>& a)
    {
        QStringList r;
        for (const auto& x : a)
            r << QStringLiteral("%1%2:%3").arg(x.idRegistroAbate.toLongLong()).arg(x.banda, x.motivo);
        return r;
    }
    QString anomalias() const
    {
        return valor("SELECT string_agg(id_registro_abate || banda || ':' || motivo_desclassificacao || ':'"
                     " || resultado_classificacao || ':' || ponto_controle, ',' ORDER BY id_registro_abate, banda,"
                     " motivo_desclassificacao) FROM vanto_pec.historico_anomalia WHERE id_registro_abate <> 555");
    }

    QStringList mensagens;
    QList<bool> confirma;
};

TEST_F(MotivoDialogo, OffersTheReasonsOfThePriorityShowsSiglasClosedAndDescriptionsOpen)
{
    QStringList fechado, aberto, marcadoAberto, depois;
    QString exibido;
    const auto r = pergunta([&](TF_ClassificacaoFinalMotivo& d) {
        EXPECT_EQ(d.windowTitle(), "Motivo de Desclassificação");
        ui::CheckComboBox* box = d.dblkDesclassificacao;
        EXPECT_TRUE(box->hasFocus());
        for (int i = 0; i < box->count(); ++i)
            fechado << box->itemText(i);
        EXPECT_EQ(box->checkedRows(), QList<int> { 0 });
        // Enter opens the list: descriptions, the tick where it was
        QTest::keyClick(box, Qt::Key_Return);
        EXPECT_TRUE(box->popupOpen());
        for (int i = 0; i < box->count(); ++i)
            aberto << box->itemText(i);
        const QRect linha = box->view()->visualRect(box->model()->index(1, 0));
        QTest::mouseClick(box->view()->viewport(), Qt::LeftButton, {}, linha.center());
        EXPECT_TRUE(box->popupOpen()) << "a tick keeps the list open";
        marcadoAberto = box->checkedTexts();
        // Enter closes it: siglas again
        QTest::keyClick(box->view(), Qt::Key_Return);
        EXPECT_FALSE(box->popupOpen());
        for (int i = 0; i < box->count(); ++i)
            depois << box->itemText(i);
        exibido = box->displayText();
        d.B_Cancelar->click();
    });
    // FR also disqualifies at a higher priority; HM is not offered at
    // addressing; TB is inactive.
    EXPECT_EQ(fechado, (QStringList { "AB", "CT" }));
    EXPECT_EQ(aberto, (QStringList { "ABSCESSO", "CONTUSAO" }));
    EXPECT_EQ(marcadoAberto, (QStringList { "ABSCESSO", "CONTUSAO" }));
    EXPECT_EQ(depois, fechado);
    EXPECT_EQ(exibido, "AB;CT");
    EXPECT_FALSE(r.has_value());
}

TEST_F(MotivoDialogo, OkRecordsEachTickedReasonForEveryBandAtTheAddressAndTheCarcassOnce)
{
    const auto r = pergunta([&](TF_ClassificacaoFinalMotivo& d) {
        d.dblkDesclassificacao->setChecked(1, true);
        d.B_Ok->click();
        EXPECT_TRUE(d.vOK);
    });
    ASSERT_TRUE(r.has_value());
    EXPECT_EQ(linhas(*r), (QStringList { "101A:AB", "102B:AB", "102B:CT", "110AB:AB", "110AB:CT" }));
    EXPECT_TRUE(mensagens.isEmpty());
    // nothing written until the save writes it, in its transaction
    EXPECT_EQ(anomalias(), "101A:CT:NE:FIN");

    db::Connection& c = shell::mainConnection();
    c.startTransaction();
    EXPECT_EQ(stations::classificacaofinal::GravaAnomaliasMotivo(c, *r), 5);
    c.commit();
    EXPECT_EQ(
        anomalias(), "101A:AB:NE:FIN,101A:CT:NE:FIN,102B:AB:NE:FIN,102B:CT:NE:FIN,110AB:AB:NE:FIN,110AB:CT:NE:FIN");
    // a second save of the same rows records none twice
    c.startTransaction();
    EXPECT_EQ(stations::classificacaofinal::GravaAnomaliasMotivo(c, *r), 0);
    c.commit();
}

TEST_F(MotivoDialogo, ARolledBackSaveTakesTheRowsWithIt)
{
    const auto r = pergunta([&](TF_ClassificacaoFinalMotivo& d) { d.B_Ok->click(); });
    ASSERT_TRUE(r.has_value());
    db::Connection& c = shell::mainConnection();
    c.startTransaction();
    EXPECT_EQ(stations::classificacaofinal::GravaAnomaliasMotivo(c, *r), 3);
    c.rollback();
    EXPECT_EQ(anomalias(), "101A:CT:NE:FIN");
}

TEST_F(MotivoDialogo, NothingTickedAsksForAReasonAndStaysOpen)
{
    bool aberto = false;
    const auto r = pergunta([&](TF_ClassificacaoFinalMotivo& d) {
        d.dblkDesclassificacao->setChecked(0, false);
        d.B_Ok->click();
        aberto = d.isVisible();
        d.B_Cancelar->click();
    });
    EXPECT_EQ(mensagens, QStringList { "Informe ao menos um Motivo de Desclassificação!" });
    EXPECT_TRUE(aberto);
    EXPECT_FALSE(r.has_value());
}

TEST_F(MotivoDialogo, WhenEveryTickedReasonIsRecordedTheOperatorMayNameAnotherOrGiveUp)
{
    const QString pergunta_ = "Carcaça não foi rebaixada para a procedência de origem CHN,"
                              " deseja informar outro motivo ?  [Cancelar]";
    // the carcass being saved is band A of 101: CT is recorded for every
    // band at the address
    database.admin("INSERT INTO vanto_pec.historico_anomalia (id_historico_anomalia, id_registro_abate,"
                   " resultado_classificacao, motivo_desclassificacao, ponto_controle, banda)"
                   " VALUES (nextval('vanto_pec.sq_historico_anomalia'), 102, 'NE', 'CT', 'FIN', 'B')");
    confirma = { true };
    bool aberto = false;
    auto r = pergunta(
        [&](TF_ClassificacaoFinalMotivo& d) {
            d.dblkDesclassificacao->setChecked(0, false);
            d.dblkDesclassificacao->setChecked(1, true);
            d.B_Ok->click();
            aberto = d.isVisible();
            EXPECT_TRUE(d.dblkDesclassificacao->hasFocus());
            // another reason, then Ok
            d.dblkDesclassificacao->setChecked(0, true);
            d.B_Ok->click();
        },
        carcaca(101, QStringLiteral("A")));
    EXPECT_EQ(mensagens, QStringList { pergunta_ });
    EXPECT_TRUE(aberto);
    ASSERT_TRUE(r.has_value());
    EXPECT_EQ(linhas(*r), (QStringList { "101A:AB", "102B:AB" }));

    mensagens.clear();
    confirma = { false };
    r = pergunta(
        [&](TF_ClassificacaoFinalMotivo& d) {
            d.dblkDesclassificacao->setChecked(0, false);
            d.dblkDesclassificacao->setChecked(1, true);
            d.B_Ok->click();
        },
        carcaca(101, QStringLiteral("A")));
    EXPECT_EQ(mensagens, QStringList { pergunta_ });
    EXPECT_FALSE(r.has_value()) << "declined: the save is not confirmed";
}

TEST_F(MotivoDialogo, TheDialogNeverWaitsInsideAnOpenTransaction)
{
    db::Connection& c = shell::mainConnection();
    c.startTransaction();
    EXPECT_THROW(PerguntaMotivosDesclassificacao(nullptr, 2, QStringLiteral("CHN"), 63, carcaca()), Error);
    c.rollback();
}

} // namespace
