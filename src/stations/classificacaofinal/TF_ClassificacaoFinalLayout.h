#pragma once
// "Selecione o Layout para Impressão de Etiquetas": the blank label's
// layout (an active one of VANTO_VEN.LAYOUT_EXP), how many labels and, at a
// station with two printers, on which port.
#include "framework/TCF_Single_Form7.h"

class QComboBox;
class QLabel;
class QSpinBox;
class QToolButton;

namespace pistagem::ui {
class TNumEdit;
}

namespace pistagem::stations::classificacaofinal {

class TF_ClassificacaoFinalLayout : public framework::TCF_Single_Form7 {
    Q_OBJECT
public:
    explicit TF_ClassificacaoFinalLayout(QWidget* owner = nullptr);

    // The layout number and its description ("-" when none).
    void defineLayout(const QVariant& layout);
    // Offers the ports (empty ones left out); without any the port box stays
    // hidden.
    void adicionaPortas(const QStringList& portas);

    void FormKeyDown(QObject* sender, int& key, Qt::KeyboardModifiers shift) override;
    void NumEdit1Exit();
    void btnPesquisaClick();
    void btnOKClick();
    void btnCancelaClick();

    ui::TNumEdit* NumEdit1;
    QToolButton* btnPesquisa;
    QLabel* lblDescricaoLayout;
    QSpinBox* ed_quantidade;
    QLabel* lblPorta;
    QComboBox* cmbPorta;
    QToolButton* btnOK;
    QToolButton* btnCancela;

private:
    double validado_ = -1; // the number the leave handler last checked
};

} // namespace pistagem::stations::classificacaofinal
