#pragma once
// The search button's grid dialog. Two modes, chosen by the packet size:
//   -1      every row is fetched once; the search is an in-memory filter
//           that narrows the list while the user types, and a title click
//           sorts the rows in memory;
//   n > 0   the grid pages through the rows n at a time; the search and a
//           title click (Shift adds a column; a second click turns the
//           direction) run in the database.
// Neither mode closes the dialog by itself when one row remains.
#include "framework/search/PesquisaDialogo.h"

#include <QList>
#include <QStringList>
#include <QVariant>

class QLabel;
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

class TMelquior;

class TF_PesquisaGlobal_mq : public PesquisaDialogo {
    Q_OBJECT
public:
    explicit TF_PesquisaGlobal_mq(QWidget* owner = nullptr);
    ~TF_PesquisaGlobal_mq() override;

    QVariant Open(const QString& SQL, int ResultField, int DefaultField, int DefaultOperator, pgStyle Style,
        int PacketRecord, const QString& OrderField);

    db::Query* qryPesquisa = nullptr; // no connection of its own
    db::DataSetProvider* dsp = nullptr;
    db::ClientDataSet* cdsPesquisa = nullptr;
    ui::DataSetModel* dtsPesquisa = nullptr;
    QWidget* cxGrid1 = nullptr; // the grid, holding its table view
    QTableView* cxGrid1DBTableView1 = nullptr;
    QWidget* PanelRadioCheck = nullptr;
    QString Select; // the caller's statement without its quoted aliases
    QStringList Campos; // the aliases, in order: captions of the columns
    int Tag = 0;
    // Values of the statement's named parameters (the button's options).
    TMelquior* parametros = nullptr;

    void B_LocalizaClick() override;
    void FormShow();
    // Sorting in the database (paged mode): the columns in sort order.
    void ordenaNoServidor(const QList<ColunaOrdem>& colunas);
    void cxGrid1DBTableView1SortingChanged(int column, bool adiciona);

    // Takes the quoted aliases out of a statement: the aliases in order of
    // appearance (each once) and the statement without them.
    static QStringList extraiAliases(const QString& sql, QString* semAliases);

protected:
    void showEvent(QShowEvent* event) override;

private:
    void abre();
    void aplicaParametros();
    db::Field* campoEscolhido() const;

    int packetRecord_ = -1;
    QList<ColunaOrdem> ordem_; // by field name
};

} // namespace pistagem::framework
