// ClientDataSet without a database: cursor, edit state machine, events,
// local and calculated fields, filter, index and the change log.
#include "platform/base/Error.h"
#include "platform/db/ClientDataSet.h"

#include "Printers.h"

#include <QSignalSpy>
#include <gtest/gtest.h>

using namespace pistagem;
using namespace pistagem::db;

namespace {

// A local dataset of people: ID, NOME, IDADE, NASC.
std::unique_ptr<ClientDataSet> people(const QList<QVariantList>& rows)
{
    // Builds a dataset with four stored fields (ID, NOME, IDADE, PESO), then appends the given
    // rows.
    auto ds = std::make_unique<ClientDataSet>();
    ds->setObjectName(QStringLiteral("cdsPessoas"));
    ds->AddFieldDef(QStringLiteral("ID"), FieldType::Int32);
    ds->AddFieldDef(QStringLiteral("NOME"), FieldType::String, 40);
    ds->AddFieldDef(QStringLiteral("IDADE"), FieldType::Int16);
    ds->AddFieldDef(QStringLiteral("PESO"), FieldType::Float);
    ds->CreateDataSet();
    for (const auto& r : rows)
        ds->AppendRecord(r);
    // Merging makes the appended rows the baseline, so each test starts with an empty change log
    // and the cursor on row 1.
    ds->MergeChangeLog();
    ds->First();
    return ds;
}

QList<QVariantList> sample()
{
    // Carla's IDADE is null, and "bruno" is the only lower-case name, which the case-sensitivity
    // cases below depend on.
    return { { 1, "Ana", 30, 61.5 }, { 2, "bruno", 25, 80.0 }, { 3, "Carla", QVariant(), 55.25 },
        { 4, "Bia", 41, 70.0 } };
}

QStringList names(ClientDataSet& ds)
{
    QStringList out;
    // Lists NOME in view order, honouring any filter or index, then restores the caller's row if
    // its bookmark is still valid.
    const Bookmark keep = ds.GetBookmark();
    for (ds.First(); !ds.Eof(); ds.Next())
        out << ds.FieldByName("nome")->AsString();
    if (keep && ds.BookmarkValid(keep))
        ds.GotoBookmark(keep);
    return out;
}

} // namespace

TEST(ClientDataSet, CursorWalksRowsWithBofEofAndRecNo)
{
    auto ds = people(sample());
    EXPECT_TRUE(ds->Bof());
    EXPECT_FALSE(ds->Eof());
    EXPECT_EQ(ds->RecordCount(), 4);
    EXPECT_EQ(ds->RecNo(), 1);
    ds->Next();
    ds->Next();
    EXPECT_EQ(ds->RecNo(), 3);
    EXPECT_TRUE(ds->FieldByName("IDADE")->IsNull());
    // A null IDADE still reads as 0 through AsInteger.
    EXPECT_EQ(ds->FieldByName("idade")->AsInteger(), 0);
    ds->Next();
    EXPECT_FALSE(ds->Eof());
    ds->Next(); // past the last row
    EXPECT_TRUE(ds->Eof());
    // Stepping past the last row sets Eof, but RecNo stays 4, on the last row.
    EXPECT_EQ(ds->RecNo(), 4);
    ds->Prior();
    EXPECT_EQ(ds->RecNo(), 3);
    EXPECT_FALSE(ds->Eof());
    ds->Last();
    EXPECT_TRUE(ds->Eof());
    EXPECT_EQ(ds->FieldByName("NOME")->AsString(), "Bia");
    // MoveBy returns the distance actually moved: from row 4, -10 stops at the first row, giving
    // -3.
    EXPECT_EQ(ds->MoveBy(-10), -3);
    EXPECT_EQ(ds->RecNo(), 1);
    ds->Prior();
    EXPECT_TRUE(ds->Bof());
    ds->SetRecNo(2);
    EXPECT_EQ(ds->FieldByName("NOME")->AsString(), "bruno");

    EXPECT_THROW(ds->FieldByName("NAO_EXISTE"), Error);
    EXPECT_EQ(ds->FindField("nao_existe"), nullptr);

    auto empty = people({});
    EXPECT_TRUE(empty->IsEmpty());
    EXPECT_TRUE(empty->Eof());
    EXPECT_TRUE(empty->Bof());
    // With no rows, RecNo is 0 and both Bof and Eof hold, yet FieldByName still returns a field
    // that reads as null.
    EXPECT_EQ(empty->RecNo(), 0);
    EXPECT_TRUE(empty->FieldByName("NOME")->IsNull());
    EXPECT_THROW(empty->Delete(), Error);
}

