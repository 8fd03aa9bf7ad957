#pragma once
// Colours of the capture stations: the function-key indicators (the active
// field and the keys usable next in RGB 247, 234, 164, the others silver)
// and the fields (red with white text while a finding disqualifies, else
// button face with blue text).
#include <QColor>

class QWidget;

namespace pistagem::stations::kit {

inline const QColor corIndicadorAtivo()
{
    return QColor(247, 234, 164);
}
inline const QColor corIndicadorInativo()
{
    return QColor(192, 192, 192);
}

void pintaIndicador(QWidget* indicador, bool ativo);
bool indicadorAtivo(const QWidget* indicador);

void pintaCampo(QWidget* campo, bool desclassificado);
// Neutral colours of a read-only field (button face, blue text).
void pintaCampoNeutro(QWidget* campo);
bool campoVermelho(const QWidget* campo);

// Message lines: text, colour and point size.
void mensagem(QWidget* label, const QString& texto, const QColor& cor, int pontos = 0);

} // namespace pistagem::stations::kit
