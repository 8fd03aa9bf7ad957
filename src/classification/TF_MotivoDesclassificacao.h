#pragma once
// "Motivo Desclassificação": the list of the disqualification reasons
// (active or inactive) that the control points, the classification and the
// reports record, with the dataset controller that inserts, edits and
// deletes them through the detail form.
//
// A reason and its rules per origin and destination are saved in one
// transaction: when a rule cannot be written, neither is the reason, and
// the detail stays open with what was typed. A new reason's number is the
// highest + 1; when another user took that number first, the next free one
// is taken. A reason of the system itself, or one that recorded anomalies
// name, cannot be deleted (it may be deactivated); any other goes with its
// rules and quartering products.
#include "framework/TCF_EntryGrid7.h"
#include "shell/FormEntry.h"

class QGroupBox;
class QRadioButton;

namespace pistagem::ui {
class DataGrid;
}
namespace pistagem::framework {
class TmqDataControl;
}

namespace pistagem::classification {

class TF_MotivoDesclassificacaoDetalhe;

PISTAGEM_DECLARE_FORM(MotivoDesclassificacao);

class TF_MotivoDesclassificacao : public framework::TCF_EntryGrid7 {
    Q_OBJECT
public:
    explicit TF_MotivoDesclassificacao(QWidget* parent = nullptr);

    void FormShow(QObject* sender) override;
    // Reopens the list for "Ativos" or "Inativos".
    void rgSituacaoClick();

    void Main_CDSAfterOpen(db::ClientDataSet& ds) override;
    void Main_CDSAfterPost(db::ClientDataSet& ds) override;
    void Main_CDSAfterInsert(db::ClientDataSet& ds);
    void Main_CDSBeforePost(db::ClientDataSet& ds);
    void Main_CDSAfterCancel(db::ClientDataSet& ds);
    void Main_CDSBeforeDelete(db::ClientDataSet& ds);

    // Saves the rules of the open detail (inside the reason's transaction
    // when one is open, else in a transaction of its own).
    void gravarMotivosDesclassificacaoDestinoAbate();

    // The open detail form, when it exists.
    TF_MotivoDesclassificacaoDetalhe* detalhe() const;

    QGroupBox* rgSituacao = nullptr;
    QRadioButton* rbAtivos = nullptr;
    QRadioButton* rbInativos = nullptr;
    ui::DataGrid* grdMotivo = nullptr;
    framework::TmqDataControl* mqDataControl = nullptr;

private:
    // The reason row and its rules, in one transaction.
    void gravaMotivo();
    // Applies the reason row; a number another user took meanwhile is
    // replaced by the next free one.
    void aplicaMotivo();
    bool gravando_ = false;
};

} // namespace pistagem::classification
