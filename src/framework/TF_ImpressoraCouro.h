#pragma once
// TF_Impressora with two lists: the identification label's printer and the
// hide label's printer.
#include "framework/TF_Impressora.h"

namespace pistagem::framework {

class TF_ImpressoraCouro : public TF_Impressora {
    Q_OBJECT
public:
    explicit TF_ImpressoraCouro(QWidget* owner = nullptr);

    QLabel* lblEtiquetaCouro;
    QComboBox* cbPortaImpressaoEtqCouro;
};

} // namespace pistagem::framework
