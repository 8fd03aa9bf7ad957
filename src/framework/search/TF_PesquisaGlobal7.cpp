/*
 * Runs the resident global search dialog. The constructor builds the query, provider, client data
 * set and model through the base dialog, then adds a read-only grid: a double click confirms and a
 * header click re-sorts. Open wraps the caller's statement, offers the columns and operator for
 * word search, and runs the dialog modally. It then reads the result column from the current row
 * and closes the data set. Searching and sorting both edit the query's statement lines through
 * PesquisaSql, then close and reopen the client data set, so the grid always shows the last
 * statement run.
 */
#include "framework/search/TF_PesquisaGlobal7.h"

#include "platform/base/Error.h"
#include "platform/db/ClientDataSet.h"
#include "platform/db/Query.h"
#include "platform/ui/DataSetModel.h"
#include "platform/ui/Prompter.h"
#include "shell/Startup.h"
#include "shell/TGlobal_Library.h"

#include <QComboBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTimer>
#include <QVBoxLayout>

namespace pistagem::framework {

QPointer<TF_PesquisaGlobal7> F_PesquisaGlobal7;

// The resident dialog lives from the module's start to its exit.
PISTAGEM_RESIDENT(1, (&shell::createResident<TF_PesquisaGlobal7, &F_PesquisaGlobal7>),
    (&shell::destroyResident<TF_PesquisaGlobal7, &F_PesquisaGlobal7>));

TF_PesquisaGlobal7::TF_PesquisaGlobal7(QWidget* owner)
    : PesquisaDialogo(owner)
{
    setObjectName(QStringLiteral("F_PesquisaGlobal7"));
    criaDadosPrincipais(query, dspMain, cdsMain, DataSource1);
    cdsMain->SetReadOnly(true);
    // After each open, the grid's columns are rebuilt from the new fields.
    cdsMain->AfterOpen = [this](db::ClientDataSet&) { cdsMainAfterOpen(); };

    DBGrid1 = new QTableView(this);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    DBGrid1->setModel(DataSource1);
    DBGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    DBGrid1->setSelectionBehavior(QAbstractItemView::SelectRows);
    DBGrid1->setSelectionMode(QAbstractItemView::SingleSelection);
    QFont bold = DBGrid1->horizontalHeader()->font();
    bold.setBold(true);
    DBGrid1->horizontalHeader()->setFont(bold);
    DBGrid1->horizontalHeader()->setSectionsClickable(true);
    layoutPrincipal_->addWidget(DBGrid1, 1);
    setGrade(DBGrid1);
    resize(600, 400);

    connect(DBGrid1, &QAbstractItemView::doubleClicked, this, [this] { B_OK->click(); });
    connect(DBGrid1->horizontalHeader(), &QHeaderView::sectionClicked, this,
        [this](int column) { protege([&] { DBGrid1TitleClick(column); }); });
    instalaTeclas();
}

TF_PesquisaGlobal7::~TF_PesquisaGlobal7()
{
    cdsMain->Close();
    delete query;
}

void TF_PesquisaGlobal7::reabre()
{
    cdsMain->Close();
    cdsMain->Open();
}

QVariant TF_PesquisaGlobal7::Open(const QString& SQL, int ResultField, int DefaultField, int DefaultOperator,
    pgStyle Style, const QString& OrderField, const QVariantMap& Parametros)
{
    abreDadosPrincipais(query, cdsMain, SQL, OrderField, Parametros);

    if (Style == pgWordSearch) {
        mostraBarraPesquisa(true);
        QStringList nomes;
        for (int i = 0; i < cdsMain->FieldCount(); ++i)
            nomes << cdsMain->Fields(i)->FieldName();
        // DefaultField is 1-based, and the list takes an index counted from 0.
        ofereceColunas(nomes, DefaultField - 1, QStringLiteral("ROWID"));
        selecionaOperador(DefaultOperator);
        Tag = 1;
    } else {
        mostraBarraPesquisa(false);
        Tag = 0;
    }

    QVariant result;
    const int r = ui::Prompter::exec(*this);
    // A value is returned only when the user confirmed, the list has rows and ResultField names an
    // existing column (1-based); otherwise the null QVariant is returned.
    if (r == ui::mrOk && cdsMain->Active() && !cdsMain->IsEmpty() && ResultField >= 1
        && ResultField <= cdsMain->FieldCount())
        result = cdsMain->Fields(ResultField - 1)->Value();
    cdsMain->Close();
    return result;
}

void TF_PesquisaGlobal7::showEvent(QShowEvent* event)
{
    PesquisaDialogo::showEvent(event);
    // After the show, so that a handler may close the dialog again.
    QTimer::singleShot(0, this, [this] { FormShow(); });
}

void TF_PesquisaGlobal7::FormShow()
{
    focaInicio(Tag == 1);
}

void TF_PesquisaGlobal7::cdsMainAfterOpen()
{
    mostraColunas(DataSource1, DBGrid1, nullptr);
}

void TF_PesquisaGlobal7::B_LocalizaClick()
{
    CursorEspera cursor;
    PesquisaSql::aplica(*query, condicaoPara(*campoEscolhidoEm(cdsMain)));
    try {
        reabre();
    } catch (...) {
        cdsMain->Close(); // the list stays closed until the next good search
        throw;
    }
    // A single row confirms at once. Two or more rows move to the first row and end the action
    // with Abort. No rows leave the dialog as it is.
    if (cdsMain->RecordCount() == 1) {
        B_OK->click();
    } else if (cdsMain->RecordCount() >= 2) {
        cdsMain->First();
        throw Abort();
    }
}

void TF_PesquisaGlobal7::DBGrid1TitleClick(int column)
{
    db::Field* campo = DataSource1->fieldAt(column);
    if (!campo)
        return;
    CursorEspera cursor;
    // The sort uses the column's source name, always ascending, and replaces any earlier sort line
    // instead of adding to it.
    PesquisaSql::trocaOrdem(query->sql(), { { campo->Def().sourceName, false } });
    reabre();
}

} // namespace pistagem::framework
