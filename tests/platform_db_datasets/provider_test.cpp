// The provider against a real table: opening, packets, command text,
// applying by key with the provider flags, refusals and their reconcile.
#include "Printers.h"
#include "platform/base/Error.h"
#include "platform/db/ClientDataSet.h"
#include "platform/db/DataSetProvider.h"
#include "platform/db/Query.h"
#include "testkit/TestDatabase.h"

#include <gtest/gtest.h>

using namespace pistagem;
using namespace pistagem::db;

namespace {

// The qtde check refuses negative values, item 3 cannot be deleted while ds_item_hist refers to
// it, and obs takes a default when not given. ds_serie's 25 rows serve the packet tests.
const char* kSchema = R"(
CREATE TABLE vanto_pec.ds_grupo (id_grupo numeric(4) PRIMARY KEY, nome varchar(40));
CREATE TABLE vanto_pec.ds_item (
  id_item numeric(8) PRIMARY KEY,
  nome varchar(40) NOT NULL,
  qtde numeric(10,2) CHECK (qtde >= 0),
  id_grupo numeric(4) REFERENCES vanto_pec.ds_grupo,
  obs varchar(40) DEFAULT 'padrão');
CREATE TABLE vanto_pec.ds_item_hist (id_item numeric(8) REFERENCES vanto_pec.ds_item);
INSERT INTO vanto_pec.ds_grupo VALUES (1, 'Bovinos'), (2, 'Suínos');
INSERT INTO vanto_pec.ds_item VALUES
  (1, 'Alcatra', 10.5, 1, NULL), (2, 'Picanha', 3, 1, 'nobre'), (3, 'Lombo', 7.25, 2, NULL),
  (4, 'Costela', 0, 1, NULL), (5, 'Pernil', NULL, 2, NULL);
INSERT INTO vanto_pec.ds_item_hist VALUES (3);
CREATE TABLE vanto_pec.ds_serie AS SELECT g AS id, 'linha ' || g AS texto FROM generate_series(1, 25) g;
GRANT ALL ON ALL TABLES IN SCHEMA vanto_pec TO vanto_user;
)";

// The joined group name repeats the column name nome, and etiqueta is a computed column of no
// table. Rows come in id_item order, so RecNo n is item n.
const char* kSelect = "SELECT i.id_item, i.nome, i.qtde, i.id_grupo, g.nome, 0 AS etiqueta, i.obs\n"
                      "  FROM vanto_pec.ds_item i LEFT JOIN vanto_pec.ds_grupo g ON g.id_grupo = i.id_grupo\n"
                      " ORDER BY i.id_item";

class ProviderTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // db.admin runs the schema script. The dataset then reads through the provider from a
        // query on its own connection.
        db.admin(QString::fromUtf8(kSchema));
        conn = db.connect();
        query = std::make_unique<Query>(conn.get());
        query->setSql(QString::fromUtf8(kSelect));
        dsp.setObjectName(QStringLiteral("Main_DSP"));
        dsp.SetDataSet(query.get());
        cds.setObjectName(QStringLiteral("Main_CDS"));
        cds.SetProvider(&dsp);
    }

    // The base forms' way: one key, display-only columns without flags.
    void flagKeyOnly()
    {
        // Clears pfInWhere on every field, then makes ID_ITEM the only key and where field.
        // ETIQUETA is left with no flag, so it is never written. This must run after Open, once
        // the fields exist.
        for (int i = 0; i < cds.FieldCount(); ++i)
            cds.Fields(i)->SetProviderFlags(cds.Fields(i)->GetProviderFlags() & ~ProviderFlags(pfInWhere));
        cds.FieldByName("ID_ITEM")->SetProviderFlags(pfInUpdate | pfInWhere | pfInKey);
        cds.FieldByName("ETIQUETA")->SetProviderFlags({});
    }

    QString value(const QString& sql) { return db.adminValue(sql); }

    // Members are destroyed in reverse order, so the dataset goes first, before the provider,
    // query and connection it uses.
    testkit::TestDatabase db;
    std::unique_ptr<Connection> conn;
    std::unique_ptr<Query> query;
    DataSetProvider dsp;
    ClientDataSet cds;
};

// Holds what a reconcile handler saw on its last call. The new and current values are optional:
// empty when the field was not changed locally, or when the database still holds the old value.
struct Seen {
    int calls = 0;
    ReconcileError error;
    QVariant oldNome, oldQtde;
    std::optional<QVariant> newNome, newQtde, curNome, curQtde;
};

// The handler copies the error and NOME's and QTDE's old, new and current values at the moment of
// the call, then returns the fixed action. seen is captured by reference, so it must outlive every
// call.
ClientDataSet::ReconcileHandler recorder(Seen& seen, ReconcileAction action)
{
    return [&seen, action](ClientDataSet& ds, const ReconcileError& e) {
        ++seen.calls;
        seen.error = e;
        seen.oldNome = ds.FieldByName("NOME")->OldValue();
        seen.oldQtde = ds.FieldByName("QTDE")->OldValue();
        seen.newNome = ds.FieldByName("NOME")->NewValue();
        seen.newQtde = ds.FieldByName("QTDE")->NewValue();
        seen.curNome = ds.FieldByName("NOME")->CurValue();
        seen.curQtde = ds.FieldByName("QTDE")->CurValue();
        return action;
    };
}

