/*
 * Database, SQL-text, workstation-name and widget helpers. Each database routine opens its own
 * db::Query on the main connection, runs one statement and reads the first row if one is needed.
 * Any name placed into SQL text first passes the quotedIdentifier test, directly or through
 * checkedName. BuscaValorCampo also sends its condition through parseSafeFilter before the SQL is
 * built. LimpaClausulaIn and InsereClausulaIn share one table keyed by Chave, and the two
 * workstation-name routines share the fallback test and the a–z upper-casing.
 */
#include "common/U_VANTO7.h"

#include "common/SqlFilter.h"
#include "platform/base/Environment.h"
#include "platform/base/Error.h"
#include "platform/base/Locale.h"
#include "platform/db/SqlText.h"
#include "shell/TGlobal_Library.h"

#include <QAbstractButton>
#include <QAbstractScrollArea>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QScrollArea>
#include <QTextEdit>

namespace pistagem::common {
namespace {

// Returns the quoted form of a name. quotedIdentifier gives empty text for anything it rejects,
// and that becomes an Error quoting the input before any query exists.
QString checkedName(const QString& name)
{
    const QString quoted = db::quotedIdentifier(name);
    if (quoted.isEmpty())
        throw Error(QStringLiteral("Nome inválido: %1").arg(name));
    return quoted;
}

} // namespace

QVariant RetornaEmpresaAtual()
{
    // Reads the package function through a select on dual. A null EMPRESA maps to 0, so the result
    // is an int QVariant either way.
    db::Query q(&shell::mainConnection());
    q.setSql(QStringLiteral("select vanto_pkg_vanto.get_empresa() EMPRESA from dual"));
    q.open();
    const db::FieldRef f = q.fieldByName(QStringLiteral("EMPRESA"));
    return QVariant(f.isNull() ? 0 : static_cast<int>(f.asInteger()));
}

QString RetornaUsuarioBanco()
{
    db::Query q(&shell::mainConnection());
    // The alias is quoted, so the server keeps it as USER, the exact name read back below.
    q.setSql(QStringLiteral("select session_user \"USER\" from dual"));
    q.open();
    return q.fieldByName(QStringLiteral("USER")).asString();
}

QDateTime RetornaDataHoraServidor()
{
    return shell::serverDateTime();
}

QImage RetornaLogotipoEmpresa()
{
    try {
        db::Query q(&shell::mainConnection());
        q.sql() << QStringLiteral("SELECT LOGOTIPO FROM VANTO_FIS.EMPRESA")
                << QStringLiteral(" WHERE CODIGO_EMPRESA = VANTO_PKG_VANTO.GET_EMPRESA()");
        q.open();
        // With no row or a null column, the routine returns before loadFromData. loadFromData
        // detects the format from the bytes, and bytes it cannot decode also give a null image.
        if (q.isEmpty() || q.fieldByName(QStringLiteral("LOGOTIPO")).isNull())
            return QImage();
        QImage image;
        if (!image.loadFromData(q.fieldByName(QStringLiteral("LOGOTIPO")).value().toByteArray()))
            return QImage();
        return image;
    } catch (...) {
        return QImage();
    }
}

QVariant BuscaValorCampo(const QString& Tabela, const QString& Campo, const QString& CampoChave,
    const QString& Condicao, const QVariant& Valor)
{
    // All three names are checked before the filter is parsed and before any SQL is built, so a
    // bad name raises its own Error first.
    const QString table = checkedName(Tabela), field = checkedName(Campo), key = checkedName(CampoChave);
    SafeFilter filter;
    if (!Condicao.isEmpty())
        filter = parseSafeFilter(Condicao);
    db::Query q(&shell::mainConnection());
    q.sql() << QStringLiteral("SELECT %1 FROM %2 WHERE %3 = :1").arg(field, table, key);
    if (!Condicao.isEmpty())
        q.sql() << QStringLiteral("AND (%1)").arg(filter.sql);
    // The key value is bound under the name "1" to match the :1 placeholder.
    q.param(QStringLiteral("1")).setValue(Valor);
    for (const auto& v : filter.values)
        q.param(v.first).setValue(v.second);
    q.open();
    if (q.isEmpty())
        return QVariant();
    // The value as text, as the screens show it (a null column reads as
    // empty text: the row exists).
    QString text = displayText(q.field(0).value());
    // displayText may return a null QString. Turning it into an empty one keeps this result apart
    // from the no-row QVariant() returned above.
    if (text.isNull())
        text = QLatin1String("");
    return QVariant(text);
}

QVariant RetornaConfiguracao(const QString& Coluna)
{
    db::Query q(&shell::mainConnection());
    // Only the first row of CONFIG_VANTO is read. The column name is checked and quoted before it
    // enters the SQL.
    q.setSql(QStringLiteral("SELECT %1 FROM VANTO.CONFIG_VANTO").arg(checkedName(Coluna)));
    q.open();
    if (q.isEmpty())
        return QVariant();
    return q.field(0).value();
}

double RetornaSequencia(const QString& NomeSequencia)
{
    // Trimming first makes " SQ_X " and "SQ_X" the same sequence, and the trimmed text is what the
    // error message shows.
    const QString name = NomeSequencia.trimmed();
    try {
        const QString quoted = db::quotedIdentifier(name);
        // This Error is caught by the handler below, so a rejected name ends with the same message
        // as a sequence the server cannot find.
        if (quoted.isEmpty())
            throw Error(name);
        db::Query q(&shell::mainConnection());
        // The name goes to the server as a value, never as SQL.
        q.setSql(QStringLiteral("SELECT nextval(CAST(:nome AS regclass)) SEQUENCIAL"));
        q.param(QStringLiteral("nome")).setAsString(quoted);
        q.open();
        return q.fieldByName(QStringLiteral("SEQUENCIAL")).asFloat();
    } catch (...) {
        throw Error(QStringLiteral("Sequence %1 não existe!").arg(name));
    }
}

void LimpaClausulaIn(int Chave)
{
    db::Query q(&shell::mainConnection());
    // Every row under the key is deleted, whichever value column it was stored in.
    q.setSql(QStringLiteral("DELETE FROM VANTO.CLAUSULA_IN WHERE CHAVE = :Chave"));
    q.param(QStringLiteral("Chave")).setAsInteger(Chave);
    q.execSql();
}

void InsereClausulaIn(int Chave, const QVariant& Valor)
{
    QString column;
    // An invalid or null QVariant leaves column empty and falls through to the error below.
    if (Valor.isValid() && !Valor.isNull()) {
        switch (Valor.metaType().id()) {
        case QMetaType::Int:
        case QMetaType::Short:
        case QMetaType::UChar:
        case QMetaType::Double:
        case QMetaType::Float:
            // Each chosen piece also closes the column list. For example, an int 7 under key 3
            // gives INSERT INTO VANTO.CLAUSULA_IN ( CHAVE , NUMERO ) VALUES ( :CHAVE , :DADOS ),
            // with 3 and 7 bound.
            column = QStringLiteral("NUMERO ) ");
            break;
        case QMetaType::QDateTime:
        case QMetaType::QDate:
            column = QStringLiteral("DATA )");
            break;
        case QMetaType::QString:
            column = QStringLiteral("CARACTER ) ");
            break;
        default:
            break;
        }
    }
    if (column.isEmpty())
        throw Error(QStringLiteral("Tipo de dado inválido!"));
    db::Query q(&shell::mainConnection());
    q.sql() << QStringLiteral("INSERT INTO VANTO.CLAUSULA_IN ( CHAVE , ") << column
            << QStringLiteral("VALUES ( :CHAVE , :DADOS )");
    q.param(QStringLiteral("CHAVE")).setAsInteger(Chave);
    q.param(QStringLiteral("DADOS")).setValue(Valor);
    q.execSql();
}

QString SubstituiTexto(const QString& Texto, const QString& Antigo, const QString& Novo)
{
    // An empty Antigo would match at every position without advancing from, so the text is
    // returned unchanged.
    if (Antigo.isEmpty())
        return Texto;
    QString result;
    int from = 0;
    for (;;) {
        const int at = Texto.indexOf(Antigo, from, Qt::CaseSensitive);
        if (at < 0)
            break;
        result += QStringView(Texto).mid(from, at - from);
        result += Novo;
        // Scanning resumes after the match, so Novo is never searched. Example: "aaa" with "aa"
        // replaced by "b" matches at 0, moves from to 2, finds nothing more, and appends the tail
        // "a", giving "ba".
        from = at + Antigo.size();
    }
    result += QStringView(Texto).mid(from);
    return result;
}

void SubstituiTextoSQL(db::Query& Query, const QString& Antigo, const QString& Novo)
{
    // Edits the line list in place, one line at a time, so an Antigo split across two lines is not
    // found.
    for (QString& line : Query.sql())
        line = SubstituiTexto(line, Antigo, Novo);
}

void AtivaDesativaBlocosSQL(db::Query& Query, const QStringList& Blocos, bool Ativa)
{
    // The lines are joined with CRLF so that a block may span lines. The edited text goes back
    // whole through setSql.
    QString text = Query.sql().join(QStringLiteral("\r\n"));
    for (const QString& n : Blocos) {
        const QString active1 = QStringLiteral("/*") + n + QStringLiteral("(I)*/");
        const QString active2 = QStringLiteral("/*") + n + QStringLiteral("(F)*/");
        const QString inactive1 = QStringLiteral("/*") + n + QStringLiteral("(R)");
        const QString inactive2 = n + QStringLiteral("(R)*/");
        // Ativa chooses which marker pair is searched for and which pair is written in its place.
        const QString& open = Ativa ? inactive1 : active1;
        const QString& close = Ativa ? inactive2 : active2;
        const QString& newOpen = Ativa ? active1 : inactive1;
        const QString& newClose = Ativa ? active2 : inactive2;
        for (;;) {
            const int a = text.indexOf(open);
            const int b = text.indexOf(close);
            // A closing found before the opening is no block (and would
            // never stop being found).
            if (a < 0 || b < 0 || b < a)
                break;
            const int end = b + close.size();
            QString block = text.mid(a, end - a);
            block.replace(open, newOpen);
            block.replace(close, newClose);
            // Switching off turns each ':' in the block into "**", and switching on turns each
            // "**" back into ':', so a bind marker returns after an off-then-on round trip.
            if (Ativa)
                block.replace(QStringLiteral("**"), QStringLiteral(":"));
            else
                block.replace(QLatin1Char(':'), QStringLiteral("**"));
            text = text.left(a) + block + text.mid(end);
        }
    }
    Query.setSql(text);
}

namespace {

// Only ASCII a to z are raised; accented letters keep their case.
QString upperAZ(const QString& s)
{
    QString out = s;
    for (QChar& c : out)
        if (c >= QLatin1Char('a') && c <= QLatin1Char('z'))
            c = QChar(c.unicode() - 'a' + 'A');
    return out;
}

// The computer's name as a 16-character buffer holds it.
QString computerName()
{
    return Environment::computerName().left(15);
}

bool useComputerName(const QString& value, bool charTest)
{
    // The empty, name and length tests use the trimmed text, while the '?' and U+00FF test looks
    // at the raw value.
    const QString t = value.trimmed();
    return t.isEmpty() || t == QLatin1String("Console") || t == QLatin1String("MS Sans Serif") || t.size() < 4
        || (charTest && (value.contains(QLatin1Char('?')) || value.contains(QChar(0x00FF))));
}

} // namespace

QString NomeEstacao()
{
    QString name = Environment::value(QStringLiteral("ClientName"));
    if (useComputerName(name, true))
        name = computerName();
    return upperAZ(name);
}

QString NomeEstacaoZPL()
{
    QString name = Environment::value(QStringLiteral("ClientName"));
    if (name.size() > 15) // does not fit the 16-character buffer: not read
        name.clear();
    if (useComputerName(name, false))
        name = computerName();
    return upperAZ(name);
}

// An empty string contains no non-digit, so it returns false. Digits outside ASCII count as
// non-numeric.
bool ContemNaoNumerico(const QString& Texto)
{
    for (const QChar c : Texto)
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return true;
    return false;
}

namespace {
// Composite controls (a spin box's line edit, a combo's list) are controls,
// not containers.
bool isControl(QWidget* w)
{
    // QTextEdit and QPlainTextEdit derive from QAbstractScrollArea, so they count as controls. A
    // QScrollArea is walked like a container.
    return qobject_cast<QLineEdit*>(w) || qobject_cast<QAbstractButton*>(w) || qobject_cast<QAbstractSpinBox*>(w)
        || qobject_cast<QComboBox*>(w) || (qobject_cast<QAbstractScrollArea*>(w) && !qobject_cast<QScrollArea*>(w));
}
} // namespace

void HabilitaControles(QWidget* Container, bool Habilita)
{
    if (!Container)
        return;
    for (QObject* o : Container->children()) {
        auto* w = qobject_cast<QWidget*>(o);
        // Child windows parented to the container are skipped together with their contents.
        if (!w || w->isWindow())
            continue;
        // Nested containers are handled before this widget's own change. A QComboBox counts as a
        // control but matches none of the cases below, so it is neither walked nor changed.
        if (!isControl(w) && !w->findChildren<QWidget*>(Qt::FindDirectChildrenOnly).isEmpty())
            HabilitaControles(w, Habilita);
        // Line edits stay enabled and only turn read-only, so their text can still be selected.
        if (auto* edit = qobject_cast<QLineEdit*>(w))
            edit->setReadOnly(!Habilita);
        else if (qobject_cast<QAbstractButton*>(w) || qobject_cast<QAbstractSpinBox*>(w) || qobject_cast<QTextEdit*>(w)
            || qobject_cast<QPlainTextEdit*>(w))
            w->setEnabled(Habilita);
    }
}

void OrdenaControlesPorTag(QWidget* Container)
{
    if (!Container)
        return;
    QList<QWidget*> controls;
    // Only direct children are collected; grandchildren are never moved.
    for (QObject* o : Container->children())
        if (auto* w = qobject_cast<QWidget*>(o); w && !w->isWindow())
            controls << w;
    int x = 0;
    // Each tag from 0 to count-1 scans the whole list, so a Tag at or above the count, or a
    // negative one, never matches. Example: visible children tagged 0, 1 and 2 with widths 50, 30
    // and 20 land at x 0, 50 and 80. If Tag 1 is hidden, Tag 2 lands at 50.
    for (int tag = 0; tag < controls.size(); ++tag)
        for (QWidget* w : controls)
            if (w->property("Tag").toInt() == tag) {
                if (!w->isHidden()) {
                    w->move(x, w->y());
                    x += w->width();
                }
                // The break stops at the first match even when that child is hidden, so a later
                // visible child with the same Tag is not used.
                break;
            }
}

bool ForcaJanelaPrimeiroPlano(QWidget* Janela)
{
    if (!Janela)
        return false;
    QWidget* window = Janela->window();
    if (window->isMinimized())
        window->showNormal();
    // A window that is already active is neither shown nor raised, and true is returned at once.
    if (window->isActiveWindow())
        return true;
    window->show();
    window->raise();
    window->activateWindow();
    // Activation arrives as a window-system event; take it now, but no
    // key press or reader data (they wait for the caller's own loop).
    QApplication::processEvents(QEventLoop::ExcludeUserInputEvents | QEventLoop::ExcludeSocketNotifiers);
    // The result reflects only what the window system granted within this one event pass.
    return window->isActiveWindow();
}

} // namespace pistagem::common