TEST(ClientDataSet, FieldValuesConvertAndShowInTheModuleLocale)
{
    auto ds = people(sample());
    Field* peso = ds->FieldByName("PESO");
    // 61.5 shows with a decimal comma, and AsInteger rounds it to 62 rather than truncating to 61.
    EXPECT_EQ(peso->AsString(), "61,5");
    EXPECT_DOUBLE_EQ(peso->AsFloat(), 61.5);
    EXPECT_EQ(peso->AsInteger(), 62);
    ds->Edit();
    peso->SetAsString(QStringLiteral("72,25")); // typed in the module's locale
    EXPECT_DOUBLE_EQ(peso->AsFloat(), 72.25);
    ds->FieldByName("IDADE")->SetAsString(QStringLiteral("33"));
    // Text assigned to an Int16 field is stored as a short, matching the field's type.
    EXPECT_EQ(ds->FieldByName("IDADE")->Value().metaType().id(), QMetaType::Short);
    ds->FieldByName("NOME")->SetAsString(QString()); // empty text is null
    EXPECT_TRUE(ds->FieldByName("NOME")->IsNull());
    EXPECT_THROW(peso->SetAsString(QStringLiteral("abc")), Error);
    ds->Cancel();

    // 8-bit integers (numeric(2) columns) read and show as numbers
    ClientDataSet small;
    small.AddFieldDef(QStringLiteral("FLAG"), FieldType::Int8);
    small.CreateDataSet();
    small.AppendRecord({ 7 });
    // An Int8 value is held as a signed char, yet AsString gives the digits, and Locate matches
    // the text "7" against the stored number.
    EXPECT_EQ(small.FieldByName("FLAG")->Value().metaType().id(), QMetaType::SChar);
    EXPECT_EQ(small.FieldByName("FLAG")->AsString(), "7");
    EXPECT_EQ(small.FieldByName("FLAG")->AsInteger(), 7);
    EXPECT_TRUE(small.Locate("FLAG", QStringLiteral("7")));
    // Cancel restored ds's first row, so its NOME is Ana again.
    EXPECT_EQ(ds->FieldByName("NOME")->AsString(), "Ana");
}

TEST(ClientDataSet, EditPostCancelKeepOldAndNewValues)
{
    auto ds = people(sample());
    ds->SetRecNo(2);
    EXPECT_THROW(ds->FieldByName("NOME")->SetAsString("x"), Error); // not editing
    ds->Edit();
    EXPECT_EQ(ds->State(), DataSetState::Edit);
    ds->FieldByName("NOME")->SetAsString(QStringLiteral("Bruno"));
    // OldValue is the row's value before this edit, and NewValue is an optional that holds a value
    // only for fields assigned during the edit.
    EXPECT_EQ(ds->FieldByName("NOME")->OldValue().toString(), "bruno");
    EXPECT_EQ(ds->FieldByName("NOME")->NewValue().value().toString(), "Bruno");
    EXPECT_FALSE(ds->FieldByName("IDADE")->NewValue().has_value()); // unchanged: unassigned
    ds->Cancel();
    EXPECT_EQ(ds->State(), DataSetState::Browse);
    EXPECT_EQ(ds->FieldByName("NOME")->AsString(), "bruno");
    // Cancel restores the row and logs nothing.
    EXPECT_EQ(ds->ChangeCount(), 0);

    ds->Edit();
    ds->FieldByName("NOME")->SetAsString(QStringLiteral("Bruno"));
    ds->Next(); // moving posts
    EXPECT_EQ(ds->State(), DataSetState::Browse);
    // The posted edit is one log entry. Back on that row, UpdateStatus reports Modified while
    // OldValue keeps the text from before the edit.
    EXPECT_EQ(ds->ChangeCount(), 1);
    ds->Prior();
    EXPECT_EQ(ds->UpdateStatus(), RowState::Modified);
    EXPECT_EQ(ds->FieldByName("NOME")->AsString(), "Bruno");
    EXPECT_EQ(ds->FieldByName("NOME")->OldValue().toString(), "bruno");

    // Editing the same value again leaves an unmodified row untouched.
    ds->First();
    ds->Edit();
    ds->FieldByName("NOME")->SetAsString(QStringLiteral("Ana"));
    ds->Post();
    EXPECT_EQ(ds->UpdateStatus(), RowState::Unmodified);
    // The count is still 1, from row 2's earlier edit.
    EXPECT_EQ(ds->ChangeCount(), 1);
}