TEST_F(ProviderTest, OpensWithTheConnectionsFieldTypesAndReleasesTheQuery)
{
    int afterOpen = 0;
    cds.AfterOpen = [&](ClientDataSet&) { ++afterOpen; };
    cds.Open();
    EXPECT_EQ(afterOpen, 1);
    EXPECT_EQ(cds.RecordCount(), 5);
    // Types follow the columns: numeric(8) becomes Int32, numeric(10,2) becomes Float and
    // numeric(4) becomes Int16.
    EXPECT_EQ(cds.FieldByName("ID_ITEM")->DataType(), FieldType::Int32);
    EXPECT_EQ(cds.FieldByName("QTDE")->DataType(), FieldType::Float);
    EXPECT_EQ(cds.FieldByName("ID_GRUPO")->DataType(), FieldType::Int16);
    EXPECT_EQ(cds.FieldByName("NOME_1")->AsString(), "Bovinos"); // duplicate names renamed
    // With no packet limit every row is read on open, so the query is already closed and
    // AllFetched is true.
    EXPECT_FALSE(query->isActive());
    EXPECT_TRUE(cds.AllFetched());

    // Flags set after open stay across a reopen.
    cds.FieldByName("ETIQUETA")->SetProviderFlags({});
    cds.Close();
    EXPECT_EQ(cds.State(), DataSetState::Inactive);
    cds.Open();
    EXPECT_EQ(cds.FieldByName("ETIQUETA")->GetProviderFlags(), ProviderFlags());
    // A field whose flags were never set keeps pfInUpdate and pfInWhere.
    EXPECT_EQ(cds.FieldByName("NOME")->GetProviderFlags(), pfInUpdate | pfInWhere);
}

TEST_F(ProviderTest, AppliesInsertsUpdatesAndDeletesByKey)
{
    dsp.SetUpdateMode(UpdateMode::WhereKeyOnly);
    cds.Open();
    flagKeyOnly();
    // edit: a real column, a display column of the joined table, the tick
    cds.Edit();
    cds.FieldByName("NOME")->SetAsString(QStringLiteral("Alcatra completa"));
    // NOME_1 comes from ds_grupo, and the later check on ds_grupo shows that table untouched.
    // ETIQUETA has no flags and is not written either.
    cds.FieldByName("NOME_1")->SetAsString(QStringLiteral("nunca gravado"));
    cds.FieldByName("ETIQUETA")->SetAsInteger(1);
    cds.Post();
    // insert: obs left empty takes the column default
    cds.Append();
    cds.FieldByName("ID_ITEM")->SetAsInteger(6);
    cds.FieldByName("NOME")->SetAsString(QStringLiteral("Maminha"));
    cds.FieldByName("QTDE")->SetAsFloat(2.5);
    cds.FieldByName("ID_GRUPO")->SetAsInteger(1);
    cds.Post();
    ASSERT_TRUE(cds.Locate("ID_ITEM", 5));
    cds.Delete();
    // One change per row: the edit of item 1, the insert of item 6 and the delete of item 5.
    EXPECT_EQ(cds.ChangeCount(), 3);

    // ApplyUpdates returns the number of refused rows. 0 means all three were written and the log
    // is emptied.
    EXPECT_EQ(cds.ApplyUpdates(0), 0);
    EXPECT_EQ(cds.ChangeCount(), 0);
    EXPECT_EQ(value("SELECT string_agg(id_item || ':' || nome || ':' || coalesce(qtde::text, '-') || ':' || "
                    "coalesce(obs, '-'), ' ' ORDER BY id_item) FROM vanto_pec.ds_item"),
        "1:Alcatra completa:10.50:- 2:Picanha:3.00:nobre 3:Lombo:7.25:- 4:Costela:0.00:- "
        "6:Maminha:2.50:padrão");
    EXPECT_EQ(value("SELECT string_agg(nome, ',' ORDER BY id_grupo) FROM vanto_pec.ds_grupo"), "Bovinos,Suínos");
    // The apply opened and committed a transaction of its own, so none is left open.
    EXPECT_FALSE(conn->inTransaction());
    // the applied rows are the new originals
    ASSERT_TRUE(cds.Locate("ID_ITEM", 1));
    EXPECT_EQ(cds.FieldByName("NOME")->OldValue().toString(), "Alcatra completa");
    EXPECT_EQ(cds.UpdateStatus(), RowState::Unmodified);
}

TEST_F(ProviderTest, ATickAloneWritesNothingAndNoKeyUsesThePrimaryKey)
{
    dsp.SetUpdateMode(UpdateMode::WhereKeyOnly);
    cds.Open();
    // Only ETIQUETA loses its flags here, and no field is marked pfInKey.
    cds.FieldByName("ETIQUETA")->SetProviderFlags({});
    cds.Edit();
    cds.FieldByName("ETIQUETA")->SetAsInteger(1);
    cds.Post();
    // The only change is to a field that is never written, so nothing reaches the table and
    // nothing is refused.
    EXPECT_EQ(cds.ApplyUpdates(0), 0); // nothing changed that is written
    cds.Edit();
    // The cursor is still on item 1.
    cds.FieldByName("QTDE")->SetAsFloat(11);
    cds.Post();
    EXPECT_EQ(cds.ApplyUpdates(0), 0); // no pfInKey flagged: the primary key
    EXPECT_EQ(value("SELECT qtde FROM vanto_pec.ds_item WHERE id_item = 1"), "11.00");
}

