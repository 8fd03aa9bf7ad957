// The filter panel on a station form: F9 searches with the filter fields,
// F10 empties them and the list.
#include "framework/TCF_Single_Form7.h"
#include "framework/TmqFiltro.h"
#include "platform/db/ClientDataSet.h"
#include "platform/db/DataSetProvider.h"
#include "platform/db/Query.h"
#include "platform/ui/Prompter.h"
#include "platform/ui/TNumEdit.h"
#include "testkit/TestDatabase.h"
#include "testkit/WidgetTest.h"

#include <QAction>
#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QToolButton>
#include <gtest/gtest.h>

using namespace pistagem;
using namespace pistagem::framework;
using ui::Prompter;

namespace {

// A combo box of another kind (a lookup box): the clear leaves it alone.
class LookupCombo : public QComboBox {
    Q_OBJECT
public:
    using QComboBox::QComboBox;
};

// With panels set to 0 the constructor returns before creating fields, so the field pointers stay
// null; only the first panel gets the fields, query, provider and dataset.
class TF_TesteFiltro : public TCF_Single_Form7 {
public:
    explicit TF_TesteFiltro(db::Connection* c, int panels = 1)
        : qry(c)
    {
        for (int i = 0; i < panels; ++i) {
            auto* p = new TmqFiltro(this);
            // Names run mqFiltro1, mqFiltro2, ..., which is how the tests look panels up.
            p->setObjectName(QStringLiteral("mqFiltro%1").arg(i + 1));
            formLayout()->addWidget(p);
            filtros << p;
        }
        TmqFiltro* f = filtros.value(0);
        if (!f)
            return;
        edDescricao = new QLineEdit;
        edDescricao->setObjectName(QStringLiteral("edDescricao"));
        f->addField(edDescricao);
        edPeso = new ui::TNumEdit;
        edPeso->setObjectName(QStringLiteral("edPeso"));
        f->addField(edPeso);
        cbTipo = new QComboBox;
        cbTipo->setObjectName(QStringLiteral("cbTipo"));
        cbTipo->addItems({ QStringLiteral("Todos"), QStringLiteral("Leves"), QStringLiteral("Pesados") });
        f->addField(cbTipo);
        cbLookup = new LookupCombo;
        cbLookup->setObjectName(QStringLiteral("cbLookup"));
        cbLookup->addItems({ QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c") });
        f->addField(cbLookup);
        edData = new QDateEdit;
        edData->setObjectName(QStringLiteral("edData"));
        // The minimum date shows as a blank, so the cleared state is the minimum date, which the
        // F10 check compares against.
        edData->setMinimumDate(QDate(1900, 1, 1));
        edData->setSpecialValueText(QStringLiteral(" "));
        f->addField(edData);

        // The query feeds the provider, which feeds the client dataset the panel opens as its
        // MainTable; :peso is the only parameter, so the other fields never narrow the result.
        qry.setSql(QStringLiteral("SELECT id_motivo, descricao FROM vanto_teste.motivo_manutencao"
                                  " WHERE peso_minimo >= :peso ORDER BY id_motivo"));
        dsp.SetDataSet(&qry);
        cds.setObjectName(QStringLiteral("cdsMotivos"));
        cds.SetProvider(&dsp);
        f->MelquiorOptions.MainTable = &cds;
        // Runs before each search and copies the weight into :peso; after a clear the weight is 0
        // and every row passes.
        f->OnParam = [this](TmqFiltro*) { qry.param(QStringLiteral("peso")).setAsFloat(edPeso->Value()); };
    }
    QList<TmqFiltro*> filtros;
    QLineEdit* edDescricao = nullptr;
    ui::TNumEdit* edPeso = nullptr;
    QComboBox* cbTipo = nullptr;
    LookupCombo* cbLookup = nullptr;
    QDateEdit* edData = nullptr;
    db::Query qry;
    db::DataSetProvider dsp;
    db::ClientDataSet cds;
};

// Answers OK to every prompt and keeps its text; the answerer is removed on destruction.
struct Messages {
    QStringList texts;
    Messages()
    {
        Prompter::setAnswerer([this](const ui::Prompt& p) {
            texts << p.text;
            return int(ui::mrOk);
        });
    }
    ~Messages() { Prompter::setAnswerer({}); }
};

class FilterPanel : public ::testing::Test {
protected:
    testkit::TestDatabase database;
    // Declared after the database, so connect() runs once the database is built.
    std::unique_ptr<db::Connection> conn = database.connect();
};

TEST_F(FilterPanel, F9SearchesWithTheFieldsAndF10EmptiesThemAndTheList)
{
    Messages shown;
    TF_TesteFiltro form(conn.get());
    form.formCreate();
    ASSERT_TRUE(testkit::showActive(&form));
    EXPECT_TRUE(form.Localizar->isVisible());
    EXPECT_TRUE(form.LimparFiltro->isVisible());

    // Every field gets a non-default value, so F10's effect on each one can be checked.
    form.edPeso->setValue(5);
    form.edDescricao->setText(QStringLiteral("x"));
    form.cbTipo->setCurrentIndex(2);
    form.cbLookup->setCurrentIndex(2);
    form.edData->setDate(QDate(2026, 12, 14));
    QTest::keyClick(&form, Qt::Key_F9);
    ASSERT_TRUE(form.cds.Active());
    // Only the weight filters: with 5, two of the four rows remain.
    EXPECT_EQ(form.cds.RecordCount(), 2); // 10.00 and 25.00

    QTest::keyClick(&form, Qt::Key_F10);
    EXPECT_FALSE(form.cds.Active());
    EXPECT_TRUE(form.edDescricao->text().isEmpty());
    EXPECT_TRUE(form.edPeso->text().isEmpty());
    EXPECT_EQ(form.cbTipo->currentIndex(), 0);
    EXPECT_EQ(form.cbLookup->currentIndex(), 2) << "other kinds of box are left as they are";
    EXPECT_EQ(form.edData->date(), form.edData->minimumDate());

    // F9 then searches with the emptied fields (weight 0: every row).
    form.Localizar->trigger();
    EXPECT_EQ(form.cds.RecordCount(), 4);
    EXPECT_TRUE(shown.texts.isEmpty());
}

TEST_F(FilterPanel, AnEmptyResultIsAnErrorOnlyWhenAsked)
{
    Messages shown;
    TF_TesteFiltro form(conn.get());
    form.formCreate();
    TmqFiltro* f = testkit::child<TmqFiltro>(&form, "mqFiltro1");
    // A weight of 1000 is above every row's minimum, so the search gives an empty dataset.
    form.edPeso->setValue(1000);
    testkit::child<QToolButton>(f, "Button")->click();
    EXPECT_TRUE(form.cds.Active());
    EXPECT_TRUE(form.cds.IsEmpty());
    // With ShowMessage left off an empty result shows nothing.
    EXPECT_TRUE(shown.texts.isEmpty());

    f->MelquiorOptions.ShowMessage = true;
    f->MelquiorOptions.MsgNotFound = QStringLiteral("Nenhum motivo encontrado.");
    form.Localizar->trigger();
    EXPECT_EQ(shown.texts, QStringList { "Nenhum motivo encontrado." });
    EXPECT_TRUE(form.cds.Active()) << "the dataset stays open, empty";

    // With no MainTable the panel shows a fixed message instead of searching.
    f->MelquiorOptions.MainTable = nullptr;
    testkit::child<QToolButton>(f, "Button")->click();
    EXPECT_EQ(shown.texts.last(), "Propriedade MainTable não Informada");

    f->MelquiorOptions.setHintButton(QStringLiteral("Pesquisar motivos"));
    // The hint set through the options goes to the search button; the clear button keeps its own
    // tooltip.
    EXPECT_EQ(f->Button->toolTip(), "Pesquisar motivos");
    EXPECT_EQ(f->BtnClear->toolTip(), "Limpar Filtro");
}

TEST_F(FilterPanel, TheItemsBindTheFirstPanelOrHideWithoutOne)
{
    TF_TesteFiltro none(conn.get(), 0);
    none.formCreate();
    EXPECT_FALSE(none.Localizar->isVisible());
    EXPECT_FALSE(none.LimparFiltro->isVisible());

    TF_TesteFiltro two(conn.get(), 2);
    two.formCreate();
    int searches[2] = { 0, 0 };
    // Both panels get a table, so the counts show which panel Localizar is bound to, not which
    // could search.
    two.filtros[1]->MelquiorOptions.MainTable = &two.cds;
    two.filtros[0]->OnParam = [&](TmqFiltro*) { ++searches[0]; };
    two.filtros[1]->OnParam = [&](TmqFiltro*) { ++searches[1]; };
    // Created after the hooks are set, so any prompt the search raises is answered instead of
    // blocking.
    Messages shown;
    two.Localizar->trigger();
    EXPECT_EQ(searches[0], 1);
    EXPECT_EQ(searches[1], 0);
}

} // namespace

#include "filter_test.moc"
