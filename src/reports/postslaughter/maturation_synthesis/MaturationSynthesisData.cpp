/*
 * Reads the maturation synthesis rows for one request. Both statements share one connection and
 * the same three bound values. The detail rows are read once and wrapped in a keyed filter, so
 * each main row sees only its own lots. open must run before lotsOf, because the filter exists
 * only after open.
 */
#include "reports/postslaughter/maturation_synthesis/MaturationSynthesisData.h"

#include "reports/postslaughter/maturation_synthesis/MaturationSynthesisSql.h"

namespace pistagem::reports::maturation_synthesis {

MaturationSynthesisData::MaturationSynthesisData()
    : Q_Relatorio(QStringLiteral("Q_Relatorio"), sql::kRelatorio)
    , Q_RelatorioDetalhe(QStringLiteral("Q_RelatorioDetalhe"), sql::kDetalhe)
{
}

void MaturationSynthesisData::open(db::Connection& connection, const Request& request)
{
    // One list serves both for setting the connection and for binding, so the two statements
    // cannot drift apart.
    const auto queries = { &Q_Relatorio, &Q_RelatorioDetalhe };
    for (ReportQuery* q : queries)
        q->setConnection(&connection);
    ReportQuery::bind(queries,
        { { QStringLiteral("ID_LINHA_PRODUCAO"), request.line },
            { QStringLiteral("DATA_ABATE"), QVariant(request.date) },
            { QStringLiteral("FILTRARPROCEDENCIA"), request.filtrarProcedencia } });
    Q_Relatorio.open();
    Q_RelatorioDetalhe.open();
    // Dropped before it is rebuilt, so a second open filters the newly read rows and not the old
    // ones.
    lots_.reset();
    lots_.emplace(
        Q_RelatorioDetalhe.rows(), QStringList { QStringLiteral("ID_DESTINO_ABATE"), QStringLiteral("ID_CAMARA") });
    // Puts the main rows back at their first row before printing.
    Q_Relatorio.rows().first();
}

report::RowSource& MaturationSynthesisData::lotsOf(const QVariant& idDestinoAbate, const QVariant& idCamara)
{
    // The key values follow the order of the key fields given in open: destination, then chamber.
    // The same object is returned on every call, so each call re-keys what the previous caller
    // saw.
    lots_->setKey(QVariantList { idDestinoAbate, idCamara });
    return *lots_;
}

} // namespace pistagem::reports::maturation_synthesis
