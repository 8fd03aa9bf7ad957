#pragma once
// Forms and message boxes open in the middle of their screen, once: after
// the first placement the user may move them and they stay where put.
class QWidget;

namespace pistagem::framework {

// Centres the window on its screen unless `centrada` is already set; sets it.
void centraNaTelaUmaVez(QWidget& janela, bool& centrada);

} // namespace pistagem::framework