TEST_F(ProviderTest, AConstraintRefusalReachesTheReconcileWithNewCurrentAndOldValues)
{
    dsp.SetUpdateMode(UpdateMode::WhereKeyOnly);
    cds.Open();
    flagKeyOnly();
    Seen seen;
    cds.OnReconcileError = recorder(seen, ReconcileAction::Skip);
    ASSERT_TRUE(cds.Locate("ID_ITEM", 2));
    cds.Edit();
    // Item 2 gets -1, which the qtde check refuses; item 3 then gets a valid rename.
    cds.FieldByName("QTDE")->SetAsFloat(-1);
    cds.Post();
    ASSERT_TRUE(cds.Locate("ID_ITEM", 3));
    cds.Edit();
    cds.FieldByName("NOME")->SetAsString(QStringLiteral("Lombo novo"));
    cds.Post();
    // meanwhile another user renames item 2
    db.admin(QStringLiteral("UPDATE vanto_pec.ds_item SET nome = 'Picanha (outro)' WHERE id_item = 2"));

    // maxErrors 0: one refusal undoes the whole apply
    EXPECT_EQ(cds.ApplyUpdates(0), 1);
    EXPECT_EQ(value("SELECT nome FROM vanto_pec.ds_item WHERE id_item = 3"), "Lombo");
    EXPECT_EQ(cds.ChangeCount(), 2);
    EXPECT_EQ(seen.calls, 1);
    // 23514 is the standard SQLSTATE for a check constraint violation.
    EXPECT_EQ(seen.error.sqlState, "23514");
    EXPECT_EQ(seen.error.updateKind, UpdateKind::Modify);
    EXPECT_TRUE(seen.error.message.contains("ds_item_qtde_check"));
    EXPECT_TRUE(seen.error.context.startsWith("UPDATE "));
    EXPECT_DOUBLE_EQ(seen.newQtde.value().toDouble(), -1);
    EXPECT_DOUBLE_EQ(seen.oldQtde.toDouble(), 3);
    EXPECT_FALSE(seen.newNome.has_value()); // not changed by us
    EXPECT_FALSE(seen.curQtde.has_value()); // the database still has the old value
    EXPECT_EQ(seen.curNome.value().toString(), "Picanha (outro)"); // a conflict
    EXPECT_EQ(seen.oldNome.toString(), "Picanha");

    // no limit: the good row is written, the refused one stays in the log
    EXPECT_EQ(cds.ApplyUpdates(-1), 1);
    EXPECT_EQ(value("SELECT nome FROM vanto_pec.ds_item WHERE id_item = 3"), "Lombo novo");
    EXPECT_EQ(value("SELECT qtde FROM vanto_pec.ds_item WHERE id_item = 2"), "3.00");
    EXPECT_EQ(cds.ChangeCount(), 1);
    ASSERT_TRUE(cds.Locate("ID_ITEM", 2));
    EXPECT_EQ(cds.UpdateStatus(), RowState::Modified);
    EXPECT_DOUBLE_EQ(cds.FieldByName("QTDE")->AsFloat(), -1);
}

TEST_F(ProviderTest, AnUpdateOrDeleteThatChangesNoRowIsRefused)
{
    // WhereAll: a row changed by another user is not found
    cds.Open();
    // Neither field is a column of ds_item, so both leave the where clause. Every other column
    // stays in it, obs included.
    cds.FieldByName("ETIQUETA")->SetProviderFlags({});
    cds.FieldByName("NOME_1")->SetProviderFlags({});
    Seen seen;
    cds.OnReconcileError = recorder(seen, ReconcileAction::Skip);
    ASSERT_TRUE(cds.Locate("ID_ITEM", 2));
    cds.Edit();
    cds.FieldByName("QTDE")->SetAsFloat(4);
    cds.Post();
    ASSERT_TRUE(cds.Locate("ID_ITEM", 4));
    cds.Delete();
    // Another session changes obs on both rows. A where clause holding the old obs values now
    // matches no row.
    db.admin(QStringLiteral("UPDATE vanto_pec.ds_item SET obs = 'mudou' WHERE id_item IN (2, 4)"));
    EXPECT_EQ(cds.ApplyUpdates(-1), 2);
    EXPECT_EQ(seen.calls, 2);
    // The delete of item 4 is the last refusal recorded.
    EXPECT_EQ(seen.error.updateKind, UpdateKind::Delete);
    // There is no SQLSTATE because the statement itself ran; the provider refused it because no
    // row was changed.
    EXPECT_TRUE(seen.error.sqlState.isEmpty());
    EXPECT_EQ(seen.error.message, QStringLiteral("Registro não encontrado ou alterado por outro usuário."));
    EXPECT_EQ(cds.ChangeCount(), 2); // never taken as saved
    EXPECT_EQ(value("SELECT count(*) FROM vanto_pec.ds_item"), "5");
    EXPECT_EQ(value("SELECT qtde FROM vanto_pec.ds_item WHERE id_item = 2"), "3.00");

    // key only: a row deleted by another user is not found either
    dsp.SetUpdateMode(UpdateMode::WhereKeyOnly);
    db.admin(QStringLiteral("DELETE FROM vanto_pec.ds_item WHERE id_item = 2"));
    seen = Seen();
    // Drops both pending changes. Item 2 is still in the dataset as it was read, though it is gone
    // from the table.
    cds.CancelUpdates();
    ASSERT_TRUE(cds.Locate("ID_ITEM", 2));
    cds.Edit();
    cds.FieldByName("QTDE")->SetAsFloat(5);
    cds.Post();
    EXPECT_EQ(cds.ApplyUpdates(-1), 1);
    EXPECT_FALSE(seen.curQtde.has_value()); // nothing to compare with: the row is gone
}

