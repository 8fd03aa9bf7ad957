/*
 * A tool button whose click fires OnParam, opens the global search dialog on the options'
 * statement and writes the chosen value back to the return edit. Each search deletes the previous
 * dialog and makes a new one, kept in dialogo_, with its rows in ultimoDataSet. After a choice,
 * PesquisaBanco is cleared so TMelquior takes the description from those rows.
 */
#include "framework/search/TmqPesquisa.h"

#include "framework/TmqDBEdit.h"
#include "framework/search/TF_PesquisaGlobal_mq.h"
#include "platform/base/Error.h"
#include "platform/db/ClientDataSet.h"
#include "platform/ui/DBEdit.h"
#include "platform/ui/DataSource.h"
#include "platform/ui/ExceptionDisplay.h"
#include "platform/ui/Prompter.h"
#include "platform/ui/StandardIcon.h"

#include <QLineEdit>
#include <QLocale>
#include <QStyle>

namespace pistagem::framework {

namespace {
QString comoTexto(const QVariant& v)
{
    switch (v.metaType().id()) {
    case QMetaType::Double:
    case QMetaType::Float: {
        QLocale l;
        l.setNumberOptions(QLocale::OmitGroupSeparator);
        return l.toString(v.toDouble(), 'g', 15);
    }
    case QMetaType::QDateTime:
        return v.toDateTime().toString(QStringLiteral("dd/MM/yyyy"));
    case QMetaType::QDate:
        return v.toDate().toString(QStringLiteral("dd/MM/yyyy"));
    default:
        return v.toString();
    }
}
} // namespace

TmqPesquisa::TmqPesquisa(QWidget* parent)
    : QToolButton(parent)
{
    setAutoRaise(true);
    setIcon(ui::standardIcon(QStyle::SP_FileDialogContentsView));
    // The button never takes the focus, so a click leaves the edit focused and does not fire its
    // exit lookup.
    setFocusPolicy(Qt::NoFocus);
    MelquiorOptions = new TMelquior(this);
    // First connection: the search runs before the form's own handlers.
    connect(this, &QAbstractButton::clicked, this, [this] { ui::guarded(window(), [this] { pesquisa(); }); });
}

TmqPesquisa::~TmqPesquisa() = default;

void TmqPesquisa::Param()
{
    if (OnParam)
        OnParam(this);
}

void TmqPesquisa::ValidaParam()
{
    if (OnParam)
        OnParam(this);
}

void TmqPesquisa::pesquisa()
{
    Param();
    TMelquior& m = *MelquiorOptions;
    if (!m.Return())
        throw Error(QStringLiteral("Campo de retorno da pesquisa não informado."));
    // ultimoDataSet pointed into the dialog being deleted, so it is cleared until a new choice is
    // made.
    if (dialogo_)
        delete dialogo_.data();
    m.ultimoDataSet = nullptr;
    auto* dlg = new TF_PesquisaGlobal_mq(this);
    dialogo_ = dlg;
    dlg->resize(m.Width, dlg->height());
    dlg->qryPesquisa->setConnection(m.Connection);
    dlg->parametros = &m;
    // The dialog counts operators from 1: Contendo, ordinal 2, is passed as 3.
    const QVariant valor
        = dlg->Open(m.SQLText(), m.Result, m.Default, int(m.Operator) + 1, pgWordSearch, m.PacketRecords, QString());
    // On cancel the edit and the label stay as they were.
    if (valor.isNull())
        return;
    m.ultimoDataSet = dlg->cdsPesquisa;
    QLineEdit* edit = m.Return();
    // A data-aware edit of exactly the platform's or our own class gets the
    // value in its field (the row put into edit when it was browsing);
    // any other edit gets it as text.
    auto* dbEdit = qobject_cast<ui::DBEdit*>(edit);
    const QMetaObject* classe = edit->metaObject();
    if (dbEdit && dbEdit->field() && dbEdit->dataSource()
        && (classe == &ui::DBEdit::staticMetaObject || classe == &TmqDBEdit::staticMetaObject)) {
        db::ClientDataSet* ds = dbEdit->field()->DataSet();
        // A browsing dataset is put into edit so SetValue is accepted; one already inserting or
        // editing is left as it is.
        if (ds->State() == db::DataSetState::Browse)
            ds->Edit();
        dbEdit->field()->SetValue(valor);
    } else {
        edit->setText(comoTexto(valor));
    }
    m.Codigo = valor;
    m.PesquisaBanco = false;
    m.BuscaDescricao();
    edit->setFocus();
}

} // namespace pistagem::framework
