#include "SearchTestKit.h"
#include "framework/search/TF_PesquisaLote.h"
#include "platform/db/ClientDataSet.h"

#include <QTableView>
#include <QTest>
#include <QToolButton>

using namespace pistagem;
using namespace pistagem::framework;

class PesquisaLote : public searchkit::SearchTest { };

TEST_F(PesquisaLote, ListsTheCompanysLotsOfTheDayAndEnterHandsTheLotToTheStation)
{
    TF_PesquisaLote f;
    f.formCreate();
    f.abre(1, QDate(2026, 12, 14));
    f.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&f));
    auto* ds = f.cds_Pesquisa_Lote;
    QList<qint64> lotes;
    for (ds->First(); !ds->Eof(); ds->Next())
        lotes << ds->FieldByName("ID_LOTE_ABATE")->AsInteger();
    EXPECT_EQ(lotes, (QList<qint64> { 9003, 9001, 9002 })); // by sequence; other company and day left out
    QStringList titulos;
    for (int c = 0; c < f.DBGrid1->model()->columnCount(); ++c)
        titulos << f.DBGrid1->model()->headerData(c, Qt::Horizontal).toString();
    EXPECT_EQ(titulos,
        (QStringList { "Seq", "Lote", "Curral", "O.C.", "Pecuarista", "Procedência", "Quantidade", " ", "Destino" }));

    struct Linha {
        qint64 id;
        const char* seq;
        const char* lote;
        const char* destino;
        double qtde;
        bool rastreado;
        const char* pecuarista;
        const char* procedencia;
        const char* curral;
    };
    const Linha esperadas[] = {
        { 9003, "?", "?", "MI", 10, false, "Assessor Silva", nullptr, "C04" }, // no owner: the assessor
        { 9001, "1", "11", "UE", 30, true, "Agropecuária Boa Vista", "Fazenda Boa Vista", "C01, C02" },
        { 9002, "2", "12", "-", 20, false, "Pecuarista do Lote", "Sítio do Lote", "C03" }, // the lot's own
    };
    QList<LoteEscolhido> escolhidos;
    for (const Linha& e : esperadas) {
        ASSERT_TRUE(ds->Locate("ID_LOTE_ABATE", double(e.id)));
        EXPECT_EQ(ds->FieldByName("PECUARISTA")->AsString(), QString::fromUtf8(e.pecuarista)) << e.id;
        EXPECT_EQ(ds->FieldByName("PROCEDENCIA")->AsString(), QString::fromUtf8(e.procedencia ? e.procedencia : ""))
            << e.id;
        EXPECT_EQ(ds->FieldByName("CURRAL")->AsString(), QString::fromUtf8(e.curral)) << e.id;
        const LoteEscolhido l = f.loteAtual();
        EXPECT_EQ(l.lblSeq, e.seq) << e.id;
        EXPECT_EQ(l.lblLote, e.lote) << e.id;
        EXPECT_EQ(l.lblDestino, e.destino) << e.id;
        EXPECT_EQ(l.vQtde_total, e.qtde) << e.id;
        EXPECT_EQ(l.vId_lote, double(e.id));
        EXPECT_EQ(l.vRastreado, e.rastreado) << e.id;
    }

    // Enter in the list: the station takes the current lot and the picker closes
    f.OnLoteEscolhido = [&](const LoteEscolhido& l) { escolhidos << l; };
    ds->Locate("ID_LOTE_ABATE", 9001.0);
    f.DBGrid1->setFocus();
    QTest::keyClick(f.DBGrid1, Qt::Key_Return);
    ASSERT_EQ(escolhidos.size(), 1);
    EXPECT_EQ(escolhidos.first().vOC, 900);
    EXPECT_FALSE(f.isVisible());

    // the row the operator moves to is the lot Enter hands over
    f.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&f));
    ds->Locate("ID_LOTE_ABATE", 9003.0);
    f.DBGrid1->setFocus();
    QTest::keyClick(f.DBGrid1, Qt::Key_Down);
    QTest::keyClick(f.DBGrid1, Qt::Key_Down);
    QTest::keyClick(f.DBGrid1, Qt::Key_Return);
    ASSERT_EQ(escolhidos.size(), 2);
    EXPECT_EQ(escolhidos.last().vId_lote, 9002);

    // F12 anywhere closes it
    f.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&f));
    QTest::keyClick(f.DBGrid1, Qt::Key_F12);
    EXPECT_FALSE(f.isVisible());
    EXPECT_EQ(escolhidos.size(), 2);
    EXPECT_EQ(f.B_Sair->text(), "<F12> &Sair");
}
