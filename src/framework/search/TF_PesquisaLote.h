#pragma once
// The lot picker of the older identification station: the company's lots
// of a slaughter day. F12 closes it; Enter in the list hands the current
// lot to the station (through OnLoteEscolhido) and closes it.
#include "framework/TCF_Single_Form7.h"

#include <QDateTime>
#include <functional>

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

// What the station takes from the chosen lot.
struct LoteEscolhido {
    QString lblSeq; // the sequence, "?" for 0
    QString lblLote; // the lot number, "?" for 0
    QString lblDestino; // the destination code, "-" when there is none
    double vQtde_total = 0;
    double vId_lote = 0;
    double vOC = 0;
    bool vRastreado = false;
};

class TF_PesquisaLote : public TCF_Single_Form7 {
    Q_OBJECT
public:
    explicit TF_PesquisaLote(QWidget* owner = nullptr);
    ~TF_PesquisaLote() override;

    // Sets :EMPRESA and :DATA_ABATE and opens the list.
    void abre(double empresa, const QDate& dataAbate);

    db::Query* Q_PesquisaLote = nullptr;
    db::DataSetProvider* dsp_PesquisaLote = nullptr;
    db::ClientDataSet* cds_Pesquisa_Lote = nullptr;
    ui::DataSetModel* ds_PesquisaLote = nullptr;
    QTableView* DBGrid1 = nullptr;

    // The station's part of the choice: its labels and variables, and
    // its traced-animal grid when VISUALIZAR_GRID_RASTR is 1.
    std::function<void(const LoteEscolhido&)> OnLoteEscolhido;

    // The current row as the station takes it.
    LoteEscolhido loteAtual() const;
    void DBGrid1KeyDown(int key);
    void FormKeyDown(QObject* sender, int& key, Qt::KeyboardModifiers shift) override;
};

} // namespace pistagem::framework
