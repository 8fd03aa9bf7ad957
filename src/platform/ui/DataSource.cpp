/*
 * Binds data-aware controls to one dataset. setDataSet drops the links to the previous dataset and
 * turns the new dataset's reset, cursor, row, state and destruction signals into recordChanged, so
 * controls need to listen only here. ds_ is a QPointer, so field, hasRecord and edit see null once
 * the dataset is destroyed. write runs edit and then Field::SetValue, and shows any exception over
 * the control.
 */
#include "platform/ui/DataSource.h"

#include "platform/ui/ExceptionDisplay.h"

namespace pistagem::ui {

using db::ClientDataSet;

DataSource::DataSource(QObject* parent)
    : QObject(parent)
{
}

DataSource::DataSource(ClientDataSet* dataSet, QObject* parent)
    : QObject(parent)
{
    setDataSet(dataSet);
}

void DataSource::setDataSet(ClientDataSet* dataSet)
{
    // The old links go first so that a dataset swapped out no longer drives this source's signals.
    for (const auto& c : links_)
        disconnect(c);
    links_.clear();
    ds_ = dataSet;
    if (ds_) {
        auto changed = [this] { Q_EMIT recordChanged(); };
        links_ << connect(ds_, &ClientDataSet::reset, this, changed);
        links_ << connect(ds_, &ClientDataSet::currentChanged, this, changed);
        links_ << connect(ds_, &ClientDataSet::rowChanged, this, [this](int row) {
            // Only a change to the row under the cursor needs a redraw. ds_ is checked again
            // because the dataset may be gone by the time the signal arrives.
            if (ds_ && row == ds_->currentRow())
                Q_EMIT recordChanged();
        });
        links_ << connect(ds_, &ClientDataSet::stateChanged, this, [this] {
            Q_EMIT stateChanged();
            Q_EMIT recordChanged();
        });
        links_ << connect(ds_, &QObject::destroyed, this, changed);
    }
    // Emitted even with a null dataset, so bound controls clear what they show.
    Q_EMIT recordChanged();
}

db::Field* DataSource::field(const QString& name) const
{
    return ds_ && ds_->Active() ? ds_->FindField(name) : nullptr;
}

bool DataSource::hasRecord() const
{
    return ds_ && ds_->Active() && (ds_->currentRow() >= 0 || ds_->isEditing());
}

bool DataSource::edit()
{
    if (!ds_ || !ds_->Active() || ds_->ReadOnly())
        return false;
    if (ds_->isEditing())
        return true;
    if (!autoEdit_)
        return false;
    ds_->Edit();
    return ds_->isEditing();
}

bool DataSource::write(db::Field* field, const QVariant& value, QWidget* control)
{
    try {
        if (field && edit()) {
            field->SetValue(value);
            return true;
        }
    } catch (...) {
        showException(control, std::current_exception());
    }
    return false;
}

} // namespace pistagem::ui
