#pragma once
// "Relatório de Calha de Sangria" (R03, the first form): every animal of a
// line and day, lot by lot, with every reason recorded for it; the
// situation is the record's result ('NE' is "Não Conforme", with or
// without reasons), for the filter, the counts and the legend alike.
#include "reports/slaughter/bleeding_rail/CalhaSangriaFamilyForm.h"
#include "shell/FormEntry.h"

namespace pistagem::reports {

class TF_RPistagem_CalhaSangria : public bleeding_rail::CalhaSangriaFamilyForm {
    Q_OBJECT
public:
    explicit TF_RPistagem_CalhaSangria(QWidget* owner = nullptr);

protected:
    // The spinal-cord list: the same rows and layout under its own names.
    TF_RPistagem_CalhaSangria(const bleeding_rail::CalhaSangriaVersion& version, QWidget* owner);
    // The rows of this list (the spinal-cord block off).
    void completeSql() override;
    // Seq., ear tag, document, age, sex, breed and the reasons.
    static QList<Column> columns();
};

PISTAGEM_DECLARE_FORM(RPistagem_CalhaSangria);

} // namespace pistagem::reports
