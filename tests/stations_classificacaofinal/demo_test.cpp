// The run command's demo at the keyboard workstation CLASSIF02: the demo
// files loaded as the run command loads them (but for the plant days, see
// testkit::loadDemo), a demo carcass typed and saved through the screen, and
// its labels in CLASSIF02's two port files.
#include "ClassificacaoFixture.h"

#include "platform/print/PortMap.h"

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
    // a template label is one write of the port, which empties a file: each
    // file holds its printer's last piece (forequarter after flank on the
    // first, hindquarter on the second), of the whole carcass
    const QString um = conteudo(1), dois = conteudo(2);
    EXPECT_TRUE(um.startsWith(QStringLiteral("^XA"))) << um.toStdString();
    EXPECT_TRUE(um.contains(QStringLiteral("^FDDianteiro - Banda AB^FS"))) << um.toStdString();
    EXPECT_TRUE(um.contains(QStringLiteral("^FD") + cracha + QStringLiteral("^FS"))) << um.toStdString();
    EXPECT_TRUE(dois.contains(QStringLiteral("^FDTraseiro - Banda AB^FS"))) << dois.toStdString();
    EXPECT_TRUE(dois.contains(QStringLiteral("^FD") + cracha + QStringLiteral("^FS"))) << dois.toStdString();
    EXPECT_EQ(db.adminValue(
                  QStringLiteral("SELECT imprimiu FROM vanto_pec.registro_abate WHERE id_registro_abate = 5400002")),
        "1");
}

} // namespace classif
