/*
 * Keeps one process-wide map from destination to lookup function. Registering a destination again
 * replaces the earlier lookup, and a missing or empty function yields null.
 */
#include "framework/DestinoMensagem7.h"

#include <QHash>

namespace pistagem::framework {
namespace {
QHash<int, std::function<IDestinoMensagem7*()>>& registry()
{
    static QHash<int, std::function<IDestinoMensagem7*()>> r;
    return r;
}
} // namespace

void RegistraDestinoMensagem7(DestinoMensagem7 destino, std::function<IDestinoMensagem7*()> busca)
{
    registry().insert(static_cast<int>(destino), std::move(busca));
}

IDestinoMensagem7* DestinoAtualMensagem7(DestinoMensagem7 destino)
{
    const auto it = registry().constFind(static_cast<int>(destino));
    return it != registry().constEnd() && *it ? (*it)() : nullptr;
}

} // namespace pistagem::framework
