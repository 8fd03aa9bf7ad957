/*
 * Helpers several reports share: per-group code counts that feed legend sub-reports, a detail cell
 * recoloured per row, legend tables built with ColumnTable, and a sign-off block of lines and
 * captions.
 */
#include "reports/common/ReportHelpers.h"

#include "reports/common/TemporaryKeys.h"

namespace pistagem::reports {

namespace {
// An invalid group is stored under the empty key, but rows() with an invalid group merges every
// group instead of reading that key.
QString groupKey(const QVariant& group)
{
    return group.isValid() ? group.toString() : QString();
}
} // namespace

void LegendCounts::add(const QVariant& group, const QString& code, double amount)
{
    // QMap starts a missing entry at 0, so the first add stores the amount itself.
    counts_[groupKey(group)][code] += amount;
}

void LegendCounts::addCodes(const QVariant& group, const QString& codes, double amount)
{
    for (const QString& c : splitAnomalyCodes(codes))
        add(group, c, amount);
}

report::MemoryRows LegendCounts::rows(const QVariant& group) const
{
    // Rows come out sorted by code because QMap orders its keys. With group A holding X 2 and
    // group B holding X 1 and Y 3, rows() with no group gives X 3 and Y 3.
    report::MemoryRows rows({ QStringLiteral("CODIGO"), QStringLiteral("QUANTIDADE") });
    QMap<QString, double> merged;
    if (group.isValid()) {
        merged = counts_.value(groupKey(group));
    } else {
        for (const auto& g : counts_)
            for (auto it = g.constBegin(); it != g.constEnd(); ++it)
                merged[it.key()] += it.value();
    }
    for (auto it = merged.constBegin(); it != merged.constEnd(); ++it)
        rows.append({ it.key(), it.value() });
    return rows;
}

QStringList LegendCounts::codes(const QVariant& group) const
{
    QStringList out;
    // The codes are taken from rows(), so they follow the same order and merging.
    report::MemoryRows r = rows(group);
    for (r.first(); !r.eof(); r.next())
        out << r.value(0).toString();
    return out;
}

void alertCell(
    report::Band& detail, const QString& cell, const QString& region, std::function<bool(report::PrintContext&)> alert)
{
    // A cell that is not in the band leaves the band unchanged.
    report::Element* det = detail.find(cell);
    if (!det)
        return;
    const QRectF rect = det->rect;
    // The region takes the cell's horizontal place and size, and the cell moves inside it to 0,0,
    // so the fill covers exactly the cell and stretches with it.
    report::Element& r = detail.region(region, QRectF(rect.left(), 0, rect.width(), rect.height()));
    r.stretch = true;
    r.fill = Qt::white;
    // the element may move when the deque grows: found again by name
    det = detail.find(cell);
    det->region = region;
    det->rect = QRectF(0, 0, rect.width(), rect.height());
    det->wordWrap = true;
    auto previous = std::move(detail.beforePrint);
    // Both colours are set on every detail print, so a red row does not carry its colours into the
    // next one.
    detail.beforePrint = [previous, cell, region, alert](report::PrintContext& c) {
        if (previous)
            previous(c);
        const bool on = alert(c);
        c.element(region).fill = on ? QColor(Qt::red) : QColor(Qt::white);
        c.element(cell).color = on ? QColor(Qt::white) : QColor(Qt::black);
    };
}

std::shared_ptr<report::Report> legendTable(const Legend& legend, report::MemoryRows* rows)
{
    auto l = std::make_shared<report::Report>();
    l->name = legend.name;
    l->data = rows;
    ColumnTable t(legend.columns);
    t.step = legend.step;
    double width = legend.width;
    // With columns of 20 and 30 mm and a step of 2, the width is 52. A single column adds no step.
    if (width <= 0) {
        for (const Column& c : legend.columns)
            width += c.width;
        width += qMax(qsizetype(0), legend.columns.size() - 1) * legend.step;
    }
    t.width = width;
    l->title.label(legend.name + QStringLiteral("Titulo"), QRectF(0, 0, width, 4.5), legend.title).font
        = reportFont(8, true);
    t.build(l->title, 5, l->detail);
    // A total row is added only when its caption is non-empty and at least one column sums or
    // counts.
    const bool adds
        = std::any_of(legend.columns.begin(), legend.columns.end(), [](const Column& c) { return c.sum || c.count; });
    if (!legend.totalCaption.isEmpty() && adds) {
        t.addTotals(l->summary, 0.5,
            { .prefix = QStringLiteral("tot"),
                .caption = legend.totalCaption,
                .captionColumn = legend.captionColumn,
                .captionName = legend.name + QStringLiteral("Total") });
        if (legend.totalRule)
            l->summary.line(legend.name + QStringLiteral("Regua"), QRectF(0, 0.3, width, 0), 0.2);
        l->summary.height = 5;
    }
    t.layout(*l);
    return l;
}

std::shared_ptr<report::Report> legendTable(
    const QString& name, const QString& title, report::MemoryRows& rows, const QList<Column>& columns)
{
    // The pointer to the caller's rows is stored in the sub-report, so the rows must outlive it.
    return legendTable({ .name = name, .title = title, .columns = columns }, &rows);
}

void signatureBlock(report::Band& band, const QStringList& captions, double y, double width, const QString& namePrefix)
{
    if (captions.isEmpty())
        return;
    const double slot = width / captions.size();
    for (int i = 0; i < captions.size(); ++i) {
        const double x = i * slot + slot * 0.1;
        band.line(QStringLiteral("%1Linha%2").arg(namePrefix).arg(i + 1), QRectF(x, y, slot * 0.8, 0), 0.2);
        report::Element& l = band.label(
            QStringLiteral("%1%2").arg(namePrefix).arg(i + 1), QRectF(x, y + 0.8, slot * 0.8, 4), captions[i]);
        l.font = reportFont(7);
        l.align = Qt::AlignHCenter;
    }
    // The band grows to hold the captions below y, but never shrinks.
    band.height = qMax(band.height, y + 5);
}

} // namespace pistagem::reports