TEST_F(ProviderTest, EachReconcileActionDoesWhatItSays)
{
    // Each round edits QTDE of item 2 to 4 while another session renames it. nome is in the where
    // clause under the default flags, so the update fails, and the handler returns the round's
    // action.
    struct Case {
        ReconcileAction action;
        int changeCount; // after the reconcile
        QString localNome; // the row's NOME in the dataset
        double localQtde; // and QTDE
        QString nextApplyDb; // "nome:qtde" of item 2 in the database after a second apply (no handler)
    };
    // Skip and Abort leave the change in the log. Cancel drops it and restores QTDE 3, and Refresh
    // drops it and reads the row again. Correct keeps it with QTDE 8. Merge takes the database's
    // row as the new original and keeps the user's 4, which the second apply then writes.
    const Case cases[] = {
        { ReconcileAction::Skip, 1, "Picanha", 4, "Picanha (outro):3.00" },
        { ReconcileAction::Abort, 1, "Picanha", 4, "Picanha (outro):3.00" },
        { ReconcileAction::Cancel, 0, "Picanha", 3, "Picanha (outro):3.00" },
        { ReconcileAction::Refresh, 0, "Picanha (outro)", 3, "Picanha (outro):3.00" },
        { ReconcileAction::Correct, 1, "Picanha", 8, "Picanha (outro):3.00" },
        { ReconcileAction::Merge, 0, "Picanha (outro)", 4,
            "Picanha (outro):4.00" }, // merged: the retry keeps the other change
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.action));
        // Item 2 is reset each round, since every round renames it and Merge's second apply writes
        // to it.
        db.admin(QStringLiteral("UPDATE vanto_pec.ds_item SET nome = 'Picanha', qtde = 3 WHERE id_item = 2"));
        cds.Close();
        cds.Open();
        cds.FieldByName("ETIQUETA")->SetProviderFlags({});
        cds.FieldByName("NOME_1")->SetProviderFlags({});
        ASSERT_TRUE(cds.Locate("ID_ITEM", 2));
        cds.Edit();
        cds.FieldByName("QTDE")->SetAsFloat(4);
        cds.Post();
        db.admin(QStringLiteral("UPDATE vanto_pec.ds_item SET nome = 'Picanha (outro)' WHERE id_item = 2"));
        int calls = 0;
        cds.OnReconcileError = [&](ClientDataSet& ds, const ReconcileError&) {
            ++calls;
            // Correct sets a new pending value inside the handler. The where clause still fails on
            // the second apply, so the table keeps 3.
            if (c.action == ReconcileAction::Correct)
                ds.FieldByName("QTDE")->SetNewValue(8);
            return c.action;
        };
        EXPECT_EQ(cds.ApplyUpdates(-1), 1);
        EXPECT_EQ(calls, 1);
        ASSERT_TRUE(cds.Locate("ID_ITEM", 2));
        EXPECT_EQ(cds.FieldByName("NOME")->AsString(), c.localNome);
        EXPECT_DOUBLE_EQ(cds.FieldByName("QTDE")->AsFloat(), c.localQtde);
        if (c.action == ReconcileAction::Merge) {
            // the user's change is kept, now against the database's row
            EXPECT_EQ(cds.ChangeCount(), 1);
            EXPECT_EQ(cds.FieldByName("NOME")->OldValue().toString(), "Picanha (outro)");
        } else {
            EXPECT_EQ(cds.ChangeCount(), c.changeCount);
        }
        cds.OnReconcileError = nullptr;
        // The second apply runs without a handler. Its result is ignored, and only the table's row
        // is checked.
        cds.ApplyUpdates(-1);
        EXPECT_EQ(value("SELECT nome || ':' || qtde FROM vanto_pec.ds_item WHERE id_item = 2"), c.nextApplyDb);
    }
}

TEST_F(ProviderTest, AbortStopsReconcilingAndAHandlerExceptionLeavesTheLog)
{
    dsp.SetUpdateMode(UpdateMode::WhereKeyOnly);
    cds.Open();
    flagKeyOnly();
    for (int id : { 2, 3 }) {
        ASSERT_TRUE(cds.Locate("ID_ITEM", id));
        cds.Edit();
        // Items 2 and 3 get -2 and -3, and the qtde check refuses both.
        cds.FieldByName("QTDE")->SetAsFloat(-id);
        cds.Post();
    }
    int calls = 0;
    cds.OnReconcileError = [&](ClientDataSet&, const ReconcileError&) {
        ++calls;
        return ReconcileAction::Abort;
    };
    // Abort stops at the first refusal: the handler runs once, yet the count is 2 and both changes
    // stay in the log.
    EXPECT_EQ(cds.ApplyUpdates(-1), 2);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(cds.ChangeCount(), 2);

    // An exception from the handler leaves ApplyUpdates. The log keeps both changes, and no
    // transaction of the apply is left open.
    cds.OnReconcileError = [&](ClientDataSet&, const ReconcileError& e) -> ReconcileAction { throw Error(e.message); };
    EXPECT_THROW(cds.ApplyUpdates(-1), Error);
    EXPECT_EQ(cds.ChangeCount(), 2);
    EXPECT_FALSE(conn->inTransaction());
}

