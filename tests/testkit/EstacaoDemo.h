#pragma once
// A capture station on the demo slaughter day, in a test database of its
// own: the demo day and the test's further demo files loaded, the module's
// session opened through DBSyncXE, the workstation PISTAGEM01 with its
// barcode reader (COM7) on a pseudo-terminal, and the screen opened
// through its entry. Message boxes are answered OK and kept; the label
// port dialog takes `portaImpressora`; input boxes take `inputBoxText`.
#include "testkit/EstacaoFixture.h"
#include "testkit/SlaughterDay.h"

#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace testkit {

class EstacaoDemo : public EstacaoFixture {
protected:
    // Loads the day and `demos` (paths under the source folder).
    void preparaDia(const QStringList& demos)
    {
        preparaEstacao();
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
        cadastraLeitores();
    }

    int responde(const pistagem::ui::Prompt& p) override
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

    QStringList caixas, avisos;
    QString portaImpressora, inputBoxText;
};

} // namespace testkit
