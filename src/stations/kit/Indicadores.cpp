/*
 * Paints station widgets through their palettes and reads their state back from the same palette
 * colours. So indicadorAtivo and campoVermelho only see what pintaIndicador and pintaCampo set.
 */
#include "stations/kit/Indicadores.h"

#include <QLabel>
#include <QPalette>
#include <QWidget>

namespace pistagem::stations::kit {

namespace {

void cores(QWidget* w, const QColor& fundo, const QColor& texto)
{
    QPalette p = w->palette();
    // Background and text colours go on the window, base and button roles alike, so labels, edits
    // and buttons all take them.
    for (auto role : { QPalette::Window, QPalette::Base, QPalette::Button })
        p.setColor(role, fundo);
    for (auto role : { QPalette::WindowText, QPalette::Text, QPalette::ButtonText })
        p.setColor(role, texto);
    w->setPalette(p);
    // Without auto-fill, a plain widget would not paint its window colour.
    w->setAutoFillBackground(true);
}

} // namespace

void pintaIndicador(QWidget* indicador, bool ativo)
{
    if (indicador)
        cores(indicador, ativo ? corIndicadorAtivo() : corIndicadorInativo(), Qt::black);
}

bool indicadorAtivo(const QWidget* indicador)
{
    // An exact colour comparison: a widget painted by other code reads as inactive unless it uses
    // this very colour.
    return indicador && indicador->palette().color(QPalette::Window) == corIndicadorAtivo();
}

void pintaCampo(QWidget* campo, bool desclassificado)
{
    if (!campo)
        return;
    if (desclassificado)
        cores(campo, Qt::red, Qt::white);
    else
        pintaCampoNeutro(campo);
}

void pintaCampoNeutro(QWidget* campo)
{
    if (campo)
        cores(campo, QColor(240, 240, 240), Qt::blue);
}

bool campoVermelho(const QWidget* campo)
{
    return campo && campo->palette().color(QPalette::Base) == QColor(Qt::red);
}

void mensagem(QWidget* w, const QString& texto, const QColor& cor, int pontos)
{
    // Only QLabel widgets are changed; anything else, or null, is ignored.
    auto* label = qobject_cast<QLabel*>(w);
    if (!label)
        return;
    label->setText(texto);
    QPalette p = label->palette();
    p.setColor(QPalette::WindowText, cor);
    label->setPalette(p);
    // A pontos of zero or less keeps the label's current size.
    if (pontos > 0) {
        QFont f = label->font();
        f.setPointSize(pontos);
        label->setFont(f);
    }
}

} // namespace pistagem::stations::kit
