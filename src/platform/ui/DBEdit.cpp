/*
 * Binds a line edit to one field of a DataSource, with an optional upper-case validator. Typing
 * sets modified_ and asks the source to enter edit. showRecord reloads the text and the read-only
 * state on record changes while nothing is pending. updateRecord writes the text into the field,
 * called from the dataset's update-record hook, on focus out and on Enter.
 */
#include "platform/ui/DBEdit.h"

#include "platform/base/Error.h"
#include "platform/ui/ExceptionDisplay.h"

#include <QKeyEvent>
#include <QValidator>

namespace pistagem::ui {
namespace {
class UpperCase : public QValidator {
public:
    using QValidator::QValidator;
    State validate(QString& input, int&) const override
    {
        input = input.toUpper();
        return Acceptable;
    }
};
} // namespace

void DBEdit::setUpperCase(bool on)
{
    // Deletes only a validator that this edit owns, so one set from outside is left alone.
    if (auto* old = validator(); old && old->parent() == this)
        delete old;
    setValidator(on ? new UpperCase(this) : nullptr);
}

DBEdit::DBEdit(QWidget* parent)
    : QLineEdit(parent)
{
    connect(this, &QLineEdit::textEdited, this, [this] {
        if (loading_)
            return;
        bool ok = false;
        modified_ = true; // what is typed survives the row entering edit
        try {
            ok = source_ && field() && source_->edit();
        } catch (...) {
            showException(this, std::current_exception());
        }
        if (!ok) {
            modified_ = false;
            showRecord(); // not editable: the text goes back
        }
    });
}

DBEdit::~DBEdit()
{
    // Removes the hook from the dataset so it never calls updateRecord on a destroyed edit.
    if (hooked_)
        hooked_->RemoveUpdateRecordHooks(this);
}

void DBEdit::setDataSource(DataSource* source)
{
    for (const auto& c : links_)
        disconnect(c);
    links_.clear();
    source_ = source;
    if (source) {
        links_ << connect(source, &DataSource::recordChanged, this, [this] {
            // When the source is gone or no longer editing, typing is dropped; while editing,
            // pending text is kept and not overwritten by the redraw.
            if (!source_ || !source_->isEditing())
                modified_ = false; // a cancel or a move drops what was typed
            if (!modified_)
                showRecord();
        });
    }
    bindHook();
    showRecord();
}

void DBEdit::setDataField(const QString& field)
{
    field_ = field;
    modified_ = false;
    showRecord();
}

db::Field* DBEdit::field() const
{
    return source_ ? source_->field(field_) : nullptr;
}

void DBEdit::bindHook()
{
    if (hooked_)
        hooked_->RemoveUpdateRecordHooks(this);
    // The hook moves to the new source's dataset, so that dataset's update-record step calls
    // updateRecord and takes any pending text.
    hooked_ = source_ ? source_->dataSet() : nullptr;
    if (hooked_)
        hooked_->AddUpdateRecordHook(this, [this] { updateRecord(); });
}

void DBEdit::showRecord()
{
    loading_ = true;
    const db::Field* f = field();
    setText(f && source_->hasRecord() ? f->AsString() : QString());
    // Writable only for a non-calculated, writable field on a writable dataset that is editing or
    // may enter edit on typing.
    const bool writable = f && !f->ReadOnly() && f->Kind() != db::FieldKind::Calculated
        && !source_->dataSet()->ReadOnly() && (source_->autoEdit() || source_->isEditing());
    setReadOnly(!writable);
    loading_ = false;
}

void DBEdit::updateRecord()
{
    if (!modified_)
        return;
    db::Field* f = field();
    if (!f || !source_->isEditing())
        return;
    f->SetAsString(text());
    modified_ = false;
}

void DBEdit::focusOutEvent(QFocusEvent* event)
{
    QLineEdit::focusOutEvent(event);
    try {
        updateRecord();
    } catch (...) {
        showException(this, std::current_exception());
        // Focus goes back to the edit after a failed write, so the rejected text can be corrected.
        setFocus();
    }
}

void DBEdit::keyPressEvent(QKeyEvent* event)
{
    // Escape with pending text restores the field's value and is swallowed; without pending text
    // it goes on to QLineEdit.
    if (event->key() == Qt::Key_Escape && modified_) {
        modified_ = false;
        showRecord();
        event->accept();
        return;
    }
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        try {
            updateRecord();
        } catch (...) {
            showException(this, std::current_exception());
            event->accept();
            return;
        }
    }
    QLineEdit::keyPressEvent(event);
}

} // namespace pistagem::ui
