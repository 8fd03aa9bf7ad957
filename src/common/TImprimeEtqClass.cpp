/*
 * Prints one badge's labels on each chosen printer. imprimirEtiquetas reads the active layout's
 * SQL and kind, wraps the SQL with each printer's piece filter and prepares the shared q_SQL
 * through setSql then bindParams. It then hands q_SQL to the ZPL routine or to imprimeTexto.
 * imprimeTexto opens the wrapped query to learn its columns and builds FTempSQL from the layout
 * fields in q_campos. It then swaps q_SQL's statement for those pieces over the wrapped SQL and
 * writes each row's lines per copy. FTempSQL is emptied after every text print, on success or
 * error, so the next printer starts fresh.
 */
#include "common/TImprimeEtqClass.h"

#include "common/ImpressaoEtiqueta.h"
#include "common/LayoutTexto.h"
#include "common/U_EtiquetaZPLD7.h"
#include "common/U_VANTO7.h"
#include "platform/base/Error.h"
#include "platform/db/ReadOnly.h"
#include "platform/print/Cp1252.h"
#include "platform/print/Pause.h"
#include "platform/print/PrinterPort.h"
#include "shell/TGlobal_Library.h"

#include <QProgressBar>
#include <QRegularExpression>
#include <QWidget>

namespace pistagem::common {

QString normalizaPecas(const QString& Pecas)
{
    // Nine digits at most, so toLongLong cannot overflow; " 1, 03" gives "1,3", and an empty item
    // as in "1,,3" raises Error.
    static const QRegularExpression whole(QStringLiteral("^[0-9]{1,9}$"));
    QStringList out;
    for (const QString& item : Pecas.split(QLatin1Char(','))) {
        const QString t = item.trimmed();
        if (!whole.match(t).hasMatch())
            throw Error(QStringLiteral("Lista de peças inválida: ") + Pecas);
        out << QString::number(t.toLongLong());
    }
    return out.join(QLatin1Char(','));
}

TImprimeEtqClass::TImprimeEtqClass()
    : q_SQL(&shell::mainConnection())
    , q_campos(&shell::mainConnection())
{
    q_campos.sql()
        << QStringLiteral("SELECT R.ORDEM ORDEM_REGISTRO, ") << QStringLiteral("       L.ID_LAYOUT_EXP_CAMPO, ")
        << QStringLiteral("       L.ID_LAYOUT_EXP_REGISTRO, ") << QStringLiteral("       L.ORDEM, ")
        << QStringLiteral("       L.TIPO, ") << QStringLiteral("       L.FORMATO, ")
        << QStringLiteral("       L.TAMANHO, ") << QStringLiteral("       L.CONTEUDO, ")
        << QStringLiteral("       L.NOME ") << QStringLiteral("  FROM VANTO_VEN.LAYOUT_EXP_CAMPO L ")
        << QStringLiteral(
               "  JOIN VANTO_VEN.LAYOUT_EXP_REGISTRO R ON R.ID_LAYOUT_EXP_REGISTRO = L.ID_LAYOUT_EXP_REGISTRO ")
        << QStringLiteral(" WHERE R.ID_LAYOUT_EXP = :ID_LAYOUT_EXP ") << QStringLiteral(" ORDER BY R.ORDEM, L.ORDEM ");
    Config.resize(2);
}

TImprimeEtqClass::~TImprimeEtqClass() = default;

void TImprimeEtqClass::bindParams(const QString& codigo, const QString& banda, const QString& pecas)
{
    q_SQL.param(QStringLiteral("CRACHA")).setAsString(codigo.trimmed());
    q_SQL.param(QStringLiteral("DATA_ABATE")).setValue(DataAbate.date());
    q_SQL.param(QStringLiteral("EMPRESA")).setAsFloat(RetornaEmpresaAtual().toDouble());
    // BANDA is bound only when the statement declares it, so layouts that ignore the band still
    // open.
    if (q_SQL.hasParam(QStringLiteral("BANDA")))
        q_SQL.param(QStringLiteral("BANDA")).setAsString(banda);
    q_SQL.param(QStringLiteral("PECAS_ETIQUETA")).setAsString(pecas);
}

void TImprimeEtqClass::MontaSQLCampoLayout()
{
    CampoLayout campo;
    campo.ordemRegistro = q_campos.fieldByName(QStringLiteral("ORDEM_REGISTRO")).asString();
    campo.tipo = q_campos.fieldByName(QStringLiteral("TIPO")).asString();
    campo.conteudo = q_campos.fieldByName(QStringLiteral("CONTEUDO")).asString();
    campo.formato = q_campos.fieldByName(QStringLiteral("FORMATO")).asString();
    campo.tamanho = q_campos.fieldByName(QStringLiteral("TAMANHO")).asString();
    // Raises for a column the opened data query lacks; an empty piece, from a type that prints
    // nothing, adds no column.
    const QString peca = pecaCampoLayout(campo, q_SQL.fieldDefs());
    if (peca.isEmpty())
        return;
    FTempSQL += (FTempSQL.isEmpty() ? QStringLiteral("SELECT ") : QStringLiteral(", ")) + peca;
}

int TImprimeEtqClass::imprimeTexto(const TLayoutEtq& entrada, const QString& sqlEmbrulhado, int copias,
    QProgressBar* gauge, QWidget* label, const QString& codigo, const QString& banda)
{
    print::PrinterPort porta(entrada.Porta);
    int escritas = 0;
    try {
        porta.open();
        // Opened here so pecaCampoLayout can see the data query's field names, types and count.
        db::openReadOnly(q_SQL);
        q_campos.param(QStringLiteral("ID_LAYOUT_EXP")).setAsInteger(IDLayout);
        q_campos.open();
        try {
            for (q_campos.first(); !q_campos.eof(); q_campos.next())
                MontaSQLCampoLayout();
        } catch (const std::exception& e) {
            // Errors while building the pieces are rethrown with the label-formatting prefix,
            // keeping their message.
            throw Error(QStringLiteral("Atenção erro ao formatar etiqueta ") + QString::fromUtf8(e.what()));
        }
        const QString pecas = normalizaPecas(entrada.Pecas);
        const int colunas = q_SQL.fieldCount();
        // The column count is read before close, because sqlLayoutTexto renames exactly that many
        // columns to C1..Cn.
        q_SQL.close();
        q_SQL.setSql(sqlLayoutTexto(FTempSQL, sqlEmbrulhado, colunas));
        // The replaced statement needs its parameters bound again, after setSql.
        bindParams(codigo, banda, pecas);
        db::openReadOnly(q_SQL);

        if (label)
            label->show();
        if (gauge) {
            gauge->show();
            gauge->setValue(0);
            gauge->setMaximum(copias);
        }
        QStringList nomes;
        for (const db::FieldDef& f : q_SQL.fieldDefs())
            nomes << f.name;
        for (int copia = 0; copia < copias; ++copia) {
            // Each copy restarts at the first column's line, so its first row opens no empty line;
            // later rows start with one when the layout spans several lines.
            QString linhaAtual = nomes.value(0);
            for (q_SQL.first(); !q_SQL.eof(); q_SQL.next()) {
                QStringList valores;
                for (int c = 0; c < nomes.size(); ++c)
                    valores << q_SQL.field(c).asString();
                const QStringList linhas = linhasDoRegistro(nomes, valores, linhaAtual);
                if (gauge)
                    gauge->setValue(gauge->value() + 1);
                QByteArray bytes;
                for (const QString& l : linhas)
                    bytes += print::toCp1252(l) + "\r\n";
                porta.write(bytes);
                // Counts rows sent, so each copy of a three-row result adds three.
                ++escritas;
            }
            // The pause follows every copy, the last one included.
            print::pause(PausaEntreCopias);
        }
        if (label)
            label->hide();
        if (gauge)
            gauge->hide();
        if (ExecLayoutImpressaoDataUtilizacao)
            LayoutImpressaoDataUtilizacao(IDLayout);
    } catch (...) {
        // On any failure the pieces are cleared and the port closed before the original error is
        // rethrown.
        FTempSQL.clear();
        try {
            porta.close();
        } catch (...) {
            // the print's own error is the one thrown
        }
        throw;
    }
    FTempSQL.clear();
    porta.close();
    return escritas;
}

int TImprimeEtqClass::imprimirEtiquetas(QProgressBar* pGauge, QWidget* pLbltiquetas, const QString& pCodigoBarras,
    ViaEtiqueta via, const QString& pPorta, const QString& pBanda)
{
    if (via == ViaEtiqueta::EmBranco)
        throw Error(QStringLiteral("Etiqueta em branco não se imprime por crachá."));
    // The copy count applies only to fixed-width layouts; the ZPL path does not receive it.
    const int copias = via == ViaEtiqueta::Ultima ? 1 : QtdeEtiqueta;

    QString sqlLayout;
    int tipo = 0;
    {
        db::Query layout(&shell::mainConnection());
        layout.sql() << QStringLiteral("select sql ") << QStringLiteral("      ,novo_layout ")
                     << QStringLiteral("  from vanto_ven.layout_exp l ")
                     << QStringLiteral(" where l.id_layout_exp = :id_layout_exp")
                     << QStringLiteral("   and l.ativo = 1 ");
        layout.param(QStringLiteral("id_layout_exp")).setAsInteger(IDLayout);
        layout.open();
        // A missing or inactive layout leaves the SQL empty and the kind 0, which selects the
        // fixed-width path.
        if (!layout.isEmpty()) {
            sqlLayout = layout.field(0).asString();
            tipo = static_cast<int>(layout.field(1).asInteger());
        }
    }
    // A blank band means both bands, AB.
    const QString banda = pBanda.trimmed().isEmpty() ? QStringLiteral("AB") : pBanda;

    int escritas = 0;
    for (const TLayoutEtq& entrada : Config) {
        // Entries without a port are skipped; when pPorta is given, only the entry with exactly
        // that port prints.
        if (entrada.Porta.isEmpty() || !(pPorta.isEmpty() || pPorta == entrada.Porta))
            continue;
        if (entrada.Pecas.trimmed().isEmpty())
            continue;
        const QString pecas = normalizaPecas(entrada.Pecas);
        // The piece list is one bound text that the database splits into numbers, keeping rows
        // whose ORIGEM is among them: "1,3" keeps traseiro and dianteiro rows.
        const QString embrulhado = QStringLiteral("SELECT T.* FROM ( ") + sqlLayout
            + QStringLiteral(" ) T WHERE T.ORIGEM::numeric = ANY "
                             "(string_to_array(:PECAS_ETIQUETA, ',')::numeric[])");
        // q_SQL is shared across printers, so it is closed and its statement replaced before
        // binding.
        q_SQL.close();
        q_SQL.sql().clear();
        q_SQL.setSql(embrulhado);
        bindParams(pCodigoBarras, banda, pecas);
        // Kind 1 goes to the ZPL routine, and its count of sent labels is added.
        if (tipo == 1) {
            int enviadas = 0;
            ImprimeEtiquetaZPLQueryGauge(pGauge, q_SQL, entrada.Porta, embrulhado, IDLayout, &enviadas);
            escritas += enviadas;
        } else {
            escritas += imprimeTexto(entrada, embrulhado, copias, pGauge, pLbltiquetas, pCodigoBarras, banda);
        }
    }
    // Nothing written, nothing to register: a label that did not print
    // must not count as printed. The badge is matched as the labels' SQL
    // got it, trimmed.
    if (ExecRegistraImpressao && escritas > 0)
        RegistraImpressao(pCodigoBarras.trimmed(), segundaViaRegistrada(via), DataAbate,
            RetornaEmpresaAtual().toDouble(), IdRegistroAbate);
    return escritas;
}

} // namespace pistagem::common
