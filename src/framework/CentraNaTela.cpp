/*
 * Centres a window on its screen's available area only the first time, and sets the caller's flag
 * even when no screen is found.
 */
#include "framework/CentraNaTela.h"

#include <QScreen>
#include <QWidget>

namespace pistagem::framework {

void centraNaTelaUmaVez(QWidget& janela, bool& centrada)
{
    if (centrada)
        return;
    centrada = true;
    if (QScreen* s = janela.screen())
        janela.move(s->availableGeometry().center() - janela.rect().center());
}

} // namespace pistagem::framework
