#pragma once
// The options of one search button (TmqPesquisa), filled by the form: the
// statement it lists, the connection, the code edit it returns into, the
// label that shows the description, and the dialog's settings.
//
// Named parameters of the statement (":EMPRESA") are listed in Params
// whenever SQL is assigned; the form gives them types and values in the
// button's OnParam, and they are bound as parameters wherever the
// statement runs (never written into its text).
#include "framework/search/TOperador.h"
#include "platform/db/Query.h"

#include <QList>
#include <QObject>
#include <QPointer>
#include <QStringList>
#include <QVariant>
#include <memory>

#include <QLabel>
#include <QLineEdit>

namespace pistagem::db {
class ClientDataSet;
class Connection;
} // namespace pistagem::db

namespace pistagem::framework {

class TmqPesquisa;

class TMelquior : public QObject {
    Q_OBJECT
public:
    explicit TMelquior(TmqPesquisa* owner);
    ~TMelquior() override;

    // Runs the statement once on Connection (parameters as they are) and
    // tells "SQL Executado com Sucesso !"; turns itself off again.
    void SetActive(bool v);
    bool Active() const { return false; }

    int PacketRecords = -1; // -1: all rows, filtered in memory; otherwise paged, filtered and sorted by the server
    db::Connection* Connection = nullptr;
    QString MsgNotFound = QStringLiteral("...Não Encontrado");
    int Result = 0; // 1-based code column
    int Default = 1; // 1-based column offered first
    TOperador Operator = Contendo;
    QPointer<QLabel> Description;
    int ResultDesc = 0; // 1-based description column
    int Width = 468;

    // The code edit (required). Its own exit handler (run after the
    // description lookup, and only when the edit is not empty) and key
    // handler (run before F3 opens the search) are kept in these.
    void SetReturn(QLineEdit* edit);
    QLineEdit* Return() const { return return_; }
    std::function<void()> OnExitRetorno;
    std::function<void(int key, Qt::KeyboardModifiers)> OnKeyDownRetorno;

    // The statement; assigning it lists its parameters again.
    void SetSQL(const QStringList& lines);
    void SetSQL(const QString& text) { SetSQL(text.split(QLatin1Char('\n'))); }
    // The lines edited in place keep the parameter list as it was.
    QStringList& SQL() { return sql_; }
    const QStringList& SQL() const { return sql_; }
    QString SQLText() const { return sql_.join(QLatin1Char('\n')); }

    QList<db::Param>& Params() { return params_; }
    db::Param& ParamByName(const QString& name); // throws when absent

    // Copies SQL (parameters listed again), Connection, Default,
    // PacketRecords, Description and Operator.
    void Assign(const TMelquior& other);

    // Binds Params to every parameter of the query's text; a parameter
    // the list does not have is an error.
    void aplicaParametros(db::Query& query) const;

    // The description lookup: after a choice in the dialog from its rows,
    // otherwise from the database by the edit's text.
    void BuscaDescricao();

    // Internal state, public for the button and tests.
    QVariant Codigo;
    bool PesquisaBanco = true;
    db::ClientDataSet* ultimoDataSet = nullptr; // rows of the last dialog

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void ExtraiParametros();
    void descricaoDoDialogo();
    void descricaoDoBanco();
    void mostraDescricao(const QString& text);

    TmqPesquisa* owner_;
    QPointer<QLineEdit> return_;
    QStringList sql_;
    bool buscando_ = false;
    QList<db::Param> params_;
};

} // namespace pistagem::framework
