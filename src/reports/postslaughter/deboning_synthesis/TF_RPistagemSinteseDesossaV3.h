#pragma once
// "Pistagem Sintese da Desossa", third version: a report per production
// process, with or without the label registration column and the
// signatures; the order and destination searches pick one value at a
// time, and F3 in the order memo opens the destination search.
#include "reports/postslaughter/deboning_synthesis/ProcessSynthesisForm.h"
#include "shell/FormEntry.h"

namespace pistagem::reports::deboning_synthesis {

class TF_RPistagemSinteseDesossaV3 : public ProcessSynthesisForm {
    Q_OBJECT
public:
    explicit TF_RPistagemSinteseDesossaV3(QWidget* owner = nullptr);
};

PISTAGEM_DECLARE_FORM(RPistagemSinteseDesossaV3);

} // namespace pistagem::reports::deboning_synthesis
