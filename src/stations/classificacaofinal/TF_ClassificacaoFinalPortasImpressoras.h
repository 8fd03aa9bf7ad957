#pragma once
// "Classificação Final Portas Impressoras": before the last label of a
// station printing on two printers, the operator chooses both or one.
#include "framework/TCF_Single_Form7.h"

class QToolButton;

namespace pistagem::stations::classificacaofinal {

class PainelPortas;

class TF_ClassificacaoFinalPortasImpressoras : public framework::TCF_Single_Form7 {
    Q_OBJECT
public:
    explicit TF_ClassificacaoFinalPortasImpressoras(QWidget* owner = nullptr);

    void FormKeyDown(QObject* sender, int& key, Qt::KeyboardModifiers shift) override;

    QToolButton* btnImprime;
    PainelPortas* pnlPortas;
};

} // namespace pistagem::stations::classificacaofinal
