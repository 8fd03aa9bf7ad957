/*
 * Fills the shipped-quarters map's two statements for one request and opens them. complete()
 * writes the request's optional conditions into both texts and binds all values in one map. open()
 * then runs the quarters statement, keeps its first row for the header, and opens the legend only
 * when quarters came back.
 */
#include "reports/postslaughter/shipped_quarters/ShippedQuartersData.h"

namespace pistagem::reports::shipped_quarters {

ShippedQuartersData::ShippedQuartersData(FixedSql relatorio, FixedSql legenda)
    : Q_Relatorio(QStringLiteral("Q_Relatorio"), relatorio)
    , Q_Legenda(QStringLiteral("Q_Legenda"), legenda)
{
}

void ShippedQuartersData::complete(const Request& r)
{
    for (ReportQuery* q : { &Q_Relatorio, &Q_Legenda }) {
        // A flag left off keeps its placeholder, which the database reads as a comment, so that
        // condition is not applied. The text is replaced in place, so calling this again needs the
        // design text back.
        if (r.filtraAbate)
            q->replace(QStringLiteral("/*FILTRODATAABATE*/"),
                "AND R.DATA_ABATE BETWEEN :DATA_ABATE_INICIAL AND :DATA_ABATE_FINAL ");
        if (r.filtraCarregamento)
            q->replace(QStringLiteral("/*FILTRODATACARREGAMENTO*/"),
                "AND IPL.DATA_MOVIMENTACAO BETWEEN :DATA_CARREGA_INI AND :DATA_CARREGA_FIM");
        if (r.romaneio > 0)
            q->replace(QStringLiteral("/*FILTRARROMANEIO*/"), "AND  P.SEQUENCIAL_ROMANEIO   = :SEQUENCIAL_ROMANEIO");
    }
    QVariantMap v { { QStringLiteral("ID_LINHA_PRODUCAO"), r.line }, { QStringLiteral("CODIGO_FAMILIA"), r.familia },
        { QStringLiteral("REFERENCIA_PISTAGEM"), r.referencia }, { QStringLiteral("ID_DESTINO_ABATE"), r.destino },
        { QStringLiteral("SEQUENCIAL_PEDIDO"), r.pedido },
        { QStringLiteral("CODIGO_SIF"), r.sif ? QVariant(*r.sif) : QVariant(QMetaType::fromType<qint64>()) },
        { QStringLiteral("PESO_FINAL_EXPEDICAO"), r.pesoFinal ? 1 : 0 } };
    if (r.temOrdem)
        v.insert(QStringLiteral("ORDEM"), r.ordem);
    if (r.temQuebra)
        v.insert(QStringLiteral("QUEBRA_PEDIDO"), r.quebraPedido ? 1 : 0);
    // Dates and list are bound only when their condition was written in; for example, romaneio 0
    // leaves SEQUENCIAL_ROMANEIO unbound.
    if (r.filtraAbate) {
        v.insert(QStringLiteral("DATA_ABATE_INICIAL"), QVariant(r.abateInicial));
        v.insert(QStringLiteral("DATA_ABATE_FINAL"), QVariant(r.abateFinal));
    }
    if (r.filtraCarregamento) {
        v.insert(QStringLiteral("DATA_CARREGA_INI"), QVariant(r.carregaInicial));
        v.insert(QStringLiteral("DATA_CARREGA_FIM"), QVariant(r.carregaFinal));
    }
    if (r.romaneio > 0)
        v.insert(QStringLiteral("SEQUENCIAL_ROMANEIO"), r.romaneio);
    ReportQuery::bind({ &Q_Relatorio, &Q_Legenda }, v);
}

bool ShippedQuartersData::open(db::Connection& connection, bool legenda)
{
    Q_Relatorio.setConnection(&connection);
    Q_Legenda.setConnection(&connection);
    // Cleared first, so a request with no quarters leaves neither legend rows nor header values of
    // the previous one.
    Q_Legenda.rows().clear();
    header_.clear();
    report::MemoryRows& rows = Q_Relatorio.open();
    if (rows.rowCount() == 0)
        return false;
    rows.first();
    // Names are upper-cased so header() finds them whatever case it is asked in.
    for (int i = 0; i < rows.fieldCount(); ++i)
        header_.insert(rows.fieldName(i).toUpper(), rows.value(i));
    if (legenda)
        Q_Legenda.open();
    return true;
}

} // namespace pistagem::reports::shipped_quarters
