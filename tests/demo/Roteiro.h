#pragma once
// A user's walk-through on the demo as a fresh machine loads it: a copy of
// the database the CTest fixture loaded with every demo file (kept by
// demo_load, named by PISTAGEM_DEMO_DATABASE), the workstation the steps
// name, the module's session opened through DBSyncXE as the host opens it,
// and the screen opened through its entry. The prompter answers as the user
// does: lot pickers take the lot of the step, notices get "Sim", message
// boxes and the station's messages are kept and closed.
#include "framework/TF_Aviso.h"
#include "platform/base/Environment.h"
#include "platform/base/UserFolders.h"
#include "platform/print/PortMap.h"
#include "platform/ui/Prompter.h"
#include "shell/Exports.h"
#include "testkit/MensagemEstacao.h"
#include "testkit/TelaEstacao.h"
#include "testkit/TestDatabase.h"

#include <QApplication>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QToolButton>
#include <functional>
#include <gtest/gtest.h>

namespace roteiro {

namespace ui = pistagem::ui;

inline QString bancoDemo()
{
    return qEnvironmentVariable("PISTAGEM_DEMO_DATABASE", QStringLiteral("demo_roteiros"));
}

class Roteiro : public ::testing::Test {
protected:
    Roteiro()
        : db(bancoDemo())
    {
    }

    // The workstation of the step (ClientName) and its folders.
    void estacao(const QString& nome)
    {
        pistagem::UserFolders::setRoot(home.path());
        pistagem::Environment::set(QStringLiteral("ClientName"), nome);
        ui::Prompter::clearHistory();
        ui::Prompter::setAnswerer([this](const ui::Prompt& p) { return responde(p); });
    }

    // The screen closed and the module's session ended, as the host ends
    // them; the next `abre` starts a new one.
    void fechaTela()
    {
        if (tela.form())
            tela.form()->close();
        QApplication::processEvents();
        LibExit();
        tela.usa(nullptr);
    }

    void TearDown() override
    {
        fechaTela();
        ui::Prompter::setAnswerer({});
        ui::Prompter::clearHistory();
        pistagem::print::PortMap::reset();
        pistagem::Environment::reset();
        pistagem::UserFolders::reset();
    }

    // The session on the demo copy for `empresa`, then the entry; the form
    // it shows (objectName F_<X>) is the screen the steps drive.
    QWidget* abre(void (*entrada)(void*, bool), const QString& forma, const QString& empresa = QStringLiteral("1"))
    {
        DBSyncXE(nullptr, nullptr, db.settingsText(empresa).toLocal8Bit().constData());
        entrada(nullptr, false);
        QApplication::processEvents();
        QWidget* f = nullptr;
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->isVisible() && w->objectName() == forma)
                f = w;
        EXPECT_NE(f, nullptr) << forma.toStdString();
        tela.usa(f);
        if (f) {
            f->activateWindow();
            QApplication::processEvents();
        }
        return f;
    }

    // The answers of a user following the steps.
    virtual int responde(const ui::Prompt& p)
    {
        if (const auto r = testkit::fechaMensagem(p, mensagens))
            return *r;
        if (auto* a = qobject_cast<pistagem::framework::TF_Aviso*>(p.widget)) {
            avisos << a->lblAviso->text();
            if (a->btnSim->isVisibleTo(a))
                a->btnSim->click();
            else
                a->btnOk->click();
            return a->result();
        }
        if (p.dialog.endsWith(QLatin1String("PesquisaLote")) && p.widget) {
            if (auto* grid = p.widget->findChild<QTableWidget*>(QStringLiteral("grdLotes"))) {
                colunasCortadas = cortadas(grid);
                for (int r = 0; r < grid->rowCount(); ++r)
                    if (grid->item(r, 1) && grid->item(r, 1)->text() == QString::number(lote)) {
                        grid->selectRow(r);
                        p.widget->findChild<QToolButton*>(QStringLiteral("B_Ok"))->click();
                        return p.widget->result();
                    }
            } else if (escolheNaLista(p.widget))
                return ui::mrNone;
            dialogos << p.dialog + QStringLiteral(": no lot ") + QString::number(lote);
            return QDialog::Rejected;
        }
        if (p.dialog == QLatin1String("InputBox") && p.widget) {
            p.widget->findChild<QLineEdit*>(QStringLiteral("Edit"))->setText(inputBoxText);
            return QDialog::Accepted;
        }
        if (p.dialog == QLatin1String("MessageBox")) {
            caixas << p.text;
            return p.buttons.contains(ui::mrYes) ? ui::mrYes : ui::mrOk;
        }
        if (dialogo && p.widget)
            return dialogo(p);
        dialogos << p.dialog;
        return QDialog::Rejected;
    }

