#pragma once
// "R13 - Mapeamento de Quartos Desossados", newest version: an observation
// printed after the legend and the pieces of an order by slaughter
// sequence or by deboning time.
#include "reports/postslaughter/deboning_map/DeboningMapForm.h"
#include "shell/FormEntry.h"

namespace pistagem::reports::deboning_map {

class TF_RMapeamentoDesossaV7 : public DeboningMapForm {
    Q_OBJECT
public:
    explicit TF_RMapeamentoDesossaV7(QWidget* owner = nullptr);
};

PISTAGEM_DECLARE_FORM(RMapeamentoDesossaV7);

} // namespace pistagem::reports::deboning_map
