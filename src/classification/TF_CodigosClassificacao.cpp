/*
 * Shows or prints the classification code sheet. The base click handler runs first, then the
 * sheet's lists are opened on the form's connection and the report built from them is shown or
 * printed according to the button pressed.
 */
#include "classification/TF_CodigosClassificacao.h"

#include "framework/ReportOutput.h"

#include "stations/comandos/SheetConnection.h"
#include <QToolButton>

namespace pistagem::classification {

PISTAGEM_FORM_ENTRY(CodigosClassificacao)

TF_CodigosClassificacao::TF_CodigosClassificacao(QWidget* parent)
    : TCF_Print_Form7(parent)
{
    setObjectName(QStringLiteral("F_CodigosClassificacao"));
    setWindowTitle(QStringLiteral("Gera Códigos para Classificação Final da Pistagem"));
}

void TF_CodigosClassificacao::B_VisualizaClick(QObject* sender)
{
    TCF_Print_Form7::B_VisualizaClick(sender);
    lists.openFor(stations::CommandSheet::ClassificationCodes, &stations::sheetConnection(Conexao));
    auto report = stations::buildCommandSheet(stations::CommandSheet::ClassificationCodes, lists);
    // Only the Visualiza button sends the report to the screen; any other sender, including the
    // Imprime click that the header forwards here, goes to the printer.
    framework::showOrPrintReport(
        this, *report, sender == B_Visualiza ? framework::ReportDevice::Screen : framework::ReportDevice::Printer);
}

} // namespace pistagem::classification
