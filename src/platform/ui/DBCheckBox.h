#pragma once
// A check box bound to one field of a DataSource: ticked when the field
// holds valueChecked. Clicking it puts the row into edit (when the source
// allows) and writes valueChecked or valueUnchecked; it does not post.
#include "platform/ui/DataSource.h"

#include <QCheckBox>
#include <QPointer>

namespace pistagem::ui {

class DBCheckBox : public QCheckBox {
    Q_OBJECT
public:
    explicit DBCheckBox(QWidget* parent = nullptr);

    void setDataSource(DataSource* source);
    void setDataField(const QString& field);
    void setValueChecked(const QVariant& v)
    {
        checked_ = v;
        showRecord();
    }
    void setValueUnchecked(const QVariant& v)
    {
        unchecked_ = v;
        showRecord();
    }
    db::Field* field() const;

private:
    void showRecord();

    QPointer<DataSource> source_;
    QString field_;
    QVariant checked_ = 1;
    QVariant unchecked_ = 0;
    QMetaObject::Connection link_;
};

} // namespace pistagem::ui
