#pragma once
// The station message box of the classification stations (TF_Mensagem7):
// a notice in its main panel that presses its own OK after 2.8 s when it is
// still showing (`Timer2`), or a large text under an empty main panel that
// waits for the operator. Shown modally through the prompter, with the
// screen's key preview off meanwhile.
#include <QObject>
#include <QString>

class QTimer;

namespace pistagem::framework {
class TCF_Global_Form7;
class TF_Mensagem7;
} // namespace pistagem::framework

namespace pistagem::stations::kit {

class MensagemEstacao : public QObject {
    Q_OBJECT
public:
    // `Timer2` (2800 ms, single shot) belongs to the screen.
    explicit MensagemEstacao(framework::TCF_Global_Form7* tela);

    // Shows a box the caller filled; `autoFecha` presses its OK after 2.8 s.
    int exibe(framework::TF_Mensagem7& m, bool autoFecha);
    // A short notice in the main panel (font size when > 0), closing by
    // itself unless `autoFecha` is false.
    void aviso(const QString& texto, int fonte = 0, bool autoFecha = true);
    // A long text in the large label at a font size; `autoFecha` as above.
    // A failure of the box itself is swallowed: the message is advice.
    void grande(const QString& texto, int fonte, bool autoFecha = false);

    QTimer* Timer2;

private:
    framework::TCF_Global_Form7* tela_;
};

} // namespace pistagem::stations::kit