TEST(ClientDataSet, InsertAppendDeleteAndTheirPositions)
{
    auto ds = people(sample());
    ds->SetRecNo(2);
    ds->Insert(); // before the current row
    EXPECT_EQ(ds->State(), DataSetState::Insert);
    // Insert opens the new row at the current position, so RecNo stays 2, and RecordCount already
    // counts it (5) before Post.
    EXPECT_EQ(ds->RecNo(), 2);
    EXPECT_EQ(ds->RecordCount(), 5);
    EXPECT_TRUE(ds->FieldByName("NOME")->OldValue().isNull());
    ds->FieldByName("ID")->SetAsInteger(10);
    ds->FieldByName("NOME")->SetAsString(QStringLiteral("Novo"));
    ds->Post();
    EXPECT_EQ(names(*ds), (QStringList { "Ana", "Novo", "bruno", "Carla", "Bia" }));
    EXPECT_EQ(ds->UpdateStatus(), RowState::Inserted);

    ds->Append();
    // Append opens the new row after the last, as row 6.
    EXPECT_EQ(ds->RecNo(), 6);
    ds->Cancel(); // a cancelled insert leaves no row
    EXPECT_EQ(ds->RecordCount(), 5);
    // After the cancelled append, the cursor returns to the last row, 5.
    EXPECT_EQ(ds->RecNo(), 5);

    ds->First();
    // Deleting Ana leaves the cursor on the next row, the inserted Novo.
    ds->Delete();
    EXPECT_EQ(ds->RecordCount(), 4);
    EXPECT_EQ(ds->FieldByName("NOME")->AsString(), "Novo");
    ds->Delete(); // an inserted row deleted before any apply leaves the log
    // The remaining entry is Ana's deletion.
    EXPECT_EQ(ds->ChangeCount(), 1);
    ds->Last();
    ds->Delete();
    EXPECT_EQ(ds->FieldByName("NOME")->AsString(), "Carla"); // the previous row when the last goes
    // Bia's deletion brings the log to two entries.
    EXPECT_EQ(ds->ChangeCount(), 2);

    ds->Insert();
    ds->Delete(); // deleting the row being inserted cancels it
    EXPECT_EQ(ds->State(), DataSetState::Browse);
    // Only bruno and Carla remain.
    EXPECT_EQ(ds->RecordCount(), 2);

    auto empty = people({});
    empty->Edit(); // on an empty dataset: insert
    EXPECT_EQ(empty->State(), DataSetState::Insert);
}

