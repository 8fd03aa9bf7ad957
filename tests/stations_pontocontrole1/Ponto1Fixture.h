#pragma once
// Control point 1 on the demo slaughter day in a test database of its own:
// the module's session opened through DBSyncXE, the workstation PISTAGEM01
// with its barcode reader (COM7) and RFID reader (COM8) on pseudo-terminals,
// and the screen opened through its entry.
#include "platform/serial/DataPacket.h"
#include "platform/serial/SerialPort.h"
#include "stations/kit/CaixaPesquisa.h"
#include "stations/kit/Indicadores.h"
#include "stations/pontocontrole1/TF_PontoControlePistagem1.h"
#include "testkit/EstacaoFixture.h"
#include "testkit/SlaughterDay.h"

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

class Ponto1 : public testkit::EstacaoFixture {
protected:
    void SetUp() override
    {
        preparaEstacao();
        pistagem::serial::PortMap::set(QStringLiteral("COM8"), ptyRfid.slavePath());
        testkit::loadSlaughterDay(db);
        // records of other fixtures (no lot) would move the day's sequence
        db.admin(QStringLiteral("DELETE FROM vanto_pec.registro_abate WHERE id_lote_abate IS NULL"));
        // and other fixtures' lots of today would join the day's schedule
        db.admin(
            QStringLiteral("UPDATE vanto_pec.lote_abate SET data = data - 1000 WHERE id_lote_abate NOT IN (4001, 4002);"
                           "UPDATE vanto_pec.ordem_compra_gado SET data_abate = data_abate - 1000"
                           " WHERE id_ordem_compra_gado NOT IN (4001, 4002)"));
        cadastraLeitores(QStringLiteral("PISTAGEM01"), QStringLiteral("COM8"), rfid);
    }

    // Opens the session and the screen (after the test set its rows).
    TF_PontoControlePistagem1* abre()
    {
        f = EstacaoFixture::abre(
            &Ex_F_PontoControlePistagem1, pistagem::stations::pontocontrole1::F_PontoControlePistagem1);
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
    int responde(const ui::Prompt& p) override
    {
        if (p.dialog == QLatin1String("F_PontoControlePesquisaLote"))
            return respondeSeletorLote(p);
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

    void semFoco() { tela.semFoco(); }

    // A packet of a reader, waited for until the screen handled it.
    void leitor(const QString& texto, testkit::Pty& porta)
    {
        tela.pacote(
            &porta == &pty ? QStringLiteral("ComDataPacket") : QStringLiteral("ComDataPacketRFID"), porta, texto);
    }

    int estado() const { return f->estado(); }
    bool aceso(const QString& nome) const { return tela.aceso(nome); }
    // The animal on screen may be confirmed ("Confirma" enabled): a lot
    // chosen and not exhausted, the ear tag accepted, and the badge where it
    // is read here.
    bool confirmavel() const { return w("btnConfirma")->isEnabled(); }
    // The texts of the notices shown (TF_Aviso).
    QStringList avisosVistos;

    bool rfid = false;
    QString inputBoxText;
    QString portaImpressora, portaImpressoraCouro;
    testkit::Pty ptyRfid;
    TF_PontoControlePistagem1* f = nullptr;
};

} // namespace cp1
