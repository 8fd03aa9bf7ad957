#pragma once
// The group "Imprimir" of the label dialogs: print on both printers, or on
// the one chosen in the port box.
#include <QGroupBox>

class QComboBox;
class QRadioButton;

namespace pistagem::stations::classificacaofinal {

class PainelPortas : public QGroupBox {
    Q_OBJECT
public:
    explicit PainelPortas(QWidget* parent = nullptr);

    // Lists the ports (empty ones left out) and ticks "Ambas as Portas".
    void portas(const QStringList& portas);
    // The chosen port; empty for both printers.
    QString porta() const;

    QRadioButton* rbAmbasPortas;
    QRadioButton* rbPorta;
    QComboBox* cmbPortas;

private:
    void escolha();
};

} // namespace pistagem::stations::classificacaofinal
