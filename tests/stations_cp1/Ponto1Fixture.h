#pragma once
// Control point 1 on the demo slaughter day in a test database of its own:
// the module's session opened through DBSyncXE, the workstation PISTAGEM01
// with its barcode reader (COM7) and RFID reader (COM8) on pseudo-terminals,
// and the screen opened through its entry.
#include "platform/base/Environment.h"
#include "platform/base/UserFolders.h"
#include "platform/serial/DataPacket.h"
#include "platform/serial/PortMap.h"
#include "platform/serial/SerialPort.h"
#include "platform/ui/Prompter.h"
#include "shell/Exports.h"
#include "stations/kit/CaixaPesquisa.h"
#include "stations/kit/Indicadores.h"
#include "stations/pontocontrole1/TF_PontoControlePistagem1.h"
#include "testkit/Pty.h"
#include "testkit/SlaughterDay.h"
#include "testkit/TelaEstacao.h"
#include "testkit/TestDatabase.h"

#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <functional>
#include <gtest/gtest.h>

extern "C" void Ex_F_PontoControlePistagem1(void*, bool);

namespace cp1 {

using pistagem::stations::pontocontrole1::TF_PontoControlePistagem1;
namespace ui = pistagem::ui;

class Ponto1 : public ::testing::Test {
protected:
    void SetUp() override
    {
        pistagem::UserFolders::setRoot(home.path());
        pistagem::Environment::set(QStringLiteral("ClientName"), QStringLiteral("PISTAGEM01"));
        pistagem::serial::PortMap::set(QStringLiteral("COM7"), pty.slavePath());
        pistagem::serial::PortMap::set(QStringLiteral("COM8"), ptyRfid.slavePath());
        ui::Prompter::clearHistory();
        ui::Prompter::setAnswerer([this](const ui::Prompt& p) { return answer(p); });
        testkit::loadSlaughterDay(db);
        // records of other fixtures (no lot) would move the day's sequence
        db.admin(QStringLiteral("DELETE FROM vanto_pec.registro_abate WHERE id_lote_abate IS NULL"));
        // and other fixtures' lots of today would join the day's schedule
        db.admin(
            QStringLiteral("UPDATE vanto_pec.lote_abate SET data = data - 1000 WHERE id_lote_abate NOT IN (4001, 4002);"
                           "UPDATE vanto_pec.ordem_compra_gado SET data_abate = data_abate - 1000"
                           " WHERE id_ordem_compra_gado NOT IN (4001, 4002)"));
        db.admin(QStringLiteral(
            "INSERT INTO vanto_pcp.parametro_balanca (codigo_empresa, estacao, porta_leitor, tipo_leitor, "
            " string_fim_leitor, bits_segundos_leitor, bits_dados_leitor, bits_parada_leitor, paridade_leitor, "
            " controle_fluxo_leitor, ativa_leitor_2, porta_leitor_2, tipo_leitor_2, string_fim_leitor_2, "
            " bits_segundos_leitor_2, bits_dados_leitor_2, bits_parada_leitor_2, paridade_leitor_2, "
            " controle_fluxo_leitor_2, terminal_sem_porta_serial) "
            "VALUES (1, 'PISTAGEM01', 'COM7', 'S', chr(13), 9600, 8, 1, 'NENHUM', 'NENHUM', %1, 'COM8', 'S', chr(13), "
            " 9600, 8, 1, 'NENHUM', 'NENHUM', 0)")
                     .arg(rfid ? 1 : 0));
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

    // Opens the session and the screen (after the test set its rows).
    TF_PontoControlePistagem1* abre()
    {
        DBSyncXE(nullptr, nullptr, db.settingsText().toLocal8Bit().constData());
        Ex_F_PontoControlePistagem1(nullptr, false);
        f = pistagem::stations::pontocontrole1::F_PontoControlePistagem1.data();
        EXPECT_NE(f, nullptr);
        tela.usa(f);
        f->activateWindow();
        QApplication::processEvents();
        return f;
    }
    // Closes the screen and opens it again (the parameters are read at
    // each opening).
    void reabre()
    {
        f->close();
        delete f;
        QApplication::processEvents();
        abre();
    }

    // Answers the prompts: the lot picker takes `lote` (the lot number shown
    // in its grid), or is cancelled when no row shows it; boxes get OK.
    int answer(const ui::Prompt& p)
    {
        if (p.dialog == QLatin1String("F_PontoControlePesquisaLote")) {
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
        // the label ports ("Impressora"): the test's files
        if (p.dialog == QLatin1String("F_Impressora") || p.dialog == QLatin1String("F_ImpressoraCouro")) {
            for (auto [caixa, valor] : { std::pair { "cbPortaImpressao", portaImpressora },
                     std::pair { "cbPortaImpressaoEtqCouro", portaImpressoraCouro } })
                if (auto* c = p.widget->findChild<QComboBox*>(QString::fromLatin1(caixa)))
                    c->setCurrentText(valor);
            return QDialog::Accepted;
        }
        if (p.widget)
            if (auto* aviso = p.widget->findChild<QLabel*>(QStringLiteral("lblAviso")))
                avisosVistos << aviso->text();
        if (p.dialog == QLatin1String("InputBox") && p.widget) {
            p.widget->findChild<QLineEdit*>(QStringLiteral("Edit"))->setText(inputBoxText);
            return QDialog::Accepted;
        }
        return ui::mrOk;
    }

    void tecla(Qt::Key key, Qt::KeyboardModifiers mods = Qt::NoModifier) { tela.tecla(key, mods); }
    void semFoco() { tela.semFoco(); }
    // Chooses a lot through F3.
    void escolheLote(int numero)
    {
        lote = numero;
        tecla(Qt::Key_F3);
    }

    // A packet of a reader, waited for until the screen handled it.
    void leitor(const QString& texto, testkit::Pty& porta)
    {
        tela.pacote(
            &porta == &pty ? QStringLiteral("ComDataPacket") : QStringLiteral("ComDataPacketRFID"), porta, texto);
    }
    // A read of the barcode reader.
    void le(const QString& texto) { leitor(texto, pty); }

    template <class T = QWidget> T* w(const QString& nome) const { return tela.w<T>(nome); }
    QString texto(const QString& nome) const { return tela.texto(nome); }
    QString mensagem() const { return texto(QStringLiteral("lblMensagem")); }
    int estado() const { return f->estado(); }
    bool vermelho(const QString& nome) const { return tela.vermelho(nome); }
    bool aceso(const QString& nome) const { return tela.aceso(nome); }
    // The animal on screen may be confirmed ("Confirma" enabled): a lot
    // chosen and not exhausted, the ear tag accepted, and the badge where it
    // is read here.
    bool confirmavel() const { return w("btnConfirma")->isEnabled(); }
    // A value of the database as text.
    QString valor(const QString& sql) const { return db.adminValue(sql); }
    // The texts of the notices shown (TF_Aviso).
    QStringList avisosVistos;

    bool rfid = false;
    int lote = 0;
    int pickerOpened = 0;
    QString inputBoxText;
    QString portaImpressora, portaImpressoraCouro;
    QTemporaryDir home;
    testkit::Pty pty, ptyRfid;
    testkit::TestDatabase db;
    TF_PontoControlePistagem1* f = nullptr;
    testkit::TelaEstacao tela;
};

} // namespace cp1
