/*
 * Lists the slaughter lots for one company and slaughter date in a read-only grid and hands the
 * lot the operator picks to a callback. The constructor chains query, provider, client dataset,
 * model and table view, and keeps the view's current row and the dataset's cursor in step both
 * ways. abre must be called to bind the main connection and both parameters and to open the data.
 * Enter on the grid reads the current row with loteAtual, passes it to OnLoteEscolhido when one is
 * set and closes the form; F12 clicks the exit button.
 */
#include "framework/search/TF_PesquisaLote.h"

#include "platform/db/ClientDataSet.h"
#include "platform/db/DataSetProvider.h"
#include "platform/db/Query.h"
#include "platform/ui/DataSetModel.h"
#include "platform/ui/ExceptionDisplay.h"
#include "shell/TGlobal_Library.h"

#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QTableView>
#include <QToolButton>

namespace pistagem::framework {

namespace {
// One row per lot of the given date and company, ordered by sequence and lot number. QUANTIDADE is
// a summed subquery, and RASTREADO holds a marker text only for traced lots. The parameters
// :DATA_ABATE and :EMPRESA are bound in abre.
const char* kPesquisaLote = R"(/*PRG#7733*/
SELECT L.SEQUENCIA,
       L.NUMERO_LOTE,
       SUBSTR(VANTO_PEC_PKG_LOTE_ABATE.CURRAIS(L.ID_LOTE_ABATE), 1, 40) CURRAL,
       L.ID_ORDEM_COMPRA_GADO,
       COALESCE(SUBSTR(COALESCE(VANTO_PEC_PKG_LOTE_ABATE.NOME_PECUARISTA_LOTE(L.ID_LOTE_ABATE),
                                CASE WHEN O.ID_ENTIDADE_PROPRIETARIO IS NULL THEN A.NOME END), 1, 200),
                SUBSTR(COALESCE(VANTO_PEC_PKG_LOTE_ABATE.NOME_PECUARISTA(O.ID_ORDEM_COMPRA_GADO),
                                CASE WHEN O.ID_ENTIDADE_PROPRIETARIO IS NULL THEN A.NOME END), 1, 200)) PECUARISTA,
       SUBSTR(COALESCE(VANTO_PEC_PKG_LOTE_ABATE.PROPRIEDADE_RURAL_LOTE(L.ID_LOTE_ABATE),
                       VANTO_PEC_PKG_LOTE_ABATE.PROPRIEDADE_RURAL(O.ID_ORDEM_COMPRA_GADO)), 1, 200) PROCEDENCIA,
       L.ID_LOTE_ABATE,
       (SELECT SUM(C.QUANTIDADE)
          FROM VANTO_PEC.LOTE_ABATE_CURRAL C
          JOIN VANTO_PEC.ITEM_RECEBIMENTO_GADO I ON I.ID_ITEM_RECEBIMENTO_GADO = C.ID_ITEM_RECEBIMENTO_GADO
          JOIN VANTO_PEC.RECEBIMENTO_GADO R ON R.ID_RECEBIMENTO_GADO = I.ID_RECEBIMENTO_GADO
         WHERE R.ID_ORDEM_COMPRA_GADO = O.ID_ORDEM_COMPRA_GADO
           AND C.ID_LOTE_ABATE = L.ID_LOTE_ABATE) QUANTIDADE,
       PR.DESCRICAO PROPRIEDADE_RURAL,
       DL.SIGLA SIGLA_DESTINO,
       CASE WHEN L.RASTREADO = 1 THEN 'RASTR.' END RASTREADO,
       DL.SIGLA
  FROM VANTO_PEC.LOTE_ABATE L
  JOIN VANTO_PEC.ORDEM_COMPRA_GADO O ON O.ID_ORDEM_COMPRA_GADO = L.ID_ORDEM_COMPRA_GADO
  LEFT JOIN VANTO_VEN.ENTIDADE A ON A.ID_ENTIDADE = O.ID_ENTIDADE_ACESSOR
  LEFT JOIN VANTO_PEC.PROPRIEDADE_RURAL PR ON PR.ID_PROPRIEDADE_RURAL = O.ID_PROPRIEDADE_RURAL
  LEFT JOIN VANTO_PEC.DESTINO_ABATE DL ON DL.ID_DESTINO_ABATE = L.ID_DESTINO_ABATE
 WHERE O.DATA_ABATE = :DATA_ABATE
   AND O.CODIGO_EMPRESA = :EMPRESA
 ORDER BY L.SEQUENCIA, L.NUMERO_LOTE)";
} // namespace

