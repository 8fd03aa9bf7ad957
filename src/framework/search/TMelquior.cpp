/*
 * Options of one search button: they hold the statement and its named parameters, bind those
 * parameters to every query the search runs, and fill the description label. The description comes
 * from the rows of the last dialog when TmqPesquisa has just returned a choice (it sets Codigo and
 * clears PesquisaBanco first), otherwise from the database using the code typed in the return
 * edit. The dialog path always sets PesquisaBanco back to true, so the next lookup, started when
 * the user leaves the edit, queries the database. An event filter on the return edit runs that
 * lookup on focus-out and opens the search on F3.
 */
#include "framework/search/TMelquior.h"

#include "framework/search/PesquisaSql.h"
#include "framework/search/TmqPesquisa.h"
#include "platform/base/Error.h"
#include "platform/db/ClientDataSet.h"
#include "platform/db/SqlText.h"
#include "platform/ui/ExceptionDisplay.h"
#include "platform/ui/Prompter.h"

#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>

namespace pistagem::framework {

TMelquior::TMelquior(TmqPesquisa* owner)
    : QObject(owner)
    , owner_(owner)
{
    setObjectName(QStringLiteral("MelquiorOptions"));
}

TMelquior::~TMelquior() = default;

// False is ignored and Active always reads false; true opens the statement once without binding
// Params.
void TMelquior::SetActive(bool v)
{
    if (!v)
        return;
    if (!Connection)
        throw Error(QStringLiteral("Conexão não informada."));
    db::Query q(Connection);
    q.sql() = sql_;
    q.open();
    ui::Prompter::information(owner_ ? owner_->window() : nullptr, QStringLiteral("SQL Executado com Sucesso !"));
}

void TMelquior::SetReturn(QLineEdit* edit)
{
    // The filter moves from the old edit to the new one, so only one edit is watched; a null edit
    // leaves none watched.
    if (return_)
        return_->removeEventFilter(this);
    return_ = edit;
    if (edit)
        edit->installEventFilter(this);
}

void TMelquior::SetSQL(const QStringList& lines)
{
    sql_ = lines;
    ExtraiParametros();
}

void TMelquior::ExtraiParametros()
{
    // The statement's own parameters, found as the database layer finds
    // them (not inside literals, comments or "::" casts; :DATA and
    // :DATA_ABATE are two parameters).
    params_.clear();
    for (const QString& name : db::parseNamedParameters(SQLText()).names)
        params_.append(db::Param(name.trimmed()));
}

db::Param& TMelquior::ParamByName(const QString& name)
{
    // Case-insensitive, so ParamByName("empresa") finds :EMPRESA.
    for (db::Param& p : params_)
        if (p.name().compare(name, Qt::CaseInsensitive) == 0)
            return p;
    throw Error(QStringLiteral("Parâmetro %1 não encontrado.").arg(name));
}

void TMelquior::Assign(const TMelquior& other)
{
    // SetSQL rebuilds the list from the other's text, so parameter names come over but not their
    // values.
    SetSQL(other.sql_);
    Connection = other.Connection;
    Default = other.Default;
    PacketRecords = other.PacketRecords;
    Description = other.Description;
    Operator = other.Operator;
}

void TMelquior::aplicaParametros(db::Query& query) const
{
    for (db::Param& target : query.params()) {
        // the search's own values are bound by whoever put them there
        if (target.name().startsWith(QLatin1String("PESQUISA_"), Qt::CaseInsensitive)
            || target.name().startsWith(QLatin1String("PAGINA_"), Qt::CaseInsensitive))
            continue;
        const db::Param* source = nullptr;
        // The loop does not stop at a match, so when Params holds a name twice, the last entry
        // supplies the value.
        for (const db::Param& p : params_)
            if (p.name().compare(target.name(), Qt::CaseInsensitive) == 0)
                source = &p;
        if (!source)
            throw Error(QStringLiteral("Parâmetro %1 sem valor.").arg(target.name()));
        target.setValue(source->value());
        target.setDataType(source->dataType());
    }
}

void TMelquior::mostraDescricao(const QString& text)
{
    if (Description)
        Description->setText(text);
}

void TMelquior::BuscaDescricao()
{
    if (!PesquisaBanco)
        descricaoDoDialogo();
    else
        descricaoDoBanco();
}

void TMelquior::descricaoDoDialogo()
{
    // Fim runs on every exit, early return or exception: the next lookup goes to the database and
    // the dialog's rows are closed.
    struct Fim {
        TMelquior* m;
        ~Fim()
        {
            m->PesquisaBanco = true;
            if (m->ultimoDataSet)
                m->ultimoDataSet->Close();
        }
    } fim { this };
    db::ClientDataSet* ds = ultimoDataSet;
    if (!ds || Result < 1)
        return;
    // The filter is dropped and the rows reopened so the search covers all rows, not only those
    // the dialog left visible.
    ds->SetFiltered(false);
    ds->Close();
    ds->Open();
    if (Result > ds->FieldCount())
        return;
    // Result is 1-based: Result 2 sorts on field 1, so FindNearest can look for Codigo in that
    // column.
    ds->SetIndexFieldNames(ds->Fields(Result - 1)->FieldName());
    ds->FindNearest({ Codigo });
    if (ResultDesc >= 1 && ResultDesc <= ds->FieldCount())
        mostraDescricao(ds->Fields(ResultDesc - 1)->AsString());
    ds->SetIndexFieldNames(QString());
}

void TMelquior::descricaoDoBanco()
{
    // OnParam runs first so Params hold current values before they are bound.
    if (owner_)
        owner_->ValidaParam();
    if (!Connection)
        throw Error(QStringLiteral("Conexão não informada."));
    if (!return_)
        throw Error(QStringLiteral("Campo de retorno não informado."));
    const QString texto = return_->text();

    // The result's columns, without rows.
    db::Query q(Connection);
    // Wrapping the statement as T keeps its own WHERE and ORDER intact, and 1 = 0 returns the
    // columns and their types without reading rows.
    q.sql() = QStringList { QStringLiteral("SELECT * FROM ("), SQLText(), QStringLiteral(") T WHERE 1 = 0") };
    aplicaParametros(q);
    q.open();
    if (Result < 1 || Result > q.fieldCount())
        throw Error(QStringLiteral("Coluna de resultado %1 não existe na pesquisa.").arg(Result));
    const db::FieldDef codigo = q.fieldDefs()[Result - 1];

    // The typed code as a value of the column's kind; anything else is not
    // found.
    QVariant valor;
    // Other column kinds, such as dates, leave valor null and end as not found. Numbers are read
    // in the current locale: in Portuguese "1,5" is 1.5, and "abc" fails and is not found.
    if (codigo.type == db::FieldType::String) {
        valor = texto;
    } else if (db::isNumericType(codigo.type)) {
        bool ok = false;
        const double d = QLocale().toDouble(texto.trimmed(), &ok);
        if (ok)
            valor = d;
    }

    bool achou = false;
    if (!valor.isNull()) {
        q.close();
        q.sql() = QStringList { QStringLiteral("SELECT * FROM ("), SQLText(),
            QStringLiteral(") T WHERE %1 = :PESQUISA_CAMPO ").arg(PesquisaSql::identificador(codigo.sourceName)) };
        aplicaParametros(q);
        q.param(QStringLiteral("PESQUISA_CAMPO")).setValue(valor);
        q.open();
        achou = !q.isEmpty();
        if (achou && ResultDesc >= 1 && ResultDesc <= q.fieldCount())
            mostraDescricao(q.field(ResultDesc - 1).asString());
    }
    // Not found: an error message, the label shows MsgNotFound and the focus goes back to the edit
    // for a correction.
    if (!achou) {
        ui::Prompter::error(return_->window(), MsgNotFound);
        mostraDescricao(MsgNotFound);
        return_->setFocus();
    }
}

bool TMelquior::eventFilter(QObject* watched, QEvent* event)
{
    if (watched != return_)
        return QObject::eventFilter(watched, event);
    if (event->type() == QEvent::FocusOut) {
        // Leaving the edit for another control of the form; another window
        // taking the focus (a message box, a popup) is no exit.
        const auto reason = static_cast<QFocusEvent*>(event)->reason();
        const bool saida = reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason;
        // buscando_ stops a focus-out raised during the lookup from starting a second one; Volta
        // clears it on every exit.
        if (saida && !buscando_ && !return_->text().isEmpty()) {
            buscando_ = true;
            struct Volta {
                bool& f;
                ~Volta() { f = false; }
            } volta { buscando_ };
            ui::guarded(return_->window(), [this] {
                BuscaDescricao();
                if (OnExitRetorno)
                    OnExitRetorno();
            });
        }
    } else if (event->type() == QEvent::KeyPress) {
        auto* k = static_cast<QKeyEvent*>(event);
        // The form's handler sees every key first; F3 then opens the search and is consumed.
        if (OnKeyDownRetorno)
            OnKeyDownRetorno(k->key(), k->modifiers());
        if (k->key() == Qt::Key_F3 && owner_) {
            owner_->click();
            return true;
        }
    }
    return QObject::eventFilter(watched, event);
}

} // namespace pistagem::framework
