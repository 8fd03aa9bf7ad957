// The demo as the run script loads it: the workstation BALANCA01 reads a
// weighed carcass's badge with its keyboard reader, saves it and prints its
// labels to its port file.
#include "PesagemFixture.h"

#include <QDir>

namespace pesagem {

class PesagemDemo : public Pesagem {
protected:
    // The demo files in name order, as the demo database is loaded; the
    // generated plant days are left out (they renumber the test fixtures'
    // disqualification reasons, and the scale does not read them).
    void carregaDia() override
    {
        const QDir demo(qEnvironmentVariable("PISTAGEM_SOURCE_DIR") + QStringLiteral("/db/demo"));
        for (const QString& nome : demo.entryList({ QStringLiteral("*.sql") }, QDir::Files, QDir::Name)) {
            if (nome.contains(QStringLiteral("dias_planta")))
                continue;
            QFile f(demo.filePath(nome));
            ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << nome.toStdString();
            db.admin(QString::fromUtf8(f.readAll()));
        }
    }
};

TEST_F(PesagemDemo, WorkstationSavesAWeighedCarcassAndPrintsItsLabels)
{
    pistagem::Environment::set(QStringLiteral("ClientName"), QStringLiteral("BALANCA01"));
    pistagem::print::PortMap::setDevice(QStringLiteral("/tmp/pistagem-BALANCA01-1.prn"), etiquetas);
    abre();
    ASSERT_EQ(tela.foco(), "EditCracha");
    // the keyboard reader's code and Enter; the day's earlier sequences are
    // not printed, so the station asks first (answered Yes)
    tela.digita(cracha(1));
    tela.tecla(Qt::Key_Return);
    ASSERT_EQ(avisos.size(), 1);
    EXPECT_TRUE(avisos[0].startsWith(QStringLiteral("Existe sequência anterior a "))) << avisos[0].toStdString();
    EXPECT_EQ(mensagens, QStringList());
    EXPECT_EQ(coluna(1,
                  QStringLiteral("classificado || '/' || imprimiu || '/' || ultimo_ponto_atualizado || '/'"
                                 " || id_carcaca_pesagem")),
        "1/1/FIN/5600001");
    QFile porta(etiquetas);
    ASSERT_TRUE(porta.open(QIODevice::ReadOnly));
    const QString zpl = QString::fromUtf8(porta.readAll());
    EXPECT_TRUE(zpl.contains(QStringLiteral("Banda AB^FS"))) << zpl.toStdString();
    EXPECT_TRUE(zpl.contains(QStringLiteral("^FD") + cracha(1) + QStringLiteral("^FS"))) << zpl.toStdString();
    EXPECT_EQ(texto("EditCracha"), "");
}

} // namespace pesagem
