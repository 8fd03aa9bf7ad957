#pragma once
// A capture station on the demo slaughter day, in a test database of its
// own: the demo day and the test's further demo files loaded, the module's
// session opened through DBSyncXE, the workstation PISTAGEM01 with its
// barcode reader (COM7) on a pseudo-terminal, and the screen opened
// through its entry. Message boxes are answered OK and kept; the label
// port dialog takes `portaImpressora`; input boxes take `inputBoxText`.
#include "platform/base/Environment.h"
#include "platform/base/UserFolders.h"
#include "platform/db/Connection.h"
#include "platform/serial/PortMap.h"
#include "platform/ui/Prompter.h"
#include "shell/Exports.h"
#include "testkit/Pty.h"
#include "testkit/SlaughterDay.h"
#include "testkit/TelaEstacao.h"
#include "testkit/TestDatabase.h"

#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <memory>

namespace testkit {

class EstacaoDemo : public ::testing::Test {
protected:
    // Loads the day and `demos` (paths under the source folder).
    void preparaDia(const QStringList& demos)
    {
        pistagem::UserFolders::setRoot(home.path());
        pistagem::Environment::set(QStringLiteral("ClientName"), QStringLiteral("PISTAGEM01"));
        pistagem::serial::PortMap::set(QStringLiteral("COM7"), pty.slavePath());
        pistagem::ui::Prompter::clearHistory();
        pistagem::ui::Prompter::setAnswerer([this](const pistagem::ui::Prompt& p) { return responde(p); });
        loadSlaughterDay(db);
        // records of other fixtures dated today would mix with the day's
        db.admin(QStringLiteral("DELETE FROM vanto_pec.historico_anomalia h USING vanto_pec.registro_abate r"
                                " WHERE r.id_registro_abate = h.id_registro_abate AND r.data_abate = current_date;"
                                "DELETE FROM vanto_pec.registro_abate WHERE data_abate = current_date"));
        for (const QString& f : demos) {
            QFile file(qEnvironmentVariable("PISTAGEM_SOURCE_DIR") + '/' + f);
            ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << f.toStdString();
            db.admin(QString::fromUtf8(file.readAll()));
        }
        db.admin(QStringLiteral(
            "INSERT INTO vanto_pcp.parametro_balanca (codigo_empresa, estacao, porta_leitor, tipo_leitor, "
            " string_fim_leitor, bits_segundos_leitor, bits_dados_leitor, bits_parada_leitor, paridade_leitor, "
            " controle_fluxo_leitor, ativa_leitor_2, terminal_sem_porta_serial) "
            "VALUES (1, 'PISTAGEM01', 'COM7', 'S', chr(13), 9600, 8, 1, 'NENHUM', 'NENHUM', 0, 0)"));
    }

    void TearDown() override
    {
        LibExit();
        pistagem::ui::Prompter::setAnswerer({});
        pistagem::ui::Prompter::clearHistory();
        pistagem::serial::PortMap::reset();
        pistagem::Environment::reset();
        pistagem::UserFolders::reset();
    }

    // Opens the session and the screen through its entry.
    template <class F> F* abre(void (*entrada)(void*, bool), QPointer<F>& global)
    {
        DBSyncXE(nullptr, nullptr, db.settingsText().toLocal8Bit().constData());
        entrada(nullptr, false);
        F* f = global.data();
        EXPECT_NE(f, nullptr);
        tela.usa(f);
        if (f) {
            f->activateWindow();
            QApplication::processEvents();
        }
        return f;
    }

    int responde(const pistagem::ui::Prompt& p)
    {
        if (p.dialog == QLatin1String("MessageBox")) {
            caixas << p.text;
            return pistagem::ui::mrOk;
        }
        if (p.dialog == QLatin1String("F_Impressora")) {
            p.widget->findChild<QComboBox*>(QStringLiteral("cbPortaImpressao"))->setCurrentText(portaImpressora);
            return QDialog::Accepted;
        }
        if (p.widget)
            if (auto* aviso = p.widget->findChild<QLabel*>(QStringLiteral("lblAviso")))
                avisos << aviso->text();
        if (p.dialog == QLatin1String("InputBox") && p.widget) {
            p.widget->findChild<QLineEdit*>(QStringLiteral("Edit"))->setText(inputBoxText);
            return QDialog::Accepted;
        }
        return pistagem::ui::mrOk;
    }

    // The connection's backend is ended as it sends its statement number k
    // (from 0); `encerraNoComando(c, -1)` stops watching.
    void encerraNoComando(pistagem::db::Connection& c, int k)
    {
        if (k < 0) {
            c.setTrace({});
            return;
        }
        const int pid = c.serverProcessId();
        auto n = std::make_shared<int>(0);
        c.setTrace([this, pid, n, k](const QString&) {
            if ((*n)++ == k)
                db.admin(QStringLiteral("SELECT pg_terminate_backend(%1, 5000)").arg(pid));
        });
    }

    // A packet of the barcode reader, waited for until the screen had it.
    void le(const QString& texto) { tela.pacote(QStringLiteral("ComDataPacket"), pty, texto); }
    QString texto(const QString& nome) const { return tela.texto(nome); }
    QString mensagem() const { return texto(QStringLiteral("lblMensagem")); }
    QString valor(const QString& sql) const { return db.adminValue(sql); }

    QStringList caixas, avisos;
    QString portaImpressora, inputBoxText;
    QTemporaryDir home;
    Pty pty;
    TestDatabase db;
    TelaEstacao tela;
};

} // namespace testkit
