#pragma once
// A maintenance screen of the kind the module's reason and record screens
// are: an entry grid over vanto_teste.motivo_manutencao with a dataset
// controller and a detail form whose edits write into the fields as the
// user types (as data-aware edits do).
#include "framework/TCF_DetailGrid7.h"
#include "framework/TCF_EntryGrid7.h"
#include "framework/TmqDataControl.h"
#include "platform/db/ClientDataSet.h"
#include "platform/ui/DataSetModel.h"
#include "platform/ui/TNumEdit.h"
#include "shell/TGlobal_Library.h"

#include <QLineEdit>
#include <QTableView>

namespace testforms {

using namespace pistagem;

class TF_TesteMotivoDetalhe : public framework::TCF_DetailGrid7 {
public:
    explicit TF_TesteMotivoDetalhe(db::ClientDataSet* ds) : ds_(ds)
    {
        setObjectName(QStringLiteral("TF_TesteMotivoDetalhe"));
        edId = addEdit(new QLineEdit(this), "edIdMotivo", "ID_MOTIVO");
        edDescricao = addEdit(new QLineEdit(this), "edDescricao", "DESCRICAO");
        edPeso = static_cast<ui::TNumEdit*>(addEdit(new ui::TNumEdit(this), "edPesoMinimo", "PESO_MINIMO"));
    }
    void FormShow(QObject*) override
    {
        loading_ = true;
        for (auto* e : {edId, edDescricao, static_cast<QLineEdit*>(edPeso)}) {
            const db::Field* f = ds_->FieldByName(e->property("field").toString());
            if (e == edPeso)
                edPeso->setValue(f->AsFloat());
            else
                e->setText(f->AsString());
        }
        loading_ = false;
    }
    QLineEdit* edId;
    QLineEdit* edDescricao;
    ui::TNumEdit* edPeso;

private:
    QLineEdit* addEdit(QLineEdit* e, const char* name, const char* field)
    {
        e->setObjectName(QString::fromLatin1(name));
        e->setProperty("field", QString::fromLatin1(field));
        formLayout()->addWidget(e);
        connect(e, &QLineEdit::textChanged, this, [this, e] {
            if (loading_)
                return;
            if (!ds_->isEditing())
                ds_->Edit();
            db::Field* f = ds_->FieldByName(e->property("field").toString());
            if (e == edPeso)
                f->SetAsFloat(edPeso->Value());
            else
                f->SetAsString(e->text());
        });
        return e;
    }
    db::ClientDataSet* ds_;
    bool loading_ = false;
};

class TF_TesteMotivo : public framework::TCF_EntryGrid7 {
public:
    explicit TF_TesteMotivo(QWidget* parent = nullptr) : TCF_EntryGrid7(parent)
    {
        setObjectName(QStringLiteral("TF_TesteMotivo"));
        setWindowTitle(QStringLiteral("Motivos de manutenção"));
        Main_QRY.setSql(QStringLiteral("SELECT id_motivo, descricao, peso_minimo, observacao"
                                       " FROM vanto_teste.motivo_manutencao ORDER BY id_motivo"));
        grdMotivos = new QTableView(this);
        grdMotivos->setObjectName(QStringLiteral("grdMotivos"));
        grdMotivos->setModel(Main_DTS);
        formLayout()->addWidget(grdMotivos);
        PrintGrid->setGrid(grdMotivos);

        mqDataControl = new framework::TmqDataControl(this);
        mqDataControl->setObjectName(QStringLiteral("mqDataControl"));
        mqDataControl->setMainTable(Main_CDS);
        mqDataControl->setConnection(&shell::mainConnection());
        mqDataControl->setFormDetail([this]() -> QDialog* {
            auto* d = new TF_TesteMotivoDetalhe(Main_CDS);
            mqDataControl->setButtonPost(d->B_Grava);
            mqDataControl->setButtonPostInsert(d->B_Novo);
            mqDataControl->setFirstTabField(d->edDescricao);
            return d;
        });
        mqDataControl->setButtonInsert(B_Novo);
        mqDataControl->setButtonEdit(B_Altera);
        mqDataControl->setButtonDelete(B_Exclui);
    }
    void Main_CDSAfterOpen(db::ClientDataSet& ds) override
    {
        SetFlagKey(ds, {QStringLiteral("ID_MOTIVO")});
        TCF_EntryGrid7::Main_CDSAfterOpen(ds);
    }
    TF_TesteMotivoDetalhe* detalhe() const { return static_cast<TF_TesteMotivoDetalhe*>(mqDataControl->vFormDetail.data()); }

    QTableView* grdMotivos;
    framework::TmqDataControl* mqDataControl;
};

} // namespace testforms
