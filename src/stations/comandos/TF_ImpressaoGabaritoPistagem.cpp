/*
 * Screen that previews or prints a chosen command barcode sheet. The constructor builds four radio
 * buttons whose group ids 0 to 3 match CommandSheet's values. Both buttons run the base form's
 * handler and then visualizaImprime, which rereads that sheet's lists, builds its report and sends
 * it to the screen or the printer according to which button was pressed.
 */
#include "stations/comandos/TF_ImpressaoGabaritoPistagem.h"

#include "framework/ReportOutput.h"

#include "stations/comandos/SheetConnection.h"
#include <QToolButton>

#include <QButtonGroup>
#include <QGroupBox>
#include <QRadioButton>
#include <QVBoxLayout>

namespace pistagem::stations {

PISTAGEM_FORM_ENTRY(ImpressaoGabaritoPistagem)

TF_ImpressaoGabaritoPistagem::TF_ImpressaoGabaritoPistagem(QWidget* parent)
    : TCF_Print_Form7(parent)
{
    setObjectName(QStringLiteral("F_ImpressaoGabaritoPistagem"));
    setWindowTitle(QStringLiteral("Impressão Gabarito Pistagem"));
    rgTipo = new QGroupBox(QStringLiteral("Tipo Gabarito"), this);
    rgTipo->setObjectName(QStringLiteral("rgTipo"));
    rgTipoItems = new QButtonGroup(rgTipo);
    auto* v = new QVBoxLayout(rgTipo);
    const QStringList items { QStringLiteral("Motivos Desclassificação"), QStringLiteral("Sexo / Idade / Raça"),
        QStringLiteral("Códgos de Classificação"), QStringLiteral("Atalhos") };
    for (int i = 0; i < items.size(); ++i) {
        auto* b = new QRadioButton(items[i], rgTipo);
        b->setObjectName(QStringLiteral("rgTipo_%1").arg(i));
        // The id i is what itemIndex returns and visualizaImprime casts to CommandSheet, so the
        // items' order must follow the enum.
        rgTipoItems->addButton(b, i);
        v->addWidget(b);
    }
    // A choice is checked from the start, so checkedId does not begin at -1.
    rgTipoItems->button(0)->setChecked(true);
    formLayout()->addWidget(rgTipo);
}

int TF_ImpressaoGabaritoPistagem::itemIndex() const
{
    return rgTipoItems->checkedId();
}

void TF_ImpressaoGabaritoPistagem::setItemIndex(int i)
{
    // An id with no button leaves the current choice as it is.
    if (QAbstractButton* b = rgTipoItems->button(i))
        b->setChecked(true);
}

void TF_ImpressaoGabaritoPistagem::B_VisualizaClick(QObject* sender)
{
    TCF_Print_Form7::B_VisualizaClick(sender);
    visualizaImprime(sender);
}

void TF_ImpressaoGabaritoPistagem::B_ImprimeClick(QObject* sender)
{
    TCF_Print_Form7::B_ImprimeClick(sender);
    visualizaImprime(sender);
}

void TF_ImpressaoGabaritoPistagem::visualizaImprime(QObject* sender)
{
    // qBound keeps the cast inside the enum: a -1 from checkedId becomes Reasons, anything above 3
    // becomes Shortcuts.
    const auto sheet = CommandSheet(qBound(0, itemIndex(), 3));
    lists.closeAll();
    // The shortcut sheet reads no lists, so no connection is looked up for it.
    lists.openFor(sheet, sheet == CommandSheet::Shortcuts ? nullptr : &sheetConnection(Conexao));
    auto report = buildCommandSheet(sheet, lists);
    // Any sender other than B_Visualiza goes to the printer.
    framework::showOrPrintReport(
        this, *report, sender == B_Visualiza ? framework::ReportDevice::Screen : framework::ReportDevice::Printer);
}

} // namespace pistagem::stations
