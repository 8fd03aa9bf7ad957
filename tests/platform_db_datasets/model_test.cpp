// The table model over a dataset, checked by QAbstractItemModelTester
// while the dataset changes under it.
#include "Printers.h"
#include "platform/base/Error.h"
#include "platform/db/ClientDataSet.h"
#include "platform/db/DataSetProvider.h"
#include "platform/db/Query.h"
#include "platform/ui/DataSetModel.h"
#include "testkit/TestDatabase.h"

#include <QAbstractItemModelTester>
#include <QColor>
#include <gtest/gtest.h>

using namespace pistagem;
using namespace pistagem::db;
using pistagem::ui::DataSetModel;
using pistagem::ui::ModelColumn;

namespace {

// Tester complaints caught by collect during the life of one TesterGuard.
QStringList g_failures;

// Installed as the Qt message handler. It keeps each non-debug message containing FAIL and drops
// every other message without passing it on.
void collect(QtMsgType type, const QMessageLogContext&, const QString& msg)
{
    if (type != QtDebugMsg && msg.contains(QLatin1String("FAIL")))
        g_failures << msg;
}

// Installs the tester in warning mode and fails the test on any complaint.
class TesterGuard {
public:
    // previous_ is declared before tester_, so the handler is in place before the tester attaches
    // to the model and starts its checks.
    explicit TesterGuard(QAbstractItemModel* m)
        : previous_(qInstallMessageHandler(collect))
        , tester_(m, QAbstractItemModelTester::FailureReportingMode::Warning)
    {
        g_failures.clear();
    }
    // Puts the earlier handler back, then fails the running test with every collected complaint
    // joined in one message.
    ~TesterGuard()
    {
        qInstallMessageHandler(previous_);
        EXPECT_TRUE(g_failures.isEmpty()) << g_failures.join('\n').toStdString();
    }

private:
    QtMessageHandler previous_;
    QAbstractItemModelTester tester_;
};

// Row i gets ID i, NOME "nome i", SEL 0 and day i of the month as DATA, so an n above 31 gives
// invalid dates. The rows become originals and the cursor goes to the first.
void fill(ClientDataSet& ds, int n)
{
    ds.AddFieldDef(QStringLiteral("ID"), FieldType::Int32);
    ds.AddFieldDef(QStringLiteral("NOME"), FieldType::String);
    ds.AddFieldDef(QStringLiteral("SEL"), FieldType::Int32);
    ds.AddFieldDef(QStringLiteral("DATA"), FieldType::DateTime);
    ds.CreateDataSet();
    for (int i = 1; i <= n; ++i)
        ds.AppendRecord({ i, QStringLiteral("nome %1").arg(i), 0, QDateTime(QDate(2026, 12, i), QTime(0, 0)) });
    ds.MergeChangeLog();
    ds.First();
}

} // namespace

TEST(DataSetModel, PassesTheModelTesterThroughEveryKindOfChange)
{
    ClientDataSet ds;
    DataSetModel model;
    // The guard attaches before the dataset is set, so both attaching and filling are checked.
    TesterGuard guard(&model);
    model.setDataSet(&ds);
    fill(ds, 6);
    EXPECT_EQ(model.rowCount(), 6);
    // Without setColumns the model shows one column per field, titled with the field name.
    EXPECT_EQ(model.columnCount(), 4);
    EXPECT_EQ(model.headerData(1, Qt::Horizontal).toString(), "NOME");
    // Row 1 is day 2, and dates show as day/month/year.
    EXPECT_EQ(model.index(1, 3).data().toString(), "02/12/2026");
    EXPECT_EQ(model.index(0, 0).data(Qt::EditRole).toInt(), 1);

    ds.SetRecNo(3);
    // Insert at RecNo 3 puts the new row at model row 2, before the old third row.
    ds.Insert();
    EXPECT_EQ(model.rowCount(), 7);
    ds.FieldByName("NOME")->SetAsString(QStringLiteral("inserido"));
    EXPECT_EQ(model.index(2, 1).data().toString(), "inserido"); // the edit buffer shows
    ds.Cancel();
    EXPECT_EQ(model.rowCount(), 6);
    ds.Append();
    ds.FieldByName("ID")->SetAsInteger(0);
    ds.Post();
    ds.First();
    // After First this deletes ID 1, leaving IDs 0, 2, 3, 4, 5 and 6.
    ds.Delete();
    // Sorted by ID, the 0 appended above comes first.
    ds.SetIndexFieldNames(QStringLiteral("ID"));
    EXPECT_EQ(model.index(0, 0).data().toString(), "0");
    // Last is ID 6. Set to -1, it sorts before 0 once posted.
    ds.Last();
    ds.Edit();
    ds.FieldByName("ID")->SetAsInteger(-1); // moves to the top on post
    ds.Post();
    EXPECT_EQ(model.index(0, 0).data().toString(), "-1");
    ds.SetFilter([](const RowView& r) { return r.value(0).toInt() % 2 == 0; });
    ds.SetFiltered(true);
    EXPECT_EQ(model.rowCount(), ds.RecordCount());
    ds.SetFiltered(false);
    // Deletions made while controls are disabled reach the model together when controls are
    // enabled again.
    ds.DisableControls();
    while (!ds.IsEmpty())
        ds.Delete();
    ds.EnableControls();
    EXPECT_EQ(model.rowCount(), 0);
    // Cancels every change since the merge in fill: the appended 0, the deletions and the edit.
    // The original six rows come back.
    ds.CancelUpdates();
    EXPECT_EQ(model.rowCount(), 6);
    ds.Close();
    EXPECT_EQ(model.rowCount(), 0);
}

