#pragma once
// Ties a list screen's buttons (new, change, delete) and a detail form's
// buttons (save, save and new) to one client dataset: inserts, opens the
// detail form modally, posts and applies the changes, deletes with a
// confirmation inside a read-committed transaction, and asks whether to
// save when a detail form with pending changes is closed.
//
// A button taken over keeps the handler already bound to it and calls it
// before or after the controller's own work.
//
// Rows the database refuses go to the dataset's OnReconcileError; without
// a handler they are reported as an error. A refused row is never taken as
// saved: the detail form stays open. A delete writes only the deleted row;
// when it fails, the transaction is rolled back and that row comes back,
// while other pending edits of the dataset stay as they were.
#include "platform/db/DataSetTypes.h"

#include <QDialog>
#include <QObject>
#include <QPointer>
#include <functional>

class QAbstractButton;

namespace pistagem::db {
class ClientDataSet;
class Connection;
}

namespace pistagem::framework {

class TmqDataControl : public QObject {
    Q_OBJECT
public:
    explicit TmqDataControl(QObject* parent = nullptr);
    ~TmqDataControl() override;

    db::ClientDataSet* MainTable() const { return mainTable_; }
    void setMainTable(db::ClientDataSet* ds) { mainTable_ = ds; }

    // The detail form's class: a function that creates it (the controller owns it).
    using FormFactory = std::function<QDialog*()>;
    void setFormDetail(FormFactory factory);
    template <class T> void setFormDetail()
    {
        setFormDetail([] { return new T(); });
    }

    void setButtonInsert(QAbstractButton* b);
    void setButtonEdit(QAbstractButton* b);
    void setButtonDelete(QAbstractButton* b);
    void setButtonPost(QAbstractButton* b);
    void setButtonPostInsert(QAbstractButton* b);
    void setFirstTabField(QWidget* w) { firstTabField_ = w; }
    QWidget* FirstTabField() const { return firstTabField_; }

    // The connection the delete's transaction runs on (the main one unless set).
    void setConnection(db::Connection* c) { connection_ = c; }

    void Insert(bool ShowFormDetail);
    void Edit();
    void Delete();
    // Posts a pending edit and applies every change; returns the number of
    // rows the database refused.
    int Post();
    void CreateFormDetail();
    void OpenDataSet();
    void FirstFucus();

    // The reconcile-error dialog's answer for a refused row.
    static db::ReconcileAction TrataErroReconciliacao(
        db::ClientDataSet& dataSet, db::UpdateKind updateKind, const db::ReconcileError& error);

    QPointer<QDialog> vFormDetail;
    bool NO_Insert = false, NO_Update = false, NO_Delete = false;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool editing() const;
    // Applies the given rows (all when null) and reports refusals that no
    // handler saw.
    int apply(int maxErrors, const QList<db::Bookmark>* rows);
    // The detail form's close: false keeps it open.
    bool FechaFormDetail();
    void adoptDetailForm();
    db::Connection& connection() const;

    db::ClientDataSet* mainTable_ = nullptr;
    FormFactory formDetail_;
    QPointer<QWidget> firstTabField_;
    db::Connection* connection_ = nullptr;
    bool asking_ = false;
};

} // namespace pistagem::framework
