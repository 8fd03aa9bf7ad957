#pragma once
// "R10 - Registro de pH em Meias Carcaças", version 7: the map per chamber
// with both halves under the record's pH habilitation, the items in two
// columns ("Conforme Para" only when asked), a half with a finding at the
// pH point in bold red, the chamber's totals per habilitation, and under
// the reasons of the day the current company's observation, kept between
// requests.
#include "reports/slaughter/ph_map/PhMapForm.h"
#include "shell/FormEntry.h"

class QCheckBox;
class QPlainTextEdit;

namespace pistagem::reports {

class TF_RMapaRegistroPHV7 : public PhMapForm {
    Q_OBJECT
public:
    explicit TF_RMapaRegistroPHV7(QWidget* owner = nullptr);

    void FormShow(QObject* sender) override;

protected:
    void openData() override;
    QVariantMap extraParams() const override;

private:
    // The company whose observation the memo holds: the session's current
    // one, read at show and at each request alike.
    static int observationCompany();

    QCheckBox* ChkBxConformePara = nullptr;
    QPlainTextEdit* Memo1 = nullptr;
};

PISTAGEM_DECLARE_FORM(RMapaRegistroPHV7);

} // namespace pistagem::reports
