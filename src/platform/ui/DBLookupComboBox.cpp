#include "platform/ui/DBLookupComboBox.h"

#include "platform/base/Locale.h"
#include "platform/ui/ExceptionDisplay.h"

namespace pistagem::ui {

DBLookupComboBox::DBLookupComboBox(QWidget* parent)
    : QComboBox(parent)
{
    connect(this, &QComboBox::activated, this, [this](int index) {
        if (loading_)
            return;
        try {
            db::Field* f = field();
            if (f && source_->edit()) {
                f->SetValue(itemData(index));
                return;
            }
        } catch (...) {
            showException(this, std::current_exception());
        }
        showRecord();
    });
}

void DBLookupComboBox::setDataSource(DataSource* source)
{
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
    if (!source_ || !source_->dataSet() || !source_->dataSet()->Active())
        return nullptr;
    return source_->dataSet()->FindField(field_);
}

void DBLookupComboBox::reloadList()
{
    loading_ = true;
    clear();
    if (list_ && list_->Active()) {
        const db::Field* key = list_->FindField(keyField_);
        const db::Field* shown = list_->FindField(listField_);
        if (key && shown) {
            list_->FetchAll();
            for (int r = 0; r < list_->RecordCount(); ++r)
                addItem(displayText(list_->valueAt(r, shown->Index())), list_->valueAt(r, key->Index()));
        }
    }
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
    setCurrentIndex(found);
    setEnabled(f && !f->ReadOnly() && !source_->dataSet()->ReadOnly());
    loading_ = false;
}

} // namespace pistagem::ui
