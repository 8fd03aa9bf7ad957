#pragma once
// The weighing station on the demo day in a test database of its own: the
// demo slaughter day, the station's demo rows (six badged records of lots
// 101 and 102, badges 000000005601 ... 000000005606, and the weighings of
// their lots from the scale terminals of groups 0 and 2), a workstation of
// the test's own in group 0 (its badge reader on a pseudo-terminal, or the
// keyboard; labels to a file of the test), and the screen opened through
// its entry (the workstation's folders, name, reader and prompter are the
// test kit's station fixture's). Station messages are answered and kept; the sequence notice
// is answered by `respostaAviso`.
#include "framework/TF_Aviso.h"
#include "framework/TF_VerificaSenha.h"
#include "platform/print/PortMap.h"
#include "stations/classificacaopesagem/TF_ClassificacaoFinalPesagem.h"
#include "testkit/EstacaoFixture.h"
#include "testkit/MensagemEstacao.h"
#include "testkit/SlaughterDay.h"
#include "testkit/UnknownOutcome.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

extern "C" void Ex_F_ClassificacaoFinalPesagem(void*, bool);

namespace pesagem {

using pistagem::stations::classificacaopesagem::TF_ClassificacaoFinalPesagem;
namespace ui = pistagem::ui;

class Pesagem : public testkit::EstacaoFixture {
protected:
    void SetUp() override
    {
        preparaEstacao(estacao);
        etiquetas = home.filePath(QStringLiteral("etiquetas.prn"));
        carregaDia();
    }
    // The slaughter day, the station's demo file and the parameters the
    // tests start from.
    virtual void carregaDia()
    {
        testkit::loadSlaughterDay(db);
        db.admin(QStringLiteral(
            "DELETE FROM vanto_pec.registro_abate WHERE codigo_empresa = 1 AND data_abate = current_date"));
        QFile demo(
            qEnvironmentVariable("PISTAGEM_SOURCE_DIR") + QStringLiteral("/db/demo/560_classificacao_pesagem.sql"));
        EXPECT_TRUE(demo.open(QIODevice::ReadOnly));
        db.admin(QString::fromUtf8(demo.readAll()));
        db.admin(QStringLiteral("UPDATE vanto_pec.parametros SET utiliza_apontamento_ocorrencia = 1,"
                                " informa_genero_primeiro_ponto = 0, solicita_senha_class_final = 1"
                                " WHERE codigo_empresa = 1"));
        db.admin(QStringLiteral("INSERT INTO vanto_pec.ocorrencia_qualidade (id_ocorrencia_qualidade, codigo)"
                                " VALUES (5601, 'HEMATOMA'), (5602, 'CONTUSAO') ON CONFLICT DO NOTHING"));
    }

    void TearDown() override
    {
        testkit::EstacaoFixture::TearDown();
        pistagem::print::PortMap::reset();
    }

    // The test's workstation (group 0, BALANCA-T1's): the badge reader ("S" on COM7) or
    // a keyboard-wedge reader ("L"); `semSerial` for one without a port.
    void estacaoDeTeste(const QString& tipoLeitor = QStringLiteral("S"), int semSerial = 0)
    {
        db.admin(QStringLiteral(
            "INSERT INTO vanto_pcp.parametro_balanca (id_parametro_balanca, codigo_empresa, estacao,"
            " porta_leitor, tipo_leitor, string_fim_leitor, bits_segundos_leitor, bits_dados_leitor,"
            " bits_parada_leitor, paridade_leitor, controle_fluxo_leitor, ativa_leitor_2,"
            " terminal_sem_porta_serial, terminal_dif, porta_impressora_1, resolucao_impressora_zebra)"
            " VALUES (5699, 1, '%1', 'COM7', '%2', chr(13), 9600, 8, 1, 'NENHUM', 'NENHUM', 0, %3, 0, '%4', '1')")
                     .arg(estacao, tipoLeitor)
                     .arg(semSerial)
                     .arg(etiquetas));
    }
    void parametro(const QString& atribuicao)
    {
        db.admin(QStringLiteral("UPDATE vanto_pec.parametros SET %1 WHERE codigo_empresa = 1").arg(atribuicao));
    }

