#pragma once
// The older identification station on the demo slaughter day in a test
// database of its own: lot 101 (traced, ten heads, documents ...100101 to
// ...100110, the last two of a disqualified transit document) and lot 102
// (not traced, six heads), the workstation IDENT01 with its barcode reader
// (COM7) on a pseudo-terminal, and the screen opened through its entry.
// Each test sets the company's flags before `abre`.
#include "platform/ui/TNumEdit.h"
#include "stations/identificacao/TF_IdentificacaoAnimal.h"
#include "testkit/EstacaoFixture.h"
#include "testkit/SlaughterDay.h"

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

class Identificacao : public testkit::EstacaoFixture {
protected:
    void SetUp() override
    {
        preparaEstacao(QStringLiteral("IDENT01"));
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
        cadastraLeitores(QStringLiteral("IDENT01"));
    }

    TF_IdentificacaoAnimal* abre()
    {
        f = EstacaoFixture::abre(&Ex_F_IdentificacaoAnimal, pistagem::stations::identificacao::F_IdentificacaoAnimal);
        return f;
    }

    // The lot picker moves to the row of lot `lote` and takes it with
    // Enter; F6's box takes `sequencia` and OK.
    int responde(const ui::Prompt& p) override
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
        EstacaoFixture::escolheLote(numero);
        // the screen is the active window again, as when the picker closes
        QApplication::setActiveWindow(f);
    }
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

    double sequencia = 0;
    QStringList caixas;
    TF_IdentificacaoAnimal* f = nullptr;
};

} // namespace ident