TEST_F(ProviderTest, ARefusedDeleteInTheCallersTransactionLeavesOtherPendingEditsAlone)
{
    dsp.SetUpdateMode(UpdateMode::WhereKeyOnly);
    cds.Open();
    flagKeyOnly();
    // Item 1's NOME is changed and posted, but it is not applied in this first part.
    cds.Edit();
    cds.FieldByName("NOME")->SetAsString(QStringLiteral("pendente"));
    cds.Post();
    ASSERT_TRUE(cds.Locate("ID_ITEM", 3)); // referenced by ds_item_hist
    const Bookmark lombo = cds.GetBookmark();
    // The caller's transaction holds an update of its own, which must survive the refused delete.
    conn->startTransaction();
    conn->executeDirect(QStringLiteral("UPDATE vanto_pec.ds_grupo SET nome = 'antes' WHERE id_grupo = 2"));
    cds.Delete();
    Seen seen;
    cds.OnReconcileError = recorder(seen, ReconcileAction::Skip);
    // The bookmark list limits the apply to item 3's delete, so item 1's edit is not sent.
    EXPECT_EQ(cds.ApplyUpdates(0, { lombo }), 1);
    // 23503 is the standard SQLSTATE for a foreign key violation, here from ds_item_hist's
    // reference to item 3.
    EXPECT_EQ(seen.error.sqlState, "23503");
    EXPECT_EQ(seen.error.updateKind, UpdateKind::Delete);
    EXPECT_FALSE(seen.newQtde.has_value()); // a delete has no new values
    EXPECT_TRUE(conn->inTransaction()); // still the caller's, with its own work
    EXPECT_EQ(conn->execute(QStringLiteral("SELECT nome FROM vanto_pec.ds_grupo WHERE id_grupo = 2"), {})
                  ->value(0, 0)
                  .toString(),
        "antes");
    // Rolling back the caller's transaction undoes its group update. RevertRecord then brings item
    // 3 back into the dataset, so there are five rows again.
    conn->rollback();
    cds.RevertRecord(lombo);
    EXPECT_EQ(cds.RecordCount(), 5);
    EXPECT_EQ(cds.ChangeCount(), 1); // the unrelated edit is still pending
    ASSERT_TRUE(cds.Locate("ID_ITEM", 1));
    EXPECT_EQ(cds.FieldByName("NOME")->AsString(), "pendente");
    EXPECT_EQ(value("SELECT nome FROM vanto_pec.ds_item WHERE id_item = 1"), "Alcatra");

    // inside the caller's transaction, a successful apply is the caller's to
    // commit or undo; after a rollback the rows go back into the log
    ASSERT_TRUE(cds.Locate("ID_ITEM", 4));
    // The log now holds item 1's edit and item 4's delete.
    cds.Delete();
    conn->startTransaction();
    // Inside the caller's transaction the apply writes both changes and empties the log, but the
    // commit is left to the caller.
    EXPECT_EQ(cds.ApplyUpdates(0), 0);
    EXPECT_EQ(cds.ChangeCount(), 0);
    conn->rollback();
    // After the caller's rollback, UndoLastApply puts both changes back in the log.
    cds.UndoLastApply();
    EXPECT_EQ(cds.ChangeCount(), 2);
    EXPECT_EQ(cds.RecordCount(), 4); // item 4 is still deleted in the dataset
    EXPECT_EQ(value("SELECT nome FROM vanto_pec.ds_item WHERE id_item = 1"), "Alcatra");
    // With no caller's transaction open, the apply commits on its own.
    EXPECT_EQ(cds.ApplyUpdates(0), 0); // and goes through on its own
    EXPECT_EQ(value("SELECT nome FROM vanto_pec.ds_item WHERE id_item = 1"), "pendente");
    EXPECT_EQ(value("SELECT count(*) FROM vanto_pec.ds_item WHERE id_item = 4"), "0");
    cds.UndoLastApply(); // nothing to undo after an apply of its own
    EXPECT_EQ(cds.ChangeCount(), 0);
}

TEST_F(ProviderTest, PacketsComeFromAServerCursorOnDemand)
{
    query->setSql(QStringLiteral("SELECT id, texto FROM vanto_pec.ds_serie WHERE id <= :ate ORDER BY id"));
    // :ate is bound to 25, so all of ds_serie is selected, ten rows per packet.
    query->param("ate").setAsInteger(25);
    cds.SetPacketRecords(10);
    cds.Open();
    EXPECT_EQ(cds.RecordCount(), 10);
    EXPECT_FALSE(cds.AllFetched());
    cds.SetRecNo(10);
    // RecNo 10 is the last fetched row, so Next loads rows 11 to 20 instead of stopping at the
    // end.
    cds.Next(); // past the fetched rows: the next packet
    EXPECT_FALSE(cds.Eof());
    EXPECT_EQ(cds.FieldByName("ID")->AsInteger(), 11);
    EXPECT_EQ(cds.RecordCount(), 20);
    // The third packet has only the last 5 rows. After it AllFetched is true, and a further call
    // finds no rows.
    EXPECT_EQ(cds.GetNextPacket(), 5);
    EXPECT_TRUE(cds.AllFetched());
    EXPECT_EQ(cds.GetNextPacket(), 0);
    EXPECT_EQ(cds.RecordCount(), 25);

    cds.Close();
    cds.Open();
    EXPECT_EQ(value("SELECT 1"), "1");
    // Rows come in packets of 1 to 10, 11 to 20 and 21 to 25. linha 23 is in the third packet,
    // which is also the last, so fetching up to it fetches everything.
    EXPECT_TRUE(cds.Locate("TEXTO", QStringLiteral("linha 23"))); // fetches what it needs
    EXPECT_TRUE(cds.AllFetched());
    cds.Close();
    Query cursors(conn.get());
    // pg_cursors lists the open cursors of the session, and this query runs on the dataset's own
    // connection. A count of 0 for names with the pistagem prefix means the dataset's cursor was
    // closed.
    cursors.setSql(QStringLiteral("SELECT count(*) AS n FROM pg_cursors WHERE name LIKE 'pistagem%'"));
    cursors.open();
    EXPECT_EQ(cursors.fieldByName("n").asInteger(), 0); // closed with the dataset

    // the cursor outlives a transaction the screen commits meanwhile
    cds.Open();
    conn->startTransaction();
    // A transaction is committed on the same connection while the cursor is open, and Last can
    // still fetch up to row 25 afterwards.
    conn->commit();
    cds.Last();
    EXPECT_EQ(cds.RecNo(), 25);
}

