/*
 * Implements FrameTest's helpers for tests of the report forms. SetUp inserts companies,
 * production lines, destinations, cattle orders and slaughter lots, connects, records every SQL
 * statement of the main connection, and installs a Prompter answerer through which every message
 * and modal dialog passes. The answerer hands each shown dialog to the next queued driver, or
 * closes or cancels it when none is queued. Print dialogs are pointed at printFile, so printPdf
 * can read the printout back through pdftotext. setFilter fills a form's filter widgets as a user
 * would, and the planned* helpers read expected figures from dias_planta.totais.
 */
#include "testkit/reports/FrameFixture.h"

#include "framework/search/TF_PesquisaGlobal7.h"
#include "platform/db/ClientDataSet.h"
#include "platform/ui/TCF_Preview7.h"
#include "platform/ui/TNumEdit.h"

#include <QCoreApplication>
#include <QDateTimeEdit>
#include <QDir>
#include <QFile>
#include <QFocusEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPrintDialog>
#include <QPrinter>
#include <QProcess>
#include <QRadioButton>
#include <QTest>
#include <QToolButton>

using namespace pistagem;
using ui::Prompt;
using ui::Prompter;

namespace framekit {

// Matches the slaughter day of orders 5001 to 5003 in loadData; order 5004 falls on the next day.
const QDate kDia(2026, 1, 31);

void settle()
{
    // A fixed number of passes, so events posted while earlier ones were handled (queued slots,
    // focus changes) also run.
    for (int i = 0; i < 5; ++i)
        QCoreApplication::processEvents();
}

QString pdfText(const QString& pdf)
{
    QProcess p;
    // -layout keeps the columns in place and "-" sends the text to stdout. If pdftotext cannot
    // run, the result is an empty string.
    p.start(QStringLiteral("pdftotext"), { QStringLiteral("-layout"), pdf, QStringLiteral("-") });
    p.waitForFinished();
    return QString::fromUtf8(p.readAllStandardOutput());
}

void FrameTest::setFilter(QWidget& form, const QString& objectName, const QVariant& value)
{
    // The first matching cast wins, so the project's lookup and situation widgets are tried before
    // the generic Qt classes they may derive from. Text widgets then get a synthetic FocusOut, so
    // the handlers that run when the user leaves a field fire.
    QWidget* w = form.findChild<QWidget*>(objectName);
    // ASSERT_NE returns only from this helper, not from the test.
    ASSERT_NE(w, nullptr) << "no filter " << objectName.toStdString();
    if (auto* line = qobject_cast<reports::LineLookup*>(w)) {
        EXPECT_TRUE(line->selectLine(value.toInt())) << objectName.toStdString();
    } else if (auto* lot = qobject_cast<reports::LotLookup*>(w)) {
        EXPECT_TRUE(lot->selectLot(value.toLongLong()))
            << objectName.toStdString() << " has no lot " << value.toLongLong();
    } else if (auto* company = qobject_cast<reports::CompanyLookup*>(w)) {
        EXPECT_TRUE(company->selectCompany(value.toInt())) << objectName.toStdString();
    } else if (auto* situation = qobject_cast<reports::SituationFilter*>(w)) {
        QRadioButton* chosen = nullptr;
        for (QRadioButton* b : situation->buttons())
            if (b->text() == value.toString())
                chosen = b;
        // A value matching no radio button's text stops here, before settle().
        ASSERT_NE(chosen, nullptr) << objectName.toStdString() << " has no " << value.toString().toStdString();
        chosen->setChecked(true);
    } else if (auto* date = qobject_cast<QDateTimeEdit*>(w)) {
        // A QDateTime value also sets the time; any other value is read as a date.
        if (value.typeId() == QMetaType::QDateTime)
            date->setDateTime(value.toDateTime());
        else
            date->setDate(value.toDate());
        Q_EMIT date->editingFinished();
    } else if (auto* memo = qobject_cast<QPlainTextEdit*>(w)) {
        // A QStringList becomes one line per element.
        memo->setPlainText(
            value.typeId() == QMetaType::QStringList ? value.toStringList().join('\n') : value.toString());
        QFocusEvent left(QEvent::FocusOut);
        QCoreApplication::sendEvent(memo, &left);
    } else if (auto* check = qobject_cast<QAbstractButton*>(w)) {
        check->setChecked(value.toBool());
    } else if (auto* number = qobject_cast<ui::TNumEdit*>(w)) {
        number->setText(value.toString());
        QFocusEvent left(QEvent::FocusOut);
        QCoreApplication::sendEvent(number, &left);
    } else if (auto* edit = qobject_cast<QLineEdit*>(w)) {
        // typed over what it held, as its user types (its validator
        // refuses what the user could not type), then left
        edit->selectAll();
        // Backspace on the full selection clears the box, then the value is typed key by key.
        QTest::keyClick(edit, Qt::Key_Backspace);
        QTest::keyClicks(edit, value.toString());
        QFocusEvent left(QEvent::FocusOut);
        QCoreApplication::sendEvent(edit, &left);
    } else {
        ADD_FAILURE() << objectName.toStdString() << " is not a filter the driver knows";
    }
    settle();
}

FrameTest::Driver FrameTest::searchChoice(QStringList& offered, const QString& choice)
{
    // offered is captured by reference, so the caller's list must outlive the driven dialog; it is
    // refilled each time the driver runs. An empty choice lists the options and then cancels.
    return [&offered, choice](QDialog& d) {
        auto& p = static_cast<framework::TF_PesquisaGlobal7&>(d);
        offered.clear();
        for (int r = 0; r < p.cdsMain->RecordCount(); ++r)
            offered << p.cdsMain->valueAt(r, 0).toString();
        if (choice.isEmpty()) {
            d.done(ui::mrCancel);
            return;
        }
        // SetRecNo counts from 1, so the choice at index 2 of offered selects record 3.
        p.cdsMain->SetRecNo(int(offered.indexOf(choice)) + 1);
        d.done(ui::mrOk);
    };
}

QAbstractButton* FrameTest::button(QWidget& form, const QString& text)
{
    // The text must match exactly, "&" accelerator included. Callers click the result directly.
    for (QAbstractButton* b : form.findChildren<QAbstractButton*>())
        if (b->text() == text)
            return b;
    ADD_FAILURE() << "no button " << text.toStdString();
    return nullptr;
}

QStringList FrameTest::previewDump(reports::ReportForm& f, const QString& name)
{
    // The answerer raises previews when a preview dialog passes through it, so the click must add
    // exactly one. The shown messages are attached to explain a missing preview.
    const int antes = previews;
    button(f, QStringLiteral("&Visualiza"))->click();
    EXPECT_EQ(previews, antes + 1) << messages.join('\n').toStdString();
    const QStringList dump = f.lastDocument().dump();
    // With a name given, the dump is also written to <name>.txt in outputDir.
    if (!name.isEmpty()) {
        QFile out(outputDir() + '/' + name + QStringLiteral(".txt"));
        out.open(QIODevice::WriteOnly);
        out.write(dump.join('\n').toUtf8());
    }
    return dump;
}

QString FrameTest::printPdf(reports::ReportForm& f, const QString& name)
{
    printFile = outputDir() + '/' + name + QStringLiteral(".pdf");
    // The older file is removed first, so pdfText reads only what this click printed.
    QFile::remove(printFile);
    button(f, QStringLiteral("&Imprime"))->click();
    return pdfText(printFile);
}

namespace {
double somaPlanejada(
    const testkit::TestDatabase& db, const QDate& dia, int linha, const QString& condicao, const QString& item)
{
    // condicao is the operator ("=" or "LIKE") placed between item and the given text. coalesce
    // makes the sum 0 when no row matches.
    return db
        .adminValue(QStringLiteral("SELECT coalesce(sum(valor), 0) FROM dias_planta.totais WHERE data = '%1'"
                                   " AND id_linha_producao = %2 AND item %3 '%4'")
                        .arg(dia.toString(Qt::ISODate))
                        .arg(linha)
                        .arg(condicao, item))
        .toDouble();
}
} // namespace

double FrameTest::plannedTotal(const QDate& dia, int linha, const QString& item) const
{
    return somaPlanejada(db, dia, linha, QStringLiteral("="), item);
}

double FrameTest::plannedTotalLike(const QDate& dia, int linha, const QString& pattern) const
{
    return somaPlanejada(db, dia, linha, QStringLiteral("LIKE"), pattern);
}

QMap<QString, double> FrameTest::plannedItems(const QDate& dia, int linha, const QString& regex) const
{
    QMap<QString, double> out;
    // Pairs come back as "item=valor;item=valor" in item order: "a=1.5;b=2" gives {a: 1.5, b: 2}.
    // Single quotes in regex are doubled for the SQL literal.
    const QString lista = db.adminValue(
        QStringLiteral("SELECT string_agg(item || '=' || valor, ';' ORDER BY item) FROM dias_planta.totais"
                       " WHERE data = '%1' AND id_linha_producao = %2 AND item ~ '%3'")
            .arg(dia.toString(Qt::ISODate))
            .arg(linha)
            .arg(QString(regex).replace('\'', QStringLiteral("''"))));
    for (const QString& par : lista.split(';', Qt::SkipEmptyParts))
        out.insert(par.section('=', 0, 0), par.section('=', 1).toDouble());
    return out;
}

void FrameTest::loadData()
{
    // The two companies hold opposite parameter settings. The lines cover both process types and
    // include an inactive one, one destination acronym contains a quote, and lot 5002 is untraced.
    db.admin(QStringLiteral(
        "INSERT INTO vanto_fis.empresa (codigo_empresa, razao_social) VALUES"
        " (501, 'Frigorífico Norte'), (502, 'Frigorífico Sul');"
        "INSERT INTO vanto_pec.parametros (codigo_empresa, data_emissao_relatorio, utiliza_desclassificacao_banda)"
        " VALUES (501, 1, 0), (502, 0, 1);"
        "INSERT INTO vanto_pcp.linha_producao (id_linha_producao, codigo_empresa, descricao, tipo_processo, ativa)"
        " VALUES (5012, 501, 'Abate Sul', 'M', 1), (5011, 501, 'Abate Norte', 'M', 1),"
        " (5013, 501, 'Desossa', 'D', 1), (5014, 501, 'Abate Antigo', 'M', 0), (5021, 502, 'Abate Filial', 'M', 1);"
        "INSERT INTO vanto_pec.destino_abate (id_destino_abate, sigla, descricao) VALUES"
        " (5001, 'UE', 'União Européia'), (5002, 'MI', 'Mercado Interno'), (5003, 'O''X', 'Teste');"
        "INSERT INTO vanto_pec.ordem_compra_gado (id_ordem_compra_gado, codigo_empresa, data_abate, id_linha_producao)"
        " VALUES (5001, 501, '2026-01-31', 5011), (5002, 501, '2026-01-31', 5012), (5003, 502, '2026-01-31', 5021),"
        " (5004, 501, '2026-02-01', 5011);"
        "INSERT INTO vanto_pec.lote_abate (id_lote_abate, id_ordem_compra_gado, sequencia, numero_lote, rastreado,"
        " id_destino_abate) VALUES"
        " (5001, 5001, 1, 11, 1, 5001), (5002, 5001, 2, 12, 0, 5002), (5003, 5002, 1, 21, 1, 5001),"
        " (5004, 5003, 1, 31, 1, 5003), (5005, 5004, 1, 41, 1, 5001);"));
}

void FrameTest::SetUp()
{
    loadData();
    connect(company());
    // Statements pile up in trace_ until takeTrace hands them over.
    main().setTrace([this](const QString& sql) { trace_ << sql; });
    Prompter::clearHistory();
    // Plain messages are recorded and answered OK. Print dialogs go to printDriver if one is set;
    // otherwise they print to printFile, or are rejected when it is empty.
    Prompter::setAnswerer([this](const Prompt& p) -> int {
        if (!p.widget) {
            messages << p.text;
            return ui::mrOk;
        }
        if (auto* dlg = qobject_cast<QPrintDialog*>(p.widget)) {
            if (printDriver)
                return printDriver(*dlg);
            if (printFile.isEmpty())
                return int(QDialog::Rejected);
            dlg->printer()->setOutputFileName(printFile);
            return int(QDialog::Accepted);
        }
        QDialog& dlg = *p.widget;
        // Resetting the result means a dialog shut without done() reports 0 instead of a stale
        // code.
        dlg.setResult(0);
        dlg.show();
        auto* preview = qobject_cast<ui::TCF_Preview7*>(&dlg);
        // A preview must become the active window; any other dialog only needs to be exposed, and
        // the outcome of that wait is ignored.
        if (preview)
            EXPECT_TRUE(QTest::qWaitForWindowActive(&dlg));
        else
            (void)QTest::qWaitForWindowExposed(&dlg);
        settle();
        if (preview) {
            ++previews;
            lastPreview = preview->document().dump().join(QLatin1Char('\n'));
        }
        // A dialog that closed itself during settle() is left alone.
        if (dlg.isVisible()) {
            if (!drivers_.isEmpty())
                drivers_.takeFirst()(dlg);
            else if (preview)
                dlg.close();
            else
                dlg.done(ui::mrCancel);
        }
        settle();
        const int r = dlg.result();
        dlg.hide();
        return r;
    });
}

void FrameTest::TearDown()
{
    // The trace is cleared before ShellTest's teardown, since its lambda captures this fixture.
    main().setTrace({});
    ShellTest::TearDown();
}

QStringList FrameTest::takeTrace()
{
    QStringList t = trace_;
    trace_.clear();
    return t;
}

} // namespace framekit
