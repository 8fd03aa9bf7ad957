#pragma once
// "Pesquisa Lote": the lots of the slaughter day for control point 1's
// operator to choose from. "<F12> &Ok" (Enter, a double click) takes the
// highlighted lot, "<F11> &Cancela" (Esc) closes without one.
#include "framework/TCF_Single_Form7.h"

#include <QDate>
#include <QVariant>
#include <memory>

class QTableWidget;
class QToolButton;

namespace pistagem::db {
class Query;
}

namespace pistagem::stations::pontocontrole1 {

class TF_PontoControlePesquisaLote : public framework::TCF_Single_Form7 {
    Q_OBJECT
public:
    explicit TF_PontoControlePesquisaLote(QWidget* owner = nullptr);
    ~TF_PontoControlePesquisaLote() override;

    // Opens the lot query for the company and date and fills the grid.
    void abre(const QVariant& empresa, const QDate& dataAbate);

    // The lot query, positioned on the highlighted row after OK.
    std::unique_ptr<db::Query> Q_Lote;
    QTableWidget* grdLotes;
    QToolButton* B_Ok;

protected:
    void FormKeyDown(QObject* sender, int& key, Qt::KeyboardModifiers shift) override;

private:
    void ok();
};

} // namespace pistagem::stations::pontocontrole1
