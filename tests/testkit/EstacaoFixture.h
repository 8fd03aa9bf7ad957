#pragma once
// A capture station's workstation for a screen test, in a test database of
// its own: the user's folders in a temporary home, the workstation's name,
// its barcode reader (COM7) on a pseudo-terminal, the prompter answered by
// the fixture's `responde`, the workstation's reader row, the module's
// session opened through DBSyncXE and the screen through its entry; all
// undone after the test. Header only: the test program links the module.
#include "platform/base/Environment.h"
#include "platform/base/UserFolders.h"
#include "platform/serial/PortMap.h"
#include "platform/ui/Prompter.h"
#include "shell/Exports.h"
#include "shell/TGlobal_Library.h"
#include "testkit/Pty.h"
#include "testkit/TelaEstacao.h"
#include "testkit/TestDatabase.h"

#include <QApplication>
#include <QDialog>
#include <QPointer>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QToolButton>
#include <gtest/gtest.h>

namespace testkit {

class EstacaoFixture : public ::testing::Test {
protected:
    // The workstation `estacao`: folders, name, the barcode reader's port and
    // the prompter.
    void preparaEstacao(const QString& estacao = QStringLiteral("PISTAGEM01"))
    {
        pistagem::UserFolders::setRoot(home.path());
        pistagem::Environment::set(QStringLiteral("ClientName"), estacao);
        pistagem::serial::PortMap::set(QStringLiteral("COM7"), pty.slavePath());
        pistagem::ui::Prompter::clearHistory();
        pistagem::ui::Prompter::setAnswerer([this](const pistagem::ui::Prompt& p) { return responde(p); });
    }

    // The workstation's row of reader settings: the barcode reader on COM7
    // and, where `porta2` is named, the second reader there (in use or not).
    void cadastraLeitores(const QString& estacao = QStringLiteral("PISTAGEM01"), const QString& porta2 = {},
        bool ativaLeitor2 = false) const
    {
        QString colunas = QStringLiteral(
            "codigo_empresa, estacao, porta_leitor, tipo_leitor, string_fim_leitor, bits_segundos_leitor,"
            " bits_dados_leitor, bits_parada_leitor, paridade_leitor, controle_fluxo_leitor, ativa_leitor_2");
        QString valores = QStringLiteral("1, '%1', 'COM7', 'S', chr(13), 9600, 8, 1, 'NENHUM', 'NENHUM', %2")
                              .arg(estacao)
                              .arg(ativaLeitor2 ? 1 : 0);
        if (!porta2.isEmpty()) {
            colunas += QStringLiteral(", porta_leitor_2, tipo_leitor_2, string_fim_leitor_2, bits_segundos_leitor_2,"
                                      " bits_dados_leitor_2, bits_parada_leitor_2, paridade_leitor_2,"
                                      " controle_fluxo_leitor_2");
            valores += QStringLiteral(", '%1', 'S', chr(13), 9600, 8, 1, 'NENHUM', 'NENHUM'").arg(porta2);
        }
        db.admin(QStringLiteral("INSERT INTO vanto_pcp.parametro_balanca (%1, terminal_sem_porta_serial)"
                                " VALUES (%2, 0)")
                     .arg(colunas, valores));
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

    // The answer to each prompt of the test.
    virtual int responde(const pistagem::ui::Prompt& p) = 0;

    // Chooses lot `numero` through F3.
    void escolheLote(int numero)
    {
        lote = numero;
        tecla(Qt::Key_F3);
    }
    // The kit's lot picker, counted in `pickerOpened`, takes the row of lot
    // `lote` (its grid's second column), or is cancelled when no row shows it.
    int respondeSeletorLote(const pistagem::ui::Prompt& p)
    {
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

    void tecla(Qt::Key key, Qt::KeyboardModifiers mods = Qt::NoModifier) { tela.tecla(key, mods); }
    // A packet of the barcode reader, waited for until the screen had it.
    void le(const QString& texto) { tela.pacote(QStringLiteral("ComDataPacket"), pty, texto); }
    template <class T = QWidget> T* w(const QString& nome) const { return tela.w<T>(nome); }
    QString texto(const QString& nome) const { return tela.texto(nome); }
    QString mensagem() const { return texto(QStringLiteral("lblMensagem")); }
    bool vermelho(const QString& nome) const { return tela.vermelho(nome); }
    // A value of the database as text.
    QString valor(const QString& sql) const { return db.adminValue(sql); }
    // The session's connection, the one the screen saves on.
    static pistagem::db::Connection& conexao() { return pistagem::shell::mainConnection(); }

    int lote = 0;
    int pickerOpened = 0;
    QTemporaryDir home;
    Pty pty;
    TestDatabase db;
    TelaEstacao tela;
};

} // namespace testkit
