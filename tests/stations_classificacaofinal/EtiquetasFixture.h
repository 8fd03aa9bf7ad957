/*
 * Extends the classification fixture so label tests can drive printing through the real dialogs.
 * SetUp adds the layouts and the company's printing parameters, and estacao() writes the
 * workstation row with its port files. responde answers each label dialog from fields the test
 * sets beforehand (portaUnica, layoutBranco, quantidadeBranco, segundaVia, answerPortas) and
 * records what each dialog offered and returned. linhas and flags then read back what reached the
 * port files and the record's printed and second-copy marks.
 */
#pragma once
// The station with its labels on files: a fixed-width classification label
// (5490: a line per piece with its band and badge), blank-label layouts
// (5491 with the carcass fields, 5492 without EMPRESA, 5493 inactive), the
// company printing 2 copies split between two printers (flank and
// forequarter on the first, hindquarter on the second), the workstation's
// ports as files of the test, and the label dialogs answered as the test
// says.
#include "ClassificacaoFixture.h"

#include "framework/TF_ImpressaoGRF7.h"
#include "platform/print/Pause.h"
#include "platform/ui/TNumEdit.h"
#include "stations/classificacaofinal/PainelPortas.h"
#include "stations/classificacaofinal/TF_ClassificacaoFinalLayout.h"
#include "stations/classificacaofinal/TF_ClassificacaoFinalSegundaVia.h"

#include <QRadioButton>
#include <QSpinBox>

