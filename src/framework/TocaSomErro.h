#pragma once
// The stations' error sound: the sound file of the setting when it exists,
// otherwise the system beep. Any failure is ignored.
//
// The file is the workstation setting PISTAGEM_SOM_ERRO (environment),
// "C:\Work\Erro.wav" when unset, taken as a path of this machine; a
// Windows path like the default never exists here, so the beep sounds
// until a workstation names a real file.
#include <QString>

namespace pistagem::framework {

QString ArquivoSomErro();
void TocaSomErro();

} // namespace pistagem::framework
