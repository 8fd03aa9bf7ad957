// The final classification station's lists of the day (the last classified
// sequence, the classified carcasses not yet weighed, the per-lot grids of
// classified and pending carcasses), their periodic refresh and the
// reversal of the newest classification.
#include "stations/classificacaofinal/ListasClassificacaoFinal.h"
#include "stations/classificacaofinal/TF_ClassificacaoFinal.h"

#include "framework/TF_Mensagem7.h"
#include "platform/base/Error.h"
#include "platform/db/ClientDataSet.h"
#include "platform/db/DataSetProvider.h"
#include "platform/db/Query.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/ExceptionDisplay.h"
#include "platform/ui/GridColumns.h"
#include "platform/ui/TNumEdit.h"
#include "shell/GridStyleSheet.h"
#include "stations/kit/CaixaPesquisa.h"
#include "stations/kit/ConsultasEstacao.h"
#include "stations/kit/Nulavel.h"

#include <QBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <QToolButton>

namespace pistagem::stations::classificacaofinal {

using Lista = ListasClassificacaoFinal::Lista;
using namespace kit;

// A free entry point, so a caller holding only the form reference refreshes every list through
// AtualizaListas.
void atualizaListasDaTela(TF_ClassificacaoFinal& f)
{
    f.AtualizaListas();
}

namespace {

// Shorthand for ui::gridColumn: field name, title and width.
const auto coluna
    = [](const char* campo, const char* titulo, int largura) { return ui::gridColumn(campo, titulo, largura); };

// A read-only list: the statement, its provider and the client dataset the
// grid shows.
db::ClientDataSet* lista(QObject* dono, std::unique_ptr<db::Query>& q, const char* nome)
{
    // The form keeps the statement through the unique_ptr it passes in. The provider and dataset
    // are parented to dono and go away with it.
    q = std::make_unique<db::Query>();
    auto* dsp = new db::DataSetProvider(dono);
    // The provider's name comes from the dataset's name after its first underscore. For example,
    // "CDS_CarcacasClassificadas" gives "dsp_CarcacasClassificadas" and "cds_AClassificar" gives
    // "dsp_AClassificar".
    dsp->setObjectName(QStringLiteral("dsp_") + QString::fromLatin1(nome).section(QLatin1Char('_'), 1));
    dsp->SetDataSet(q.get());
    auto* cds = new db::ClientDataSet(dono);
    cds->setObjectName(QString::fromLatin1(nome));
    cds->SetProvider(dsp);
    cds->SetReadOnly(true);
    return cds;
}

ui::DataGrid* grade(QWidget* pai, db::ClientDataSet* cds, const char* nome, const QList<ui::GridColumn>& colunas)
{
    auto* g = new ui::DataGrid(pai);
    g->setObjectName(QString::fromLatin1(nome));
    // the source lives with its dataset: a grid going away lets go of it
    g->setDataSource(new ui::DataSource(cds, cds));
    g->setEditable(false);
    g->setColumns(colunas);
    // Every grid takes its look from the shell's default style sheet.
    g->setGridStyle(shell::gridStyleOf(shell::defaultGridStyleSheet()));
    return g;
}

} // namespace

// This must run before AtualizaListas, TimerClassificadosTimer or bEstornoClick, since they all
// use the datasets and statements created here.
void TF_ClassificacaoFinal::constroiListas()
{
    CDS_CarcacasClassificadas = lista(this, Q_CarcacasClassificadas, "CDS_CarcacasClassificadas");
    cds_Classificados = lista(this, Q_Classificados, "cds_Classificados");
    cds_AClassificar = lista(this, Q_AClassificar, "cds_AClassificar");

    grdCarcacasClassificadas = grade(pnlCarcacasClassificadas, CDS_CarcacasClassificadas, "grdCarcacasClassificadas",
        { coluna("SEQUENCIA_ABATE", "Sequência", 75), coluna("BANDA", "Banda", 45),
            coluna("HORA_CLASSIFICACAO", "Hora Classificação", 135), coluna("SIGLA", "Habilitação", 80) });
    // Shown only: the operator cannot move in it.
    grdCarcacasClassificadas->setEnabled(false);
    pnlCarcacasClassificadas->layout()->addWidget(grdCarcacasClassificadas);

    auto* h = new QHBoxLayout(pnlClassificados);
    h->setContentsMargins(0, 0, 0, 0);
    // Each box puts a title above its grid, with stretch 1 on both, so the two grids share the
    // panel's width and height evenly.
    const auto caixa = [this, h](const QString& titulo, QWidget* g) {
        auto* v = new QVBoxLayout;
        v->addWidget(new QLabel(titulo, pnlClassificados));
        v->addWidget(g, 1);
        h->addLayout(v, 1);
    };
    grdClassificados = grade(pnlClassificados, cds_Classificados, "grdClassificados",
        { coluna("ID_LOTE_ABATE", "Lote", 80), coluna("ESPECIE", "Genero", 200), coluna("QTDE", "Qtde.", 60) });
    grdAClassificar = grade(pnlClassificados, cds_AClassificar, "grdAClassificar",
        { coluna("ID_LOTE_ABATE", "Lote", 80), coluna("QTDE", "Qtde.", 60) });
    caixa(QStringLiteral("Classificado"), grdClassificados);
    caixa(QStringLiteral("A Classificar"), grdAClassificar);

    QPalette p = lblUltimaSequencia->palette();
    p.setColor(QPalette::WindowText, Qt::red);
    lblUltimaSequencia->setPalette(p);
    lblUltimaSequencia->setAlignment(Qt::AlignCenter);

    // Refreshes every five seconds. The refresh runs through ui::guarded.
    TimerClassificados->setInterval(5000);
    connect(TimerClassificados, &QTimer::timeout, this,
        [this] { ui::guarded(this, [this] { TimerClassificadosTimer(); }); });
    aoClicar(bEstorno, [this] { bEstornoClick(); });
}

// Built again on each call, so a change of company, slaughter date or terminal setting reaches the
// next query.
ListasClassificacaoFinal TF_ClassificacaoFinal::listas() const
{
    return ListasClassificacaoFinal(conexao(), v_DEFAULT_COMPANY, dataAbate(), FVerificaTerminalDIF);
}

void TF_ClassificacaoFinal::abreCarcacasClassificadas()
{
    // The dataset is closed before its statement is prepared again and reopened on the new SQL and
    // parameters.
    CDS_CarcacasClassificadas->Close();
    listas().prepara(*Q_CarcacasClassificadas, Lista::CarcacasClassificadas);
    CDS_CarcacasClassificadas->Open();
}

void TF_ClassificacaoFinal::AtualizaListas()
{
    cds_AClassificar->Close();
    cds_Classificados->Close();
    const ListasClassificacaoFinal l = listas();
    // The classified and pending per-lot grids are shown and queried only when
    // paisSequenciaComoBrinco holds; otherwise their datasets stay closed.
    const bool grades = ConsultasEstacao(conexao()).paisSequenciaComoBrinco();
    pnlClassificados->setVisible(grades);
    if (grades) {
        l.prepara(*Q_AClassificar, Lista::AClassificar);
        cds_AClassificar->Open();
        l.prepara(*Q_Classificados, Lista::Classificados);
        cds_Classificados->Open();
    }
    // The last classified sequence and the carcass list are refreshed in every case.
    lblUltimaSequencia->setText(texto(l.ultimaClassificacao()));
    abreCarcacasClassificadas();
}

void TF_ClassificacaoFinal::TimerClassificadosTimer()
{
    // A failure's message box runs a loop in which the timer fires again.
    if (atualizandoClassificadas_)
        return;
    // The Fim destructor clears the flag on every way out, including when the refresh throws.
    atualizandoClassificadas_ = true;
    struct Fim {
        bool& b;
        ~Fim() { b = false; }
    } fim { atualizandoClassificadas_ };

    // The current row's SEQUENCIA_ABATE, or 0 when the dataset is closed or empty.
    const auto sequenciaAtual = [this] {
        return CDS_CarcacasClassificadas->Active() && !CDS_CarcacasClassificadas->IsEmpty()
            ? CDS_CarcacasClassificadas->FieldByName(QStringLiteral("SEQUENCIA_ABATE"))->Value()
            : QVariant(0);
    };
    // Reopening puts the cursor back on the first row, which holds the newest classification. If
    // the cursor was on sequence 120 and 121 has since arrived, the reopen lands on 121 and Locate
    // returns it to 120.
    const QVariant lembrada = CDS_CarcacasClassificadas->Active() ? sequenciaAtual() : QVariant(0);
    abreCarcacasClassificadas();
    if (difere(sequenciaAtual(), lembrada))
        CDS_CarcacasClassificadas->Locate(QStringLiteral("SEQUENCIA_ABATE"), lembrada);
}

void TF_ClassificacaoFinal::bEstornoClick()
{
    // Whatever happened, the lists, the address and the last sequence are
    // read again.
    const auto releListas = [this] {
        abreCarcacasClassificadas();
        if (DBLookupComboBox5->count() > 0) {
            abreEnderecos();
            atualizaCamara();
        }
        lblUltimaSequencia->setText(texto(listas().ultimaClassificacao()));
    };
    // The catch-all runs releListas and rethrows, so the lists are read again on the error path as
    // on the normal one below.
    try {
        abreCarcacasClassificadas();
        if (CDS_CarcacasClassificadas->IsEmpty())
            ExibeMensagemGrande(QStringLiteral("Atenção! Não existem classificações a serem estornadas!"), 12);
        else {
            // What the question names is what is undone, whatever the
            // refresh shows meanwhile.
            CDS_CarcacasClassificadas->First();
            const auto campo = [this](const char* nome) {
                return CDS_CarcacasClassificadas->FieldByName(QString::fromLatin1(nome))->Value();
            };
            // The id and band are taken before the question, so a refresh during the dialog cannot
            // change which row is reversed.
            const QVariant id = campo("ID_REGISTRO_ABATE");
            const QString bandaEstorno = texto(campo("BANDA"));
            if (Pergunta(QStringLiteral("Confirma o Estorno da Última Classificação realizada ?\n"
                                        "Sequência %1 Banda \"%2\"")
                             .arg(texto(campo("SEQUENCIA_ABATE")), bandaEstorno))) {
                db::Query q(&conexao());
                // The database function does the reversal and decides whether it is allowed. Only
                // its Error is shown here; any other exception reaches the outer handler.
                q.setSql(QStringLiteral("SELECT vanto_pec_pkg_registro_abate.estornar_classificacao_final("
                                        ":p_id_registro_abate, :p_banda)"));
                q.param(QStringLiteral("p_id_registro_abate")).setValue(id);
                q.param(QStringLiteral("p_banda")).setValue(bandaEstorno);
                try {
                    q.open();
                } catch (const Error& e) {
                    // refused (already weighed, no longer classified) or failed
                    ExibeMensagemGrande(e.message(), 12);
                }
            }
        }
    } catch (...) {
        releListas();
        throw;
    }
    releListas();
}

// Reuses the stations' message box with the text in lblMensagem2 and Cancel visible. Returns
// vConfirmado, true when the operator confirmed.
bool TF_ClassificacaoFinal::Pergunta(const QString& t)
{
    framework::TF_Mensagem7 m(this);
    m.pnlParametros->hide();
    m.Panel1->setText(QString());
    m.ComboBox1->hide();
    m.edtSeq->hide();
    m.lblMensagem2->setText(t);
    m.lblMensagem2->setWordWrap(true);
    m.lblMensagem2->show();
    m.btnCancelar->show();
    mensagem7(m, false);
    return m.vConfirmado;
}

} // namespace pistagem::stations::classificacaofinal