TF_PesquisaLote::TF_PesquisaLote(QWidget* owner)
    : TCF_Single_Form7(owner)
{
    setObjectName(QStringLiteral("F_PesquisaLote"));
    setWindowTitle(QStringLiteral("Pesquisa Lote"));
    B_Sair->setText(QStringLiteral("<F12> &Sair"));

    // The query has no Qt parent and is deleted in the destructor, after the client dataset is
    // closed.
    Q_PesquisaLote = new db::Query();
    Q_PesquisaLote->setSql(QString::fromUtf8(kPesquisaLote));
    dsp_PesquisaLote = new db::DataSetProvider(this);
    dsp_PesquisaLote->setObjectName(QStringLiteral("dsp_PesquisaLote"));
    dsp_PesquisaLote->SetDataSet(Q_PesquisaLote);
    cds_Pesquisa_Lote = new db::ClientDataSet(this);
    cds_Pesquisa_Lote->setObjectName(QStringLiteral("cds_Pesquisa_Lote"));
    cds_Pesquisa_Lote->SetProvider(dsp_PesquisaLote);
    cds_Pesquisa_Lote->SetReadOnly(true);
    ds_PesquisaLote = new ui::DataSetModel(cds_Pesquisa_Lote, this);
    ds_PesquisaLote->setObjectName(QStringLiteral("ds_PesquisaLote"));
    QList<ui::ModelColumn> cols;
    // Only these columns are shown. ID_LOTE_ABATE and SIGLA_DESTINO stay hidden, yet loteAtual
    // still reads them from the dataset.
    const QList<QPair<const char*, const char*>> titulos { { "SEQUENCIA", "Seq" }, { "NUMERO_LOTE", "Lote" },
        { "CURRAL", "Curral" }, { "ID_ORDEM_COMPRA_GADO", "O.C." }, { "PECUARISTA", "Pecuarista" },
        { "PROCEDENCIA", "Procedência" }, { "QUANTIDADE", "Quantidade" }, { "RASTREADO", " " },
        { "SIGLA", "Destino" } };
    for (const auto& [campo, titulo] : titulos) {
        ui::ModelColumn c;
        c.field = QLatin1String(campo);
        c.caption = QString::fromUtf8(titulo);
        c.readOnly = true;
        cols << c;
    }
    ds_PesquisaLote->setColumns(cols);

    DBGrid1 = new QTableView(this);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    DBGrid1->setModel(ds_PesquisaLote);
    DBGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    DBGrid1->setSelectionBehavior(QAbstractItemView::SelectRows);
    DBGrid1->setSelectionMode(QAbstractItemView::SingleSelection);
    // FormKeyDown tells the grid's keys apart from others by checking sender == DBGrid1.
    DBGrid1->installEventFilter(this);
    // The list's current row is the dataset's, both ways: the row the
    // operator moves to (arrows, a click) is the lot Enter hands over.
    connect(DBGrid1->selectionModel(), &QItemSelectionModel::currentRowChanged, this, [this](const QModelIndex& atual) {
        auto* ds = cds_Pesquisa_Lote;
        // Each handler moves only when the two rows differ, so a move from one side does not
        // bounce back and forth between the handlers.
        if (atual.isValid() && ds->Active() && atual.row() != ds->currentRow())
            ds->moveTo(atual.row());
    });
    connect(cds_Pesquisa_Lote, &db::ClientDataSet::currentChanged, this, [this] {
        auto* ds = cds_Pesquisa_Lote;
        if (ds->Active() && !ds->IsEmpty() && DBGrid1->currentIndex().row() != ds->currentRow())
            DBGrid1->setCurrentIndex(ds_PesquisaLote->index(ds->currentRow(), 0));
    });
    formLayout()->addWidget(DBGrid1, 1);
    resize(760, 360);
}