TEST(ClientDataSet, EventsRunInOrderAndBeforePostAbortsSilently)
{
    auto ds = people(sample());
    QStringList log;
    // Handlers are callables that receive the dataset. Throwing Abort from a Before handler stops
    // the operation, as the expectations below show.
    ds->BeforePost = [&](ClientDataSet& d) {
        log << "BeforePost";
        if (d.FieldByName("NOME")->AsString().isEmpty())
            throw Abort();
    };
    ds->AfterPost = [&](ClientDataSet&) { log << "AfterPost"; };
    ds->BeforeDelete = [&](ClientDataSet& d) {
        log << "BeforeDelete";
        if (d.FieldByName("ID")->AsInteger() == 1)
            throw Abort();
    };
    ds->AfterDelete = [&](ClientDataSet&) { log << "AfterDelete"; };
    ds->AfterScroll = [&](ClientDataSet& d) { log << QStringLiteral("AfterScroll %1").arg(d.RecNo()); };
    ds->OnNewRecord = [&](ClientDataSet& d) {
        log << "OnNewRecord";
        d.FieldByName("IDADE")->SetAsInteger(18);
    };

    ds->Edit();
    ds->FieldByName("NOME")->Clear();
    // The Abort thrown by BeforePost propagates out of Post to the caller.
    EXPECT_THROW(ds->Post(), Abort);
    EXPECT_EQ(ds->State(), DataSetState::Edit); // the row stays in edit
    ds->FieldByName("NOME")->SetAsString(QStringLiteral("Ana Maria"));
    ds->Post();
    // ID 1 makes BeforeDelete abort, so no row is removed and no AfterDelete runs.
    EXPECT_THROW(ds->Delete(), Abort);
    EXPECT_EQ(ds->RecordCount(), 4);
    ds->Next();
    ds->Delete();
    ds->Append();
    // OnNewRecord's default of 18 is already in the appended row before any Post.
    EXPECT_EQ(ds->FieldByName("IDADE")->AsInteger(), 18);
    // Trace: two BeforePost calls, for the aborted post and the accepted one. Next gives
    // AfterScroll 2. The refused delete logs only BeforeDelete. Deleting bruno runs both events
    // and scrolls to the new row 2. The append runs OnNewRecord before the AfterScroll of row 4,
    // the fourth of three rows plus the new one.
    EXPECT_EQ(log,
        (QStringList { "BeforePost", "BeforePost", "AfterPost", "BeforeDelete", "AfterScroll 2", "BeforeDelete",
            "AfterDelete", "AfterScroll 2", "OnNewRecord", "AfterScroll 4" }));

    // A required field refuses the post with its name.
    ds->Cancel();
    // The required check runs on Post, and the error names the field by its display label.
    ds->FieldByName("NOME")->SetRequired(true);
    ds->FieldByName("NOME")->SetDisplayLabel(QStringLiteral("Nome"));
    // Clearing BeforePost lets the empty NOME reach the required check instead of the Abort above.
    ds->BeforePost = nullptr;
    ds->Append();
    try {
        ds->Post();
        FAIL();
    } catch (const Error& e) {
        EXPECT_TRUE(e.message().contains("Nome"));
    }
}

TEST(ClientDataSet, CalculatedAndLocalFields)
{
    ClientDataSet ds;
    ds.AddFieldDef(QStringLiteral("QTDE"), FieldType::Int32);
    ds.AddFieldDef(QStringLiteral("PRECO"), FieldType::Float);
    // AddField returns the Field, kept here so the test can read and write it directly, while the
    // stored columns come from AddFieldDef.
    Field* tick = ds.AddField(QStringLiteral("SEL"), FieldType::Int32, FieldKind::Local);
    Field* total = ds.AddField(QStringLiteral("TOTAL"), FieldType::Float, FieldKind::Calculated);
    int calcs = 0;
    ds.OnCalcFields = [&](ClientDataSet& d) {
        ++calcs;
        d.FieldByName("TOTAL")->SetAsFloat(d.FieldByName("QTDE")->AsFloat() * d.FieldByName("PRECO")->AsFloat());
    };
    ds.CreateDataSet();
    ds.AppendRecord({ 2, 1.5, 0 });
    ds.AppendRecord({ 3, 2.0, 0 });
    ds.MergeChangeLog();
    ds.First();
    // TOTAL comes from OnCalcFields: 2 × 1.5 = 3.0 on the first row.
    EXPECT_DOUBLE_EQ(total->AsFloat(), 3.0);
    ds.Edit();
    ds.FieldByName("QTDE")->SetAsInteger(4); // recalculated while editing
    // 4 × 1.5 = 6.0, computed as soon as QTDE is assigned.
    EXPECT_DOUBLE_EQ(total->AsFloat(), 6.0);
    // A calculated field refuses a direct assignment outside OnCalcFields.
    EXPECT_THROW(total->SetAsFloat(1), Error);
    ds.Post();
    EXPECT_GT(calcs, 0);

    // Ticking a local field changes no data: the row stays out of the log.
    ds.Next();
    ds.Edit();
    tick->SetAsInteger(1);
    ds.Post();
    EXPECT_EQ(ds.UpdateStatus(), RowState::Unmodified);
    EXPECT_EQ(tick->AsInteger(), 1);
    // The one change logged is the QTDE edit on the first row.
    EXPECT_EQ(ds.ChangeCount(), 1);
}