TEST_F(ProviderTest, TheClientsCommandTextOnlyWhereTheProviderAllowsIt)
{
    // Client command text replaces the query's SQL only where the provider allows it. Otherwise
    // Open throws and the dataset stays closed.
    cds.SetCommandText(QStringLiteral("SELECT * FROM (SELECT id, texto FROM vanto_pec.ds_serie) t WHERE id < 4"));
    EXPECT_THROW(cds.Open(), Error);
    EXPECT_FALSE(cds.Active());
    dsp.SetAllowCommandText(true);
    cds.Open();
    // The client's SQL was used, so only ids 1 to 3 are read.
    EXPECT_EQ(cds.RecordCount(), 3);
}

TEST_F(ProviderTest, TableNamesAreCheckedAndQuoted)
{
    cds.Open();
    flagKeyOnly();
    cds.Edit();
    cds.FieldByName("QTDE")->SetAsFloat(1);
    cds.Post();
    // A name carrying a second statement is rejected. ApplyUpdates throws instead of counting a
    // refusal, and no row is deleted.
    dsp.SetUpdateTableName(QStringLiteral("vanto_pec.ds_item; DELETE FROM vanto_pec.ds_item"));
    EXPECT_THROW(cds.ApplyUpdates(0), Error);
    EXPECT_EQ(value("SELECT count(*) FROM vanto_pec.ds_item"), "5");
    // The upper-case spelling still reaches the lower-case table. quoteQualifiedName on its own
    // keeps each part's case when it quotes it.
    dsp.SetUpdateTableName(QStringLiteral("VANTO_PEC.DS_ITEM")); // as the screens write it
    EXPECT_EQ(cds.ApplyUpdates(0), 0);
    EXPECT_EQ(value("SELECT qtde FROM vanto_pec.ds_item WHERE id_item = 1"), "1.00");
    EXPECT_EQ(quoteQualifiedName(QStringLiteral("Vanto_Pec.Item")), "\"Vanto_Pec\".\"Item\"");
    // An identifier holding a double quote is refused instead of being quoted.
    EXPECT_THROW(quoteIdentifier(QStringLiteral("a\"b")), Error);
}

TEST_F(ProviderTest, RefreshRecordReadsTheRowAgain)
{
    cds.Open();
    flagKeyOnly();
    db.admin(QStringLiteral("UPDATE vanto_pec.ds_item SET nome = 'Alcatra 2' WHERE id_item = 1"));
    // Reads the current row, item 1, again by its key, so NOME takes the other session's change.
    cds.RefreshRecord();
    EXPECT_EQ(cds.FieldByName("NOME")->AsString(), "Alcatra 2");
    EXPECT_EQ(cds.FieldByName("NOME_1")->AsString(), "Bovinos"); // not of the table: kept
    db.admin(QStringLiteral("DELETE FROM vanto_pec.ds_item WHERE id_item = 1"));
    // Once the row is gone from the table, RefreshRecord throws.
    EXPECT_THROW(cds.RefreshRecord(), Error);
}

TEST_F(ProviderTest, AnIndexSetBeforeOpenSortsEveryRow)
{
    query->setSql(QStringLiteral("SELECT id, texto FROM vanto_pec.ds_serie ORDER BY id"));
    cds.SetPacketRecords(10);
    // TEXTO is compared as text, descending. linha 9 comes first, and linha 2 comes after linha 20
    // to linha 25, since a shorter prefix sorts lower.
    cds.SetIndexFieldNames(QStringLiteral("TEXTO"), ixDescending);
    cds.Open();
    EXPECT_EQ(cds.RecordCount(), 25); // an index needs every row
    EXPECT_EQ(cds.FieldByName("TEXTO")->AsString(), "linha 9");
    cds.FindNearest({ QStringLiteral("linha 2") });
    EXPECT_EQ(cds.FieldByName("ID")->AsInteger(), 2);
    cds.Close();
    // An unknown index field makes Open throw and leaves the dataset closed.
    cds.SetIndexFieldNames(QStringLiteral("NAO_EXISTE"));
    EXPECT_THROW(cds.Open(), Error);
    EXPECT_FALSE(cds.Active());
}

