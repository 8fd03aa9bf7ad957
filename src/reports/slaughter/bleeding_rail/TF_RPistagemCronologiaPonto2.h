#pragma once
// "Relatório Pistagem Cronologia" (R23): the animals of a line's day with
// the age band of control point 1, the band confirmed at the dentition-age
// point and the document's age; an animal carrying the dentition-age
// reason ('I#D.I.A.') is not conforming. On request only the animals whose
// band changed at the dentition-age point, the header's box ticked.
#include "reports/slaughter/bleeding_rail/CalhaSangriaFamilyForm.h"
#include "shell/FormEntry.h"

class QCheckBox;

namespace pistagem::reports {

class TF_RPistagemCronologiaPonto2 : public bleeding_rail::CalhaSangriaFamilyForm {
    Q_OBJECT
public:
    explicit TF_RPistagemCronologiaPonto2(QWidget* owner = nullptr);

protected:
    QVariantMap filterValues() const override;
    double buildHeader(report::Report& report, double headerBottom) override;

private:
    QCheckBox* chkListarIdadesConferidas = nullptr;
};

PISTAGEM_DECLARE_FORM(RPistagemCronologiaPonto2);

} // namespace pistagem::reports