TEST(ClientDataSet, WithoutTheChangeLogEditsStayInMemoryOnly)
{
    auto ds = people(sample());
    // With logging off, edits, appends and deletes still change the rows, but nothing enters the
    // log. An edited value then becomes its own OldValue, as checked below.
    ds->SetLogChanges(false);
    ds->Edit();
    ds->FieldByName("NOME")->SetAsString(QStringLiteral("marcada"));
    ds->Post();
    ds->AppendRecord({ 9, "nova", 1, 1.0 });
    ds->First();
    ds->Next();
    ds->Delete();
    EXPECT_EQ(ds->ChangeCount(), 0);
    // Ana was edited to marcada, bruno is deleted, and nova is appended at the end.
    EXPECT_EQ(names(*ds), (QStringList { "marcada", "Carla", "Bia", "nova" }));
    ds->First();
    EXPECT_EQ(ds->FieldByName("NOME")->OldValue().toString(), "marcada");
    ds->CancelUpdates(); // nothing to back out
    EXPECT_EQ(ds->RecordCount(), 4);
}

TEST(ClientDataSet, FilterIsAPredicateOverTheRow)
{
    auto ds = people(sample());
    const int idade = ds->FieldByName("IDADE")->Index();
    // The predicate reads the row by a column index looked up once outside it. Carla's null IDADE
    // is rejected by the isNull test before toInt.
    ds->SetFilter([idade](const RowView& r) { return !r.isNull(idade) && r.value(idade).toInt() >= 30; });
    ds->SetFiltered(true);
    EXPECT_EQ(names(*ds), (QStringList { "Ana", "Bia" }));
    // RecordCount counts only the rows that pass: Ana with 30 and Bia with 41.
    EXPECT_EQ(ds->RecordCount(), 2);
    // a posted row that no longer passes leaves the view
    ds->First();
    ds->Edit();
    ds->FieldByName("IDADE")->SetAsInteger(20);
    ds->Post();
    // Ana, now 20, drops out of the view as soon as the row is posted.
    EXPECT_EQ(names(*ds), (QStringList { "Bia" }));
    // by name, case ignored
    ds->SetFilter([](const RowView& r) {
        return r.value(QStringLiteral("nome")).toString().startsWith('B', Qt::CaseInsensitive);
    });
    // Replacing the predicate while filtered applies it at once, with no new SetFiltered call.
    EXPECT_EQ(names(*ds), (QStringList { "bruno", "Bia" }));
    ds->SetFiltered(false);
    EXPECT_EQ(ds->RecordCount(), 4);
    EXPECT_EQ(ds->RecNo(), 1);
}

TEST(ClientDataSet, LocateWithOptionsAndLookup)
{
    auto ds = people(sample());
    struct Case {
        QString fields;
        QVariantList values;
        // Options combine as flags, and empty means an exact, case-sensitive match.
        LocateOptions options;
        int recNo; // 0: not found
    };
    // Each case starts from row 1. Fields separated by semicolons pair with the values by
    // position.
    const Case cases[] = {
        { "NOME", { "Carla" }, {}, 3 },
        { "NOME", { "carla" }, {}, 0 },
        { "NOME", { "carla" }, loCaseInsensitive, 3 },
        { "NOME", { "B" }, loPartialKey, 4 }, // "bruno" is lower case
        { "NOME", { "b" }, loPartialKey | loCaseInsensitive, 2 },
        { "ID", { "3" }, {}, 3 }, // text against a number
        { "IDADE", { QVariant() }, {}, 3 }, // null finds null
        { "NOME;IDADE", { "Bia", 41 }, {}, 4 },
        { "NOME;IDADE", { "Bia", 40 }, {}, 0 },
    };
    for (const Case& c : cases) {
        ds->First();
        const bool found = ds->Locate(c.fields, c.values, c.options);
        EXPECT_EQ(found, c.recNo != 0) << c.fields.toStdString() << " " << c.values.first().toString().toStdString();
        if (c.recNo)
            EXPECT_EQ(ds->RecNo(), c.recNo) << c.fields.toStdString();
        else
            EXPECT_EQ(ds->RecNo(), 1) << "a failed Locate does not move";
    }
    ds->First();
    // Lookup returns NOME of the row with ID 4 without moving the cursor, and a null QVariant when
    // nothing matches.
    EXPECT_EQ(ds->Lookup("ID", { 4 }, "NOME").toString(), "Bia");
    EXPECT_TRUE(ds->Lookup("ID", { 99 }, "NOME").isNull());
    EXPECT_EQ(ds->RecNo(), 1);
}

