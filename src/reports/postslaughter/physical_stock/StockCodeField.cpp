/*
 * Joins a line edit, a search button and a label into one code filter. On leaving the edit, or
 * after a pick in the search dialog, the code is looked up with lookupSql. On success the label
 * shows the description, tag_ holds SEQUENCIAL (or the code itself), and looked() is emitted. An
 * empty code or "0" means all, and a failed lookup clears the label, sets notFound_ and warns the
 * user. F3 in the edit clicks the button.
 */
#include "reports/postslaughter/physical_stock/StockCodeField.h"

#include "framework/search/TF_PesquisaGlobal7.h"
#include "platform/base/Error.h"
#include "platform/db/Query.h"
#include "platform/ui/ExceptionDisplay.h"
#include "platform/ui/OnClick.h"
#include "platform/ui/Prompter.h"
#include "platform/ui/TNumEdit.h"
#include "shell/TGlobal_Library.h"

#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpression>
#include <QToolButton>

namespace pistagem::reports::physical_stock {

// The field is parented to the edit, so it lives as long as the edit. A numeric edit triggers
// exitEdit on its exited signal and a plain edit on editingFinished.
StockCodeField::StockCodeField(const StockFieldOptions& options, QLineEdit* edit, QToolButton* button, QLabel* label,
    std::function<QVariantMap()> values)
    : QObject(edit)
    , options_(options)
    , edit_(edit)
    , button_(button)
    , label_(label)
    , values_(std::move(values))
{
    edit_->setObjectName(QStringLiteral("edt") + options.suffix);
    button_->setObjectName(QStringLiteral("btn") + options.suffix);
    label_->setObjectName(QStringLiteral("txt") + options.suffix);
    label_->setText(options.initialText);
    edit_->installEventFilter(this);
    if (auto* number = qobject_cast<ui::TNumEdit*>(edit_))
        connect(number, &ui::TNumEdit::exited, this, [this] { ui::guarded(edit_, [this] { exitEdit(); }); });
    else
        connect(edit_, &QLineEdit::editingFinished, this, [this] { ui::guarded(edit_, [this] { exitEdit(); }); });
    ui::setOnClick(button_, [this](QObject*) { search(); });
}

QString StockCodeField::text() const
{
    return edit_->text().trimmed();
}

bool StockCodeField::empty() const
{
    // "0" counts as empty, just like a blank.
    return text().isEmpty() || text() == QStringLiteral("0");
}

// A numeric edit's value is rounded to the nearest integer. A plain edit's non-numeric text gives
// 0.
qint64 StockCodeField::value() const
{
    if (empty())
        return 0;
    if (auto* number = qobject_cast<ui::TNumEdit*>(edit_))
        return qRound64(number->Value());
    return text().toLongLong();
}

void StockCodeField::setValue(qint64 v)
{
    if (auto* number = qobject_cast<ui::TNumEdit*>(edit_))
        number->setValue(double(v));
    else
        edit_->setText(QString::number(v));
}

// An empty field prints as "0 - " followed by the label text.
QString StockCodeField::headerText() const
{
    return (empty() ? QStringLiteral("0") : text()) + QStringLiteral(" - ") + label_->text();
}

void StockCodeField::warnNotFound() const
{
    ui::Prompter::warning(edit_->window(),
        QStringLiteral("ATENÇÃO! ") + options_.suffix + QStringLiteral(" não localizada")
            + QStringLiteral(".Por favor verifique."));
}

bool StockCodeField::exitEdit()
{
    notFound_ = false;
    if (empty()) {
        label_->setText(
            options_.suffix.endsWith(QLatin1Char('a')) ? QStringLiteral("<Todas>") : QStringLiteral("<Todos>"));
        tag_ = 0;
        Q_EMIT looked();
        return true;
    }
    // the label field is a text edit: only a box number (digits) can name a box
    static const QRegularExpression digits(QStringLiteral("^[0-9]+$"));
    // A text field goes to the database only when it holds digits alone. A numeric field always
    // does.
    bool found = !options_.text || digits.match(text()).hasMatch();
    if (found) {
        db::Query q(&shell::mainConnection());
        q.setSql(options_.lookupSql.text());
        // The caller's values are bound first, then CHAVE is bound as text or as an integer,
        // depending on the kind of field.
        q.bind(values_ ? values_() : QVariantMap());
        if (options_.text)
            q.param(QStringLiteral("CHAVE")).setValue(text());
        else
            q.param(QStringLiteral("CHAVE")).setAsInteger(value());
        q.open();
        found = !q.isEmpty();
        if (found) {
            label_->setText(q.fieldByName(QStringLiteral("DESCRICAO")).asString());
            const int key = q.fieldIndex(QStringLiteral("SEQUENCIAL"));
            // When the statement has no SEQUENCIAL column, the typed code becomes the tag.
            tag_ = key >= 0 ? q.field(key).asInteger() : value();
        }
    }
    // On failure looked() is not emitted and the method returns false.
    if (!found) {
        label_->clear();
        tag_ = 0;
        notFound_ = true;
        warnNotFound();
        return false;
    }
    Q_EMIT looked();
    return true;
}

// A disabled button blocks the search, and a missing dialog throws. A null result means no pick,
// which leaves the field unchanged.
void StockCodeField::search()
{
    if (!button_->isEnabled())
        return;
    edit_->setFocus();
    auto* dialog = framework::F_PesquisaGlobal7.data();
    if (!dialog)
        throw Error(QStringLiteral("Pesquisa não disponível."));
    const QVariant v = dialog->Open(
        options_.pickerSql.text(), 1, 2, 3, framework::pgWordSearch, QString(), values_ ? values_() : QVariantMap());
    if (v.isNull())
        return;
    if (options_.text)
        edit_->setText(v.toString());
    else
        setValue(v.toLongLong());
    exitEdit();
}

bool StockCodeField::eventFilter(QObject* watched, QEvent* event)
{
    // Any exception from the search is shown as an error naming the field. The F3 key is consumed
    // either way.
    if (watched == edit_ && event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->key() == Qt::Key_F3) {
        try {
            button_->click();
        } catch (const std::exception&) {
            ui::Prompter::error(edit_->window(),
                QStringLiteral("Falha na pesquisa do Campo (") + options_.suffix + QStringLiteral(")."));
        }
        return true;
    }
    return QObject::eventFilter(watched, event);
}

} // namespace pistagem::reports::physical_stock
