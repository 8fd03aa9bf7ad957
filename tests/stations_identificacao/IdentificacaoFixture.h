#pragma once
// The older identification station on the demo slaughter day in a test
// database of its own: lot 101 (traced, ten heads, documents ...100101 to
// ...100110, the last two of a disqualified transit document) and lot 102
// (not traced, six heads), the workstation IDENT01 with its barcode reader
// (COM7) on a pseudo-terminal, and the screen opened through its entry.
// Each test sets the company's flags before `abre`.
#include "platform/base/Environment.h"
#include "platform/base/UserFolders.h"
#include "platform/serial/PortMap.h"
#include "platform/ui/Prompter.h"
#include "platform/ui/TNumEdit.h"
#include "shell/Exports.h"
#include "stations/identificacao/TF_IdentificacaoAnimal.h"
#include "testkit/Pty.h"
#include "testkit/SlaughterDay.h"
#include "testkit/TelaEstacao.h"
#include "testkit/TestDatabase.h"

#include <QAbstractItemModel>
#include <QPushButton>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>
#include <string>

extern "C" void Ex_F_IdentificacaoAnimal(void*, bool);

namespace ident {

using pistagem::stations::identificacao::TF_IdentificacaoAnimal;
namespace ui = pistagem::ui;

class Identificacao : public ::testing::Test {
protected:
    void SetUp() override
    {
        pistagem::UserFolders::setRoot(home.path());
        pistagem::Environment::set(QStringLiteral("ClientName"), QStringLiteral("IDENT01"));
        pistagem::serial::PortMap::set(QStringLiteral("COM7"), pty.slavePath());
        ui::Prompter::clearHistory();
        ui::Prompter::setAnswerer([this](const ui::Prompt& p) { return answer(p); });
        testkit::loadSlaughterDay(db);
        // only the demo day's lots and records count
        db.admin(QStringLiteral(
            "DELETE FROM vanto_pec.registro_abate WHERE data_abate = current_date;"
            "UPDATE vanto_pec.lote_abate SET data = data - 1000 WHERE id_lote_abate NOT IN (4001, 4002);"
            "UPDATE vanto_pec.ordem_compra_gado SET data_abate = data_abate - 1000"
            " WHERE id_ordem_compra_gado NOT IN (4001, 4002);"
            "UPDATE vanto_pec.parametros SET utiliza_seq_escala_abate = 0, permite_alterar_seq_abate = 1,"
            " utiliza_classificacao_canaleta = 0 WHERE codigo_empresa = 1;"
            "UPDATE vanto.config_vanto SET visualizar_grid_rastr = 1, buscar_seq_pistagem = 0,"
            " tipo_sequencia_abate = 'E'"));
        db.admin(QStringLiteral(
            "INSERT INTO vanto_pcp.parametro_balanca (codigo_empresa, estacao, porta_leitor, tipo_leitor,"
            " string_fim_leitor, bits_segundos_leitor, bits_dados_leitor, bits_parada_leitor, paridade_leitor,"
            " controle_fluxo_leitor, ativa_leitor_2, terminal_sem_porta_serial)"
            " VALUES (1, 'IDENT01', 'COM7', 'S', chr(13), 9600, 8, 1, 'NENHUM', 'NENHUM', 0, 0)"));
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

    TF_IdentificacaoAnimal* abre()
    {
        DBSyncXE(nullptr, nullptr, db.settingsText().toLocal8Bit().constData());
        Ex_F_IdentificacaoAnimal(nullptr, false);
        f = pistagem::stations::identificacao::F_IdentificacaoAnimal.data();
        EXPECT_NE(f, nullptr);
        tela.usa(f);
        f->activateWindow();
        QApplication::processEvents();
        return f;
    }

    // The lot picker moves to the row of lot `lote` and takes it with
    // Enter; F6's box takes `sequencia` and OK.
    int answer(const ui::Prompt& p)
    {
        if (p.dialog == QLatin1String("F_PesquisaLote") && p.widget) {
            p.widget->show();
            QApplication::setActiveWindow(p.widget);
            auto* grid = p.widget->findChild<QTableView*>(QStringLiteral("DBGrid1"));
            for (int r = 0; grid && r < grid->model()->rowCount(); ++r)
                if (grid->model()->index(r, 1).data().toString() == QString::number(lote)) {
                    grid->setFocus();
                    grid->setCurrentIndex(grid->model()->index(r, 1));
                    QTest::keyClick(grid, Qt::Key_Return);
                }
            p.widget->hide();
            return ui::mrNone;
        }
        if (p.dialog == QLatin1String("F_Mensagem7") && p.widget) {
            p.widget->findChild<ui::TNumEdit*>(QStringLiteral("edtSeq"))->setValue(sequencia);
            p.widget->findChild<QPushButton*>(QStringLiteral("SpeedButton1"))->click();
            return ui::mrOk;
        }
        if (p.dialog == QLatin1String("MessageBox"))
            caixas << p.text;
        return ui::mrOk;
    }

    void escolheLote(int numero)
    {
        lote = numero;
        tela.tecla(Qt::Key_F3);
        // the screen is the active window again, as when the picker closes
        QApplication::setActiveWindow(f);
    }
    // A packet of the barcode reader, waited for until the screen had it.
    void le(const QString& codigo) { tela.pacote(QStringLiteral("ComDataPacket"), pty, codigo); }
    // Texts as std::string, so a failure prints them.
    std::string texto(const char* nome) const { return tela.texto(QString::fromLatin1(nome)).toStdString(); }
    std::string mensagem() const { return texto("LabelMensagem"); }
    std::string valor(const QString& sql) const { return db.adminValue(sql).toStdString(); }
    // The day's records, as "sequence:document|ear tag:lot:manual", in order.
    std::string registros() const
    {
        return valor(
            QStringLiteral("SELECT string_agg(sequencia_abate || ':' || coalesce(id_dia::text, numero_brinco) || ':' ||"
                           " coalesce(id_lote_abate::text, '-') || ':' || manual, ' ' ORDER BY sequencia_abate)"
                           "  FROM vanto_pec.registro_abate WHERE data_abate = current_date"));
    }

    int lote = 0;
    double sequencia = 0;
    QStringList caixas;
    QTemporaryDir home;
    testkit::Pty pty;
    testkit::TestDatabase db;
    TF_IdentificacaoAnimal* f = nullptr;
    testkit::TelaEstacao tela;
};

} // namespace ident