TEST(ClientDataSet, IndexSortsAndFindNearestGoesToTheFirstKeyNotBelow)
{
    auto ds = people({ { 1, "Mario", 30, 1.0 }, { 2, "ana", 25, 1.0 }, { 3, "Carlos", QVariant(), 1.0 },
        { 4, "Bruna", 41, 1.0 }, { 5, "carla", 25, 1.0 }, { 6, QVariant(), 50, 1.0 } });
    // Case-insensitive order puts ana before Bruna, and the row with null NOME sorts first and
    // reads as empty text.
    ds->SetIndexFieldNames(QStringLiteral("NOME"), ixCaseInsensitive);
    EXPECT_EQ(names(*ds), (QStringList { "", "ana", "Bruna", "carla", "Carlos", "Mario" })); // null first

    struct Case {
        QVariant key;
        QString expected;
    };
    // FindNearest lands on the first row whose key is not below the search key. "anz" is above
    // "ana", so it lands on Bruna. "carla" is below "CARLO", so it gives Carlos. A null key finds
    // the null row.
    const Case cases[] = {
        { "a", "ana" },
        { "AN", "ana" },
        { "anz", "Bruna" },
        { "carl", "carla" },
        { "CARLO", "Carlos" },
        { "Carlos", "Carlos" },
        { "d", "Mario" },
        { "zzz", "Mario" }, // past the end: the last row
        { QVariant(), "" },
    };
    for (const Case& c : cases) {
        ds->FindNearest({ c.key });
        EXPECT_EQ(ds->FieldByName("NOME")->AsString(), c.expected) << c.key.toString().toStdString();
    }

    // Two fields, descending; FindKey is exact on the leading fields.
    ds->SetIndexFieldNames(QStringLiteral("IDADE;ID"), ixDescending);
    // Descending on both fields gives IDADE 50, 41, 30, then 25 with ID 5 before ID 2, and the row
    // with null IDADE last.
    EXPECT_EQ(names(*ds), (QStringList { "", "Bruna", "Mario", "carla", "ana", "Carlos" }));
    // One value is matched against the leading field IDADE only. 25 finds carla, the first of the
    // two 25s in this order.
    EXPECT_TRUE(ds->FindKey({ 25 }));
    EXPECT_EQ(ds->FieldByName("NOME")->AsString(), "carla");
    EXPECT_FALSE(ds->FindKey({ 26 }));
    ds->FindNearest({ 26 }); // descending: the first key not above 26
    // 26 is absent, and the first key not above it in descending order is 25, carla.
    EXPECT_EQ(ds->FieldByName("NOME")->AsString(), "carla");

    // a posted change moves the row to its place; the cursor follows it
    ds->SetIndexFieldNames(QStringLiteral("ID"));
    ds->First();
    ds->Edit();
    ds->FieldByName("ID")->SetAsInteger(99);
    ds->Post();
    // First was ID 1, Mario. Changing his ID to 99 moves him to the end (row 6), and he is still
    // the current row.
    EXPECT_EQ(ds->RecNo(), 6);
    EXPECT_EQ(ds->FieldByName("NOME")->AsString(), "Mario");

    ds->SetIndexFieldNames(QString());
    // Without an index, FindNearest throws.
    EXPECT_THROW(ds->FindNearest({ 1 }), Error);
}

