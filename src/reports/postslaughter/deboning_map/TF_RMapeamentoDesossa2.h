#pragma once
// "Mapeamento Desossa", second version: the family as a list, the record's
// result ("Status") instead of the inspection number, the chamber by number
// or by description.
#include "reports/postslaughter/deboning_map/EarlyDeboningMapForm.h"
#include "shell/FormEntry.h"

namespace pistagem::reports::deboning_map {

class TF_RMapeamentoDesossa2 : public EarlyDeboningMapForm {
    Q_OBJECT
public:
    explicit TF_RMapeamentoDesossa2(QWidget* owner = nullptr);
};

PISTAGEM_DECLARE_FORM(RMapeamentoDesossa2);

} // namespace pistagem::reports::deboning_map
