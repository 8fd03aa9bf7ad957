#pragma once
// "Mapeamento de Câmaras de Resfriamento Suínos": the origin-filter map
// with a "Quebra": "por Lote" (the lines by lot, no SISBOV) or "por Lote e
// Destino" (by default: the lines by lot and by the typification each
// carcass went to, a half B reclassified under its new typification in the
// lines and the summary alike; the chambers one after another).
#include "reports/postslaughter/chamber_map/ResultMapForm.h"
#include "shell/FormEntry.h"

namespace pistagem::reports {

class TF_RMapeamentoCamaraResfriamentoSuinos : public ResultMapForm {
    Q_OBJECT
public:
    explicit TF_RMapeamentoCamaraResfriamentoSuinos(QWidget* owner = nullptr);
};

PISTAGEM_DECLARE_FORM(RMapeamentoCamaraResfriamentoSuinos);

} // namespace pistagem::reports
