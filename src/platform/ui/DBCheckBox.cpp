/*
 * Binds a check box to one field of a DataSource. showRecord reads the field into the box on every
 * record change, and a click writes the checked or unchecked value back through the source.
 */
#include "platform/ui/DBCheckBox.h"

namespace pistagem::ui {

DBCheckBox::DBCheckBox(QWidget* parent)
    : QCheckBox(parent)
{
    connect(this, &QCheckBox::clicked, this, [this](bool on) {
        db::Field* f = field();
        if (!f || !source_->write(f, on ? checked_ : unchecked_, this))
            showRecord(); // refused: the box shows the field again
    });
}

void DBCheckBox::setDataSource(DataSource* source)
{
    disconnect(link_);
    source_ = source;
    if (source)
        link_ = connect(source, &DataSource::recordChanged, this, [this] { showRecord(); });
    showRecord();
}

void DBCheckBox::setDataField(const QString& field)
{
    field_ = field;
    showRecord();
}

db::Field* DBCheckBox::field() const
{
    return source_ ? source_->field(field_) : nullptr;
}

void DBCheckBox::showRecord()
{
    const db::Field* f = field();
    const QSignalBlocker block(this);
    // Ticked only when a record exists and the field compares equal to the checked value; any
    // other value shows unticked.
    setChecked(f && source_->hasRecord() && db::compareValues(f->Value(), checked_) == 0);
    setEnabled(f && !f->ReadOnly() && !source_->dataSet()->ReadOnly());
}

} // namespace pistagem::ui
