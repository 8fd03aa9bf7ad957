#pragma once
// The final classification station on the demo day in a test database of
// its own: the demo slaughter day, the station's demo rows (ten badged
// records of lots 101 and 102 with badges 0001 ... 0010, the first one
// classified; addresses, occurrences, products), a workstation of the
// test's own with its badge reader on a pseudo-terminal, and the screen
// opened through its entry. Notices and messages are answered and kept;
// the save is a counter; the other services are the station's own. The
// workstation's folders, name, reader and prompter are the test kit's
// station fixture's.
#include "framework/TF_Mensagem7.h"
#include "framework/TF_VerificaSenha.h"
#include "shell/FormEntry.h"
#include "stations/classificacaofinal/TF_ClassificacaoFinal.h"
#include "testkit/EstacaoFixture.h"
#include "testkit/MensagemEstacao.h"
#include "testkit/SlaughterDay.h"
#include "testkit/UnknownOutcome.h"

#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <gtest/gtest.h>

extern "C" void Ex_F_ClassificacaoFinal(void*, bool);

namespace classif {

using pistagem::stations::classificacaofinal::TF_ClassificacaoFinal;
namespace ui = pistagem::ui;

class Classificacao : public testkit::EstacaoFixture {
protected:
    void SetUp() override
    {
        preparaEstacao(estacao);
        carregaDia();
        servicos.grava = [this](TF_ClassificacaoFinal& f) {
            ++gravacoes;
            gravouComRegistro = f.registro().emEdicao;
        };
    }

    // The demo day with the station's rows alone.
    virtual void carregaDia()
    {
        testkit::loadSlaughterDay(db);
        db.admin(QStringLiteral(
            "DELETE FROM vanto_pec.registro_abate WHERE codigo_empresa = 1 AND data_abate = current_date"));
        QFile demo(
            qEnvironmentVariable("PISTAGEM_SOURCE_DIR") + QStringLiteral("/db/demo/550_classificacao_final.sql"));
        ASSERT_TRUE(demo.open(QIODevice::ReadOnly));
        db.admin(QString::fromUtf8(demo.readAll()));
    }

    void TearDown() override { testkit::EstacaoFixture::TearDown(); }

    // The test's workstation: the badge reader ("S" on COM7) or the keyboard;
    // its label printer a file of the test's (203 dpi for template layouts).
    void estacaoDeTeste(const QString& tipoLeitor = QStringLiteral("S"))
    {
        estacaoDeTeste(tipoLeitor, home.filePath(QStringLiteral("etiquetas.prn")));
    }
    void estacaoDeTeste(const QString& tipoLeitor, const QString& porta1)
    {
        db.admin(QStringLiteral(
            "INSERT INTO vanto_pcp.parametro_balanca (id_parametro_balanca, codigo_empresa, estacao,"
            " porta_leitor, tipo_leitor, string_fim_leitor, bits_segundos_leitor, bits_dados_leitor,"
            " bits_parada_leitor, paridade_leitor, controle_fluxo_leitor, ativa_leitor_2,"
            " terminal_sem_porta_serial, terminal_dif, porta_impressora_1, resolucao_impressora_zebra)"
            " VALUES (5499, 1, '%1', 'COM7', '%2', chr(13), 9600, 8, 1, 'NENHUM', 'NENHUM', 0, 0, 0, %3, '1')")
                     .arg(estacao, tipoLeitor, porta1.isEmpty() ? QStringLiteral("NULL") : "'" + porta1 + "'"));
    }
    void parametro(const QString& atribuicao)
    {
        db.admin(QStringLiteral("UPDATE vanto_pec.parametros SET %1 WHERE codigo_empresa = 1").arg(atribuicao));
    }

    // The outside services' rows at `base` (the local fake): the
    // traceability service (named "ECOTRACE", or another name) with its two
    // resources, and the grading service (7) with its one.
    void servicosEm(const QString& base, bool comEcotrace = true)
    {
        db.admin(QStringLiteral("INSERT INTO vanto_mat.integracao_api VALUES (1, '%1', 'eco@planta.test', 'x', '%2'),"
                                " (7, 'Classificacao IA', 'ia@planta.test', 'x', '%2')")
                     .arg(comEcotrace ? QStringLiteral("ECOTRACE") : QStringLiteral("OUTRO"), base));
        db.admin(QStringLiteral("INSERT INTO vanto_mat.integracao_recurso VALUES"
                                " (11, 1, 'EnviaClassificacaoAbate', '%1/ecotrace/EnviaClassificacaoAbate'),"
                                " (12, 1, 'AtualizaPesoResgate', '%1/ecotrace/AtualizaPesoResgate'),"
                                " (30, 7, 'ConsultaSequencial', '/grading/sequence')")
                     .arg(base));
    }
    static constexpr const char* kClassificacao = "/ecotrace/EnviaClassificacaoAbate";
    static constexpr const char* kResgate = "/ecotrace/AtualizaPesoResgate";
    // A column of the integration log's rows, in their order.
    QStringList logs(const QString& coluna = QStringLiteral("identificador"))
    {
        const QString t
            = db.adminValue(QStringLiteral("SELECT coalesce(string_agg(%1, '|' ORDER BY id_integracao_log), '')"
                                           " FROM vanto_mat.integracao_log")
                                .arg(coluna));
        return t.isEmpty() ? QStringList() : t.split('|');
    }

