#include "reports/slaughter/ph_map/TF_RMapaRegistroPHV8.h"

#include "reports/slaughter/ph_map/PhMapSql.h"

namespace pistagem::reports {

PISTAGEM_FORM_ENTRY(RMapaRegistroPHV8)
PISTAGEM_FORM_ENTRY(RMapaRegistroPHV9)

namespace {
// What versions 8 and 9 share against the newest: the record's
// habilitation for both halves, the items in two columns of fixed lines,
// the reasons under the last chamber, three signatures. Their chamber
// totals count the halves listed above them (the habilitation filter
// tests the same habilitation in both).
PhMapVersion versao8ou9()
{
    PhMapVersion v { .statements
        = { .relatorio = ph_map::sql::kRelatorioRegistro, .relatorioItem = ph_map::sql::kRelatorioItemRegistro } };
    v.layout.twoColumns = true;
    v.layout.reasonCaption = QStringLiteral("Motivo Desclassificação");
    v.layout.lastPage = false;
    v.layout.signatures = { QStringLiteral("Inspetor de Qualidade"), QStringLiteral("Supervisor de Qualidade"),
        QStringLiteral("Garantia de Qualidade") };
    return v;
}

PhMapVersion versao8()
{
    PhMapVersion v = versao8ou9();
    v.layout.documentName = QStringLiteral("R10 - Registro de pH em Meias Carcaças V(8)");
    v.layout.maturation = false;
    v.layout.collectionMask = QStringLiteral("dd/mm/yyyy");
    v.layout.emissionMask = QStringLiteral("dd/mm/yyyy hh:nn");
    v.emptyMessage = QStringLiteral("Atenção! Não foi encontrado dados para a impressão do relatório!.");
    v.chamberF3 = true;
    return v;
}

PhMapVersion versao9()
{
    PhMapVersion v = versao8ou9();
    v.layout.emissionMask = QStringLiteral("dd/mm/yyyy");
    v.emptyMessage.clear();
    return v;
}
} // namespace

TF_RMapaRegistroPHV8::TF_RMapaRegistroPHV8(QWidget* owner)
    : PhMapForm(owner, versao8())
{
    setObjectName(QStringLiteral("F_RMapaRegistroPHV8"));
}

TF_RMapaRegistroPHV9::TF_RMapaRegistroPHV9(QWidget* owner)
    : PhMapForm(owner, versao9())
{
    setObjectName(QStringLiteral("F_RMapaRegistroPHV9"));
}

} // namespace pistagem::reports
