/*
 * Builds the four command barcode sheets as reports and reads the lists they print. Each open
 * method of CommandSheetLists runs a query into in-memory rows through fill, which copies every
 * column and appends one code column made by the command code format. buildCommandSheet then lays
 * out a sheet whose bands point at those rows, so openFor must run for the same sheet before its
 * report is shown. Every sheet ends with a confirm barcode in its page footer; the shortcut sheet
 * binds to no rows.
 */
#include "stations/comandos/CommandSheets.h"

#include "platform/db/Query.h"
#include "stations/comandos/CommandCode.h"

#include <functional>

namespace pistagem::stations {

using report::Band;
using report::Element;
using report::MemoryRows;
using report::Report;

namespace {

// A list read through a query, with its code column made by the command
// code format.
void fill(MemoryRows& rows, db::Connection& c, const QString& sql, const QString& codeColumn,
    const std::function<QString(const db::Query&)>& code)
{
    db::Query q(&c);
    q.setSql(sql);
    q.open();
    // Names are upper-cased so the layouts can bind to fixed upper-case field names whatever case
    // the query reports.
    QStringList fields;
    for (const db::FieldDef& f : q.fieldDefs())
        fields << f.name.toUpper();
    fields << codeColumn;
    // Clearing before setting the fields drops an earlier fill's rows, so a list holds only the
    // last query's rows.
    rows.clear();
    rows.setFields(fields);
    for (q.first(); !q.eof(); q.next()) {
        QVariantList row;
        for (int i = 0; i < q.fieldCount(); ++i)
            row << q.field(i).value();
        // The code value goes last in each row, matching the code column appended last to the
        // field list.
        row << code(q);
        rows.append(row);
    }
}

void fillNumbered(MemoryRows& rows, db::Connection& c, const QString& sql, const QString& idColumn,
    const QString& codeColumn, QString (*format)(qint64))
{
    // The id is read as an integer and handed to the formatter; a negative id makes the formatter
    // throw pistagem::Error out of the fill.
    fill(rows, c, sql, codeColumn, [&](const db::Query& q) { return format(q.fieldByName(idColumn).asInteger()); });
}

QFont courier(double pt, bool bold = false, bool underline = false)
{
    QFont f(QStringLiteral("Courier New"));
    f.setPointSizeF(pt);
    f.setBold(bold);
    f.setUnderline(underline);
    return f;
}

Element& barcode(
    Band& b, const QString& name, const QRectF& r, const QString& field, const QString& text, double textPt)
{
    // The same module and ratio for every barcode, with its text shown beneath in Courier; callers
    // give either a data field or a fixed text and leave the other empty.
    Element& e = b.barcode(name, r, field, text);
    e.module = 0.254;
    e.ratio = 3;
    e.showText = true;
    e.font = courier(textPt);
    return e;
}

// "CONFIRMA" above the confirm barcode, at the right of the foot.
void confirmFootLarge(Report& r)
{
    // Right-aligned by subtracting the 34.4 width from the body width; the label takes the top 6
    // and the barcode runs from 6.5 to 23.4, inside the footer's 24.
    const double w = r.page.bodyWidth();
    r.pageFooter.height = 24;
    Element& l
        = r.pageFooter.label(QStringLiteral("lblConfirma"), QRectF(w - 34.4, 0, 34.4, 6), QStringLiteral("CONFIRMA"));
    l.font = courier(12, true, true);
    l.align = Qt::AlignHCenter;
    barcode(
        r.pageFooter, QStringLiteral("bcConfirma"), QRectF(w - 34.4, 6.5, 34.4, 16.9), QString(), confirmCode(), 16);
}

// "Confirma" under the confirm barcode, at the right of the foot.
void confirmFootSmall(Report& r)
{
    const double w = r.page.bodyWidth();
    // Barcode first, 8.7 high, with its label below from 9.5 to 15.5, inside the footer's 16.
    r.pageFooter.height = 16;
    barcode(r.pageFooter, QStringLiteral("bcConfirma"), QRectF(w - 38.9, 0, 38.9, 8.7), QString(), confirmCode(), 8);
    Element& l
        = r.pageFooter.label(QStringLiteral("lblConfirma"), QRectF(w - 38.9, 9.5, 38.9, 6), QStringLiteral("Confirma"));
    l.font = courier(12);
    l.align = Qt::AlignHCenter;
}

// One list of a side-by-side sheet: its heading, then per row a text above its barcode.
std::shared_ptr<Report> codeList(const QString& name, const QString& heading, const QFont& headingFont,
    MemoryRows* rows, const QString& textField, const QString& codeField, double width, double textPt, double barHeight,
    double barTextPt)
{
    auto c = std::make_shared<Report>();
    c->name = name;
    // The report reads the rows through this pointer, so the lists must stay alive while it is
    // shown.
    c->data = rows;
    c->title.height = 7;
    c->title.label(QStringLiteral("lbl") + name, QRectF(0, 0, width, 6), heading).font = headingFont;
    // Point size converted to millimetres (25.4/72 per point) with 25% leading: 12 pt gives about
    // 5.29, 10 pt about 4.41.
    const double textH = textPt * 25.4 / 72 * 1.25;
    // A row is text line, a gap of 1, the bar and 2 below: 5.29 + 1 + 14 + 2 = 22.29 on the
    // sex/age/breed sheet.
    c->detail.height = textH + 1 + barHeight + 2;
    c->detail.dbText(QStringLiteral("db") + name, QRectF(0, 0, width, textH), textField).font = courier(textPt);
    barcode(c->detail, QStringLiteral("bc") + name, QRectF(0, textH + 1, width, barHeight), codeField, QString(),
        barTextPt);
    return c;
}

std::unique_ptr<Report> reasonsSheet(CommandSheetLists& l)
{
    auto r = std::make_unique<Report>();
    r->name = QStringLiteral("ppMotivos");
    r->data = &l.reasons;
    r->title.height = 10;
    r->title
        .label(QStringLiteral("lblTitulo"), QRectF(0, 0, r->page.bodyWidth(), 6),
            QStringLiteral("MOTIVOS DESCLASSIFICAÇÃO"))
        .font
        = courier(12, true, true);
    r->detail.height = 36.2;
    // Three columns of 65.8 each hold one reason per cell: the 64-wide sigla above its 14-high
    // barcode.
    r->detail.columns = 3;
    r->detail.columnWidth = 65.8;
    r->detail.dbText(QStringLiteral("dbSigla"), QRectF(0, 0, 64, 6), QStringLiteral("SIGLA")).font = courier(12, true);
    barcode(r->detail, QStringLiteral("bcMotivo"), QRectF(0, 7, 64, 14), QStringLiteral("COD_BAR"), QString(), 16);
    confirmFootLarge(*r);
    return r;
}

std::unique_ptr<Report> sexAgeBreedSheet(CommandSheetLists& l)
{
    auto r = std::make_unique<Report>();
    r->name = QStringLiteral("ppSexoIdadeRaca");
    const QFont heading = courier(12, true, true);
    r->title.height = 5;
    struct List {
        const char* name;
        const char* heading;
        MemoryRows* rows;
        const char* text;
        const char* code;
        double x;
    };
    // Three 55-wide subreports side by side in the title band; breed reads its code from COD_BAR
    // while sex and age use CODIGO, the names their open methods give those columns.
    const List lists[] = { { "Sexo", "SEXO", &l.sexes, "SEXO", "CODIGO", 4.2 },
        { "Idade", "IDADE", &l.ages, "DESCRICAO", "CODIGO", 72.8 },
        { "Raca", "RAÇA", &l.breeds, "DESCRICAO", "COD_BAR", 142.1 } };
    for (const List& s : lists) {
        const QString name = QString::fromUtf8(s.name);
        r->title.subReport(QStringLiteral("sr") + name, QRectF(s.x, 0, 55, 5),
            codeList(name, QString::fromUtf8(s.heading), heading, s.rows, QString::fromUtf8(s.text),
                QString::fromUtf8(s.code), 55, 12, 14, 16));
    }
    confirmFootLarge(*r);
    return r;
}

std::unique_ptr<Report> classificationSheet(CommandSheetLists& l)
{
    auto r = std::make_unique<Report>();
    r->name = QStringLiteral("ppCodigosClassificacao");
    const QFont heading = courier(12);
    r->title.height = 5;
    struct List {
        const char* name;
        const char* heading;
        MemoryRows* rows;
        double x;
    };
    // Four 46-wide subreports; all read DESCRICAO and COD_BARRA, the names their open methods
    // give.
    const List lists[] = { { "Genero", "Gênero", &l.species, 0 }, { "Destino", "Destino", &l.typifications, 48.9 },
        { "Tipificacao", "Tipificação", &l.carcassTypifications, 98.4 },
        { "Qualidade", "Qualidade", &l.qualities, 149.2 } };
    for (const List& s : lists) {
        const QString name = QString::fromUtf8(s.name);
        r->title.subReport(QStringLiteral("sr") + name, QRectF(s.x, 0, 46, 5),
            codeList(name, QString::fromUtf8(s.heading), heading, s.rows, QStringLiteral("DESCRICAO"),
                QStringLiteral("COD_BARRA"), 46, 10, 10, 8));
    }
    confirmFootSmall(*r);
    return r;
}

std::unique_ptr<Report> shortcutsSheet()
{
    auto r = std::make_unique<Report>();
    r->name = QStringLiteral("ppAtalhos");
    r->title.label(QStringLiteral("lblTitulo"), QRectF(0, 0, 100, 6), QStringLiteral("Atalhos")).font = courier(12);
    struct Key {
        int key;
        const char* caption;
        int column;
        int row;
    };
    // F2 to F5 run down the first column and F6 to F8 down the second; each caption sits above its
    // fixed barcode.
    const Key keys[]
        = { { 2, "F2 - Brinco", 0, 0 }, { 3, "F3 - Lote", 0, 1 }, { 4, "F4 - Crachá", 0, 2 }, { 5, "F5 - Sexo", 0, 3 },
              { 6, "F6 - Idade", 1, 0 }, { 7, "F7 - Raça", 1, 1 }, { 8, "F8 - Desclassificação Manual", 1, 2 } };
    const double columnX[] = { 58.5, 111.9 };
    constexpr double kFirstRow = 12, kRowPitch = 23.5;
    for (const Key& k : keys) {
        const double x = columnX[k.column];
        // For F5 (column 0, row 3): x = 58.5, y = 12 + 3 × 23.5 = 82.5, barcode from 88.5.
        const double y = kFirstRow + k.row * kRowPitch;
        r->title.label(QStringLiteral("lblF%1").arg(k.key), QRectF(x, y, 80, 5.5), QString::fromUtf8(k.caption)).font
            = courier(11);
        barcode(r->title, QStringLiteral("bcF%1").arg(k.key), QRectF(x, y + 6, 27.3, 13.2), QString(),
            functionKeyCode(k.key), 8);
    }
    // Sized for four rows, 12 + 4 × 23.5 = 106, which covers the lowest barcode ending at 82.5 + 6
    // + 13.2 = 101.7.
    r->title.height = kFirstRow + 4 * kRowPitch;
    confirmFootSmall(*r);
    return r;
}

} // namespace

void CommandSheetLists::closeAll()
{
    // Clears all eight lists, including ones the next sheet does not print, so no sheet reads rows
    // left from another.
    for (MemoryRows* m :
        { &reasons, &sexes, &ages, &breeds, &species, &typifications, &qualities, &carcassTypifications })
        m->clear();
}

void CommandSheetLists::openReasons(db::Connection& c)
{
    fill(reasons, c,
        QStringLiteral("SELECT /*PRG #8456*/ SIGLA, DESCRICAO\n"
                       "  FROM VANTO_PEC.MOTIVO_DESCLASSIFICACAO\n"
                       " WHERE NVL(ATIVO,1) = 1\n"
                       " ORDER BY SIGLA"),
        QStringLiteral("COD_BAR"),
        [](const db::Query& q) { return reasonCode(q.fieldByName(QStringLiteral("SIGLA")).asString()); });
}

void CommandSheetLists::openSexes(db::Connection& c)
{
    fill(sexes, c,
        QStringLiteral("SELECT /*PRG #8455*/ SEXO, NUMERO\n"
                       "  FROM (SELECT 'MACHO' AS SEXO, 1 AS NUMERO FROM DUAL\n"
                       "        UNION ALL\n"
                       "        SELECT 'FEMEA', 2 FROM DUAL) S\n"
                       " ORDER BY NUMERO"),
        QStringLiteral("CODIGO"),
        [](const db::Query& q) { return sexCode(int(q.fieldByName(QStringLiteral("NUMERO")).asInteger())); });
}

void CommandSheetLists::openAges(db::Connection& c)
{
    fillNumbered(ages, c,
        QStringLiteral("SELECT /*PRG #8455*/ CODIGO_IDADE, DESCRICAO\n"
                       "  FROM VANTO_PEC.IDADE\n"
                       " ORDER BY CODIGO_IDADE"),
        QStringLiteral("CODIGO_IDADE"), QStringLiteral("CODIGO"), &ageCode);
}

void CommandSheetLists::openBreeds(db::Connection& c)
{
    fillNumbered(breeds, c,
        QStringLiteral("SELECT /*PRG #8455*/ CODIGO_RACA, DESCRICAO\n"
                       "  FROM VANTO_PEC.RACA\n"
                       " ORDER BY CODIGO_RACA"),
        QStringLiteral("CODIGO_RACA"), QStringLiteral("COD_BAR"), &breedCode);
}

void CommandSheetLists::openSpecies(db::Connection& c)
{
    fillNumbered(species, c,
        QStringLiteral("SELECT ID_ESPECIE_GADO, DESCRICAO FROM VANTO_PEC.ESPECIE_GADO ORDER BY ID_ESPECIE_GADO"),
        QStringLiteral("ID_ESPECIE_GADO"), QStringLiteral("COD_BARRA"), &speciesCode);
}

void CommandSheetLists::openTypifications(db::Connection& c)
{
    fillNumbered(typifications, c,
        QStringLiteral(
            "SELECT ID_TIPIFICACAO_GADO, DESCRICAO FROM VANTO_PEC.TIPIFICACAO_GADO ORDER BY ID_TIPIFICACAO_GADO"),
        QStringLiteral("ID_TIPIFICACAO_GADO"), QStringLiteral("COD_BARRA"), &typificationCode);
}

void CommandSheetLists::openQualities(db::Connection& c)
{
    fillNumbered(qualities, c,
        QStringLiteral(
            "SELECT ID_QUALIDADE_CARCACA, DESCRICAO FROM VANTO_PEC.QUALIDADE_CARCACA ORDER BY ID_QUALIDADE_CARCACA"),
        QStringLiteral("ID_QUALIDADE_CARCACA"), QStringLiteral("COD_BARRA"), &qualityCode);
}

void CommandSheetLists::openCarcassTypifications(db::Connection& c)
{
    fillNumbered(carcassTypifications, c,
        QStringLiteral("SELECT ID_TIPIFICACAO_CARCACA, DESCRICAO FROM VANTO_PEC.TIPIFICACAO_CARCACA ORDER BY "
                       "ID_TIPIFICACAO_CARCACA"),
        QStringLiteral("ID_TIPIFICACAO_CARCACA"), QStringLiteral("COD_BARRA"), &carcassTypificationCode);
}

void CommandSheetLists::openFor(CommandSheet sheet, db::Connection* c)
{
    // The connection is dereferenced only in the cases that read, so Shortcuts may be given null.
    closeAll();
    switch (sheet) {
    case CommandSheet::Reasons:
        openReasons(*c);
        break;
    case CommandSheet::SexAgeBreed:
        openBreeds(*c);
        openAges(*c);
        openSexes(*c);
        break;
    case CommandSheet::ClassificationCodes:
        openCarcassTypifications(*c);
        openQualities(*c);
        openTypifications(*c);
        openSpecies(*c);
        break;
    case CommandSheet::Shortcuts:
        break;
    }
}

std::unique_ptr<Report> buildCommandSheet(CommandSheet sheet, CommandSheetLists& lists)
{
    // Shortcuts breaks out to the final return, which also serves any value outside the enum.
    switch (sheet) {
    case CommandSheet::Reasons:
        return reasonsSheet(lists);
    case CommandSheet::SexAgeBreed:
        return sexAgeBreedSheet(lists);
    case CommandSheet::ClassificationCodes:
        return classificationSheet(lists);
    case CommandSheet::Shortcuts:
        break;
    }
    return shortcutsSheet();
}

} // namespace pistagem::stations
