#pragma once
// The global search dialog: lists the rows of a caller's SELECT, lets the
// user filter them by one column and sort them by a column title, and
// returns one column of the chosen row. One resident instance,
// F_PesquisaGlobal7, lives from the module's start to its exit; callers use
// it and never make their own. Between uses it keeps its search text, its
// letter-case choice and its lists; Open sets only the column and the
// operator offered first.
#include "framework/search/PesquisaDialogo.h"

#include <QPointer>
#include <QVariant>
#include <QVariantMap>

class QTableView;

namespace pistagem::db {
class ClientDataSet;
class DataSetProvider;
class Query;
} // namespace pistagem::db
namespace pistagem::ui {
class DataSetModel;
}

namespace pistagem::framework {

class TF_PesquisaGlobal7 : public PesquisaDialogo {
    Q_OBJECT
public:
    explicit TF_PesquisaGlobal7(QWidget* owner = nullptr);
    ~TF_PesquisaGlobal7() override;

    // Runs the dialog over SQL. ResultField: 1-based column returned;
    // DefaultField: 1-based entry of the column list offered first;
    // DefaultOperator: 1-based operator offered first; OrderField: a result
    // column to sort by at start, or empty. Returns the value (with its
    // database type) or a null QVariant when the user cancels. A statement
    // the database refuses raises its error.
    // Parametros: values of the statement's ":parameters", bound by name.
    QVariant Open(const QString& SQL, int ResultField, int DefaultField, int DefaultOperator, pgStyle Style,
        const QString& OrderField, const QVariantMap& Parametros = {});

    db::Query* query = nullptr;
    db::DataSetProvider* dspMain = nullptr;
    db::ClientDataSet* cdsMain = nullptr;
    ui::DataSetModel* DataSource1 = nullptr;
    QTableView* DBGrid1 = nullptr;
    int Tag = 0; // 1: word search

    void B_LocalizaClick() override;
    void DBGrid1TitleClick(int column);
    void FormShow();
    void cdsMainAfterOpen();

protected:
    void showEvent(QShowEvent* event) override;

private:
    void reabre();
};

extern QPointer<TF_PesquisaGlobal7> F_PesquisaGlobal7;

} // namespace pistagem::framework