namespace classif {

using pistagem::stations::classificacaofinal::TF_ClassificacaoFinalLayout;
using pistagem::stations::classificacaofinal::TF_ClassificacaoFinalSegundaVia;

class Etiquetas : public Classificacao {
protected:
    void SetUp() override
    {
        // The base loads the demo day and installs the save counter first, so the layout rows
        // below go into the prepared test database.
        Classificacao::SetUp();
        // A fixed-width label per piece: the piece, the band and the badge
        // of the one record the code names.
        db.admin(QStringLiteral(
            "INSERT INTO vanto_ven.layout_exp (id_layout_exp, descricao, novo_layout, ativo, sql) VALUES (5490,"
            " 'CLASSIFICACAO TESTE', 0, 1, 'SELECT R.CRACHA, P.ORIGEM, P.PECA, CAST(:BANDA AS varchar(2)) BANDA"
            " FROM VANTO_PEC.REGISTRO_ABATE R CROSS JOIN (SELECT 1 ORIGEM, ''TRASEIRO'' PECA UNION ALL"
            " SELECT 2, ''PONTA'' UNION ALL SELECT 3, ''DIANTEIRO'') P WHERE R.CRACHA = :CRACHA"
            " AND R.DATA_ABATE = :DATA_ABATE AND R.CODIGO_EMPRESA = :EMPRESA ORDER BY P.ORIGEM');"
            "INSERT INTO vanto_ven.layout_exp_registro (id_layout_exp_registro, id_layout_exp, ordem, descricao)"
            " VALUES (54901, 5490, 1, 'PECA');"
            "INSERT INTO vanto_ven.layout_exp_campo (id_layout_exp_campo, id_layout_exp_registro, ordem, tipo,"
            " conteudo, formato, tamanho, nome) VALUES (549011, 54901, 1, 'C', 'PECA', NULL, 10, 'P'),"
            " (549012, 54901, 2, 'C', 'BANDA', NULL, 3, 'B'), (549013, 54901, 3, 'C', 'CRACHA', NULL, 6, 'C');"
            // blank labels: a line per piece, the carcass's fields empty
            "INSERT INTO vanto_ven.layout_exp (id_layout_exp, descricao, novo_layout, ativo, sql) VALUES (5491,"
            " 'BRANCO TESTE', 1, 1, 'SELECT P.PECA, R.CRACHA, R.DATA_ABATE FROM (SELECT 1 ORIGEM, ''TRASEIRO'' PECA"
            " UNION ALL SELECT 3, ''DIANTEIRO'') P LEFT JOIN VANTO_PEC.REGISTRO_ABATE R ON R.CRACHA = :CRACHA"
            " AND R.DATA_ABATE = :DATA_ABATE AND R.CODIGO_EMPRESA = :EMPRESA ORDER BY P.ORIGEM'),"
            " (5492, 'SEM EMPRESA', 0, 1, 'SELECT R.CRACHA FROM VANTO_PEC.REGISTRO_ABATE R"
            " WHERE R.CRACHA = :CRACHA AND R.DATA_ABATE = :DATA_ABATE'),"
            " (5493, 'INATIVO', 0, 0, 'SELECT 1 X');"
            "INSERT INTO vanto_ven.layout_exp_registro (id_layout_exp_registro, id_layout_exp, ordem, descricao)"
            " VALUES (54911, 5491, 1, 'L');"
            "INSERT INTO vanto_ven.layout_exp_campo (id_layout_exp_campo, id_layout_exp_registro, ordem, tipo,"
            " conteudo, formato, tamanho, nome) VALUES (549111, 54911, 1, 'C', 'PECA', NULL, 10, 'P'),"
            " (549112, 54911, 2, 'V', 'CR:', NULL, 3, 'R'), (549113, 54911, 3, 'C', 'CRACHA', NULL, 6, 'C'),"
            " (549114, 54911, 4, 'C', 'DATA_ABATE', 'DD/MM/YYYY', 10, 'D')"));
        // Printer 1 gets the flank and forequarter and printer 2 the hindquarter, and each is
        // printed in 2 copies.
        parametro(QStringLiteral(
            "layout_etiqueta_classificacao = 5490, quantidade_etiquetas = 2, utiliza_etiquetas_simultaneas = 1,"
            " imprimir_p1_traseiro = 0, imprimir_p1_ponta_agulha = 1, imprimir_p1_dianteiro = 1,"
            " imprimir_p2_traseiro = 1, imprimir_p2_ponta_agulha = 0, imprimir_p2_dianteiro = 0"));
        porta1 = home.filePath(QStringLiteral("p1.prn"));
        porta2 = home.filePath(QStringLiteral("p2.prn"));
        // A no-op pause handler keeps printing pauses from blocking the test; TearDown clears it
        // again.
        pistagem::print::setPauseHandler([](int) {});
        // Every prompt goes to responde below, which falls back to the base's answer for prompts
        // it does not handle.
        ui::Prompter::setAnswerer([this](const ui::Prompt& p) { return responde(p); });
    }
    int responde(const ui::Prompt& p)
    {
        using pistagem::stations::classificacaofinal::PainelPortas;
        // Plain message boxes are only recorded in caixas and answered OK.
        if (p.dialog == QLatin1String("MessageBox")) {
            caixas << p.text;
            return ui::mrOk;
        }
        // the port panel of either dialog: both ports, or the one chosen
        const auto escolhe = [this](PainelPortas* painel) {
            portasOferecidas.clear();
            for (int i = 0; i < painel->cmbPortas->count(); ++i)
                portasOferecidas << painel->cmbPortas->itemText(i);
            // Expects the "both ports" choice to be checked by default; an empty portaUnica leaves
            // it that way.
            EXPECT_TRUE(painel->rbAmbasPortas->isChecked());
            if (!portaUnica.isEmpty()) {
                painel->rbPorta->setChecked(true);
                painel->cmbPortas->setCurrentText(portaUnica);
            }
        };
        if (p.dialog == QLatin1String("F_ClassificacaoFinalPortasImpressoras")) {
            dialogos << p.dialog;
            escolhe(p.widget->findChild<PainelPortas*>());
            // answerPortas picks between printing and leaving the dialog, and the dialog's own
            // result is returned.
            p.widget->findChild<QToolButton*>(answerPortas ? QStringLiteral("btnImprime") : QStringLiteral("B_Sair"))
                ->click();
            return p.widget->result();
        }
        // The blank-label dialog records its layout description and offered ports before the
        // test's layout number, quantity and port are filled in and OK is clicked.
        if (auto* d = qobject_cast<TF_ClassificacaoFinalLayout*>(p.widget)) {
            dialogos << p.dialog;
            descricaoLayout = d->lblDescricaoLayout->text();
            portasOferecidas.clear();
            for (int i = 0; i < d->cmbPorta->count(); ++i)
                portasOferecidas << d->cmbPorta->itemText(i);
            if (!layoutBranco.isEmpty()) {
                d->NumEdit1->setText(layoutBranco);
                d->NumEdit1->setFocus();
            }
            d->ed_quantidade->setValue(quantidadeBranco);
            if (!portaUnica.isEmpty())
                d->cmbPorta->setCurrentText(portaUnica);
            d->btnOK->click();
            return d->result();
        }
        if (auto* d = qobject_cast<pistagem::framework::TF_ImpressaoGRF7*>(p.widget)) {
            dialogos << p.dialog;
            // FormShow is called so the packet list is filled before the selected packet indices
            // are read. The dialog is then cancelled, so nothing is printed through it.
            d->FormShow(nullptr);
            for (int i = 0; i < d->pacoteCount(); ++i)
                if (d->pacoteSelecionado(i))
                    pacotesGrf << i;
            return ui::mrCancel;
        }
        if (auto* d = qobject_cast<TF_ClassificacaoFinalSegundaVia*>(p.widget)) {
            // The port panel is only used when the second-copy dialog shows it. The badge left in
            // the field after printing is kept in crachaAoFim.
            segundaViaComPortas = d->pnlPortas->isVisibleTo(d);
            if (segundaViaComPortas)
                escolhe(d->pnlPortas);
            d->EditCracha->setText(segundaVia);
            d->btnImprime->click();
            resultadoSegundaVia = d->result();
            crachaAoFim = d->EditCracha->text();
            return resultadoSegundaVia;
        }
        // Anything else gets the base's handling: messages, login, input box, or rejected and
        // recorded in dialogos.
        return answer(p);
    }
    void TearDown() override
    {
        pistagem::print::setPauseHandler({});
        Classificacao::TearDown();
    }
    // The workstation with one or two label ports.
    void estacao(bool duas)
    {
        // The first port is always porta1. The second is only added to row 5499, the workstation
        // row estacaoDeTeste inserts.
        estacaoDeTeste(QStringLiteral("S"), porta1);
        if (duas)
            db.admin(QStringLiteral("UPDATE vanto_pcp.parametro_balanca SET porta_impressora_2 = '%1'"
                                    " WHERE id_parametro_balanca = 5499")
                         .arg(porta2));
    }
    // The lines a port file received.
    static QStringList linhas(const QString& arquivo)
    {
        QFile f(arquivo);
        // A port that never received a print gives an empty list, not a failure.
        if (!f.open(QIODevice::ReadOnly))
            return {};
        // Lines are CRLF-separated and empty ones are dropped. simplified() collapses fixed-width
        // padding, so "TRASEIRO  A  0001  " compares as "TRASEIRO A 0001".
        QStringList l = QString::fromLatin1(f.readAll()).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
        for (QString& x : l)
            x = x.simplified();
        return l;
    }
    QString flags(int id)
    {
        // Yields "imprimiu/segunda_via" with nulls as 0, for example "1/0" for a record printed
        // once with no second copy.
        return db.adminValue(QStringLiteral("SELECT coalesce(imprimiu, 0) || '/' || coalesce(segunda_via, 0)"
                                            " FROM vanto_pec.registro_abate WHERE id_registro_abate = %1")
                                 .arg(id));
    }
    QString porta1, porta2, portaUnica, segundaVia, crachaAoFim, layoutBranco, descricaoLayout;
    // The number of blank labels typed into the layout dialog's quantity.
    int quantidadeBranco = 2;
    QList<int> pacotesGrf;
    QStringList caixas, portasOferecidas;
    bool answerPortas = false, segundaViaComPortas = false;
    // Stays -1 until a second-copy dialog has been answered.
    int resultadoSegundaVia = -1;
};

} // namespace classif