TEST(ClientDataSet, BookmarksSurviveFiltersAndIndexes)
{
    auto ds = people(sample());
    ds->SetRecNo(3);
    const Bookmark carla = ds->GetBookmark();
    ds->SetIndexFieldNames(QStringLiteral("NOME"));
    EXPECT_EQ(ds->FieldByName("NOME")->AsString(), "Carla"); // the index keeps the current row
    ds->First();
    // The bookmark finds Carla by identity after the index reordered the rows.
    ds->GotoBookmark(carla);
    EXPECT_EQ(ds->FieldByName("ID")->AsInteger(), 3);
    ds->SetFilter([](const RowView& r) { return r.value(0).toInt() != 3; });
    ds->SetFiltered(true);
    // A bookmark to a row the filter hides is reported invalid, and going to it throws.
    EXPECT_FALSE(ds->BookmarkValid(carla));
    EXPECT_THROW(ds->GotoBookmark(carla), Error);
}

TEST(ClientDataSet, ChangeLogCancelRevertAndMerge)
{
    auto ds = people(sample());
    ds->Edit();
    ds->FieldByName("NOME")->SetAsString(QStringLiteral("X"));
    ds->Post();
    ds->Next();
    ds->Delete();
    ds->Append();
    ds->FieldByName("ID")->SetAsInteger(9);
    ds->Post();
    // Three entries: the NOME edit, bruno's deletion and the appended row. RecordCount is still 4
    // because one row left and one came.
    EXPECT_EQ(ds->ChangeCount(), 3);
    EXPECT_EQ(ds->RecordCount(), 4);

    // Backs out every logged change: the edit is undone, bruno returns and the appended row is
    // dropped.
    ds->CancelUpdates();
    EXPECT_EQ(ds->ChangeCount(), 0);
    EXPECT_EQ(names(*ds), (QStringList { "Ana", "bruno", "Carla", "Bia" }));

    // RevertRecord on one row leaves the others
    ds->First();
    ds->Edit();
    ds->FieldByName("NOME")->SetAsString(QStringLiteral("X"));
    ds->Post();
    ds->Next();
    const Bookmark bruno = ds->GetBookmark();
    ds->Delete();
    ds->RevertRecord(bruno); // brings a deleted row back
    // Only the edit of row 1 stays logged.
    EXPECT_EQ(ds->ChangeCount(), 1);
    EXPECT_EQ(names(*ds), (QStringList { "X", "bruno", "Carla", "Bia" }));
    ds->First();
    // With no bookmark, the current row is reverted.
    ds->RevertRecord();
    EXPECT_EQ(ds->FieldByName("NOME")->AsString(), "Ana");
    EXPECT_EQ(ds->ChangeCount(), 0);

    ds->Edit();
    ds->FieldByName("NOME")->SetAsString(QStringLiteral("Y"));
    ds->Post();
    ds->MergeChangeLog();
    EXPECT_EQ(ds->ChangeCount(), 0);
    // Merging makes the current values the new baseline, so OldValue now reads Y.
    EXPECT_EQ(ds->FieldByName("NOME")->OldValue().toString(), "Y");
    EXPECT_THROW(ds->ApplyUpdates(0), Error); // no provider
}

TEST(ClientDataSet, DisabledControlsHearNothingUntilEnabled)
{
    auto ds = people(sample());
    QSignalSpy resets(ds.get(), &ClientDataSet::reset);
    QSignalSpy moves(ds.get(), &ClientDataSet::currentChanged);
    QSignalSpy changes(ds.get(), &ClientDataSet::rowChanged);
    int scrolls = 0;
    ds->AfterScroll = [&](ClientDataSet&) { ++scrolls; };
    // Calls nest: after two DisableControls, the first EnableControls below still emits nothing.
    ds->DisableControls();
    ds->DisableControls();
    for (ds->First(); !ds->Eof(); ds->Next()) {
        ds->Edit();
        ds->FieldByName("IDADE")->SetAsInteger(1);
        ds->Post();
    }
    EXPECT_EQ(scrolls, 4); // the events still run
    ds->EnableControls();
    EXPECT_EQ(resets.count(), 0);
    ds->EnableControls();
    // Once fully enabled, the dataset emits one reset and one currentChanged for all the
    // suppressed work, and no rowChanged.
    EXPECT_EQ(moves.count(), 1);
    EXPECT_EQ(changes.count(), 0);
    EXPECT_EQ(resets.count(), 1);
}
