#pragma once
// "R214 - Pistagem Características do Abate": the weighed carcasses of a
// line's day (of a lot and chosen habilitations, on request) with species,
// breed, quality, typification, age band, weighing time, habilitation and
// weight, closed by seven tables of carcasses and weight: by species, by
// quality, by species and quality, by breed, by age band, by chamber and by
// habilitation. The tables group the listed rows in memory, so each counts
// exactly what the list shows.
#include "platform/report/RowSource.h"
#include "reports/slaughter/bleeding_rail/CalhaSangriaFamilyForm.h"
#include "shell/FormEntry.h"

#include <array>

namespace pistagem::reports {

class TF_RPistagemCaracterisitcasAbate : public bleeding_rail::CalhaSangriaFamilyForm {
    Q_OBJECT
public:
    explicit TF_RPistagemCaracterisitcasAbate(QWidget* owner = nullptr);

protected:
    void openData() override;
    void buildBody(report::Report& report, double headerBottom) override;

private:
    // Espécie, Qualidade, Espécie / Qualidade, Raça, Idade, Câmara, Habilitação
    std::array<report::MemoryRows, 7> resumos_;
};

PISTAGEM_DECLARE_FORM(RPistagemCaracterisitcasAbate);

} // namespace pistagem::reports
