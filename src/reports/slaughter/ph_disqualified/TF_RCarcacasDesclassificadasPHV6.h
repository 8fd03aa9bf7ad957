#pragma once
// "R11 - Carcaças Desclassificadas - pH", current version: the half
// carcasses of the records disqualified by pH, a page per lot with a count
// per chamber, per lot and for the day, and the legend of the habilitations
// listed; filtered by chamber and lot.
#include "reports/slaughter/ph_disqualified/PhDisqualifiedForm.h"
#include "shell/FormEntry.h"

namespace pistagem::reports {

class TF_RCarcacasDesclassificadasPHV6 : public PhDisqualifiedForm {
    Q_OBJECT
public:
    explicit TF_RCarcacasDesclassificadasPHV6(QWidget* owner = nullptr);

protected:
    void writeKeys() override;
    QVariantMap extraParams() const override;
    void beforeLegend() override;
    QList<FilterEcho> echoes() override;

private:
    // The lot search: refused without a slaughter date.
    void btnLoteClick();

    MemoFilter* edtCamara = nullptr;
    MemoFilter* edtLote = nullptr;

    qint16 filtrarCamara = 0;
    qint16 filtrarLote = 0;
    QString listaCamaraFiltro;
    QString listaLoteFiltro;

    QStringList siglas_; // what the last request wrote into key 5
};

PISTAGEM_DECLARE_FORM(RCarcacasDesclassificadasPHV6);

} // namespace pistagem::reports
