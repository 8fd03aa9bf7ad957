/*
 * Builds a fixed barcode sheet from no query. A one-row in-memory table drives a single detail
 * band, and buildReport fills that band with five bold, underlined Courier headings and three
 * barcodes for SB, NR and SB-EX, each placed by millimetre coordinates.
 */
#include "reports/slaughter/schedule_companions/TF_RCodigoNaoConforme.h"

namespace pistagem::reports::companions {

using report::Report;

PISTAGEM_FORM_ENTRY(RCodigoNaoConforme)

namespace {

// Every text on the sheet uses Courier New; only the size, bold and underline vary between
// headings and barcode text.
QFont courier(double points, bool bold = false, bool underline = false)
{
    QFont f(QStringLiteral("Courier New"));
    f.setPointSizeF(points);
    f.setBold(bold);
    f.setUnderline(underline);
    return f;
}

} // namespace

TF_RCodigoNaoConforme::TF_RCodigoNaoConforme(QWidget* owner)
    : ReportForm(owner)
    , folha_(QStringList { QStringLiteral("FOLHA") })
{
    setObjectName(QStringLiteral("F_RCodigoNaoConforme"));
    setWindowTitle(QStringLiteral("Códigos Barra - Identificação Não Conforme e Conforme"));
    emissionDate = EmissionDate::Always; // nothing is read: the sheet has no footer
    // This single row is what makes the detail band print, once, giving exactly one sheet.
    folha_.append({ 1 });
}

void TF_RCodigoNaoConforme::buildReport(Report& r)
{
    r.documentName = windowTitle();
    r.data = &folha_;
    report::Band& d = r.detail;
    // 135 mm holds the lowest element: the NR barcode starts at 105.6 and is 24.3 tall, so it ends
    // at 129.9.
    d.height = 135;
    // left, top (mm), text, points; headings 12, captions 13, bold and underlined
    const struct {
        const char* name;
        double left, top;
        const char* text;
        double points;
    } textos[] = { { "ppLabelNaoConforme", 11.6, 0, "NÃO CONFORME", 12 },
        { "ppLabelSemBrinco", 11.6, 20.1, "SB - Sem Brinco", 13 },
        { "ppLabelNaoRastreado", 11.6, 97.9, "NR - Não Rastreado", 13 },
        { "ppLabelConforme", 112.4, 0, "CONFORME", 12 },
        { "ppLabelSemBrincoExportavel", 112.4, 20.1, "SB-EX - Sem Brinco Exportável", 13 } };
    // Every heading box is 90 by 6.5 mm; the left column sits at 11.6 and the right at 112.4.
    for (const auto& t : textos)
        d.label(QString::fromLatin1(t.name), QRectF(t.left, t.top, 90, 6.5), QString::fromUtf8(t.text)).font
            = courier(t.points, true, true);
    // Code 39 of the value padded with blanks to 15 characters
    const struct {
        const char* name;
        double left, top;
        const char* value;
    } codigos[] = { { "ppBarCodeSemBrinco", 11.6, 27.3, "SB" }, { "ppBarCodeNaoRastreado", 11.6, 105.6, "NR" },
        { "ppBarCodeSemBrincoExportavel", 112.4, 27.3, "SB-EX" } };
    for (const auto& c : codigos) {
        // The padding makes each value 15 characters, for example "SB" plus 13 blanks, so all
        // three codes encode the same length and come out equally wide with one module and ratio.
        report::Element& b = d.barcode(QString::fromLatin1(c.name), QRectF(c.left, c.top, 74.9, 24.3), QString(),
            QString::fromLatin1(c.value).leftJustified(15, QLatin1Char(' ')));
        // The narrow module is 0.254 and the wide-to-narrow ratio is 3; both are the same for all
        // three codes, and the encoded text is printed with the bars in 20-point Courier.
        b.module = 0.254;
        b.ratio = 3;
        b.showText = true;
        b.font = courier(20);
    }
}

} // namespace pistagem::reports::companions
