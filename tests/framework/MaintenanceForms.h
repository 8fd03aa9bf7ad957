/*
 * Builds two test forms in the shape of the module's maintenance screens. TF_TesteMotivo is an
 * entry grid whose main query reads the maintenance reasons into a data grid, and its data
 * controller is wired to the insert, edit and delete buttons. Each time the controller needs a
 * detail form it calls a factory that builds a fresh TF_TesteMotivoDetalhe over the entry form's
 * main dataset and repoints the controller's post buttons and first field at that form.
 */
#pragma once
// A maintenance screen of the kind the module's reason and record screens
// are: an entry grid over vanto_teste.motivo_manutencao with a data grid,
// a dataset controller and a detail form of data-aware edits.
#include "framework/TCF_DetailGrid7.h"
#include "framework/TCF_EntryGrid7.h"
#include "framework/TmqDataControl.h"
#include "platform/db/ClientDataSet.h"
#include "platform/ui/DBEdit.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/DataSource.h"
#include "platform/ui/GridPrinter.h"
#include "shell/TGlobal_Library.h"

#include <QTest>
#include <QToolButton>

namespace testforms {

using namespace pistagem;

class TF_TesteMotivoDetalhe : public framework::TCF_DetailGrid7 {
public:
    // The data source is built over the given dataset before the body creates edits, since addEdit
    // binds each edit to it.
    explicit TF_TesteMotivoDetalhe(db::ClientDataSet* ds)
        : source(ds, this)
    {
        setObjectName(QStringLiteral("TF_TesteMotivoDetalhe"));
        edId = addEdit("edIdMotivo", "ID_MOTIVO");
        edDescricao = addEdit("edDescricao", "DESCRICAO");
        edPeso = addEdit("edPesoMinimo", "PESO_MINIMO");
    }
    // Types a new text into an edit, as the user does.
    static void type(QLineEdit* e, const QString& text)
    {
        // Selecting first makes typing replace the old text; an empty text is entered as a Delete
        // key, since typing an empty string sends no key.
        e->selectAll();
        if (text.isEmpty())
            QTest::keyClick(e, Qt::Key_Delete);
        else
            QTest::keyClicks(e, text);
    }
    ui::DataSource source;
    ui::DBEdit* edId;
    ui::DBEdit* edDescricao;
    ui::DBEdit* edPeso;

private:
    // The edit is parented to the form, which owns it, and is bound to the named field through the
    // form's data source.
    ui::DBEdit* addEdit(const char* name, const char* field)
    {
        auto* e = new ui::DBEdit(this);
        e->setObjectName(QString::fromLatin1(name));
        e->setDataSource(&source);
        e->setDataField(QString::fromLatin1(field));
        formLayout()->addWidget(e);
        return e;
    }
};

class TF_TesteMotivo : public framework::TCF_EntryGrid7 {
public:
    explicit TF_TesteMotivo(QWidget* parent = nullptr)
        : TCF_EntryGrid7(parent)
    {
        setObjectName(QStringLiteral("TF_TesteMotivo"));
        setWindowTitle(QStringLiteral("Motivos de manutenção"));
        Main_QRY.setSql(QStringLiteral("SELECT id_motivo, descricao, peso_minimo, observacao"
                                       " FROM vanto_teste.motivo_manutencao ORDER BY id_motivo"));
        grdMotivos = new ui::DataGrid(this);
        grdMotivos->setObjectName(QStringLiteral("grdMotivos"));
        grdMotivos->setDataSource(Main_DTS);
        formLayout()->addWidget(grdMotivos);
        // The print button prints the same grid the user sees.
        PrintGrid->setGrid(grdMotivos);

        mqDataControl = new framework::TmqDataControl(this);
        mqDataControl->setObjectName(QStringLiteral("mqDataControl"));
        mqDataControl->setMainTable(Main_CDS);
        mqDataControl->setConnection(&shell::mainConnection());
        // Runs whenever the controller opens the detail; each new form's B_Grava and B_Novo become
        // the controller's post buttons, and focus starts on the description rather than the key.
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
        // ID_MOTIVO is passed to SetFlagKey before the base handler runs.
        SetFlagKey(ds, { QStringLiteral("ID_MOTIVO") });
        TCF_EntryGrid7::Main_CDSAfterOpen(ds);
    }

    ui::DataGrid* grdMotivos;
    framework::TmqDataControl* mqDataControl;
};

} // namespace testforms
