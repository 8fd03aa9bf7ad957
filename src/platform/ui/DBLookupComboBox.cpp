/*
 * Fills the drop-down from a list dataset and keeps its selection on the item whose data equals
 * the bound field's value. reloadList and showRecord set loading_ while they change the items or
 * the index, and the activated handler returns while it is set. Otherwise a choice is written to
 * the field, and a write that is refused shows the record's value again. showPopup runs
 * onInitPopup and reloads the list before opening, shows any exception, and opens the list anyway.
 */
#include "platform/ui/DBLookupComboBox.h"

#include "platform/base/Locale.h"
#include "platform/ui/ExceptionDisplay.h"

namespace pistagem::ui {

void addLookupItems(QComboBox* box, db::ClientDataSet* list, const QString& keyField, const QString& listField)
{
    if (!list || !list->Active())
        return;
    const db::Field* key = list->FindField(keyField);
    const db::Field* shown = list->FindField(listField);
    if (!key || !shown)
        return;
    // FetchAll comes before RecordCount so the loop covers every row of the list, not only the
    // packets fetched so far.
    list->FetchAll();
    for (int r = 0; r < list->RecordCount(); ++r)
        box->addItem(displayText(list->valueAt(r, shown->Index())), list->valueAt(r, key->Index()));
}

DBLookupComboBox::DBLookupComboBox(QWidget* parent)
    : QComboBox(parent)
{
    connect(this, &QComboBox::activated, this, [this](int index) {
        if (loading_)
            return;
        db::Field* f = field();
        // A missing field, or a write the source refuses, shows the field's value again, so the
        // box does not keep a choice the record never took.
        if (!f || !source_->write(f, itemData(index), this))
            showRecord();
    });
}

void DBLookupComboBox::setDataSource(DataSource* source)
{
    // The old source's link is dropped first, so only one source's recordChanged drives the box.
    disconnect(link_);
    source_ = source;
    if (source)
        link_ = connect(source, &DataSource::recordChanged, this, [this] { showRecord(); });
    showRecord();
}

void DBLookupComboBox::setDataField(const QString& field)
{
    field_ = field;
    showRecord();
}

void DBLookupComboBox::setListSource(db::ClientDataSet* list, const QString& keyField, const QString& listField)
{
    disconnect(listLink_);
    list_ = list;
    keyField_ = keyField;
    listField_ = listField;
    if (list)
        listLink_ = connect(list, &db::ClientDataSet::reset, this, [this] { reloadList(); });
    reloadList();
}

db::Field* DBLookupComboBox::field() const
{
    return source_ ? source_->field(field_) : nullptr;
}

void DBLookupComboBox::reloadList()
{
    loading_ = true;
    clear();
    addLookupItems(this, list_, keyField_, listField_);
    loading_ = false;
    showRecord();
}

void DBLookupComboBox::showPopup()
{
    try {
        if (onInitPopup)
            onInitPopup();
        reloadList();
    } catch (...) {
        showException(this, std::current_exception());
    }
    QComboBox::showPopup();
}

void DBLookupComboBox::showRecord()
{
    loading_ = true;
    const db::Field* f = field();
    int found = -1;
    if (f && source_->hasRecord() && !f->IsNull())
        for (int i = 0; i < count() && found < 0; ++i)
            if (db::compareValues(itemData(i), f->Value()) == 0)
                found = i;
    // Stays -1 when there is no field, no record, a null value or no matching item, so the box
    // shows no selection rather than a stale item.
    setCurrentIndex(found);
    // Enabled only when a field is bound and neither that field nor the dataset is read-only.
    setEnabled(f && !f->ReadOnly() && !source_->dataSet()->ReadOnly());
    loading_ = false;
}

} // namespace pistagem::ui
