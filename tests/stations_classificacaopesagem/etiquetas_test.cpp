// The weighing station's labels: the print after a save (its code and
// band), a print that fails, the last label and the second copy with the
// registration it switches on.
#include "PesagemFixture.h"

#include "stations/classificacaofinal/TF_ClassificacaoFinalSegundaVia.h"

#include <QLineEdit>
#include <QToolButton>

namespace pesagem {

class PesagemEtiquetas : public Pesagem {
protected:
    void SetUp() override
    {
        Pesagem::SetUp();
        // one label per piece: the code and the band it was printed with
        db.admin(QStringLiteral(
            "INSERT INTO vanto_ven.layout_exp (id_layout_exp, descricao, novo_layout, ativo, sql, layout_etiqueta)"
            " VALUES (5690, 'Etiqueta teste pesagem', 1, 1, 'SELECT CAST(:CRACHA AS varchar(40)) CODIGO,"
            " CAST(:BANDA AS varchar(2)) BANDA, CAST(:DATA_ABATE AS date) DIA, CAST(:EMPRESA AS numeric) EMPRESA,"
            " P.ORIGEM FROM (SELECT 1 ORIGEM UNION ALL SELECT 2 UNION ALL"
            " SELECT 3) P', '^XA^FD<<CODIGO>>|<<BANDA>>^FS^XZ')"));
        parametro(QStringLiteral("layout_etiqueta_classificacao = 5690, quantidade_etiquetas = 1,"
                                 " utiliza_etiquetas_simultaneas = 0"));
        db.admin(QStringLiteral("UPDATE vanto_pec.registro_abate SET procedencia_final = 1"
                                " WHERE id_registro_abate BETWEEN 5600001 AND 5600006"));
        estacaoDeTeste();
    }
    // The label the last print wrote last ("code|band"; each label opens the
    // port again).
    QStringList impressas() const
    {
        QFile f(etiquetas);
        if (!f.open(QIODevice::ReadOnly))
            return {};
        QStringList r;
        const QString t = QString::fromUtf8(f.readAll());
        for (qsizetype i = t.indexOf(QStringLiteral("^FD")); i >= 0; i = t.indexOf(QStringLiteral("^FD"), i + 3))
            r << t.mid(i + 3, t.indexOf(QStringLiteral("^FS"), i) - i - 3);
        QFile::remove(etiquetas);
        return r;
    }
    QString codigo(int n) const { return cracha(n) + "/" + QString::number(sequencia(n)); }
};

TEST_F(PesagemEtiquetas, SavePrintsTheCarcassLabelsAndCountsThemPrinted)
{
    // the second carcass's badge names band B in its 13th character
    db.admin(
        QStringLiteral("UPDATE vanto_pec.registro_abate SET cracha = cracha || 'B' WHERE id_registro_abate = 5600002"));
    abre();
    w("EditCracha")->setFocus();
    le(cracha(1));
    EXPECT_EQ(impressas(), QStringList(1, codigo(1) + "|AB"));
    EXPECT_EQ(coluna(1, QStringLiteral("imprimiu || '/' || coalesce(procedencia_impressao::text, '-')")), "1/-");
    le(cracha(2) + "B");
    EXPECT_EQ(impressas(), QStringList(1, cracha(2) + "B/" + QString::number(sequencia(2)) + "|B"));

    // "Última Etiqueta": one copy of the last carcass's labels
    tela.clica(QStringLiteral("btnUltimaEtiqueta"));
    EXPECT_EQ(impressas(), QStringList(1, cracha(2) + "B/" + QString::number(sequencia(2)) + "|B"));
}

TEST_F(PesagemEtiquetas, FailedPrintLeavesTheSavedCarcassUnprinted)
{
    db.admin(QStringLiteral("UPDATE vanto_ven.layout_exp SET ativo = 0 WHERE id_layout_exp = 5690"));
    abre();
    w("EditCracha")->setFocus();
    le(cracha(1));
    EXPECT_EQ(coluna(1, QStringLiteral("classificado || '/' || nvl(imprimiu, 0)")), "1/0");
    ASSERT_FALSE(caixas.isEmpty());
    EXPECT_EQ(caixas.last(),
        "O Layout (5690) parametrizado nos Parâmetros de Compra Gado, encontrasse \"Inativo\", alterar o Layout no "
        "cadastro de Parâmetros de Compra Gado!");
    EXPECT_TRUE(impressas().isEmpty());
    // the next carcass asks about the sequence left unprinted
    le(cracha(2));
    EXPECT_EQ(avisos.size(), 1);
}

TEST_F(PesagemEtiquetas, SecondCopyPrintsBandABAndRegistersTheNextPrints)
{
    // the first carcass was printed for band B (its badge's 13th character)
    db.admin(
        QStringLiteral("UPDATE vanto_pec.registro_abate SET cracha = cracha || 'B' WHERE id_registro_abate = 5600001"));
    abre();
    w("EditCracha")->setFocus();
    le(cracha(1) + "B");
    EXPECT_EQ(impressas(), QStringList(1, cracha(1) + "B/" + QString::number(sequencia(1)) + "|B"));
    EXPECT_EQ(coluna(1, QStringLiteral("nvl(segunda_via, 0)")), "0");

    // the operator reads the badge into the second-copy dialog and prints
    QString formulario;
    dialogo = [&](QDialog& d) {
        auto* s = qobject_cast<pistagem::stations::classificacaofinal::TF_ClassificacaoFinalSegundaVia*>(&d);
        if (!s)
            return int(QDialog::Rejected);
        formulario = s->Form;
        auto* campo = d.findChild<QLineEdit*>(QStringLiteral("EditCracha"));
        campo->setFocus();
        QTest::keyClicks(campo, cracha(1) + "B");
        QTest::mouseClick(d.findChild<QToolButton*>(QStringLiteral("btnImprime")), Qt::LeftButton);
        return d.result();
    };
    tela.clica(QStringLiteral("btnSegundaVia"));
    EXPECT_EQ(formulario, "F_ClassificacaoFinalPesagem");
    EXPECT_EQ(impressas(), QStringList(1, cracha(1) + "B|AB"));
    EXPECT_EQ(coluna(1, QStringLiteral("nvl(segunda_via, 0) || '/' || (usuario_segunda_via IS NOT NULL)")), "1/true");

    // the next save's print is registered too
    f->activateWindow();
    QApplication::processEvents();
    w("EditCracha")->setFocus();
    le(cracha(2));
    EXPECT_EQ(impressas(), QStringList(1, codigo(2) + "|AB"));
    EXPECT_EQ(coluna(2, QStringLiteral("imprimiu || '/' || coalesce(procedencia_impressao::text, '-')")), "1/1");
}

} // namespace pesagem
