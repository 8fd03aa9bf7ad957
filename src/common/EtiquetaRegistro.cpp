/*
 * Prints a slaughter record's label from a layout stored in the database, either a ZPL template or
 * fixed-width text, for one slaughter date and company. ultimo and daSequencia find a record by
 * appending a condition to one base query. imprime checks the layout, fetches its SQL, and can
 * wrap that SQL to keep only the pieces and bands chosen for a reprint. It then binds the record's
 * values through parametros and hands off to the template engine or to imprimeTexto. When asked, a
 * non-blank print that wrote at least one label is registered on the record.
 */
#include "common/EtiquetaRegistro.h"

#include "common/ImpressaoEtiqueta.h"
#include "common/LayoutTexto.h"
#include "common/U_EtiquetaZPLD7.h"
#include "platform/base/Dates.h"
#include "platform/db/Query.h"
#include "platform/db/ReadOnly.h"
#include "platform/print/Cp1252.h"
#include "platform/print/PrinterPort.h"

namespace pistagem::common {

namespace {

// A QVariant counts as null when it holds no value or a null one, and texto turns both cases into
// an empty string.
bool nulo(const QVariant& v)
{
    return !v.isValid() || v.isNull();
}

QString texto(const QVariant& v)
{
    return nulo(v) ? QString() : v.toString();
}

// Layout ids in notices are rendered by TextoIdLayout from the id taken as a double.
QString textoId(const QVariant& id)
{
    return TextoIdLayout(id.toDouble());
}

// The record with the purchase order's hide-label flag.
const QString kSqlRegistro
    = QStringLiteral("select rr.id_registro_abate, rr.cracha, rr.sequencia_abate, o.imprimir_etiqueta_couro\n"
                     "  from vanto_pec.registro_abate rr\n"
                     "  left join vanto_pec.lote_abate l on l.id_lote_abate = rr.id_lote_abate\n"
                     "  left join vanto_pec.ordem_compra_gado o on o.id_ordem_compra_gado = l.id_ordem_compra_gado\n"
                     " where rr.data_abate = :data_abate and rr.codigo_empresa = :codigo_empresa\n");

// Lists the layout's fields with the order of the record each belongs to, sorted by record and
// then by field. That order becomes the order of the select list imprimeTexto builds.
const QString kSqlCampos
    = QStringLiteral("SELECT /*PRG#7796*/ R.ORDEM ORDEM_REGISTRO, L.TIPO, L.FORMATO, L.TAMANHO, L.CONTEUDO\n"
                     "  FROM VANTO_VEN.LAYOUT_EXP_CAMPO L\n"
                     "  JOIN VANTO_VEN.LAYOUT_EXP_REGISTRO R ON R.ID_LAYOUT_EXP_REGISTRO = L.ID_LAYOUT_EXP_REGISTRO\n"
                     " WHERE R.ID_LAYOUT_EXP = :ID_LAYOUT_EXP\n"
                     " ORDER BY R.ORDEM, L.ORDEM");

} // namespace

EtiquetaRegistro::EtiquetaRegistro(db::Connection& conexao, const QDate& dataAbate, const QVariant& empresa)
    : conexao_(conexao)
    , data_(dataAbate)
    , empresa_(empresa)
{
}

QString EtiquetaRegistro::avisoInativo(const QVariant& idLayout)
{
    return QStringLiteral("O Layout (") + textoId(idLayout)
        + QStringLiteral(") parametrizado nos Parâmetros de Compra Gado, encontrasse \"Inativo\", alterar o Layout"
                         " no cadastro de Parâmetros de Compra Gado!");
}

// condicao is appended after the base where clause, which ends with the date and company, so it
// must start with and. The sequence is bound only when given; ultimo passes none because its
// condition names only the date and company. Only the current row after opening is read. The left
// joins still return a record whose lot or order is missing, with imprimirCouro null, and
// idCarcacaPesagem is always left empty here.
std::optional<RegistroEtiqueta> EtiquetaRegistro::registro(const QString& condicao, const QVariant& sequencia) const
{
    db::Query q(&conexao_);
    q.setSql(kSqlRegistro + condicao);
    q.param(QStringLiteral("data_abate")).setValue(data_);
    q.param(QStringLiteral("codigo_empresa")).setValue(empresa_);
    if (!nulo(sequencia))
        q.param(QStringLiteral("sequencia_abate")).setAsInteger(sequencia.toLongLong());
    q.open();
    if (q.isEmpty())
        return std::nullopt;
    return RegistroEtiqueta { q.value(QStringLiteral("id_registro_abate")), q.value(QStringLiteral("cracha")),
        q.value(QStringLiteral("sequencia_abate")), q.value(QStringLiteral("imprimir_etiqueta_couro")), QVariant() };
}

std::optional<RegistroEtiqueta> EtiquetaRegistro::ultimo() const
{
    // The subquery reuses :data_abate and :codigo_empresa, so the highest sequence is taken within
    // the same day and company. On a day with no records max is null and nothing matches, giving
    // nullopt.
    return registro(
        QStringLiteral("   and rr.sequencia_abate = (select max(r2.sequencia_abate) from vanto_pec.registro_abate r2"
                       " where r2.data_abate = :data_abate and r2.codigo_empresa = :codigo_empresa)"),
        QVariant());
}

std::optional<RegistroEtiqueta> EtiquetaRegistro::daSequencia(qint64 sequencia) const
{
    return registro(QStringLiteral("   and rr.sequencia_abate = :sequencia_abate"), QVariant(sequencia));
}

void EtiquetaRegistro::parametros(
    db::Query& q, const RegistroEtiqueta& r, ViaEtiqueta via, const OpcoesEtiqueta& opcoes) const
{
    // Each parameter is set only if the layout's SQL names it. A blank copy clears all of them,
    // and a missing value clears its own, each with its type so the statement gets a typed null.
    // DATA_ABATE is cleared only for a blank copy.
    const bool branco = via == ViaEtiqueta::EmBranco;
    if (q.hasParam(QStringLiteral("ID_REGISTRO_ABATE"))) {
        if (branco || nulo(r.idRegistroAbate))
            q.param(QStringLiteral("ID_REGISTRO_ABATE")).clear(db::FieldType::Float);
        else
            q.param(QStringLiteral("ID_REGISTRO_ABATE")).setAsFloat(r.idRegistroAbate.toDouble());
    }
    if (q.hasParam(QStringLiteral("CRACHA"))) {
        if (branco || nulo(r.cracha))
            q.param(QStringLiteral("CRACHA")).clear(db::FieldType::String);
        else
            q.param(QStringLiteral("CRACHA")).setAsString(texto(r.cracha));
    }
    if (q.hasParam(QStringLiteral("DATA_ABATE"))) {
        if (branco)
            q.param(QStringLiteral("DATA_ABATE")).clear(db::FieldType::DateTime);
        else
            q.param(QStringLiteral("DATA_ABATE")).setValue(data_);
    }
    if (q.hasParam(QStringLiteral("EMPRESA"))) {
        if (branco || nulo(empresa_))
            q.param(QStringLiteral("EMPRESA")).clear(db::FieldType::Float);
        else
            q.param(QStringLiteral("EMPRESA")).setAsFloat(empresa_.toDouble());
    }
    // ID_CARCACA_PESAGEM is bound from the record as well, but registro leaves it empty, so only a
    // record the caller filled sets it.
    if (q.hasParam(QStringLiteral("ID_CARCACA_PESAGEM"))) {
        if (branco || nulo(r.idCarcacaPesagem))
            q.param(QStringLiteral("ID_CARCACA_PESAGEM")).clear(db::FieldType::Float);
        else
            q.param(QStringLiteral("ID_CARCACA_PESAGEM")).setAsFloat(r.idCarcacaPesagem.toDouble());
    }
    // BANDA comes from the options rather than the record, and an empty string binds null.
    if (q.hasParam(QStringLiteral("BANDA"))) {
        if (branco || opcoes.banda.isEmpty())
            q.param(QStringLiteral("BANDA")).clear(db::FieldType::String);
        else
            q.param(QStringLiteral("BANDA")).setAsString(opcoes.banda);
    }
}

QString EtiquetaRegistro::pecasBandas(
    const QString& sql, const RegistroEtiqueta& r, ViaEtiqueta via, const OpcoesEtiqueta& opcoes) const
{
    // The layout's SQL is run once, read-only and with the record's parameters, only to inspect
    // its columns and first row.
    db::Query q(&conexao_);
    q.setSql(sql);
    parametros(q, r, via, opcoes);
    db::openReadOnly(q);
    // Column names are matched ignoring case, and -1 means the column is absent.
    auto coluna = [&q](const QString& nome) -> int {
        const auto defs = q.fieldDefs();
        for (int i = 0; i < defs.size(); ++i)
            if (defs[i].name.compare(nome, Qt::CaseInsensitive) == 0)
                return i;
        return -1;
    };
    const int banda = coluna(QStringLiteral("BANDA"));
    // Without a BANDA column the SQL prints whole, even when it has an ORIGEM column.
    if (banda < 0)
        return sql;
    const int origem = coluna(QStringLiteral("ORIGEM"));
    // Both checks look only at the row current after opening, and empty data filters nothing.
    // Example: a first row with BANDA 3 and ORIGEM null keeps only the BANDA filter; BANDA null
    // with ORIGEM 7 keeps only the ORIGEM filter.
    const bool comBanda = !q.isEmpty() && !nulo(q.field(banda).value());
    const bool comOrigem = origem >= 0 && !q.isEmpty() && !nulo(q.field(origem).value());
    if (!comBanda && !comOrigem)
        return sql;
    // The original SQL becomes the subquery T, and WHERE 1 = 1 lets each filter that follows start
    // with AND. BANDA is compared as text against CARACTER of key 2, and ORIGEM against NUMERO of
    // key 1.
    QString filtrado = QStringLiteral("SELECT T.*\r\nFROM (") + sql + QStringLiteral(") T\r\n WHERE 1 = 1 ");
    if (comBanda)
        filtrado += QStringLiteral(" AND to_char(BANDA)  IN (SELECT CARACTER FROM VANTO.CLAUSULA_IN WHERE CHAVE = 2) ");
    if (comOrigem)
        filtrado += QStringLiteral(" AND ORIGEM IN (SELECT NUMERO FROM VANTO.CLAUSULA_IN WHERE CHAVE = 1)   ");
    return filtrado;
}

int EtiquetaRegistro::imprime(const LayoutEtiqueta& layout, const RegistroEtiqueta& registro, ViaEtiqueta via,
    const QString& porta, const OpcoesEtiqueta& opcoes) const
{
    // The checks run in order: a missing id first, then the station's inactive flag, each raising
    // the operator's notice. An empty custom inactive text falls back to avisoInativo.
    if (nulo(layout.id))
        throw AvisoLayoutEtiqueta(layout.semLayout);
    if (!layout.ativo)
        throw AvisoLayoutEtiqueta(layout.inativo.isEmpty() ? avisoInativo(layout.id) : layout.inativo);
    db::Query q(&conexao_);
    // Only a row with ATIVO = 1 yields SQL. A layout the station treats as active but the table
    // marks inactive therefore ends in the missing-SQL notice, the same as blank SQL.
    q.setSql(QStringLiteral("SELECT SQL FROM VANTO_VEN.LAYOUT_EXP WHERE ID_LAYOUT_EXP = :ID AND ATIVO = 1"));
    q.param(QStringLiteral("ID")).setValue(layout.id);
    q.open();
    QString sql = q.isEmpty() ? QString() : texto(q.field(0).value());
    if (sql.trimmed().isEmpty())
        throw AvisoLayoutEtiqueta(
            QStringLiteral("É necessário informar o SQL para o Layout ") + textoId(layout.id) + layout.textoCampo);
    // Reprint filtering never applies to a blank copy, which reads no record.
    if (opcoes.filtraPecasBandas && via != ViaEtiqueta::EmBranco)
        sql = pecasBandas(sql, registro, via, opcoes);

    int escritas = 0;
    // A blank copy always takes the text path, even for a ZPL layout. It first requires CRACHA,
    // DATA_ABATE and EMPRESA in the SQL and raises Error naming the first one missing.
    if (via == ViaEtiqueta::EmBranco) {
        // a blank label is the layout's own lines with no record behind them
        db::Query dados(&conexao_);
        dados.setSql(sql);
        const std::pair<const char*, const char*> exigidos[]
            = { { "CRACHA", "cracha" }, { "DATA_ABATE", "Data Abate" }, { "EMPRESA", "Empresa" } };
        for (const auto& [nome, rotulo] : exigidos)
            if (!dados.hasParam(QString::fromLatin1(nome)))
                throw Error(QStringLiteral("Atenção! Parametro ") + QString::fromUtf8(rotulo)
                    + QStringLiteral(", não localizado no Layoult ") + textoId(layout.id));
        escritas = imprimeTexto(layout, sql, registro, via, porta, opcoes);
    } else if (layout.zpl) {
        // the template engine runs the SQL itself: the query only carries
        // the parameters
        db::Query parametrosZpl(&conexao_);
        parametrosZpl.setSql(sql);
        parametros(parametrosZpl, registro, via, opcoes);
        // The engine reports the number of labels written through escritas, and the layout id is
        // passed as a double.
        ImprimeEtiquetaZPLQueryGauge(nullptr, parametrosZpl, porta, sql, layout.id.toDouble(), &escritas);
    } else {
        escritas = imprimeTexto(layout, sql, registro, via, porta, opcoes);
    }
    // Registering needs the option, a non-blank copy and at least one label written. The badge is
    // trimmed, the date is passed as its midnight and a null company as 0, and RegistraImpressao
    // matches by id whenever the id is not null.
    if (opcoes.registra && via != ViaEtiqueta::EmBranco && escritas > 0)
        RegistraImpressao(texto(registro.cracha).trimmed(), segundaViaRegistrada(via), midnight(data_),
            nulo(empresa_) ? 0.0 : empresa_.toDouble(), registro.idRegistroAbate);
    return escritas;
}

// The copies of a fixed-width layout to one port: every row of the layout's
// data, its fields padded by the database, lines in the printers' code page,
// written in one open and close of the port.
int EtiquetaRegistro::imprimeTexto(const LayoutEtiqueta& layout, const QString& sql, const RegistroEtiqueta& r,
    ViaEtiqueta via, const QString& porta, const OpcoesEtiqueta& opcoes) const
{
    // The layout's data is opened first only to learn its column definitions, which
    // pecaCampoLayout needs to turn each layout field into a select item.
    db::Query dados(&conexao_);
    dados.setSql(sql);
    parametros(dados, r, via, opcoes);
    db::openReadOnly(dados);
    db::Query campos(&conexao_);
    campos.setSql(kSqlCampos);
    campos.param(QStringLiteral("ID_LAYOUT_EXP")).setValue(layout.id);
    campos.open();
    QString pecas;
    for (campos.first(); !campos.eof(); campos.next()) {
        CampoLayout c;
        c.ordemRegistro = campos.fieldByName(QStringLiteral("ORDEM_REGISTRO")).asString();
        c.tipo = campos.fieldByName(QStringLiteral("TIPO")).asString();
        c.conteudo = campos.fieldByName(QStringLiteral("CONTEUDO")).asString();
        c.formato = campos.fieldByName(QStringLiteral("FORMATO")).asString();
        c.tamanho = campos.fieldByName(QStringLiteral("TAMANHO")).asString();
        const QString peca = pecaCampoLayout(c, dados.fieldDefs());
        if (!peca.isEmpty())
            pecas += (pecas.isEmpty() ? QStringLiteral("SELECT ") : QStringLiteral(", ")) + peca;
    }
    // The column count of the layout's own data is kept before closing because sqlLayoutTexto
    // needs it, together with the items and the original SQL, to build the final query. The
    // parameters are then bound again on that new SQL.
    const int colunas = dados.fieldCount();
    dados.close();
    dados.setSql(sqlLayoutTexto(pecas, sql, colunas));
    parametros(dados, r, via, opcoes);
    db::openReadOnly(dados);
    QStringList nomes;
    for (const db::FieldDef& d : dados.fieldDefs())
        nomes << d.name;
    QByteArray bytes;
    int escritas = 0;
    // A copy count below 1 still prints once. Each copy walks every row, so escritas counts rows
    // times copies: 3 rows and 2 copies give 6.
    for (int copia = 0; copia < qMax(1, opcoes.copias); ++copia) {
        // The current line starts at the first column's name on each copy. Unless linhaPorRegistro
        // resets it on each row, it carries over from one row into the next.
        QString linhaAtual = nomes.value(0);
        for (dados.first(); !dados.eof(); dados.next()) {
            if (opcoes.linhaPorRegistro)
                linhaAtual = nomes.value(0);
            QStringList valores;
            for (int c = 0; c < nomes.size(); ++c)
                valores << dados.field(c).asString();
            for (const QString& l : linhasDoRegistro(nomes, valores, linhaAtual))
                bytes += print::toCp1252(l) + "\r\n";
            ++escritas;
        }
    }
    // The port is opened, written and closed once, after every copy is built, so a query failure
    // above prints nothing.
    print::PrinterPort saida(porta);
    saida.open();
    saida.write(bytes);
    saida.close();
    // The layout's date of use is stamped only after the write has returned.
    if (opcoes.marcaUso)
        LayoutImpressaoDataUtilizacao(layout.id.toDouble());
    return escritas;
}

} // namespace pistagem::common
