#pragma once
// A drop-down bound to one field of a DataSource whose choices are the rows
// of a list dataset: it shows listField and writes keyField into the field.
// The list is read again each time it opens, after onInitPopup (where a
// screen reopens the list with its parameters).
#include "platform/ui/DataSource.h"

#include <QComboBox>
#include <QPointer>
#include <functional>

namespace pistagem::ui {

// Adds to `box` one item a row of `list` when it is open (all its rows
// fetched): the text of listField, with keyField as the item's data.
// Nothing when either field is missing.
void addLookupItems(QComboBox* box, db::ClientDataSet* list, const QString& keyField, const QString& listField);

class DBLookupComboBox : public QComboBox {
    Q_OBJECT
public:
    explicit DBLookupComboBox(QWidget* parent = nullptr);

    void setDataSource(DataSource* source);
    void setDataField(const QString& field);
    void setListSource(db::ClientDataSet* list, const QString& keyField, const QString& listField);
    db::Field* field() const;
    std::function<void()> onInitPopup;

    void showPopup() override;
    void reloadList();

private:
    void showRecord();

    QPointer<DataSource> source_;
    QPointer<db::ClientDataSet> list_;
    QString field_, keyField_, listField_;
    QMetaObject::Connection link_, listLink_;
    bool loading_ = false;
};

} // namespace pistagem::ui
