/*
 * Builds the main window around a loaded Module: a connection label, a company box, a filterable
 * list of form entries and an Open button. Each item keeps its entry name in Qt::UserRole while
 * its text may later gain a caption, so opening and caption lookups always use the stored name.
 * User actions go through openEntry() and changeCompany(), which call the module and pass any
 * returned message to showError(). watchServer() stores a probe that checkServer() uses to repaint
 * the label.
 */
#include "HostWindow.h"

#include "Module.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QLocale>
#include <QMessageBox>
#include <QPushButton>
#include <QRegularExpression>
#include <QStatusBar>
#include <QTimer>
#include <QVBoxLayout>

namespace pistagem::host {

QString settingValue(const QByteArray& settingsText, const QString& name)
{
    // CR LF, a lone CR or a lone LF each end a line, so files written on any platform read alike.
    static const QRegularExpression breaks(QStringLiteral("\r\n|\r|\n"));
    for (const QString& line : QString::fromLocal8Bit(settingsText).split(breaks)) {
        const int eq = line.indexOf(QLatin1Char('='));
        // Only the text before the first '=' is compared, untrimmed and ignoring case: "server
        // name=srv/base" gives "srv/base" for "SERVER NAME", but "SERVER NAME =x" does not match.
        // A missing name gives a null QString.
        if (eq >= 0 && QStringView(line).left(eq).compare(name, Qt::CaseInsensitive) == 0)
            return line.mid(eq + 1);
    }
    return QString();
}

HostWindow::HostWindow(Module& module, const QString& connectionText, const QString& company, QWidget* parent)
    : QMainWindow(parent)
    , module_(module)
{
    setObjectName(QStringLiteral("HostWindow"));
    setWindowTitle(QStringLiteral("Pistagem"));
    auto* central = new QWidget(this);
    auto* layout = new QVBoxLayout(central);

    connection_ = new QLabel(connectionText, central);
    connection_->setObjectName(QStringLiteral("lblConexao"));
    layout->addWidget(connection_);

    auto* companyRow = new QHBoxLayout;
    companyRow->addWidget(new QLabel(QStringLiteral("Empresa:"), central));
    company_ = new QLineEdit(company, central);
    company_->setObjectName(QStringLiteral("edtEmpresa"));
    company_->setMaximumWidth(120);
    companyRow->addWidget(company_);
    auto* setCompany = new QPushButton(QStringLiteral("Trocar empresa"), central);
    setCompany->setObjectName(QStringLiteral("btnEmpresa"));
    companyRow->addWidget(setCompany);
    companyRow->addStretch();
    layout->addLayout(companyRow);

    filter_ = new QLineEdit(central);
    filter_->setObjectName(QStringLiteral("edtFiltro"));
    filter_->setPlaceholderText(QStringLiteral("Filtrar telas e relatórios"));
    filter_->setClearButtonEnabled(true);
    layout->addWidget(filter_);

    entries_ = new QListWidget(central);
    entries_->setObjectName(QStringLiteral("lstEntradas"));
    for (const QString& entry : module.entries()) {
        auto* item = new QListWidgetItem(entry, entries_);
        // The bare name stays in UserRole because the caption timer rewrites the item's text.
        item->setData(Qt::UserRole, entry);
    }
    if (entries_->count() > 0)
        entries_->setCurrentRow(0);
    // Each entry's caption beside its name, a few at a time so that the
    // window answers meanwhile (the module makes each form to read it).
    auto* captions = new QTimer(this);
    // next lives in the lambda and counts across ticks, and a zero-interval timer fires whenever
    // the event loop is idle; 20 entries take three ticks of 8, 8 and 4.
    connect(captions, &QTimer::timeout, this, [this, captions, next = 0]() mutable {
        for (int n = 0; n < 8 && next < entries_->count(); ++n, ++next) {
            QListWidgetItem* item = entries_->item(next);
            const QString caption = module_.caption(item->data(Qt::UserRole).toString()).simplified();
            if (!caption.isEmpty())
                item->setText(item->data(Qt::UserRole).toString() + QStringLiteral(" — ") + caption);
        }
        // With no entries, the first tick stops the timer at once.
        if (next >= entries_->count())
            captions->stop();
    });
    captions->start(0);
    layout->addWidget(entries_, 1);

    auto* openRow = new QHBoxLayout;
    modal_ = new QCheckBox(QStringLiteral("Modal"), central);
    modal_->setObjectName(QStringLiteral("chkModal"));
    openRow->addWidget(modal_);
    openRow->addStretch();
    auto* open = new QPushButton(QStringLiteral("Abrir"), central);
    open->setObjectName(QStringLiteral("btnAbrir"));
    open->setDefault(true);
    openRow->addWidget(open);
    layout->addLayout(openRow);
    setCentralWidget(central);
    statusBar()->showMessage(QStringLiteral("%1 entradas em %2").arg(module.entries().size()).arg(module.path()));
    resize(760, 560);

    // Both the button and Enter in the box send the typed text through changeCompany().
    connect(setCompany, &QPushButton::clicked, this, [this] { changeCompany(company_->text()); });
    connect(company_, &QLineEdit::returnPressed, this, [this] { changeCompany(company_->text()); });
    connect(filter_, &QLineEdit::textChanged, this, &HostWindow::filterEntries);
    connect(open, &QPushButton::clicked, this, &HostWindow::openSelected);
    connect(entries_, &QListWidget::itemActivated, this, &HostWindow::openSelected);
}

void HostWindow::watchServer(std::function<bool()> answers, const QString& connectedText, const QString& downText)
{
    answers_ = std::move(answers);
    connectedText_ = connectedText;
    downText_ = downText;
    // Checked immediately so the label is right before the first 3000 ms tick.
    checkServer();
    auto* timer = new QTimer(this);
    connect(timer, &QTimer::timeout, this, &HostWindow::checkServer);
    timer->start(3000);
}

void HostWindow::checkServer()
{
    // Until watchServer() sets a probe, the label keeps the constructor's text.
    if (!answers_)
        return;
    const bool up = answers_();
    connection_->setText(up ? connectedText_ : downText_);
    // An empty style sheet restores the default look once the server answers again.
    connection_->setStyleSheet(up ? QString() : QStringLiteral("color: #b00000; font-weight: bold"));
}

void HostWindow::filterEntries(const QString& text)
{
    for (int i = 0; i < entries_->count(); ++i)
        entries_->item(i)->setHidden(!entries_->item(i)->text().contains(text, Qt::CaseInsensitive));
}

void HostWindow::openSelected()
{
    // A current item that the filter has hidden is not opened.
    if (QListWidgetItem* item = entries_->currentItem(); item && !item->isHidden())
        openEntry(item->data(Qt::UserRole).toString(), modal_->isChecked());
}

bool HostWindow::openEntry(const QString& entry, bool modal)
{
    if (const auto error = module_.open(entry, modal)) {
        showError(*error);
        return false;
    }
    return true;
}

bool HostWindow::changeCompany(const QString& text)
{
    bool ok = false;
    // The user's locale is tried first, then the C locale with its dot decimal; "2" gives 2.0
    // either way.
    double value = QLocale().toDouble(text, &ok);
    if (!ok)
        value = QLocale::c().toDouble(text, &ok);
    if (!ok) {
        showError(QStringLiteral("Empresa inválida: %1").arg(text));
        return false;
    }
    if (const auto error = module_.setEmpresa(value)) {
        showError(*error);
        return false;
    }
    // The status bar shows the text as typed, not the parsed number.
    statusBar()->showMessage(QStringLiteral("Empresa %1").arg(text));
    return true;
}

void HostWindow::showError(const QString& message)
{
    QMessageBox::critical(this, QStringLiteral("Pistagem"), message);
}

} // namespace pistagem::host
