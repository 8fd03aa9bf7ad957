#pragma once
// The corral reading point on the demo day in a test database of its own:
// the slaughter day and the corral's lot 103 of yesterday (the screen's
// reading date), the workstation PISTAGEM01 with its barcode reader (COM7)
// on a pseudo-terminal, and the screen opened through its entry.
#include "platform/base/Environment.h"
#include "platform/base/UserFolders.h"
#include "platform/serial/PortMap.h"
#include "platform/ui/Prompter.h"
#include "shell/Exports.h"
#include "stations/kit/CaixaPesquisa.h"
#include "stations/pontocurral/TF_PontoControleCurral.h"
#include "testkit/Pty.h"
#include "testkit/SlaughterDay.h"
#include "testkit/TelaEstacao.h"
#include "testkit/TestDatabase.h"

#include <QDateEdit>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>

extern "C" void Ex_F_PontoControleCurral(void*, bool);

namespace curral {

using pistagem::stations::pontocurral::TF_PontoControleCurral;
namespace ui = pistagem::ui;

// The demo's corral lot (db/demo/560_ponto_curral.sql) in a test database.
inline void carregaLoteCurral(const testkit::TestDatabase& db)
{
    testkit::loadSlaughterDay(db);
    QFile f(qEnvironmentVariable("PISTAGEM_SOURCE_DIR") + QStringLiteral("/db/demo/560_ponto_curral.sql"));
    if (!f.open(QIODevice::ReadOnly))
        throw std::runtime_error("cannot read the corral demo lot");
    db.admin(QString::fromUtf8(f.readAll()));
    // the slaughter day's own corral reading is of today's lot: gone, so
    // the date's sequence starts with this test's readings
    db.admin(QStringLiteral("DELETE FROM vanto_pec.registro_curral"));
}

class Curral : public ::testing::Test {
protected:
    void SetUp() override
    {
        pistagem::UserFolders::setRoot(home.path());
        pistagem::Environment::set(QStringLiteral("ClientName"), QStringLiteral("PISTAGEM01"));
        pistagem::serial::PortMap::set(QStringLiteral("COM7"), pty.slavePath());
        ui::Prompter::clearHistory();
        ui::Prompter::setAnswerer([this](const ui::Prompt& p) { return answer(p); });
        carregaLoteCurral(db);
        db.admin(QStringLiteral(
            "INSERT INTO vanto_pcp.parametro_balanca (codigo_empresa, estacao, porta_leitor, tipo_leitor, "
            " string_fim_leitor, bits_segundos_leitor, bits_dados_leitor, bits_parada_leitor, paridade_leitor, "
            " controle_fluxo_leitor, ativa_leitor_2, terminal_sem_porta_serial) "
            "VALUES (1, 'PISTAGEM01', 'COM7', 'S', chr(13), 9600, 8, 1, 'NENHUM', 'NENHUM', 0, 0)"));
    }

    void TearDown() override
    {
        LibExit();
        ui::Prompter::setAnswerer({});
        ui::Prompter::clearHistory();
        pistagem::serial::PortMap::reset();
        pistagem::Environment::reset();
        pistagem::UserFolders::reset();
    }

    TF_PontoControleCurral* abre()
    {
        DBSyncXE(nullptr, nullptr, db.settingsText().toLocal8Bit().constData());
        Ex_F_PontoControleCurral(nullptr, false);
        f = pistagem::stations::pontocurral::F_PontoControleCurral.data();
        EXPECT_NE(f, nullptr);
        tela.usa(f);
        f->activateWindow();
        QApplication::processEvents();
        return f;
    }

    // The lot picker takes `lote` (the lot number in its grid), or is
    // cancelled when no row shows it; message boxes are kept and get OK.
    int answer(const ui::Prompt& p)
    {
        if (p.dialog == QLatin1String("F_PontoControleCurralPesquisaLote")) {
            ++pickerOpened;
            auto* grid = p.widget->findChild<QTableWidget*>(QStringLiteral("grdLotes"));
            for (int r = 0; grid && r < grid->rowCount(); ++r)
                if (grid->item(r, 1)->text() == QString::number(lote)) {
                    grid->selectRow(r);
                    p.widget->findChild<QToolButton*>(QStringLiteral("B_Ok"))->click();
                    return p.widget->result();
                }
            return QDialog::Rejected;
        }
        caixas << p.text;
        return ui::mrOk;
    }

    void tecla(Qt::Key key, Qt::KeyboardModifiers mods = Qt::NoModifier) { tela.tecla(key, mods); }
    void escolheLote(int numero)
    {
        lote = numero;
        tecla(Qt::Key_F3);
    }
    // A read of the barcode reader over its pseudo-terminal.
    void le(const QString& texto) { tela.pacote(QStringLiteral("ComDataPacket"), pty, texto); }

    template <class T = QWidget> T* w(const QString& nome) const { return tela.w<T>(nome); }
    QString texto(const QString& nome) const { return tela.texto(nome); }
    QString mensagem() const { return texto(QStringLiteral("lblMensagem")); }
    bool vermelho(const QString& nome) const { return tela.vermelho(nome); }
    bool confirmavel() const { return w("btnConfirma")->isEnabled(); }
    QString valor(const QString& sql) const { return db.adminValue(sql); }
    int leituras() const { return valor(QStringLiteral("SELECT count(*) FROM vanto_pec.registro_curral")).toInt(); }

    int lote = 0;
    int pickerOpened = 0;
    QStringList caixas;
    QTemporaryDir home;
    testkit::Pty pty;
    testkit::TestDatabase db;
    TF_PontoControleCurral* f = nullptr;
    testkit::TelaEstacao tela;
};

} // namespace curral
