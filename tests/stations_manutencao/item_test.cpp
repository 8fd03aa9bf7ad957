// The record's item editor: the lot's documents no record of the day
// carries, then the special values, and the record's own data.
#include "ManutencaoFixture.h"
#include "platform/db/ClientDataSet.h"
#include "platform/ui/DBLookupComboBox.h"
#include "stations/manutencao/TF_ManutencaoBrincos.h"
#include "stations/manutencao/TF_ManutencaoBrincosDetalhe.h"
#include "stations/manutencao/TF_ManutencaoBrincosDetalheItem.h"

#include <QLabel>
#include <QRadioButton>
#include <QToolButton>

using namespace pistagem;
using namespace manutencao;
using stations::manutencao::F_ManutencaoBrincos;
using stations::manutencao::TF_ManutencaoBrincosDetalhe;
using stations::manutencao::TF_ManutencaoBrincosDetalheItem;

namespace {

class Item : public TelaManutencaoTest { };

TEST_F(Item, OffersTheLotsFreeDocumentsAndTheSpecialValues)
{
    // The lot list opens and lot 4001 is located, so B_Altera opens that lot's detail.
    Ex_F_ManutencaoBrincos(nullptr, false);
    ASSERT_TRUE(F_ManutencaoBrincos->Main_CDS->Locate(QStringLiteral("ID_LOTE_ABATE"), 4001));
    script.dialog = [&](QDialog& w) {
        auto& d = dynamic_cast<TF_ManutencaoBrincosDetalhe&>(w);
        EXPECT_TRUE(d.cds_Brincos->Locate(QStringLiteral("ID_REGISTRO_ABATE"), 4101));
        // The item editor is built on the open detail, with record 4101 current, and FormShow is
        // called directly rather than through a dialog.
        TF_ManutencaoBrincosDetalheItem item(d);
        item.FormShow(nullptr);
        QStringList dias;
        for (item.cds_Dia->First(); !item.cds_Dia->Eof(); item.cds_Dia->Next())
            dias << item.cds_Dia->FieldByName("NUMERO_DIA")->AsString().right(6);
        // The lot's free documents come first and the special values SB, SB-EX and NR follow, and
        // the comparison checks this order too.
        EXPECT_EQ(dias, QStringList({ "100105", "100107", "100108", "100109", "100110", "SB", "SB-EX", "NR" }));
        EXPECT_EQ(item.cmbDia->currentText(), "SB");
        EXPECT_EQ(item.lblLote->text(), d.contexto().sequencia);
        EXPECT_TRUE(item.rbMacho->isChecked());
        // condemning destinations are not offered
        QStringList destinos;
        for (item.cds_Destino->First(); !item.cds_Destino->Eof(); item.cds_Destino->Next())
            destinos << item.cds_Destino->FieldByName("DESCRICAO")->AsString();
        EXPECT_FALSE(destinos.contains("GRAXARIA"));
        EXPECT_FALSE(destinos.contains("CONDENADO ABSCESSO"));
        EXPECT_TRUE(destinos.contains("EXPORTAÇÃO"));
        return 0;
    };
    child<QToolButton>(F_ManutencaoBrincos.data(), "B_Altera")->click();
    // The handler is cleared so that no later dialog is routed to this lambda.
    script.dialog = {};
}

} // namespace