    TF_ClassificacaoFinalPesagem* abre()
    {
        f = testkit::EstacaoFixture::abre(
            &Ex_F_ClassificacaoFinalPesagem, pistagem::stations::classificacaopesagem::F_ClassificacaoFinalPesagem);
        return f;
    }

    int responde(const ui::Prompt& p) override { return answer(p); }
    int answer(const ui::Prompt& p)
    {
        if (const auto r = testkit::fechaMensagem(p, mensagens))
            return *r;
        if (auto* a = qobject_cast<pistagem::framework::TF_Aviso*>(p.widget)) {
            avisos << a->lblAviso->text();
            EXPECT_FALSE(a->btnOk->isVisibleTo(a));
            if (respostaAviso == 6)
                a->btnSim->click();
            else if (respostaAviso == 7)
                a->btnNao->click();
            else
                a->reject(); // Esc
            return a->result();
        }
        if (auto* v = qobject_cast<pistagem::framework::TF_VerificaSenha*>(p.widget)) {
            if (loginUsuario.isEmpty())
                return QDialog::Rejected;
            v->Usuario->setText(loginUsuario);
            v->Senha->setText(testkit::TestDatabase::appPassword());
            v->B_OkClick();
            return v->result();
        }
        if (p.dialog == QLatin1String("MessageBox")) {
            caixas << p.text;
            return ui::mrOk;
        }
        if (dialogo && p.widget) {
            p.widget->show();
            const int r = dialogo(*p.widget);
            p.widget->hide();
            return r;
        }
        dialogos << p.dialog;
        return QDialog::Rejected;
    }

    // A packet of the badge reader (CR LF ends it), waited for until the
    // screen had it.
    void le(const QString& texto)
    {
        tela.pacote(QStringLiteral("DataPacketLeitor"), pty, texto + QStringLiteral("\r\n"));
    }
    // A record's column (5600001 ... 5600006).
    QString coluna(int n, const QString& col) const
    {
        return valor(QStringLiteral("SELECT %1 FROM vanto_pec.registro_abate WHERE id_registro_abate = %2")
                         .arg(col)
                         .arg(5600000 + n));
    }
    static QString cracha(int n) { return QStringLiteral("00000000%1").arg(5600 + n); }
    // Marks the day's records printed up to sequence `ultima` (the others not).
    void impressasAte(qint64 ultima)
    {
        db.admin(QStringLiteral("UPDATE vanto_pec.registro_abate SET imprimiu = CASE WHEN sequencia_abate <= %1"
                                " THEN 1 ELSE 0 END WHERE data_abate = current_date")
                     .arg(ultima));
    }
    qint64 sequencia(int n) const { return coluna(n, QStringLiteral("sequencia_abate")).toLongLong(); }
    // Badge `n` read while its save's COMMIT is held (in flight, or never
    // sent): the station says it does not know; the held transaction then
    // ends (made in flight, undone never sent).
    void leSemDesfecho(int n, testkit::UnknownOutcome::Held retido = testkit::UnknownOutcome::InFlight)
    {
        testkit::UnknownOutcome emVoo(db, pistagem::shell::mainConnection(), retido);
        w("EditCracha")->setFocus();
        le(cracha(n));
        emVoo.lost();
        ASSERT_FALSE(mensagens.isEmpty());
        EXPECT_TRUE(mensagens.last().contains(QStringLiteral("não se sabe se foi gravado")))
            << mensagens.last().toStdString();
        emVoo.release();
    }
    // What the label printer got since the last look.
    QString impresso() const
    {
        QFile f(etiquetas);
        const QString t = f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
        f.remove();
        return t;
    }

    QString estacao = QStringLiteral("PESAGEMTESTE");
    QString loginUsuario, etiquetas;
    QStringList mensagens, avisos, caixas, dialogos;
    int respostaAviso = 6;
    // Any other dialog (the second copy's).
    std::function<int(QDialog&)> dialogo;
    TF_ClassificacaoFinalPesagem* f = nullptr;
};

} // namespace pesagem
