#pragma once
// A line edit bound to one field of a DataSource. It shows the field of the
// current row; typing puts the row into edit (when the source allows) and
// the text goes into the field when the user presses Enter or leaves the
// edit, or when the row is posted from elsewhere. A value the field refuses
// (a number that is not one) is reported and the focus stays.
#include "platform/ui/DataSource.h"

#include <QLineEdit>
#include <QPointer>

namespace pistagem::ui {

class DBEdit : public QLineEdit {
    Q_OBJECT
public:
    explicit DBEdit(QWidget* parent = nullptr);
    ~DBEdit() override;

    void setDataSource(DataSource* source);
    DataSource* dataSource() const { return source_; }
    void setDataField(const QString& field);
    const QString& dataField() const { return field_; }
    db::Field* field() const;

    // Writes pending text into the field (throws what the field throws).
    void updateRecord();
    // Letters are turned to upper case as they are typed or pasted.
    void setUpperCase(bool on);

protected:
    void focusOutEvent(QFocusEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void showRecord();
    void bindHook();

    QPointer<DataSource> source_;
    QPointer<db::ClientDataSet> hooked_;
    QString field_;
    bool modified_ = false;
    bool loading_ = false;
    QList<QMetaObject::Connection> links_;
};

} // namespace pistagem::ui
