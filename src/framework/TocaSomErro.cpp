#include "framework/TocaSomErro.h"

#include "platform/base/Environment.h"
#include "platform/ui/SoundPlayer.h"

#include <QFileInfo>

namespace pistagem::framework {

QString ArquivoSomErro()
{
    const QString v = Environment::value(QStringLiteral("PISTAGEM_SOM_ERRO"));
    return v.isEmpty() ? QStringLiteral("C:\\Work\\Erro.wav") : v;
}

void TocaSomErro()
{
    try {
        const QString arquivo = ArquivoSomErro();
        if (QFileInfo(arquivo).isFile() && ui::SoundPlayer::play(arquivo))
            return;
        ui::SoundPlayer::beep();
    } catch (...) {
        // the sound only goes with a message the caller shows anyway
    }
}

} // namespace pistagem::framework
