// Rows of another source filtered in memory by a master key: sub-reports fed
// from rows already read, one legend per master row without a query each.
#include "ReportFixture.h"

#include "platform/report/FilteredRows.h"

using namespace reporttest;

namespace {

// A source that keeps no row of its own (as a query's cursor): values are
// read field by field.
class CursorRows : public MemoryRows {
public:
    using MemoryRows::MemoryRows;
    const QVariantList* currentRow() const override { return nullptr; }
};

QStringList walk(RowSource& rows, const QString& field)
{
    QStringList out;
    for (rows.first(); !rows.eof(); rows.next())
        out << rows.value(field).toString();
    return out;
}

TEST(FilteredRows, KeysMatchByValueInTheOrderRead)
{
    for (bool cursor : { false, true }) {
        std::unique_ptr<MemoryRows> base = cursor
            ? std::make_unique<CursorRows>(QStringList { "ID_CAMARA", "LINHA", "ITEM" })
            : std::make_unique<MemoryRows>(QStringList { "ID_CAMARA", "LINHA", "ITEM" });
        // decimal chamber keys (a numeric column), mixed with the lines
        base->append({ 2.0, 1, QStringLiteral("b1") });
        base->append({ 1.0, 1, QStringLiteral("a1") });
        base->append({ 2.0, 2, QStringLiteral("b2") });
        base->append({ QVariant(), 1, QStringLiteral("sem câmara") });
        base->append({ 2.0, 1, QStringLiteral("b3") });
        base->append({ 2.5, 1, QStringLiteral("meia") });
        base->append({ QStringLiteral("2"), 1, QStringLiteral("texto") });
        FilteredRows byChamber(*base, QStringLiteral("id_camara"));
        EXPECT_EQ(byChamber.totalRows(), 7);
        EXPECT_TRUE(walk(byChamber, "ITEM").isEmpty()) << "no key set yet";

        struct Case {
            QVariant key;
            QStringList items;
        };
        const Case cases[] = {
            { QVariant(2), { "b1", "b2", "b3" } }, // an integer master finds the decimal rows
            { QVariant(qint64(1)), { "a1" } }, { QVariant(2.5), { "meia" } },
            { QVariant(QStringLiteral("2")), { "texto" } }, // a text is not the number 2
            { QVariant(7), {} }, { QVariant(), {} }, // null matches no row, not the row without a chamber
        };
        for (const Case& c : cases) {
            byChamber.setKey(c.key);
            EXPECT_EQ(walk(byChamber, "ITEM"), c.items) << c.key.toString().toStdString() << " cursor " << cursor;
            EXPECT_EQ(byChamber.rowCount(), c.items.size());
        }
        byChamber.setKey(2);
        byChamber.first();
        ASSERT_NE(byChamber.currentRow(), nullptr);
        EXPECT_EQ(byChamber.value(QStringLiteral("linha")), QVariant(1));
        EXPECT_EQ(byChamber.fieldIndex(QStringLiteral("item")), 2);

        // two key fields
        FilteredRows byChamberAndLine(*base, QStringList { "ID_CAMARA", "LINHA" });
        byChamberAndLine.setKey(QVariantList { 2, 1 });
        EXPECT_EQ(walk(byChamberAndLine, "ITEM"), (QStringList { "b1", "b3" }));
        EXPECT_THROW(byChamberAndLine.setKey(2), pistagem::Error);
    }
    MemoryRows empty({ QStringLiteral("A") });
    EXPECT_THROW(FilteredRows(empty, QStringLiteral("B")), pistagem::Error);
}

TEST(FilteredRows, ReloadReadsTheReopenedRows)
{
    MemoryRows base({ QStringLiteral("K"), QStringLiteral("V") });
    base.append({ 1, QStringLiteral("antes") });
    FilteredRows view(base, QStringLiteral("K"));
    base.clear();
    base.append({ 1, QStringLiteral("depois") });
    view.setKey(1);
    EXPECT_EQ(walk(view, "V"), QStringList { "antes" }) << "read when made";
    view.reload();
    EXPECT_TRUE(walk(view, "V").isEmpty()) << "no key after a reload";
    view.setKey(1);
    EXPECT_EQ(walk(view, "V"), QStringList { "depois" });
}

TEST(FilteredRows, FeedsALegendPerGroupFromRowsAlreadyRead)
{
    // chambers with their carcasses; each chamber's legend lists its lots
    // from one list read before the report
    MemoryRows lots({ QStringLiteral("ID_CAMARA"), QStringLiteral("LOTE"), QStringLiteral("QTDE") });
    lots.append({ 10, QStringLiteral("L-1"), 3 });
    lots.append({ 20, QStringLiteral("L-2"), 1 });
    lots.append({ 10, QStringLiteral("L-3"), 2 });
    FilteredRows legend(lots, QStringLiteral("ID_CAMARA"));
    auto child = std::make_shared<Report>();
    child->name = QStringLiteral("Legenda");
    child->data = &legend;
    child->detail.height = 5;
    child->detail.dbText(QStringLiteral("dbLote"), QRectF(0, 0, 20, 5), QStringLiteral("LOTE"));
    child->detail.dbText(QStringLiteral("dbQtde"), QRectF(20, 0, 10, 5), QStringLiteral("QTDE"));
    child->summary.height = 5;
    child->summary.calc(QStringLiteral("somaQtde"), QRectF(20, 0, 10, 5), CalcKind::Sum, QStringLiteral("QTDE"));

    MemoryRows carcasses({ QStringLiteral("ID_CAMARA"), QStringLiteral("N") });
    for (int i = 1; i <= 2; ++i)
        carcasses.append({ 10, i });
    carcasses.append({ 20, 3 });
    carcasses.append({ 30, 4 });
    Report r;
    r.data = &carcasses;
    Group& g = r.addGroup(QStringLiteral("grpCamara"), QStringLiteral("ID_CAMARA"));
    g.header.height = 5;
    g.header.dbText(QStringLiteral("dbCamara"), QRectF(0, 0, 20, 5), QStringLiteral("ID_CAMARA"));
    g.footer.height = 5;
    Element& sub = g.footer.subReport(QStringLiteral("srLegenda"), QRectF(40, 0, 40, 5), child);
    sub.reopen = [&](PrintContext& c) { legend.setKey(c.value(QStringLiteral("ID_CAMARA"))); };
    r.detail.height = 5;
    r.detail.dbText(QStringLiteral("dbN"), QRectF(10, 0, 10, 5), QStringLiteral("N"));
    EXPECT_EQ(generate(r, fixedTime()).dump(),
        (QStringList { "p1 T 6.35,6.35 L \"10\"", "p1 T 16.35,11.35 L \"1\"", "p1 T 16.35,16.35 L \"2\"",
            "p1 T 46.35,21.35 L \"L-1\"", "p1 T 66.35,21.35 L \"3\"", "p1 T 46.35,26.35 L \"L-3\"",
            "p1 T 66.35,26.35 L \"2\"", "p1 T 66.35,31.35 L \"5\"", // the legend's own sum
            "p1 T 6.35,36.35 L \"20\"", "p1 T 16.35,41.35 L \"3\"", "p1 T 46.35,46.35 L \"L-2\"",
            "p1 T 66.35,46.35 L \"1\"", "p1 T 66.35,51.35 L \"1\"",
            // chamber 30 has no lots: its legend takes no room
            "p1 T 6.35,56.35 L \"30\"", "p1 T 16.35,61.35 L \"4\"" }));
}

} // namespace