TEST_F(ProviderTest, RefreshRereadsEverythingAndKeepsThePosition)
{
    cds.Open();
    cds.SetRecNo(3);
    db.admin(QStringLiteral("UPDATE vanto_pec.ds_item SET nome = 'Lombo fresco' WHERE id_item = 3"));
    // Refresh reads all rows again and stays on RecNo 3, item 3, which now has the other session's
    // name.
    cds.Refresh();
    EXPECT_EQ(cds.RecNo(), 3);
    EXPECT_EQ(cds.FieldByName("NOME")->AsString(), "Lombo fresco");
    cds.Edit();
    cds.FieldByName("NOME")->SetAsString(QStringLiteral("pendente"));
    cds.Post();
    EXPECT_THROW(cds.Refresh(), Error); // pending changes are applied or cancelled first
    EXPECT_EQ(cds.ChangeCount(), 1);
}

TEST_F(ProviderTest, AQueryOverAViewWritesToTheNamedTable)
{
    // A view that renames the item's nome to descricao and exposes the group name as grupo.
    db.admin(QStringLiteral("CREATE VIEW vanto_pec.ds_v_item AS SELECT i.id_item, i.nome AS descricao, i.qtde, "
                            "g.nome AS grupo FROM vanto_pec.ds_item i JOIN vanto_pec.ds_grupo g USING (id_grupo);"
                            "GRANT SELECT ON vanto_pec.ds_v_item TO vanto_user;"));
    // The query reads the view and calls grupo NOME, while updates go to ds_item, as named with
    // SetUpdateTableName.
    query->setSql(QStringLiteral("SELECT v.id_item, v.qtde, v.grupo AS nome FROM vanto_pec.ds_v_item v ORDER BY 1"));
    dsp.SetUpdateTableName(QStringLiteral("VANTO_PEC.DS_ITEM"));
    dsp.SetUpdateMode(UpdateMode::WhereKeyOnly);
    cds.Open();
    cds.FieldByName("ID_ITEM")->SetProviderFlags(pfInUpdate | pfInWhere | pfInKey);
    cds.Edit();
    cds.FieldByName("QTDE")->SetAsFloat(42);
    cds.FieldByName("NOME")->SetAsString(QStringLiteral("Bovinos 2")); // the view's GRUPO: not the table's NOME
    cds.Post();
    EXPECT_EQ(cds.ApplyUpdates(0), 0);
    // Only qtde reached ds_item. Its nome is still Alcatra, although the dataset's field NOME was
    // changed.
    EXPECT_EQ(value("SELECT nome || ':' || qtde FROM vanto_pec.ds_item WHERE id_item = 1"), "Alcatra:42.00");
}

TEST_F(ProviderTest, ARefusedRowAfterAWrittenOneUndoesOnlyItself)
{
    // in a transaction of the apply's own and in the caller's
    for (const bool callers : { false, true }) {
        SCOPED_TRACE(callers ? "caller's transaction" : "own transaction");
        // Reset before each round: qtde equals id_item, and nome is n followed by the id.
        db.admin(QStringLiteral("UPDATE vanto_pec.ds_item SET qtde = id_item, nome = 'n' || id_item"));
        dsp.SetUpdateMode(UpdateMode::WhereKeyOnly);
        cds.Close();
        cds.Open();
        flagKeyOnly();
        cds.OnReconcileError = [](ClientDataSet&, const ReconcileError&) { return ReconcileAction::Skip; };
        // Item 1 goes to 11, item 2 to -1 (refused by the check) and item 4 to 44, so the refused
        // row sits between two that are written.
        for (const auto& [id, qtde] : { std::pair { 1, 11 }, { 2, -1 }, { 4, 44 } }) {
            ASSERT_TRUE(cds.Locate("ID_ITEM", id));
            cds.Edit();
            cds.FieldByName("QTDE")->SetAsFloat(qtde);
            cds.Post();
        }
        if (callers) {
            conn->startTransaction();
            conn->executeDirect(QStringLiteral("UPDATE vanto_pec.ds_grupo SET nome = 'antes' WHERE id_grupo = 2"));
        }
        // One refusal: items 1 and 4 are written while item 2 keeps 2.00. In the caller's round
        // the caller's group update also survives and is committed with the rest.
        EXPECT_EQ(cds.ApplyUpdates(-1), 1);
        if (callers)
            conn->commit();
        EXPECT_EQ(value("SELECT string_agg(id_item || ':' || qtde, ' ' ORDER BY id_item) FROM vanto_pec.ds_item"),
            "1:11.00 2:2.00 3:3.00 4:44.00 5:5.00");
        EXPECT_EQ(value("SELECT nome FROM vanto_pec.ds_grupo WHERE id_grupo = 2"), callers ? "antes" : "Suínos");
        // Only the refused item 2 is still in the log.
        EXPECT_EQ(cds.ChangeCount(), 1);
    }
}

