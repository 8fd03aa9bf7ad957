/*
 * Turns the station's two Ctrl+Shift shortcuts into input prompts and passes the answers to the
 * callbacks in AtalhosEstacao. A form's key handler calls trataAtalhoEstacao first and stops
 * handling the key when it returns true.
 */
#include "stations/kit/Estacao.h"

#include "platform/ui/InputBox.h"

#include <QWidget>

namespace pistagem::stations::kit {

bool trataAtalhoEstacao(QWidget* parent, int key, Qt::KeyboardModifiers mods, const AtalhosEstacao& atalhos)
{
    // Both Ctrl and Shift must be held; other modifiers are not checked.
    if (!(mods & Qt::ControlModifier) || !(mods & Qt::ShiftModifier))
        return false;
    if (key == Qt::Key_B) {
        const auto r
            = ui::InputBox(parent, QStringLiteral("Código de Barras - MANUAL"), QStringLiteral("Código de Barras:"));
        if (r && !r->trimmed().isEmpty() && atalhos.codigoBarras)
            atalhos.codigoBarras(r->toUpper());
        // True even when the prompt was cancelled or left blank, so the key never reaches the
        // form.
        return true;
    }
    if (key == Qt::Key_D) {
        const auto r = ui::InputBox(parent, atalhos.tituloData, atalhos.promptData);
        if (r && !r->trimmed().isEmpty()) {
            const QDate d = QDate::fromString(r->trimmed(), QStringLiteral("dd/MM/yyyy"));
            if (d.isValid())
                atalhos.novaData(d);
            else if (atalhos.dataServidor)
                atalhos.novaData(atalhos.dataServidor());
        }
        return true;
    }
    return false;
}

} // namespace pistagem::stations::kit
