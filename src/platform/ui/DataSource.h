#pragma once
// What data-aware controls bind to: a dataset, whether typing in a control
// puts the row into edit by itself (autoEdit), and one signal for "show the
// current row again" (the cursor moved, the row's values or the dataset's
// state changed, or it was opened, closed or reloaded).
#include "platform/db/ClientDataSet.h"

#include <QObject>
#include <QPointer>

class QWidget;

namespace pistagem::ui {

class DataSource : public QObject {
    Q_OBJECT
public:
    explicit DataSource(QObject* parent = nullptr);
    explicit DataSource(db::ClientDataSet* dataSet, QObject* parent = nullptr);

    void setDataSet(db::ClientDataSet* dataSet);
    db::ClientDataSet* dataSet() const { return ds_; }
    bool autoEdit() const { return autoEdit_; }
    void setAutoEdit(bool v) { autoEdit_ = v; }

    // The field named `name` of the dataset while it is open; null when there
    // is no dataset, it is closed or it has no such field.
    db::Field* field(const QString& name) const;
    // The dataset open with a current row or a row being inserted.
    bool hasRecord() const;
    // Puts the row into edit when needed and allowed; false when it cannot
    // be edited (closed, read-only, not editing and autoEdit off). Throws
    // what the dataset's events throw.
    bool edit();
    // What a control does when it is changed: puts the row into edit (see
    // edit()) and writes `value` into `field`. False when the row cannot be
    // edited or the dataset's events refused it (shown over `control`): the
    // control then shows the field again.
    bool write(db::Field* field, const QVariant& value, QWidget* control);
    bool isEditing() const { return ds_ && ds_->isEditing(); }

Q_SIGNALS:
    void recordChanged();
    void stateChanged();

private:
    QPointer<db::ClientDataSet> ds_;
    bool autoEdit_ = true;
    QList<QMetaObject::Connection> links_;
};

} // namespace pistagem::ui