TEST_F(ProviderTest, TheTablesColumnsAreReadAgainOnANewSessionAndAfterARefusal)
{
    dsp.SetUpdateMode(UpdateMode::WhereKeyOnly);
    // Each call reopens the dataset, changes OBS of item 1 and applies with maxErrors 0, returning
    // the number of refused rows.
    const auto saveObs = [&](const QString& obs) {
        cds.Close();
        cds.Open();
        flagKeyOnly();
        cds.Edit();
        cds.FieldByName("OBS")->SetAsString(obs);
        cds.Post();
        return cds.ApplyUpdates(0);
    };
    ASSERT_EQ(saveObs(QStringLiteral("um")), 0);
    // the column renamed under the open session, the query naming it by its
    // old name
    db.admin(QStringLiteral("ALTER TABLE vanto_pec.ds_item RENAME COLUMN obs TO observacao"));
    query->setSql(QString::fromUtf8(kSelect).replace(QStringLiteral("i.obs"), QStringLiteral("i.observacao AS obs")));
    // Closing and opening the connection starts a new session. The provider reads the table's
    // columns again there, so OBS reaches observacao.
    conn->close();
    conn->open(); // a new session
    EXPECT_EQ(saveObs(QStringLiteral("dois")), 0);
    EXPECT_EQ(value("SELECT observacao FROM vanto_pec.ds_item WHERE id_item = 1"), "dois");

    // renamed again while the session stays: the write naming the old
    // column is refused, and the next one reads the table again
    db.admin(QStringLiteral("ALTER TABLE vanto_pec.ds_item RENAME COLUMN observacao TO nota"));
    query->setSql(QString::fromUtf8(kSelect).replace(QStringLiteral("i.obs"), QStringLiteral("i.nota AS obs")));
    // Cancel drops the refused change instead of leaving it in the log.
    cds.OnReconcileError = [](ClientDataSet&, const ReconcileError&) { return ReconcileAction::Cancel; };
    // The provider still uses observacao from earlier in this session, so this write is refused.
    // The refusal makes it read the columns again, and the next save writes to nota.
    EXPECT_EQ(saveObs(QStringLiteral("tres")), 1);
    EXPECT_EQ(saveObs(QStringLiteral("quatro")), 0);
    EXPECT_EQ(value("SELECT nota FROM vanto_pec.ds_item WHERE id_item = 1"), "quatro");
}

TEST_F(ProviderTest, AChangeOfOneRowThatMeetsSeveralIsRefusedAndTheKeyReadAgain)
{
    // ds_par starts with primary key (a) and one row.
    db.admin(
        QStringLiteral("CREATE TABLE vanto_pec.ds_par (a numeric(4), b numeric(4), v varchar(20), PRIMARY KEY (a));"
                       "INSERT INTO vanto_pec.ds_par VALUES (1, 1, 'first');"
                       "GRANT ALL ON vanto_pec.ds_par TO vanto_user;"));
    const auto rows = [&] {
        return value("SELECT string_agg(a || ':' || b || '=' || v, ' ' ORDER BY a, b) FROM vanto_pec.ds_par");
    };
    query->setSql(QStringLiteral("SELECT a, b, v FROM vanto_pec.ds_par ORDER BY a, b"));
    dsp.SetUpdateMode(UpdateMode::WhereKeyOnly); // no field flagged as key: the table's primary key
    ReconcileError refused;
    cds.OnReconcileError = [&refused](ClientDataSet&, const ReconcileError& e) {
        refused = e;
        return ReconcileAction::Cancel;
    };
    const auto save = [&](int b, const QString& v) {
        cds.Close();
        cds.Open();
        EXPECT_TRUE(cds.Locate("B", b));
        cds.Edit();
        cds.FieldByName("V")->SetAsString(v);
        cds.Post();
        return cds.ApplyUpdates(0);
    };
    ASSERT_EQ(save(1, QStringLiteral("one")), 0); // the key (a) is now kept for the session

    // the key becomes (a, b) while the session stays open, and a second row
    // shares a with the first
    db.admin(QStringLiteral("ALTER TABLE vanto_pec.ds_par DROP CONSTRAINT ds_par_pkey, ADD PRIMARY KEY (a, b);"
                            "INSERT INTO vanto_pec.ds_par VALUES (1, 2, 'second');"));
    // With the kept key (a), the update matches both rows with a = 1. The provider refuses a
    // one-row change that would reach two, undoes it and reports it through the reconcile.
    EXPECT_EQ(save(1, QStringLiteral("changed")), 1);
    EXPECT_EQ(refused.message,
        QStringLiteral("A alteração de um registro atingiria 2 registros de vanto_pec.ds_par e foi desfeita."));
    EXPECT_EQ(rows(), "1:1=one 1:2=second"); // nothing overwritten

    // the refusal read the key again: the next save writes its own row only
    EXPECT_EQ(save(1, QStringLiteral("changed")), 0);
    EXPECT_EQ(rows(), "1:1=changed 1:2=second");

    // a table without a unique key: the delete of one of two equal rows
    db.admin(QStringLiteral("ALTER TABLE vanto_pec.ds_par DROP CONSTRAINT ds_par_pkey;"
                            "UPDATE vanto_pec.ds_par SET b = 1, v = 'same';"));
    cds.Close();
    cds.Open();
    // The key is flagged by hand, and a = 1 matches both equal rows.
    cds.FieldByName("A")->SetProviderFlags(pfInUpdate | pfInWhere | pfInKey);
    // Deletes the first row. The delete would reach both rows, so it is refused and undone, and
    // both rows stay.
    cds.Delete();
    EXPECT_EQ(cds.ApplyUpdates(0), 1);
    EXPECT_EQ(refused.updateKind, UpdateKind::Delete);
    EXPECT_EQ(refused.message,
        QStringLiteral("A exclusão de um registro atingiria 2 registros de vanto_pec.ds_par e foi desfeita."));
    EXPECT_EQ(rows(), "1:1=same 1:1=same");
}

} // namespace
