#pragma once
// The station's message box (TF_Mensagem7) as its user meets it: the title
// and both lines read, then the box closed with its button. Header only:
// the test program links the module's framework.
#include "framework/TF_Mensagem7.h"
#include "platform/ui/Prompter.h"

#include <QLabel>
#include <QPushButton>
#include <QStringList>
#include <optional>

namespace testkit {

// The box's text as one: title, message and second line.
inline QString textoMensagem(const pistagem::framework::TF_Mensagem7& m)
{
    return m.Panel1->text() + m.lblMensagem->text() + m.lblMensagem2->text();
}

// When the prompt is a station message: its text kept in `lidas`, the box
// closed, and its result; nothing for any other prompt.
inline std::optional<int> fechaMensagem(const pistagem::ui::Prompt& p, QStringList& lidas)
{
    auto* m = qobject_cast<pistagem::framework::TF_Mensagem7*>(p.widget);
    if (!m)
        return std::nullopt;
    lidas << textoMensagem(*m);
    m->SpeedButton1->click();
    return m->result();
}

} // namespace testkit
