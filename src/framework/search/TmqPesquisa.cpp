#include "framework/search/TmqPesquisa.h"

#include "framework/search/TF_PesquisaGlobal_mq.h"
#include "platform/base/Error.h"
#include "platform/db/ClientDataSet.h"
#include "platform/ui/Prompter.h"

#include <QLineEdit>
#include <QLocale>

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
    case QMetaType::QDateTime: return v.toDateTime().toString(QStringLiteral("dd/MM/yyyy"));
    case QMetaType::QDate: return v.toDate().toString(QStringLiteral("dd/MM/yyyy"));
    default: return v.toString();
    }
}
} // namespace

TmqPesquisa::TmqPesquisa(QWidget* parent) : QToolButton(parent)
{
    setAutoRaise(true);
    setIcon(style()->standardIcon(QStyle::SP_FileDialogContentsView));
    setFocusPolicy(Qt::NoFocus);
    MelquiorOptions = new TMelquior(this);
    // First connection: the search runs before the form's own handlers.
    connect(this, &QAbstractButton::clicked, this, [this] {
        try {
            pesquisa();
        } catch (const Abort&) {
        } catch (const Error& e) {
            ui::Prompter::error(window(), e.message());
        } catch (const std::exception& e) {
            ui::Prompter::error(window(), QString::fromLocal8Bit(e.what()));
        }
    });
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
    if (dialogo_)
        delete dialogo_.data();
    m.ultimoDataSet = nullptr;
    auto* dlg = new TF_PesquisaGlobal_mq(this);
    dialogo_ = dlg;
    dlg->resize(m.Width, dlg->height());
    dlg->qryPesquisa->setConnection(m.Connection);
    dlg->parametros = &m;
    const QVariant valor = dlg->Open(m.SQLText(), m.Result, m.Default, int(m.Operator) + 1, pgWordSearch,
                                     m.PacketRecords, QString());
    if (valor.isNull())
        return;
    m.ultimoDataSet = dlg->cdsPesquisa;
    QLineEdit* edit = m.Return();
    if (m.escreveNoCampo && m.escreveNoCampo(valor)) {
        // a data-aware edit: the value went into its dataset field
    } else {
        edit->setText(comoTexto(valor));
    }
    m.Codigo = valor;
    m.PesquisaBanco = false;
    m.BuscaDescricao();
    edit->setFocus();
}

} // namespace pistagem::framework