    // The titles and values a grid's columns cut ("title: text").
    static QStringList cortadas(QTableView* grid)
    {
        QStringList out;
        const QAbstractItemModel* m = grid ? grid->model() : nullptr;
        for (int c = 0; m && c < m->columnCount(); ++c) {
            const QString titulo = m->headerData(c, Qt::Horizontal).toString();
            if (grid->columnWidth(c) < grid->horizontalHeader()->fontMetrics().horizontalAdvance(titulo) + 6)
                out << titulo;
            for (int r = 0; r < m->rowCount(); ++r) {
                const QString t = m->index(r, c).data().toString();
                if (grid->columnWidth(c) < grid->fontMetrics().horizontalAdvance(t) + 6)
                    out << titulo + QStringLiteral(": ") + t;
            }
        }
        return out;
    }
    // The box's text is shown whole.
    static bool inteiro(QWidget* caixa, const QString& texto)
    {
        return caixa && caixa->width() >= caixa->fontMetrics().horizontalAdvance(texto) + 12;
    }

    // The older stations' lot list (lot, then O.C., in its second and
    // fourth columns): moves down to the lot of the step (and of
    // `ordemCompra` when set) and takes it with Enter.
    bool escolheNaLista(QWidget* lista)
    {
        auto* grid = lista->findChild<QTableView*>(QStringLiteral("DBGrid1"));
        const QAbstractItemModel* m = grid ? grid->model() : nullptr;
        for (int r = 0; m && r < m->rowCount(); ++r)
            if (m->index(r, 1).data().toString() == QString::number(lote)
                && (ordemCompra == 0 || m->index(r, 3).data().toString() == QString::number(ordemCompra))) {
                lista->show();
                QApplication::setActiveWindow(lista);
                grid->setFocus();
                grid->setCurrentIndex(m->index(r, 1));
                QTest::keyClick(grid, Qt::Key_Return);
                lista->hide();
                return true;
            }
        return false;
    }

    // F3 and the lot of the step.
    void escolheLote(int numero)
    {
        lote = numero;
        tela.tecla(Qt::Key_F3);
        // the screen is the active window again, as when the list closes
        if (tela.form() && !QApplication::activeWindow()) {
            QApplication::setActiveWindow(tela.form());
            QApplication::processEvents();
        }
    }
    // Typed in the box that holds the focus, then Enter.
    void digitaEnter(const QString& texto)
    {
        tela.digita(texto);
        tela.tecla(Qt::Key_Return);
    }
    QString texto(const QString& nome) const { return tela.texto(nome); }
    QString mensagem() const { return texto(QStringLiteral("lblMensagem")); }
    QString valor(const QString& sql) const { return db.adminValue(sql); }
    // What the user was told, for a failure's message.
    std::string dito() const
    {
        return (QStringList { tela.form() ? mensagem() : QString() } + mensagens + avisos + caixas + dialogos)
            .join(QStringLiteral(" | "))
            .toStdString();
    }

    testkit::TestDatabase db;
    QTemporaryDir home;
    testkit::TelaEstacao tela;
    int lote = 0;
    int ordemCompra = 0; // of the lot of the step, where two lots share its number
    QString inputBoxText;
    QStringList mensagens, avisos, caixas, dialogos;
    QStringList colunasCortadas; // of the last lot picker
    std::function<int(const ui::Prompt&)> dialogo;
};

} // namespace roteiro
