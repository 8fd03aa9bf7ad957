#include "framework/search/TF_PesquisaGlobal7.h"
#include "framework/search/TF_PesquisaGlobal7Report.h"
#include "framework/search/TF_PesquisaGlobal_mq.h"
#include "framework/search/TF_PesquisaLote.h"
#include "framework/search/TF_PesquisaMultiplaSelecao7.h"

#include <QAction>
#include <QComboBox>
#include <QPushButton>
#include <gtest/gtest.h>

using namespace pistagem::framework;

namespace {
void temTodos(QObject& form, const QStringList& nomes)
{
    for (const QString& n : nomes)
        EXPECT_NE(form.findChild<QObject*>(n), nullptr) << form.objectName().toStdString() << ": " << n.toStdString();
}
const QStringList kComuns { "B_OK", "B_Cancela", "B_Localiza", "B_Tabela", "ComboBox1", "ComboBox2", "Word_Search",
    "RadioMaiuscula", "RadioMinuscula", "RadioIdentico", "PopupMenu1", "Pesquisar1", "OK1", "Cancela1", "PopupMenu2",
    "Localizar1" };
} // namespace

TEST(SearchDialogNames, EveryComponentCarriesItsName)
{
    TF_PesquisaGlobal7 g;
    temTodos(g, kComuns + QStringList { "Panel1", "DBGrid1", "cdsMain", "dspMain", "DataSource1" });
    EXPECT_EQ(g.windowTitle(), "Pesquisa ");
    EXPECT_FALSE(g.B_Tabela->isVisibleTo(&g));
    EXPECT_EQ(g.ComboBox2->count(), 9);

    TF_PesquisaGlobal7Report r;
    temTodos(r,
        kComuns
            + QStringList { "pnlAtivo", "chkAtivos", "chkInativos", "pnlMultiplasSelecao", "b_SelecionarTodos",
                "b_DesmarcarTodos", "b_InverterSelecao", "cxGrid1", "cxGrid1DBTableView1", "cdsMain", "dspMain",
                "DataSource1" });
    TF_PesquisaMultiplaSelecao7 m;
    temTodos(m,
        kComuns
            + QStringList { "b_SelecionarTodos", "b_DesmarcarTodos", "b_InverterSelecao", "cxGrid1",
                "cxGrid1DBTableView1", "cdsMain", "dspMain", "DataSource1" });
    TF_PesquisaGlobal_mq q;
    temTodos(q,
        kComuns
            + QStringList {
                "Panel1", "PanelRadioCheck", "cxGrid1", "cxGrid1DBTableView1", "cdsPesquisa", "dsp", "dtsPesquisa" });
    TF_PesquisaLote l;
    temTodos(l, { "B_Sair", "DBGrid1", "dsp_PesquisaLote", "cds_Pesquisa_Lote", "ds_PesquisaLote" });
    EXPECT_EQ(l.windowTitle(), "Pesquisa Lote");
}
