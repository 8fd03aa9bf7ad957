/*
 * Sets up the chronology list on the family form, separating conforming from not conforming by
 * whether an ANOMALIAS.CODIGO exists. It adds a check box filter whose state goes to the query as
 * LISTARIDADESCONFERIDAS. The page header repeats that state as a printed check box with its
 * caption.
 */
#include "reports/slaughter/bleeding_rail/TF_RPistagemCronologiaPonto2.h"

#include "reports/slaughter/bleeding_rail/CalhaSangriaFamilySql.h"

#include <QCheckBox>

namespace pistagem::reports {

PISTAGEM_FORM_ENTRY(RPistagemCronologiaPonto2)

TF_RPistagemCronologiaPonto2::TF_RPistagemCronologiaPonto2(QWidget* owner)
    : CalhaSangriaFamilyForm(
        { .formName = QStringLiteral("F_RPistagemCronologiaPonto2"),
            .caption = QStringLiteral("Relatório Pistagem Cronologia"),
            .title = QStringLiteral("Relatório Pistagem Cronologia"),
            .code = QStringLiteral("R23"),
            .lot = false,
            .destinations = bleeding_rail::DestinationMemo::None,
            .conforme = " AND ANOMALIAS.CODIGO is null ",
            .naoConforme = " AND ANOMALIAS.CODIGO is not null ",
            .columns = {
                { .caption = QStringLiteral("Seq."), .field = QStringLiteral("SEQUENCIA_COLUNA"), .width = 12,
                    .align = Qt::AlignHCenter },
                { .caption = QStringLiteral("Número do Brinco"), .field = QStringLiteral("BRINCO"), .width = 31,
                    .align = Qt::AlignHCenter },
                { .caption = QStringLiteral("SISBOV"), .field = QStringLiteral("DIA"), .width = 33,
                    .align = Qt::AlignHCenter },
                { .caption = QStringLiteral("Idade SISBOV"), .field = QStringLiteral("IDADE_MESES_DIA"), .width = 22,
                    .align = Qt::AlignHCenter },
                // an age band's longest name ("J1 SEM CLASSE MEDULA") whole
                { .caption = QStringLiteral("Idade Ponto #1"), .field = QStringLiteral("IDADE_PONTO1"), .width = 33,
                    .align = Qt::AlignHCenter },
                { .caption = QStringLiteral("Idade Ponto #2"), .field = QStringLiteral("IDADE"), .width = 33,
                    .align = Qt::AlignHCenter },
                { .caption = QStringLiteral("Sexo"), .field = QStringLiteral("SITUACAO_SEXO"), .width = 18,
                    .align = Qt::AlignHCenter },
                { .caption = QStringLiteral("Raça"), .field = QStringLiteral("SITUACAO_RACA"), .width = 24,
                    .align = Qt::AlignHCenter },
                { .caption = QStringLiteral("Motivo"), .field = QStringLiteral("ANOMALIAS"),
                    .align = Qt::AlignHCenter, .stretch = true },
            },
            .legend = bleeding_rail::LotLegend::None },
        bleeding_rail::sql::kCronologia, owner)
{
    // Created in the constructor, so filterValues and the header's print hook find it when they
    // run.
    chkListarIdadesConferidas = filters()->checkBox(QStringLiteral("chkListarIdadesConferidas"),
        QStringLiteral("Listar Exclusivamente Idades Alteradas na Conferência de Cronologia"), false);
}

QVariantMap TF_RPistagemCronologiaPonto2::filterValues() const
{
    QVariantMap v = CalhaSangriaFamilyForm::filterValues();
    // Sent as 1 or 0, not as a boolean.
    v.insert(QStringLiteral("LISTARIDADESCONFERIDAS"), chkListarIdadesConferidas->isChecked() ? 1 : 0);
    return v;
}

// Replaces the base header: places one row at y and returns y + 5 as the next free position.
double TF_RPistagemCronologiaPonto2::buildHeader(report::Report& r, double y)
{
    report::Band& h = r.pageHeader;
    // A 3.5 mm box 0.5 mm below y, with its caption from x 5.
    report::Element& box = h.checkBox(QStringLiteral("ppCheckBoxIdadesAlteradas"), QRectF(0, y + 0.5, 3.5, 3.5));
    // Reads the check box when the header prints, so the box shows the choice of that run.
    box.onPrint = [this](report::PrintContext& c) {
        c.element(QStringLiteral("ppCheckBoxIdadesAlteradas")).checked = chkListarIdadesConferidas->isChecked();
    };
    h.label(QStringLiteral("ppLabelIdadesAlteradas"), QRectF(5, y, 150, 4),
         QStringLiteral("Exclusivamente Idades Alteradas na Conferência de Cronologia"))
        .font
        = reportFont(8, true);
    // Grows the header only; a taller one is kept.
    h.height = qMax(h.height, y + 5);
    return y + 5;
}

} // namespace pistagem::reports