TF_PesquisaLote::~TF_PesquisaLote()
{
    cds_Pesquisa_Lote->Close();
    delete Q_PesquisaLote;
}

void TF_PesquisaLote::abre(double empresa, const QDate& dataAbate)
{
    // The connection is set on every call, before the parameters are bound and the dataset is
    // reopened.
    Q_PesquisaLote->setConnection(&shell::mainConnection());
    cds_Pesquisa_Lote->Close();
    Q_PesquisaLote->param(QStringLiteral("EMPRESA")).setAsFloat(empresa);
    Q_PesquisaLote->param(QStringLiteral("DATA_ABATE")).setValue(dataAbate);
    cds_Pesquisa_Lote->Open();
}

LoteEscolhido TF_PesquisaLote::loteAtual() const
{
    LoteEscolhido l;
    auto* ds = cds_Pesquisa_Lote;
    const qint64 seq = ds->FieldByName(QStringLiteral("SEQUENCIA"))->AsInteger();
    // A sequence of 0 shows as "?"; 12 shows as "12". The lot number and the destination (shown as
    // "-" when empty) follow the same pattern.
    l.lblSeq = seq == 0 ? QStringLiteral("?") : QString::number(seq);
    const qint64 lote = ds->FieldByName(QStringLiteral("NUMERO_LOTE"))->AsInteger();
    l.lblLote = lote == 0 ? QStringLiteral("?") : QString::number(lote);
    const QString destino = ds->FieldByName(QStringLiteral("SIGLA_DESTINO"))->AsString();
    l.lblDestino = destino.isEmpty() ? QStringLiteral("-") : destino;
    l.vQtde_total = ds->FieldByName(QStringLiteral("QUANTIDADE"))->AsFloat();
    l.vId_lote = ds->FieldByName(QStringLiteral("ID_LOTE_ABATE"))->AsFloat();
    l.vOC = ds->FieldByName(QStringLiteral("ID_ORDEM_COMPRA_GADO"))->AsFloat();
    // True only for the exact marker text that the query yields when L.RASTREADO = 1.
    l.vRastreado = ds->FieldByName(QStringLiteral("RASTREADO"))->AsString() == QLatin1String("RASTR.");
    return l;
}

void TF_PesquisaLote::DBGrid1KeyDown(int key)
{
    if (key != Qt::Key_Return && key != Qt::Key_Enter)
        return;
    // With no data, Enter does nothing and the form stays open.
    if (!cds_Pesquisa_Lote->Active() || cds_Pesquisa_Lote->IsEmpty())
        return;
    const LoteEscolhido l = loteAtual();
    if (OnLoteEscolhido)
        OnLoteEscolhido(l);
    close();
}

void TF_PesquisaLote::FormKeyDown(QObject* sender, int& key, Qt::KeyboardModifiers shift)
{
    if (key == Qt::Key_F12) {
        B_Sair->click();
        // Setting the key to 0 marks it as handled so the base form does not process it again.
        key = 0;
        return;
    }
    if (sender == DBGrid1 && (key == Qt::Key_Return || key == Qt::Key_Enter)) {
        // The key is cleared after the call even when the grid had no lot to hand over.
        ui::guarded(this, [&] { DBGrid1KeyDown(key); });
        key = 0;
        return;
    }
    TCF_Single_Form7::FormKeyDown(sender, key, shift);
}

} // namespace pistagem::framework
