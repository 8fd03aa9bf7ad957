#pragma once
// "R13 - Mapeamento de Quartos Desossados", version 6: no observation and no
// choice of order: an order's pieces come by deboning time.
#include "reports/postslaughter/deboning_map/DeboningMapForm.h"
#include "shell/FormEntry.h"

namespace pistagem::reports::deboning_map {

class TF_RMapeamentoDesossaV6 : public DeboningMapForm {
    Q_OBJECT
public:
    explicit TF_RMapeamentoDesossaV6(QWidget* owner = nullptr);
};

PISTAGEM_DECLARE_FORM(RMapeamentoDesossaV6);

} // namespace pistagem::reports::deboning_map
