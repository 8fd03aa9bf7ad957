/*
 * Prints ZPL labels from a template layout. ImprimeEtiquetaZPL reads the layout row and the
 * workstation's printer resolution in one statement, picks the template for that resolution, then
 * runs the data SQL with parameters looked up by name in a TParametrosEtiquetaList. For each
 * result row it fills the template and sends one label through EnviaEtiquetaPorta. The two Query
 * variants only copy a query's parameters into such a list. TextoIdLayout formats the id for
 * messages, DecodificaHexUnicode serves the UNICODE placeholder, and LayoutImpressaoDataUtilizacao
 * is called once the labels are sent or a failure interrupts them.
 */
#include "common/U_EtiquetaZPLD7.h"

#include "common/ImpressaoEtiqueta.h"
#include "common/U_VANTO7.h"
#include "platform/base/Error.h"
#include "platform/base/Locale.h"
#include "platform/db/ReadOnly.h"
#include "platform/print/PrinterPort.h"
#include "shell/TGlobal_Library.h"

#include <QProgressBar>
#include <cmath>

namespace pistagem::common {
namespace {

// Value of one hexadecimal digit in either case, or -1 for any other character;
// DecodificaHexUnicode takes -1 as the end of its input.
int hexDigit(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

// The workstation printer's resolution: "1", "2" or "3"; "1" when the
// workstation has no row, the column's text (empty when null) otherwise.
// The station's printer resolution as its row of VANTO_PCP.PARAMETRO_BALANCA
// says ("1" 203, "2" 300, "3" 600 dpi): "1" without a row, empty when the row
// has none. Read in the statement of the layout (one round trip per label):
// TEM_ESTACAO and RESOLUCAO are that statement's last two columns.
QString resolucaoEstacao(const db::Query& layout)
{
    if (layout.field(4).asInteger() == 0)
        return QStringLiteral("1");
    // A null column becomes empty, which matches none of "1", "2" or "3", so ImprimeEtiquetaZPL
    // refuses the print; trimming lets " 2" still select 300 dpi.
    return layout.field(5).isNull() ? QString() : layout.field(5).asString().trimmed();
}

QString valorComoTexto(const db::FieldRef& f)
{
    return displayText(f.value());
}

} // namespace

// Takes ownership and returns the new item's index, which is the count before the push: the first
// Add returns 0 and the third returns 2.
int TParametrosEtiquetaList::Add(std::unique_ptr<TParametrosEtiqueta> item)
{
    items_.push_back(std::move(item));
    return Count() - 1;
}

TParametrosEtiqueta* TParametrosEtiquetaList::Params(const QString& ParamName) const
{
    // With both sides upper-cased, an SQL parameter written :Codigo finds an item added as
    // "CODIGO".
    const QString wanted = ParamName.toUpper();
    for (const auto& p : items_)
        if (p->nome.toUpper() == wanted)
            return p.get();
    return nullptr;
}

QString TextoIdLayout(double IdLayout)
{
    // Whole values below 1e15 in magnitude fit a qint64 exactly and print without decimals, so
    // 42.0 gives "42"; fractions such as 42.5, and values beyond that bound, go through
    // displayText.
    if (std::floor(IdLayout) == IdLayout && std::fabs(IdLayout) < 1e15)
        return QString::number(static_cast<qint64>(IdLayout));
    return displayText(QVariant(IdLayout));
}

QString DecodificaHexUnicode(const QByteArray& Hex)
{
    QByteArray bytes;
    // First pass, hexadecimal pairs to bytes: the i + 1 bound drops a trailing odd digit, and the
    // first non-hex pair stops the loop, so "4100ZZ4200" yields only the bytes 0x41 and 0x00.
    for (int i = 0; i + 1 < Hex.size(); i += 2) {
        const int hi = hexDigit(Hex[i]), lo = hexDigit(Hex[i + 1]);
        if (hi < 0 || lo < 0)
            break;
        bytes.append(static_cast<char>(hi * 16 + lo));
    }
    QString out;
    // Second pass, byte pairs to UTF-16 units with the low byte first: "E900" gives the bytes 0xE9
    // and 0x00, which form U+00E9, "é".
    for (int i = 0; i + 1 < bytes.size(); i += 2)
        out.append(QChar(static_cast<char16_t>(
            static_cast<unsigned char>(bytes[i]) | (static_cast<unsigned char>(bytes[i + 1]) << 8))));
    return out;
}

void EnviaEtiquetaPorta(const QString& Dados, const QString& Porta)
{
    // Blank labels never open the port; ImprimeEtiquetaZPL uses the same trimmed test when it
    // counts labels as sent.
    if (Dados.trimmed().isEmpty())
        return;
    try {
        // The port layer's own message is dropped; only the Error type is caught and turned into
        // the message that names the port.
        print::writeToPort(Porta, Dados.toUtf8() + "\r\n");
    } catch (const Error&) {
        throw Error(
            QStringLiteral("Problemas ao abrir conexão com a porta ") + Porta + QStringLiteral(" da impressora !"));
    }
}

bool ImprimeEtiquetaZPL(const TParametrosEtiquetaList& Lista, const QString& Porta, const QString& SQL,
    QProgressBar* Gauge, double IdLayout, int* Enviadas)
{
    // It is reset before anything else, so a caller reading it after an exception sees how many
    // labels went out before the failure.
    if (Enviadas)
        *Enviadas = 0;
    const QString id = TextoIdLayout(IdLayout);

    db::Query layout(&shell::mainConnection());
    // One round trip returns the data SQL, the three templates and, as columns 4 and 5, whether
    // the station has a settings row and its printer resolution; both subqueries use the one
    // :ESTACAO value.
    layout.sql() << QStringLiteral(
        "SELECT L.SQL, L.LAYOUT_ETIQUETA, L.LAYOUT_ETIQUETA_300dpi, L.LAYOUT_ETIQUETA_600dpi, ")
                 << QStringLiteral("       CASE WHEN EXISTS (SELECT 1 FROM vanto_pcp.parametro_balanca b ")
                 << QStringLiteral("                 WHERE b.codigo_empresa = vanto_pkg_vanto.get_empresa() ")
                 << QStringLiteral("                   AND b.estacao = :ESTACAO) THEN 1 ELSE 0 END TEM_ESTACAO, ")
                 << QStringLiteral("       (SELECT B.RESOLUCAO_IMPRESSORA_ZEBRA FROM vanto_pcp.parametro_balanca b ")
                 << QStringLiteral("         WHERE b.codigo_empresa = vanto_pkg_vanto.get_empresa() ")
                 << QStringLiteral("           AND b.estacao = :ESTACAO LIMIT 1) RESOLUCAO ")
                 << QStringLiteral("  FROM VANTO_VEN.LAYOUT_EXP L ")
                 << QStringLiteral(" WHERE L.ID_LAYOUT_EXP = :ID_LAYOUT_EXP ")
                 << QStringLiteral("   AND L.NOVO_LAYOUT = 1 ");
    layout.param(QStringLiteral("ID_LAYOUT_EXP")).setAsFloat(IdLayout);
    layout.param(QStringLiteral("ESTACAO")).setAsString(NomeEstacaoZPL());
    layout.open();
    // An empty result means there is no layout with that id and NOVO_LAYOUT = 1; the progress bar
    // has not been touched yet.
    if (layout.isEmpty())
        throw Error(
            QStringLiteral("Layout Etiqueta (") + id + QStringLiteral(") não localizado. Por favor verifique."));
    const QString resolucao = resolucaoEstacao(layout);

    const QString sqlLayout = layout.field(0).asString();
    const QString modelos[3] = { layout.field(1).asString(), layout.field(2).asString(), layout.field(3).asString() };
    const char* dpi[3] = { "203", "300", "600" };
    if (sqlLayout.trimmed().isEmpty())
        throw Error(QStringLiteral("O campo Comando SQL do Layout Etiqueta (") + id
            + QStringLiteral(") está vazio. Por favor verifique."));
    // Maps "1", "2" and "3" to the template indexes for 203, 300 and 600 dpi; any other text, the
    // empty one included, gives -1.
    const int indice = resolucao == QLatin1String("1") ? 0
        : resolucao == QLatin1String("2")              ? 1
        : resolucao == QLatin1String("3")              ? 2
                                                       : -1;
    // Only the 203 dpi template is trimmed before the check; the other two are
    // taken as stored.
    if (indice >= 0 && (indice == 0 ? modelos[0].trimmed() : modelos[indice]).isEmpty())
        throw Error(QStringLiteral("O campo Código ZPL %1 dpi do Layout Etiqueta (").arg(QLatin1String(dpi[indice]))
            + id + QStringLiteral(") está vazio. Por favor verifique."));
    // A resolution without a template would send nothing and still look
    // like a print: it is refused before anything runs.
    if (indice < 0)
        throw Error(QStringLiteral("A resolução da impressora (") + resolucao + QStringLiteral(") da estação ")
            + NomeEstacaoZPL() + QStringLiteral(" não tem Código ZPL no Layout Etiqueta (") + id
            + QStringLiteral("). Por favor verifique."));
    const QString modelo = modelos[indice];
    // A non-empty SQL from the caller replaces the layout's own, but the layout's SQL must still
    // be filled in, because that check runs first.
    const QString sqlDados = SQL.isEmpty() ? sqlLayout : SQL;

    bool ok = false;
    try {
        db::Query dados(&shell::mainConnection());
        dados.setSql(sqlDados);
        // Each parameter the SQL declares must be in Lista under the same name, case aside, and
        // takes its value and type from it. An unknown name aborts before any label is sent; items
        // of Lista that the SQL does not use are ignored.
        for (db::Param& p : dados.params()) {
            const TParametrosEtiqueta* item = Lista.Params(p.name());
            if (!item)
                throw Error(QStringLiteral("Parâmetro (") + p.name()
                    + QStringLiteral(") informado no SQL do Layout de Etiqueta (") + id
                    + QStringLiteral(") não previsto na Rotina de Impressão"));
            p.setValue(item->valor);
            p.setDataType(item->tipoDados);
        }
        db::openReadOnly(dados);
        // The bar is shown only after the query has opened, so a failing SQL never shows it; both
        // exit paths hide it again.
        if (Gauge) {
            Gauge->show();
            Gauge->setMaximum(1);
            Gauge->setValue(0);
        }
        // The field definitions are read once; index c matches dados.field(c) on every row.
        const QVector<db::FieldDef>& campos = dados.fieldDefs();
        for (dados.first(); !dados.eof(); dados.next()) {
            // Each row starts from a fresh copy of the template, so the placeholders filled for
            // one row are still there for the next.
            QString etiqueta = modelo;
            for (int c = 0; c < campos.size(); ++c) {
                const QString nome = campos[c].name;
                const QString simples = QStringLiteral("<<") + nome + QStringLiteral(">>");
                // Columns are filled in column order, so a value that itself contains the
                // placeholder of a later column has that placeholder filled too.
                if (etiqueta.contains(simples, Qt::CaseSensitive))
                    etiqueta.replace(simples, valorComoTexto(dados.field(c)), Qt::CaseInsensitive);
                const QString unicode = QStringLiteral("<<UNICODE ") + nome + QStringLiteral(">>");
                if (etiqueta.contains(unicode, Qt::CaseSensitive))
                    etiqueta.replace(
                        unicode, DecodificaHexUnicode(dados.field(c).asString().toLatin1()), Qt::CaseInsensitive);
            }
            // Each label is sent as soon as it is filled, so a failure on one row leaves the
            // labels of the earlier rows already printed.
            EnviaEtiquetaPorta(etiqueta, Porta);
            if (Enviadas && !etiqueta.trimmed().isEmpty())
                ++*Enviadas;
            if (Gauge)
                Gauge->setValue(Gauge->value() + 1);
        }
        // ok becomes true only when the loop ends without an exception; every failure leaves
        // through the rethrow, so the function never returns false.
        ok = true;
    } catch (...) {
        try {
            LayoutImpressaoDataUtilizacao(IdLayout);
        } catch (...) {
            // the print's own error is the one thrown; the layout's date of
            // use is a note of its last use, set again by the next print
        }
        if (Gauge)
            Gauge->hide();
        // The original exception is rethrown unchanged, whatever its type.
        throw;
    }
    // This call is outside the try, so on success its exceptions reach the caller after every
    // label has been sent.
    LayoutImpressaoDataUtilizacao(IdLayout);
    if (Gauge)
        Gauge->hide();
    return ok;
}

bool ImprimeEtiquetaZPLQueryGauge(
    QProgressBar* Gauge, db::Query& Query, const QString& Porta, const QString& SQL, double IdLayout, int* Enviadas)
{
    // The names carry over as the query reports them; Params matches them to the SQL's parameters
    // regardless of case.
    TParametrosEtiquetaList lista;
    for (const db::Param& p : Query.params())
        lista.Add(TParametrosEtiqueta { p.name(), p.value(), p.dataType() });
    return ImprimeEtiquetaZPL(lista, Porta, SQL, Gauge, IdLayout, Enviadas);
}

bool ImprimeEtiquetaZPLQuery(db::Query& Query, const QString& Porta, const QString& SQL, double IdLayout)
{
    // Runs without a progress bar and without a count of the labels sent.
    return ImprimeEtiquetaZPLQueryGauge(nullptr, Query, Porta, SQL, IdLayout);
}

} // namespace pistagem::common
