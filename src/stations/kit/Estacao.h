#pragma once
// Pieces every capture station wires the same way.
//
// Keys: Ctrl+Shift+B asks for a barcode typed by hand ("Código de Barras -
// MANUAL"), handled as a reader packet (upper case; blank answers ignored);
// Ctrl+Shift+D asks for a new slaughter (or reading) date as "dd/mm/yyyy"
// ("Alteração Data Abate"); an answer that is not a date gives the server
// date back.
#include <QDate>
#include <QString>
#include <functional>

class QWidget;

namespace pistagem::stations::kit {

struct AtalhosEstacao {
    std::function<void(const QString&)> codigoBarras;
    std::function<void(const QDate&)> novaData;
    std::function<QDate()> dataServidor;
    QString tituloData = QStringLiteral("Alteração Data Abate");
    QString promptData = QStringLiteral("Data Abate:");
};
// Handles Ctrl+Shift+B / Ctrl+Shift+D; true when the key was one of them.
bool trataAtalhoEstacao(QWidget* parent, int key, Qt::KeyboardModifiers mods, const AtalhosEstacao& atalhos);

} // namespace pistagem::stations::kit
