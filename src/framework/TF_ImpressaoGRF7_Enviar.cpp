/*
 * Shows F_ImpressaoGRF7's GrfItens in a grid, keeps the grid's ticks and that vector in step, and
 * on Enviar writes each ticked file to sPorta. The vector is the state they share: mostraArquivos
 * copies it into the grid with signals blocked, leGrade copies the ticks back on each itemChanged,
 * and btnConfirmarClick sets SELECIONADO and STATUS per file and then rebuilds the grid from it.
 * Each file sent is logged through a LogEnvio that lives for one click. sPorta must be set before
 * Enviar is pressed, and mostraArquivos, leGrade and the click do nothing with the files while
 * F_ImpressaoGRF7 is null.
 */
#include "framework/TF_ImpressaoGRF7_Enviar.h"

#include "common/U_VANTO7.h"
#include "framework/TF_ImpressaoGRF7.h"
#include "platform/base/Error.h"
#include "platform/base/ErrorText.h"
#include "platform/print/PrinterPort.h"
#include "platform/ui/OnClick.h"
#include "platform/ui/Prompter.h"
#include "platform/ui/TableItems.h"
#include "shell/TGlobal_Library.h"

#include <QBoxLayout>
#include <QHeaderView>
#include <QPlainTextEdit>
#include <QTableWidget>
#include <QToolButton>
#include <memory>

