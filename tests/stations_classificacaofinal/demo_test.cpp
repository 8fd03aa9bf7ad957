// The run command's demo at the keyboard workstation CLASSIF02: the demo
// files loaded as the run command loads them (but for the plant days, see
// testkit::loadDemo), a demo carcass typed and saved through the screen, and
// its labels in CLASSIF02's two port files.
#include "ClassificacaoFixture.h"

#include "platform/print/PortMap.h"

#include <QHeaderView>
#include <QLineEdit>
#include <QTableView>

namespace classif {

class DemoClassif02 : public Classificacao {
protected:
    void SetUp() override
    {
        estacao = QStringLiteral("CLASSIF02");
        // CLASSIF02's ports are files in /tmp; here they lead to the test's
        for (int i : { 1, 2 })
            pistagem::print::PortMap::setDevice(QStringLiteral("/tmp/pistagem-CLASSIF02-%1.prn").arg(i), arquivo(i));
        Classificacao::SetUp();
        servicos = TF_ClassificacaoFinal::servicosPadrao();
    }
    void carregaDia() override { testkit::loadDemo(db); }
    void TearDown() override
    {
        Classificacao::TearDown();
        pistagem::print::PortMap::reset();
    }
    QString arquivo(int i) const { return home.filePath(QStringLiteral("classif02-%1.prn").arg(i)); }
    QString conteudo(int i) const
    {
        QFile f(arquivo(i));
        return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
    }
    // A template label is one write of the port, which empties a file: each
    // file holds its printer's last piece of the whole carcass with badge
    // `cracha` (forequarter after flank on the first, hindquarter on the
    // second).
    void etiquetasDaCarcacaInteira(const QString& cracha) const
    {
        const QString um = conteudo(1), dois = conteudo(2);
        EXPECT_TRUE(um.startsWith(QStringLiteral("^XA"))) << um.toStdString();
        EXPECT_TRUE(um.contains(QStringLiteral("^FDDianteiro - Banda AB^FS"))) << um.toStdString();
        EXPECT_TRUE(um.contains(QStringLiteral("^FD") + cracha + QStringLiteral("^FS"))) << um.toStdString();
        EXPECT_TRUE(dois.contains(QStringLiteral("^FDTraseiro - Banda AB^FS"))) << dois.toStdString();
        EXPECT_TRUE(dois.contains(QStringLiteral("^FD") + cracha + QStringLiteral("^FS"))) << dois.toStdString();
    }
};

TEST_F(DemoClassif02, ASavedCarcassLeavesItsLabelsInTheWorkstationsPortFiles)
{
    const QString cracha = db.adminValue(
        QStringLiteral("SELECT cracha FROM vanto_pec.registro_abate WHERE id_registro_abate = 5400002"));
    abre();
    // the address by its command (C41-TRILHO 01), back to the badge, and the
    // badge: with automatic printing the read saves
    tela.wedge(QStringLiteral("F115401"));
    tela.wedge(QStringLiteral("F3"));
    tela.digita(cracha);
    tela.tecla(Qt::Key_Return);
    EXPECT_TRUE(mensagens.isEmpty()) << mensagens.join('|').toStdString();
    EXPECT_EQ(db.adminValue(QStringLiteral("SELECT classificado || '/' || id_endereco_almoxarifado"
                                           " FROM vanto_pec.registro_abate WHERE id_registro_abate = 5400002")),
        "1/5401");
    etiquetasDaCarcacaInteira(cracha);
    EXPECT_EQ(db.adminValue(
                  QStringLiteral("SELECT imprimiu FROM vanto_pec.registro_abate WHERE id_registro_abate = 5400002")),
        "1");
}

// Opened on the demo, the screen shows the day's last classified sequence
// (a real one: chamber 44's carcass, of sequence 0, was classified before
// it) and its address list opens on an address that takes carcasses.
TEST_F(DemoClassif02, OpensOnTheLastClassifiedSequenceAndAnAddressForCarcasses)
{
    abre();
    EXPECT_EQ(texto("lblUltimaSequencia"),
        db.adminValue(
            QStringLiteral("SELECT sequencia_abate FROM vanto_pec.registro_abate WHERE id_registro_abate = 5400001")));
    EXPECT_NE(texto("lblUltimaSequencia"), "0");
    EXPECT_EQ(texto("DBEditEnderecamento"), "C41-TRILHO 01");
}

// The whole demo puts company 1 in band mode (the plant days, for the
// reports), where a badge, which names no band, is refused: CLASSIF02
// classifies whole carcasses on company 2, as the run command opens it with
// PISTAGEM_DEMO_COMPANY=2. The screen opens on that company's day (its
// classified carcass's sequence and pickers, its own trail), a typed badge
// loads the record, F9 saves it there and prints its labels; company 1's
// records stay as they were.
TEST_F(DemoClassif02, OnCompanyTwoABadgeSavesTheWholeCarcassWithF9)
{
    db.admin(QStringLiteral("UPDATE vanto_pec.parametros SET utiliza_desclassificacao_banda = 1"
                            " WHERE codigo_empresa = 1"));
    const QString empresa1
        = QStringLiteral("SELECT string_agg(id_registro_abate || ':' || coalesce(classificado, 0) || ':' ||"
                         " coalesce(id_endereco_almoxarifado, 0), ',' ORDER BY id_registro_abate)"
                         " FROM vanto_pec.registro_abate WHERE codigo_empresa = 1");
    const QString antes = db.adminValue(empresa1);
    const QString registro = QStringLiteral("SELECT classificado || '/' || ultima_banda_classificada || '/' ||"
                                            " id_endereco_almoxarifado || '/' || imprimiu"
                                            " FROM vanto_pec.registro_abate WHERE id_registro_abate = 5400022");
    const QString cracha = db.adminValue(
        QStringLiteral("SELECT cracha FROM vanto_pec.registro_abate WHERE id_registro_abate = 5400022"));
    empresa = QStringLiteral("2");
    abre();
    EXPECT_TRUE(mensagens.isEmpty()) << mensagens.join('|').toStdString();
    EXPECT_EQ(texto("lblUltimaSequencia"),
        db.adminValue(
            QStringLiteral("SELECT sequencia_abate FROM vanto_pec.registro_abate WHERE id_registro_abate = 5400021")));
    EXPECT_EQ(texto("DBEditEnderecamento"), "C45-TRILHO 01");
    EXPECT_EQ(texto("DBEditEspecie"), "BOI");

    semImpressaoAutomatica();
    tela.digita(cracha);
    tela.tecla(Qt::Key_Return);
    EXPECT_TRUE(mensagens.isEmpty()) << mensagens.join('|').toStdString();
    EXPECT_EQ(db.adminValue(QStringLiteral(
                  "SELECT coalesce(classificado, 0) FROM vanto_pec.registro_abate WHERE id_registro_abate = 5400022")),
        "0");
    f9();
    EXPECT_TRUE(mensagens.isEmpty()) << mensagens.join('|').toStdString();
    EXPECT_EQ(db.adminValue(registro), "1/AB/5408/1");
    etiquetasDaCarcacaInteira(cracha);
    EXPECT_EQ(texto("lblUltimaSequencia"),
        db.adminValue(
            QStringLiteral("SELECT sequencia_abate FROM vanto_pec.registro_abate WHERE id_registro_abate = 5400022")));
    EXPECT_EQ(db.adminValue(empresa1), antes);
}

// The run command shows the screen on a 1600 x 1000 display, where the
// host (with no window manager) puts it 178 pixels from the left edge: with
// every optional panel of the demo shown (age, address, second printer, the
// classified carcasses and the occurrences) the window fits there whole,
// every button, box and column named here lies whole inside it, and the
// empty message strip takes no room.
TEST_F(DemoClassif02, TheScreenFitsTheRunCommandsDisplay)
{
    abre();
    QApplication::processEvents();
    EXPECT_LE(178 + f->width(), 1600);
    EXPECT_LE(f->height(), 1000);
    const QRect janela = f->rect();
    for (const char* nome :
        { "B_Sair", "B_Grava", "btnUltimaEtiqueta", "btnEtiquetaBranco", "btnSegundaVia", "bEstorno", "btnCarregarGRF",
            "EditCracha", "CheckBoxManual", "cmbPorta1", "cmbPorta2", "lblEstacaoTrabalhoDIF", "DBEditEspecie",
            "edtIdade", "DBEditEnderecamento", "gbCamara", "lblUltimaSequencia", "grdCarcacasClassificadas", "cmbBanda",
            "cmbOcorrencia", "btnAdicionarOcorrencia", "btnExcluirOcorrencia", "grdOcorrencias" }) {
        SCOPED_TRACE(nome);
        QWidget* c = w(QString::fromLatin1(nome));
        ASSERT_NE(c, nullptr);
        EXPECT_TRUE(c->isVisible());
        const QRect r(c->mapTo(f, QPoint(0, 0)), c->size());
        EXPECT_TRUE(janela.contains(r)) << r.x() << "," << r.y() << " " << r.width() << "x" << r.height();
        EXPECT_GE(c->width(), c->minimumSizeHint().width());
    }
    // the grid of classified carcasses shows its last column whole
    auto* grade = w<QTableView>(QStringLiteral("grdCarcacasClassificadas"));
    const int ultima = grade->model()->columnCount() - 1;
    ASSERT_GE(ultima, 0);
    EXPECT_EQ(grade->model()->headerData(ultima, Qt::Horizontal).toString(), "Habilitação");
    EXPECT_LE(
        grade->horizontalHeader()->sectionViewportPosition(ultima) + grade->horizontalHeader()->sectionSize(ultima),
        grade->viewport()->width());
    // the address's description shows whole
    auto* endereco = w<QLineEdit>(QStringLiteral("DBEditEnderecamento"));
    EXPECT_GE(endereco->width(), endereco->fontMetrics().horizontalAdvance(endereco->text()));
    EXPECT_EQ(w("pnlMensagem")->height(), 0);
}

} // namespace classif
