/*
 * Builds the two steps of a pending-save look-up for one slaughter record. `aguarda` locks the
 * record's row with FOR UPDATE, which blocks while another transaction still holds it. `procura`
 * then tests the caller's condition on that row. It gives `achado` when the condition holds and no
 * value otherwise.
 */
#include "stations/kit/ProcuraRegistroAbate.h"

#include "platform/db/Connection.h"
#include "platform/db/Query.h"

namespace pistagem::stations::kit {

ProcuraGravacao procuraRegistroAbate(
    const QVariant& idRegistroAbate, const QString& condicao, const QString& achado, const QString& ausente)
{
    ProcuraGravacao p;
    p.aguarda = [idRegistroAbate](db::Connection& c) {
        db::Query q(&c);
        q.setSql(QStringLiteral("SELECT 1 FROM VANTO_PEC.REGISTRO_ABATE WHERE ID_REGISTRO_ABATE = :ID FOR UPDATE"));
        q.param(QStringLiteral("ID")).setValue(idRegistroAbate);
        q.open();
    };
    p.procura = [idRegistroAbate, condicao, achado](db::Connection& c) -> std::optional<QString> {
        db::Query q(&c);
        // `condicao` goes in as SQL text inside parentheses, so an OR within it stays under the ID
        // filter.
        q.setSql(QStringLiteral("SELECT 1 FROM VANTO_PEC.REGISTRO_ABATE R WHERE R.ID_REGISTRO_ABATE = :ID AND (")
            + condicao + QLatin1Char(')'));
        q.param(QStringLiteral("ID")).setValue(idRegistroAbate);
        q.open();
        if (q.isEmpty())
            return std::nullopt;
        return achado;
    };
    p.ausente = ausente;
    return p;
}

} // namespace pistagem::stations::kit
