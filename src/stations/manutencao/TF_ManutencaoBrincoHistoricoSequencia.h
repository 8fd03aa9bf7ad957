#pragma once
// "Histórico de Reorganização da Sequência de Abate": the sequence changes
// of a company's slaughter day, whole-day reorganisations on one tab (those
// undone since marked "Desfeita" in "Situação") and records moved on their
// own on the other (an undo's moves back among them), newest change of a
// record first.
#include "framework/TCF_Single_Form7.h"
#include "platform/db/Query.h"

#include <QDate>
#include <QVariant>

class QLabel;
class QTabBar;

namespace pistagem::db {
class ClientDataSet;
class DataSetProvider;
}
namespace pistagem::ui {
class DataGrid;
}

namespace pistagem::stations::manutencao {

class TF_ManutencaoBrincoHistoricoSequencia : public framework::TCF_Single_Form7 {
    Q_OBJECT
public:
    // The list's company (code and text) and date.
    TF_ManutencaoBrincoHistoricoSequencia(
        const QVariant& empresa, const QString& razaoSocial, const QDate& dataAbate, QWidget* parent = nullptr);

    void formCreate() override;
    void FormShow(QObject* sender) override;
    void tabSequenciaChange();

    QLabel* lblEmpresa = nullptr;
    QLabel* lblDataAbate = nullptr;
    QTabBar* tabSequencia = nullptr;
    ui::DataGrid* grdHistorico = nullptr;
    db::Query Q_RegistroAbate;
    db::DataSetProvider* dsp_RegistroAbate = nullptr;
    db::ClientDataSet* cds_RegistroAbate = nullptr;

private:
    QVariant empresa_;
    QDate dataAbate_;
};

} // namespace pistagem::stations::manutencao
