/*
 * Shows or prints the sex, age-band and breed command sheet. The base click handler runs first,
 * then the sheet's lists are opened on the form's connection and the report built from them goes
 * to the screen or the printer.
 */
#include "classification/TF_CodigoSexoIdade.h"

#include "framework/ReportOutput.h"

#include "stations/comandos/SheetConnection.h"
#include <QToolButton>

namespace pistagem::classification {

PISTAGEM_FORM_ENTRY(CodigoSexoIdade)

TF_CodigoSexoIdade::TF_CodigoSexoIdade(QWidget* parent)
    : TCF_Print_Form7(parent)
{
    setObjectName(QStringLiteral("F_CodigoSexoIdade"));
    setWindowTitle(QStringLiteral("Códigos de Sexo e Idades"));
}

void TF_CodigoSexoIdade::B_VisualizaClick(QObject* sender)
{
    TCF_Print_Form7::B_VisualizaClick(sender);
    lists.openFor(stations::CommandSheet::SexAgeBreed, &stations::sheetConnection(Conexao));
    auto report = stations::buildCommandSheet(stations::CommandSheet::SexAgeBreed, lists);
    // Only the Visualiza button sends the report to the screen; any other sender, including
    // Imprime forwarded by the header, prints it.
    framework::showOrPrintReport(
        this, *report, sender == B_Visualiza ? framework::ReportDevice::Screen : framework::ReportDevice::Printer);
}

} // namespace pistagem::classification