TEST(DataSetModel, EditsGoThroughTheDatasetAndCheckColumnsPostAtOnce)
{
    ClientDataSet ds;
    fill(ds, 3);
    DataSetModel model(&ds);
    TesterGuard guard(&model);
    ModelColumn sel;
    sel.field = QStringLiteral("SEL");
    sel.checkBox = true;
    ModelColumn nome;
    nome.field = QStringLiteral("NOME");
    nome.caption = QStringLiteral("Nome");
    ModelColumn id;
    id.field = QStringLiteral("ID");
    id.readOnly = true;
    // The model shows only these three columns, in this order.
    model.setColumns({ sel, nome, id });
    // A check-box column with no caption has an empty header.
    EXPECT_EQ(model.headerData(0, Qt::Horizontal).toString(), "");
    EXPECT_EQ(model.headerData(1, Qt::Horizontal).toString(), "Nome");
    EXPECT_TRUE(model.flags(model.index(0, 0)) & Qt::ItemIsUserCheckable);
    EXPECT_FALSE(model.flags(model.index(0, 2)) & Qt::ItemIsEditable);
    // A check-box column shows only its check state and no display text.
    EXPECT_TRUE(model.index(1, 0).data(Qt::DisplayRole).isNull());

    int posts = 0;
    ds.AfterPost = [&](ClientDataSet&) { ++posts; };
    // A check posts at once. The cursor moves to that row (RecNo 2 for model row 1), and SEL is
    // stored as 1.
    EXPECT_TRUE(model.setData(model.index(1, 0), Qt::Checked, Qt::CheckStateRole));
    EXPECT_EQ(ds.State(), DataSetState::Browse); // posted at once
    EXPECT_EQ(posts, 1);
    EXPECT_EQ(ds.RecNo(), 2);
    EXPECT_EQ(ds.FieldByName("SEL")->AsInteger(), 1);
    EXPECT_EQ(model.index(1, 0).data(Qt::CheckStateRole).toInt(), Qt::Checked);

    // a text cell leaves the row in edit until the cursor leaves it
    EXPECT_TRUE(model.setData(model.index(2, 1), QStringLiteral("novo nome")));
    EXPECT_EQ(ds.State(), DataSetState::Edit);
    EXPECT_EQ(posts, 1);
    EXPECT_FALSE(model.setData(model.index(2, 2), 9)); // read-only column
    ds.First();
    EXPECT_EQ(posts, 2);
    EXPECT_EQ(model.index(2, 1).data().toString(), "novo nome");

    // a refused post reports through editFailed; a silent abort does not
    std::vector<std::exception_ptr> failures;
    QObject::connect(&model, &DataSetModel::editFailed, [&](std::exception_ptr e) { failures.push_back(e); });
    // BeforePost refuses every post: Abort when SEL is 1 and Error otherwise, so the check state
    // that is set decides which one is thrown.
    ds.BeforePost = [](ClientDataSet& d) {
        if (d.FieldByName("SEL")->AsInteger() == 1)
            throw Abort();
        throw Error(QStringLiteral("recusado"));
    };
    // Checking row 0 makes SEL 1, so the post ends in Abort. setData fails, but editFailed is not
    // emitted. Cancel then drops the unposted edit.
    EXPECT_FALSE(model.setData(model.index(0, 0), Qt::Checked, Qt::CheckStateRole));
    EXPECT_TRUE(failures.empty());
    ds.Cancel();
    EXPECT_FALSE(model.setData(model.index(0, 0), Qt::Unchecked, Qt::CheckStateRole)); // SEL 0 -> Error
    EXPECT_EQ(failures.size(), 1u);
    ds.Cancel();
}

TEST(DataSetModel, RowColoursComeFromTheData)
{
    ClientDataSet ds;
    fill(ds, 3);
    DataSetModel model(&ds);
    // Called with the dataset and a model row. A RowColors left unset gives no colour role.
    model.setRowColors([](const ClientDataSet& d, int row) {
        ui::RowColors c;
        if (d.valueAt(row, 0).toInt() == 2)
            c.text = QColor(Qt::red);
        return c;
    });
    // Row 1 holds ID 2, the only row made red.
    EXPECT_EQ(model.index(1, 1).data(Qt::ForegroundRole).value<QColor>(), QColor(Qt::red));
    EXPECT_FALSE(model.index(0, 1).data(Qt::ForegroundRole).isValid());
}

TEST(DataSetModel, FetchesPacketsAsTheViewAsks)
{
    testkit::TestDatabase db;
    auto conn = db.connect();
    Query q(conn.get());
    q.setSql(QStringLiteral("SELECT g AS id FROM generate_series(1, 45) g ORDER BY g"));
    DataSetProvider dsp;
    dsp.SetDataSet(&q);
    ClientDataSet ds;
    ds.SetProvider(&dsp);
    // 45 rows in packets of 20 arrive as 20 rows after open, then 40, then the last 5.
    ds.SetPacketRecords(20);
    DataSetModel model(&ds);
    TesterGuard guard(&model);
    ds.Open();
    EXPECT_EQ(model.rowCount(), 20);
    // canFetchMore stays true until the provider has no rows left.
    EXPECT_TRUE(model.canFetchMore(QModelIndex()));
    model.fetchMore(QModelIndex());
    EXPECT_EQ(model.rowCount(), 40);
    model.fetchMore(QModelIndex());
    EXPECT_EQ(model.rowCount(), 45);
    EXPECT_FALSE(model.canFetchMore(QModelIndex()));
}