    // The screen opened as its entry opens it, with the test's services.
    TF_ClassificacaoFinal* abre()
    {
        DBSyncXE(nullptr, nullptr, db.settingsText(empresa).toLocal8Bit().constData());
        auto* nova = new TF_ClassificacaoFinal(pistagem::shell::applicationWindow(), servicos);
        nova->setWindowFlag(Qt::Window, true);
        pistagem::stations::classificacaofinal::F_ClassificacaoFinal = nova;
        nova->formCreate();
        pistagem::shell::ExibeFormulario(nova, false);
        f = nova;
        tela.usa(f);
        f->activateWindow();
        QApplication::processEvents();
        return f;
    }

    int responde(const ui::Prompt& p) override { return answer(p); }
    int answer(const ui::Prompt& p)
    {
        if (auto* m = qobject_cast<pistagem::framework::TF_Mensagem7*>(p.widget)) {
            mensagens << testkit::textoMensagem(*m);
            if (!m->ComboBox1->isHidden() && !portaEscolhida.isEmpty())
                m->ComboBox1->setCurrentText(portaEscolhida);
            m->SpeedButton1->click();
            return m->result();
        }
        if (auto* v = qobject_cast<pistagem::framework::TF_VerificaSenha*>(p.widget)) {
            ++logins;
            if (loginUsuario.isEmpty())
                return QDialog::Rejected;
            v->Usuario->setText(loginUsuario);
            v->Senha->setText(testkit::TestDatabase::appPassword());
            v->B_OkClick();
            return v->result();
        }
        if (p.dialog == QLatin1String("InputBox") && p.widget) {
            p.widget->findChild<QLineEdit*>(QStringLiteral("Edit"))->setText(inputBoxText);
            return QDialog::Accepted;
        }
        dialogos << p.dialog;
        return QDialog::Rejected;
    }

    // A packet of the badge reader (named as this station names it),
    // waited for until the screen had it.
    void le(const QString& texto) { tela.pacote(QStringLiteral("DataPacketLeitor"), pty, texto); }
    QString ultimaMensagem() const { return mensagens.isEmpty() ? QString() : mensagens.last(); }
    // `lido` read, and saved, while the save's COMMIT is held (in flight, or
    // never sent): the station says it does not know; the held transaction
    // then ends (made in flight, undone never sent).
    void leSemDesfecho(const QString& lido, testkit::UnknownOutcome::Held retido = testkit::UnknownOutcome::InFlight)
    {
        testkit::UnknownOutcome emVoo(db, pistagem::shell::mainConnection(), retido);
        w("EditCracha")->setFocus();
        le(lido);
        emVoo.lost();
        ASSERT_FALSE(mensagens.isEmpty());
        EXPECT_TRUE(ultimaMensagem().contains(QStringLiteral("não se sabe se foi gravado")))
            << ultimaMensagem().toStdString();
        emVoo.release();
    }
    QVariant campo(const char* nome) const { return f->registro().valor(nome); }
    // The day's "ddMMyyyy".
    static QString hoje() { return QDate::currentDate().toString(QStringLiteral("ddMMyyyy")); }
    // A label of today for the sequence and band.
    static QString etiqueta(int sequencia, const QString& banda = {})
    {
        return QStringLiteral("%1").arg(sequencia, 4, 10, QLatin1Char('0')) + hoje() + banda;
    }
    // Reads with automatic printing off: a read loads, F9 saves.
    void semImpressaoAutomatica()
    {
        tela.clica(QStringLiteral("CheckBoxEtiqueta"));
        mensagens.clear();
        w("EditCracha")->setFocus();
    }
    void f9()
    {
        tela.tecla(Qt::Key_F9);
        QApplication::processEvents();
    }

    QString estacao = QStringLiteral("CLASSIFTESTE");
    // The session's company (its DEFAULT COMPANY).
    QString empresa = QStringLiteral("1");
    QString portaEscolhida, loginUsuario, inputBoxText;
    QStringList mensagens, dialogos;
    int gravacoes = 0, logins = 0;
    bool gravouComRegistro = false;
    TF_ClassificacaoFinal* f = nullptr;
    // What the screen is built with (the station's own, the save counted).
    pistagem::stations::classificacaofinal::ServicosClassificacaoFinal servicos
        = TF_ClassificacaoFinal::servicosPadrao();
};

} // namespace classif
