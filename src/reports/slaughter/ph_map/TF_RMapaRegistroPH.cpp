/*
 * Builds the pH check map per chamber opening on PhCheckForm, using the destination statements,
 * and adds a choice of how each half's status is judged. The constructor adds a
 * "Procedência"/"Destino" radio pair, a destination combo that shows only while "Destino" is
 * checked, and a signatures check box. FormShow reloads the combo on each show. destino() turns
 * the choice into the ID_DESTINO_ABATE parameter (0 with "Procedência"), and the header's status
 * line reads the same value at print time. The footer always lays out the signatures, and each
 * band print shows or hides them from the check box.
 */
#include "reports/slaughter/ph_map/TF_RMapaRegistroPH.h"

#include "platform/db/Query.h"
#include "reports/common/ReportHelpers.h"
#include "reports/slaughter/ph_map/PhCheckSql.h"
#include "shell/TGlobal_Library.h"

#include <QCheckBox>
#include <QComboBox>
#include <QRadioButton>

namespace pistagem::reports {

PISTAGEM_FORM_ENTRY(RMapaRegistroPH)

TF_RMapaRegistroPH::TF_RMapaRegistroPH(QWidget* owner)
    : PhCheckForm(owner,
        { .relatorio = ph_check::sql::kRelatorioDestino,
            .itens = ph_check::sql::kItensDestino,
            .totais = ph_check::sql::kTotaisDestino,
            .title = QStringLiteral("Checagem de pH das Carcaças"),
            .code = QStringLiteral("R10"),
            .maker = QStringLiteral("MELQUIOR - Software"),
            .columns = { { .caption = QStringLiteral("Lote"),
                             .field = QStringLiteral("LOTE"),
                             .width = 7,
                             .align = Qt::AlignHCenter },
                // a sequence and its half ("6203-A") whole
                { .caption = QStringLiteral("Seq."),
                    .field = QStringLiteral("SEQUENCIA"),
                    .width = 9.5,
                    .align = Qt::AlignHCenter },
                { .caption = QStringLiteral("CL."),
                    .field = QStringLiteral("CLASSIFICACAO_PISTAGEM"),
                    .width = 7,
                    .align = Qt::AlignHCenter },
                { .caption = QStringLiteral("Número do Brinco"), .field = QStringLiteral("NUMERO_DIA"), .width = 0 },
                { .caption = QStringLiteral("pH"),
                    .field = QStringLiteral("VALOR_PH"),
                    .width = 8,
                    .mask = masks::weight,
                    .align = Qt::AlignRight },
                { .caption = QStringLiteral("Status"),
                    .field = QStringLiteral("STATUS"),
                    .width = 9,
                    .align = Qt::AlignHCenter } },
            .headsCaption = QStringLiteral("Número de Meias Carcaças na Câmara:"),
            .headsDivisor = 1 })
{
    setObjectName(QStringLiteral("F_RMapaRegistroPH"));
    FilterPanel* f = filters();
    // The code takes the buttons in the order the pairs are given, so index 0 is "Procedência" and
    // 1 is "Destino"; adding a choice in front would shift both.
    const QList<QRadioButton*> status = f->radios(QStringLiteral("Status Apurado Conforme"),
        { { QStringLiteral("rbProcedencia"), QStringLiteral("Procedência") },
            { QStringLiteral("rbDestino"), QStringLiteral("Destino") } });
    rbProcedencia = status[0];
    rbDestino = status[1];
    cmbDestino = new QComboBox(f);
    cmbDestino->setObjectName(QStringLiteral("cmbDestino"));
    f->addRow(QString(), cmbDestino);
    // The combo starts hidden because neither radio is checked yet, and the toggled connection
    // then keeps its visibility equal to the state of "Destino".
    cmbDestino->setVisible(false);
    connect(rbDestino, &QRadioButton::toggled, cmbDestino, &QWidget::setVisible);
    chkAssinaturas = f->checkBox(QStringLiteral("chkAssinaturas"), QStringLiteral("Exibir Assinaturas"));
}

// The export destinations, the first chosen.
void TF_RMapaRegistroPH::FormShow(QObject* sender)
{
    PhCheckForm::FormShow(sender);
    db::Query q(&shell::mainConnection());
    q.setSql(QString::fromUtf8(ph_check::sql::kDestinos));
    q.open();
    // Clearing first keeps repeated shows from piling up duplicate destinations.
    cmbDestino->clear();
    for (; !q.eof(); q.next())
        cmbDestino->addItem(q.field(1).asString(), q.field(0).value());
    // With no destinations the index is -1, so destino() gives 0 and the status falls back to the
    // procedências even with "Destino" checked.
    cmbDestino->setCurrentIndex(cmbDestino->count() > 0 ? 0 : -1);
}

int TF_RMapaRegistroPH::destino() const
{
    // Destino checked with an item whose data is 12 gives 12; "Procedência" checked, or an empty
    // combo, gives 0, which every caller reads as "judge by procedência".
    return rbDestino->isChecked() && cmbDestino->currentIndex() >= 0 ? cmbDestino->currentData().toInt() : 0;
}

QVariantMap TF_RMapaRegistroPH::extraParams() const
{
    return { { QStringLiteral("ID_DESTINO_ABATE"), destino() } };
}

// "PSO/PHS" beside the title and the line that says how the status was
// judged.
double TF_RMapaRegistroPH::extendHeader(report::Band& band, double y, double width)
{
    // The "PSO/PHS" label sits on the title line, 60 mm from the right edge and 30 mm wide.
    band.label(QStringLiteral("ppLabelPso"), QRectF(width - 60, 1, 30, 5), QStringLiteral("PSO/PHS")).font
        = reportFont(9, true);
    report::Element& s = band.label(QStringLiteral("ppStatus"), QRectF(0, y, width, 4.5), QString());
    s.font = reportFont(8, true);
    // The text is chosen when the band prints, not when it is built, so a change of radio or
    // destination after the layout still shows. The element is found again by name, and the lambda
    // holds no reference to s.
    s.onPrint = [this, &band](report::PrintContext&) {
        band.find(QStringLiteral("ppStatus"))->text = destino() != 0
            ? QStringLiteral("Status apurado para o destino exportação: ") + cmbDestino->currentText()
            : QStringLiteral("Status apurado conforme as procedências das carcaças");
    };
    // The 5 returned is the room taken below y by the 4.5-high status line.
    return 5;
}

// The three signatures under each chamber, when asked.
double TF_RMapaRegistroPH::extendFooter(report::Band& band, double y, double width)
{
    signatureBlock(band,
        { QStringLiteral("Inspetor da garantia de Qualidade"), QStringLiteral("Supervisor da garantia da Qualidade"),
            QStringLiteral("Supervisor da Pistagem") },
        y + 12, width, QStringLiteral("ppAssinaturaCamara"));
    // Any handler already on the band is kept and called first, so the visibility switch adds to
    // it rather than replacing it.
    auto previous = std::move(band.beforePrint);
    band.beforePrint = [this, &band, previous](report::PrintContext& c) {
        if (previous)
            previous(c);
        // Every element whose name starts with the prefix given to signatureBlock follows the
        // check box, re-read on each print of the band.
        for (report::Element& e : band.elements)
            if (e.name.startsWith(QStringLiteral("ppAssinaturaCamara")))
                e.visible = chkAssinaturas->isChecked();
    };
    // The 18 returned covers the signatures placed 12 below y.
    return 18;
}

} // namespace pistagem::reports