namespace pistagem::framework {
namespace {

// The send log commits by itself; on a connection of its own so that the
// commit takes nothing of the main connection's open transaction with it.
class LogEnvio {
public:
    void registra(const TArquivoGrf& a, const QString& estacao, const QString& porta)
    {
        // The second connection opens on the first file logged and copies the main connection's
        // settings, so a click where no file is sent opens none; it closes with the LogEnvio at
        // the end of the click.
        if (!conn_) {
            conn_ = shell::mainConnection().cloneSettings();
            conn_->open();
        }
        db::Query q(conn_.get());
        q.sql() << QStringLiteral("insert into vanto_pcp.arquivos_grf_impressao ")
                << QStringLiteral("  (id_arquivos_grf_impressao, id_arquivos_grf, descricao_pacote, nome_arquivo, ")
                << QStringLiteral("   data_impressao, usuario_impressao, estacao_trabalho, porta_impressao) ")
                << QStringLiteral("values (nextval('vanto_pcp.sq_arquivos_grf_impressao'), :id_arquivos_grf, ")
                << QStringLiteral(
                       "   :descricao_pacote, :nome_arquivo, sysdate(), trim(session_user), :estacao, :porta) ");
        // The id is bound as a float from the QVariant, the same way the content query below binds
        // it.
        q.param(QStringLiteral("id_arquivos_grf")).setAsFloat(a.ID_ARQUIVOS_GRF.toDouble());
        q.param(QStringLiteral("descricao_pacote")).setAsString(a.DESCRICAO_PACOTE);
        q.param(QStringLiteral("nome_arquivo")).setAsString(a.NOME_ARQUIVO);
        q.param(QStringLiteral("estacao")).setAsString(estacao);
        q.param(QStringLiteral("porta")).setAsString(porta);
        q.execSql();
    }

private:
    std::unique_ptr<db::Connection> conn_;
};

} // namespace

TF_ImpressaoGRF7_Enviar::TF_ImpressaoGRF7_Enviar(QWidget* parent)
    : TCF_Single_Form7(parent)
{
    setObjectName(QStringLiteral("F_ImpressaoGRF7_Enviar"));
    setWindowTitle(QStringLiteral("Selecionar Arquivos"));
    resize(640, 440);
    // The button is appended by the base class and then moved in front of B_Sair; if the toolbar's
    // layout is not a QBoxLayout it stays where it was put.
    btnConfirmar = addToolButton(
        QStringLiteral("btnConfirmar"), QStringLiteral("&Enviar"), QStringLiteral("Envia .GRF para a Impressora"));
    // "&Enviar" before "&Sair".
    if (auto* barra = qobject_cast<QBoxLayout*>(ToolBar1->layout())) {
        barra->removeWidget(btnConfirmar);
        barra->insertWidget(barra->indexOf(B_Sair), btnConfirmar);
    }
    grdArquivos = new QTableWidget(this);
    grdArquivos->setObjectName(QStringLiteral("grdArquivos"));
    grdArquivos->setColumnCount(5);
    grdArquivos->setHorizontalHeaderLabels({ QString(), QStringLiteral("Arquivo GRF"), QStringLiteral("ID"),
        QStringLiteral("Pacote"), QStringLiteral("Status") });
    grdArquivos->verticalHeader()->hide();
    // Only column 0's tick can change, through its ItemIsUserCheckable flag; the other cells are
    // read-only items.
    grdArquivos->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grdArquivos->horizontalHeader()->setStretchLastSection(true);
    // The stretch factors give the grid three parts of the height and the log box one.
    formLayout()->addWidget(grdArquivos, 3);
    Memo1 = new QPlainTextEdit(this);
    Memo1->setObjectName(QStringLiteral("Memo1"));
    Memo1->setReadOnly(true);
    formLayout()->addWidget(Memo1, 1);

    ui::setOnClick(btnConfirmar, [this](QObject* s) { btnConfirmarClick(s); });
    // Any tick the user changes rewrites every row's SELECIONADO from the grid, not only the
    // changed row.
    connect(grdArquivos, &QTableWidget::itemChanged, this, [this](QTableWidgetItem*) { leGrade(); });
}

void TF_ImpressaoGRF7_Enviar::formCreate()
{
    TCF_Single_Form7::formCreate();
    mostraArquivos();
}

void TF_ImpressaoGRF7_Enviar::mostraArquivos()
{
    if (!F_ImpressaoGRF7)
        return;
    // Without the blocker each setItem would fire itemChanged, and leGrade would read column 0 of
    // rows that have no item yet.
    const QSignalBlocker block(grdArquivos);
    const QVector<TArquivoGrf>& itens = F_ImpressaoGRF7->GrfItens;
    grdArquivos->setRowCount(itens.size());
    for (int r = 0; r < itens.size(); ++r) {
        auto* tick = new QTableWidgetItem;
        tick->setFlags(Qt::ItemIsEnabled | Qt::ItemIsUserCheckable);
        // Only the value 1 counts as ticked, matching the checks in btnConfirmarClick.
        tick->setCheckState(itens[r].SELECIONADO == 1 ? Qt::Checked : Qt::Unchecked);
        grdArquivos->setItem(r, 0, tick);
        grdArquivos->setItem(r, 1, ui::readOnlyItem(itens[r].NOME_ARQUIVO));
        grdArquivos->setItem(r, 2, ui::readOnlyItem(itens[r].ID_ARQUIVOS_GRF.toString()));
        grdArquivos->setItem(r, 3, ui::readOnlyItem(itens[r].DESCRICAO_PACOTE));
        grdArquivos->setItem(r, 4, ui::readOnlyItem(itens[r].STATUS));
    }
}

void TF_ImpressaoGRF7_Enviar::leGrade()
{
    if (!F_ImpressaoGRF7)
        return;
    QVector<TArquivoGrf>& itens = F_ImpressaoGRF7->GrfItens;
    // Bounded by both sizes, so a grid and vector of different lengths never index past either.
    for (int r = 0; r < itens.size() && r < grdArquivos->rowCount(); ++r)
        itens[r].SELECIONADO = grdArquivos->item(r, 0)->checkState() == Qt::Checked ? 1 : 0;
}

void TF_ImpressaoGRF7_Enviar::btnConfirmarClick(QObject*)
{
    Memo1->clear();
    if (!F_ImpressaoGRF7)
        return;
    QVector<TArquivoGrf>& itens = F_ImpressaoGRF7->GrfItens;
    bool algum = false;
    for (const TArquivoGrf& a : itens)
        algum = algum || a.SELECIONADO == 1;
    if (!algum) {
        ui::Prompter::warning(this, QStringLiteral("É Necessário selecionar ao menos um arquivo!"));
        return;
    }
    const QString estacao = common::NomeEstacao();
    int falhas = 0;
    LogEnvio log;
    for (TArquivoGrf& a : itens) {
        if (a.SELECIONADO != 1)
            continue;
        try {
            // The "GENERIC" port is refused for each ticked file in turn, so three ticked files
            // give three error boxes and three failures.
            if (sPorta == QLatin1String("GENERIC")) {
                ui::Prompter::error(this, QStringLiteral("Porta inválida! (") + sPorta + QLatin1Char(')'));
                throw Error(QStringLiteral("Porta inválida! (") + sPorta + QLatin1Char(')'));
            }
            // The port is made, opened and closed once per file, so one file's failure leaves the
            // next file a fresh port.
            print::PrinterPort porta(sPorta, print::PrnMeaning::Spooler);
            try {
                porta.open();
            } catch (const Error&) {
                // An open failure counts as a failure and goes to the next file without reading
                // the file's content.
                Memo1->appendPlainText(QStringLiteral("FALHA: Acesso Negado. Arquivo ") + a.NOME_ARQUIVO);
                a.STATUS = QStringLiteral("Falhou");
                ++falhas;
                continue;
            }
            db::Query conteudo(&shell::mainConnection());
            conteudo.sql() << QStringLiteral("SELECT ARQUIVO") << QStringLiteral("FROM VANTO_PCP.ARQUIVOS_GRF ")
                           << QStringLiteral("WHERE ID_ARQUIVOS_GRF = :ID_ARQUIVOS_GRF");
            conteudo.param(QStringLiteral("ID_ARQUIVOS_GRF")).setAsFloat(a.ID_ARQUIVOS_GRF.toDouble());
            conteudo.open();
            // A file removed since the list was read was not sent: it must
            // not be reported, unticked and logged as sent.
            if (conteudo.eof())
                throw Error(QStringLiteral("Arquivo GRF não encontrado no cadastro"));
            // The stored text goes out as UTF-8 bytes exactly as kept in ARQUIVOS_GRF.ARQUIVO.
            porta.write(conteudo.field(0).asString().toUtf8());
            porta.close();
            Memo1->appendPlainText(QStringLiteral("SUCESSO: Arquivo ") + a.NOME_ARQUIVO + QStringLiteral(" OK!"));
            // Unticking here means a second Enviar resends only the files that failed; for example
            // with three ticked and the second failing, the log reads SUCCESS, FAILURE, SUCCESS
            // and only the second stays ticked.
            a.SELECIONADO = 0;
            a.STATUS = QStringLiteral("Enviado com sucesso!");
            // The log is written after the status is set, so a logging error moves a file already
            // sent to "Falhou" while it stays unticked.
            log.registra(a, estacao, sPorta);
        } catch (const std::exception& e) {
            const QString msg = messageOf(e);
            // Any std::exception from the lookup, the write or the log marks this file as failed,
            // keeps it ticked, and the loop goes on.
            Memo1->appendPlainText(QStringLiteral("FALHA: ") + msg + QStringLiteral(". Arquivo ") + a.NOME_ARQUIVO);
            a.STATUS = QStringLiteral("Falhou");
            ++falhas;
        }
    }
    // The grid is rebuilt from the vector so the new ticks and statuses show; the blocker keeps
    // the rebuild from writing back.
    mostraArquivos();
    if (grdArquivos->rowCount() > 0)
        grdArquivos->setCurrentCell(0, 0);
    if (falhas > 0)
        ui::Prompter::warning(
            this, QStringLiteral("Procedimento de Envio concluído com falhas, verifique e tente novamente!"));
    else
        ui::Prompter::information(this, QStringLiteral("Procedimento de Envio concluído!"));
}

} // namespace pistagem::framework
