/*
 * Builds the filter panel of the shipped-quarters map and turns its widgets into a Request, shaped
 * by the Versao it is given. Optional widgets stay nullptr in versions that lack them. The
 * constructor lays out the rows and FormShow seeds their starting values. openData checks the
 * slaughter range, re-lays the columns and legend, then opens both statements. checkData reads the
 * abandoned_ and found_ flags that openData left. buildReport hands buildLayout callbacks that
 * read the widgets at print time, and keeps the resulting layout in layout_, which AjustaColunas
 * and AjustaLegenda later work on.
 */
#include "reports/postslaughter/shipped_quarters/ShippedQuartersForm.h"

#include "reports/postslaughter/shipped_quarters/ShippedQuartersFilters.h"

#include "common/U_VANTO7.h"
#include "platform/ui/Prompter.h"
#include "platform/ui/TNumEdit.h"
#include "shell/TGlobal_Library.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QDateTimeEdit>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRegularExpressionValidator>
#include <QToolButton>

namespace pistagem::reports::shipped_quarters {

namespace {

// The display format keeps seconds. The caller decides the parent: the constructor passes nullptr
// and lets the loading row's layout adopt each box.
QDateTimeEdit* dateTimeBox(const QString& name, QWidget* parent)
{
    auto* e = new QDateTimeEdit(parent);
    e->setObjectName(name);
    e->setDisplayFormat(QStringLiteral("dd/MM/yyyy HH:mm:ss"));
    e->setCalendarPopup(true);
    return e;
}

} // namespace

// Rows are added to the panel in call order, so moving a call moves its row. Widgets a version
// turns off stay nullptr, and every later reader either checks for that or only runs in versions
// that have them.
ShippedQuartersForm::ShippedQuartersForm(const Versao& versao, QWidget* owner)
    : ReportForm(owner)
    , versao_(versao)
    , dados(versao.relatorio, versao.legenda)
{
    setObjectName(versao.objectName);
    setWindowTitle(QStringLiteral("R14 - Mapeamento Expedição Quartos"));
    registerQuery(dados.Q_Relatorio);
    registerQuery(dados.Q_Legenda);

    FilterPanel* f = filters();
    DBLookupComboBoxLinha = f->lineLookup({});
    edtFamilia = f->codeEdit(familiaOptions());
    // The slaughter range takes its dates from the workstation, while FormShow seeds the loading
    // range from the server clock.
    cbFiltrarDataAbate = f->dateRange(QStringLiteral("cbFiltrarDataAbate"), QStringLiteral("Data do Abate"),
        QStringLiteral("cxDateEditDataAbate"), QStringLiteral("cxDateEditDataAbateFinal"), DateSource::Workstation,
        true);
    cbFiltrarDataCarregamento = new QCheckBox(QStringLiteral("Carregamento"));
    cbFiltrarDataCarregamento->setObjectName(QStringLiteral("cbFiltrarDataCarregamento"));
    cbFiltrarDataCarregamento->setChecked(true);
    // Created without a parent. The addWidget calls on the carregamento row below reparent them,
    // so they are deleted with the panel.
    cxDtCarregamentoInicial = dateTimeBox(QStringLiteral("cxDtCarregamentoInicial"), nullptr);
    cxDtCarregamentoFinal = dateTimeBox(QStringLiteral("cxDtCarregamentoFinal"), nullptr);
    auto* carregamento = new QWidget(f);
    auto* linha = new QHBoxLayout(carregamento);
    linha->setContentsMargins(0, 0, 0, 0);
    linha->addWidget(cbFiltrarDataCarregamento);
    linha->addWidget(cxDtCarregamentoInicial);
    linha->addWidget(new QLabel(QStringLiteral("a"), carregamento));
    linha->addWidget(cxDtCarregamentoFinal);
    f->addRow(QString(), carregamento);
    // setChecked(true) ran before this connect, so no toggled signal reports the starting state.
    // FormShow applies it through HabilitaDataCarregamento instead.
    connect(cbFiltrarDataCarregamento, &QCheckBox::toggled, this, [this](bool on) { HabilitaDataCarregamento(on); });
    edtHabilitacao = f->codeEdit(habilitacaoOptions());
    // shipping lists of orders that hold boxes of quarters, of the
    // companies the user may see; the number always bound
    edRomaneio = f->codeEdit({ .name = QStringLiteral("edRomaneio"),
        .caption = QStringLiteral("Romaneio"),
        .buttonName = QStringLiteral("SpeedButton1"),
        .labelName = QStringLiteral("lblRomaneio_ini"),
        .allText = QStringLiteral("<Nenhum>"),
        .pickerSql
        = "SELECT R.SEQUENCIAL_ROMANEIO \"Romaneio\", R.DATA \"Data\"\n"
          "  FROM VANTO_VEN.ROMANEIO R\n"
          " WHERE VANTO.PERMISSAO_EMPRESA(R.CODIGO_EMPRESA) = 1\n"
          "   AND R.SEQUENCIAL_ROMANEIO IN (\n"
          "       SELECT P.SEQUENCIAL_ROMANEIO\n"
          "         FROM VANTO_PCP.QUARTEIO Q\n"
          "         JOIN VANTO_PCP.LOTE_ENTRADA LOQ ON LOQ.ID_LOTE_ENTRADA = Q.ID_LOTE_ENTRADA\n"
          "         JOIN VANTO_PCP.LOTE_ENTRADA LO ON LO.NUMERO_CAIXA = LOQ.NUMERO_CAIXA\n"
          "         JOIN VANTO_VEN.ITEM_PEDIDO_LOTE IPL ON IPL.ID_ITEM_PEDIDO_LOTE = LO.ID_ITEM_PEDIDO_LOTE\n"
          "         JOIN VANTO_VEN.ITEM_PEDIDO IP ON IP.SEQUENCIAL_ITEM_PEDIDO = IPL.SEQUENCIAL_ITEM_PEDIDO\n"
          "         JOIN VANTO_VEN.PEDIDO P ON P.SEQUENCIAL_PEDIDO = IP.SEQUENCIAL_PEDIDO)\n"
          " ORDER BY 2 DESC",
        .lookupSql
        = "SELECT TO_CHAR(DATA, 'DD/MM/YYYY') FROM VANTO_VEN.ROMANEIO WHERE SEQUENCIAL_ROMANEIO = :CODIGO" });
    // orders of the chosen shipping list (all lists for 0), of the companies
    // the user may see
    edtPedido = f->codeEdit({ .name = QStringLiteral("edtPedido"),
        .caption = QStringLiteral("Pedido"),
        .buttonName = QStringLiteral("spbBuscaPedidos"),
        .labelName = QStringLiteral("lblDescricaoPedido"),
        .allText = QStringLiteral("<Todos>"),
        .pickerSql = "SELECT P.SEQUENCIAL_PEDIDO \"Pedido\", P.DATA_FATURAMENTO \"Data Emissão\",\n"
                     "       P.CODIGO_EMPRESA \"Código Empresa\", P.SEQUENCIAL_ROMANEIO \"Romaneio\"\n"
                     "  FROM VANTO_VEN.PEDIDO P\n"
                     " WHERE VANTO.PERMISSAO_EMPRESA(P.CODIGO_EMPRESA) = 1\n"
                     "   AND P.SEQUENCIAL_ROMANEIO = DECODE(:SEQUENCIAL_ROMANEIO, 0, P.SEQUENCIAL_ROMANEIO,\n"
                     "                                      :SEQUENCIAL_ROMANEIO)\n"
                     " ORDER BY 1",
        .lookupSql = "SELECT SEQUENCIAL_PEDIDO FROM VANTO_VEN.PEDIDO WHERE SEQUENCIAL_PEDIDO = :CODIGO",
        .notFoundMessage = QStringLiteral("Pedido não encontrado!"),
        .notFoundIsError = true,
        .params = [this] {
            // Read each time the picker runs, so the order list follows the shipping list chosen
            // at that moment. With 0, the DECODE compares each order's list with itself and keeps
            // every order whose list is not null.
            return QVariantMap { { QStringLiteral("SEQUENCIAL_ROMANEIO"), edRomaneio->value() } };
        } });
    // the origin inspection number: digits only, empty read as 0 (all)
    EdtSIF = new QLineEdit(QStringLiteral("0"), f);
    EdtSIF->setObjectName(QStringLiteral("EdtSIF"));
    // Nine digits keep any accepted text inside qint64, so the toLongLong in codigoSif cannot
    // overflow.
    EdtSIF->setMaxLength(9);
    // The validator is parented to EdtSIF and dies with it. The pattern also accepts an empty
    // text, which codigoSif turns into no number.
    EdtSIF->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), EdtSIF));
    lblSifFiltrado = new QLabel(QStringLiteral("<Todos>"), f);
    lblSifFiltrado->setObjectName(QStringLiteral("lblSifFiltrado"));
    f->addRow(QStringLiteral("SIF Origem"), EdtSIF, nullptr, lblSifFiltrado);
    // The side label only changes when editing ends, so while the user types it can still show the
    // previous state.
    connect(EdtSIF, &QLineEdit::editingFinished, this, [this] { NumEditSIFExit(); });
    if (versao.observacao) {
        edtObservacao = new QPlainTextEdit(f);
        edtObservacao->setObjectName(QStringLiteral("edtObservacao"));
        edtObservacao->setTabChangesFocus(true);
        edtObservacao->setFixedHeight(48);
        f->addRow(QStringLiteral("Observação"), edtObservacao);
    }
    // Without this row RdGOrdenacao stays nullptr, and openData then sends ordem 0 (slaughter
    // sequence).
    if (versao.ordenar)
        RdGOrdenacao = f->situation(QStringLiteral("RdGOrdenacao"), QStringLiteral("Ordenar"),
            { QStringLiteral("Sequência Abate"), QStringLiteral("Horário Expedição") });
    if (versao.colunas) {
        ckbExibirCamara = f->checkBox(QStringLiteral("ckbExibirCamara"), QStringLiteral("Exibir Câmara"), true);
        ckbComformePara = f->checkBox(QStringLiteral("ckbComformePara"), QStringLiteral("Exibir Comforme Para"), true);
        ckbHorarioExpedicao
            = f->checkBox(QStringLiteral("ckbHorarioExpedicao"), QStringLiteral("Exibir Horário da Expedição"), true);
        ckbPesoExpedicao
            = f->checkBox(QStringLiteral("ckbPesoExpedicao"), QStringLiteral("Exibir Peso da Expedição"), true);
    }
    // Every version has the legend box, so openData and buildReport read it without a null check.
    CkB_ExibirLegenda = f->checkBox(QStringLiteral("CkB_ExibirLegenda"), QStringLiteral("Exibir Quadro Legenda"), true);
    if (versao.quebraPorPedido) {
        ckbQuebrarPorPedido
            = f->checkBox(QStringLiteral("ckbQuebrarPorPedido"), QStringLiteral("Quebrar por Pedido"), true);
        // In versions without this box, quebraPedido treats the map as always broken by order.
        connect(ckbQuebrarPorPedido, &QCheckBox::toggled, this, [this] { ckbQuebrarPorPedidoClick(); });
    }
}

bool ShippedQuartersForm::quebraPedido() const
{
    return !ckbQuebrarPorPedido || ckbQuebrarPorPedido->isChecked();
}

void ShippedQuartersForm::FormShow(QObject* sender)
{
    // the slaughter dates (workstation), the line, the ordering
    ReportForm::FormShow(sender);
    // The loading range starts at the server's date and time, so both ends start equal.
    const QDateTime agora = common::RetornaDataHoraServidor();
    cxDtCarregamentoInicial->setDateTime(agora);
    cxDtCarregamentoFinal->setDateTime(agora);
    // Brings the two date boxes in line with the checkbox, since no toggled signal fired for its
    // starting state.
    HabilitaDataCarregamento(cbFiltrarDataCarregamento->isChecked());
    // Resets the family to 0, then runs the exit step on the family, shipping list and order, as
    // if each field had just been left, so every label matches the value it starts with.
    edtFamilia->edit()->setValue(0);
    edtFamilia->exitEdit();
    edRomaneio->exitEdit();
    edtPedido->exitEdit();
}

void ShippedQuartersForm::HabilitaDataCarregamento(bool enabled)
{
    cxDtCarregamentoInicial->setEnabled(enabled);
    cxDtCarregamentoFinal->setEnabled(enabled);
}

void ShippedQuartersForm::ckbQuebrarPorPedidoClick()
{
    const bool on = ckbQuebrarPorPedido->isChecked();
    if (!on) {
        edtPedido->edit()->setValue(0);
        edtPedido->label()->clear();
    } else if (edtPedido->value() == 0) {
        edtPedido->label()->setText(QStringLiteral("<Todos>"));
    }
    edtPedido->edit()->setEnabled(on);
    edtPedido->button()->setEnabled(on);
}

void ShippedQuartersForm::NumEditSIFExit()
{
    lblSifFiltrado->setText(codigoSif() == 0 ? QStringLiteral("<Todos>") : QString());
}

std::optional<qint64> ShippedQuartersForm::codigoSif() const
{
    // the validator lets only digits in; an empty text is no number, which
    // matches no row: a request never widens to every origin by itself
    bool ok = false;
    // Leading and trailing spaces are trimmed before parsing; "007" parses to 7, and "" fails, so
    // ok stays false.
    const qint64 v = EdtSIF->text().trimmed().toLongLong(&ok);
    return ok ? std::optional<qint64>(v) : std::nullopt;
}

void ShippedQuartersForm::AjustaColunas()
{
    // Only called for versions with colunas, the only ones that create the four boxes. It works on
    // layout_ as buildReport last set it, against the width of the printed filter box.
    layout_.ajustaColunas(report(),
        { .camara = ckbExibirCamara->isChecked(),
            .conformePara = ckbComformePara->isChecked(),
            .horario = ckbHorarioExpedicao->isChecked(),
            .peso = ckbPesoExpedicao->isChecked() });
}

void ShippedQuartersForm::AjustaLegenda()
{
    report();
    // Passes the Peso box's state: unticked, the legend's Peças cells take each group's full width
    // and the weight cells are hidden.
    layout_.ajustaLegenda(ckbPesoExpedicao->isChecked());
}

void ShippedQuartersForm::openData()
{
    // Both flags are cleared first, so checkData judges this request alone and not a result left
    // from the previous one.
    abandoned_ = false;
    found_ = false;
    // the family's reference read again at each request: a family changed
    // or removed since it was chosen never leaves an older reference behind
    referencia_pistagem = referenciaFamilia(edtFamilia->value());
    // Only checked while the slaughter range is enabled. For example, 10/05 to 02/05 is refused,
    // while equal dates pass.
    if (cbFiltrarDataAbate->enabled() && cbFiltrarDataAbate->first() > cbFiltrarDataAbate->last()) {
        ui::Prompter::warning(this, QStringLiteral("Data de Abate Final maior do que a Data Abate Inicial !"));
        cbFiltrarDataAbate->from()->setFocus();
        // checkData then returns false without a second message, since the warning was already
        // shown.
        abandoned_ = true;
        return;
    }
    // Columns and legend are re-laid from the boxes' current state before the query opens, so each
    // request prints what the user ticked just now.
    if (versao_.colunas) {
        AjustaColunas();
        if (CkB_ExibirLegenda->isChecked())
            AjustaLegenda();
    }
    // ordem is 1 only when the ordering row exists and its second item, "Horário Expedição", is
    // picked. pesoFinal is true only when the configuration GERAR_ESTOQUE_ABATE reads exactly "P".
    const Request r { .line = DBLookupComboBoxLinha->lineId(),
        .familia = edtFamilia->value(),
        .referencia = referencia_pistagem,
        .destino = edtHabilitacao->value(),
        .pedido = edtPedido->value(),
        .romaneio = edRomaneio->value(),
        .sif = codigoSif(),
        .ordem = RdGOrdenacao && RdGOrdenacao->itemIndex() == 1 ? 1 : 0,
        .quebraPedido = quebraPedido(),
        .pesoFinal
        = common::RetornaConfiguracao(QStringLiteral("GERAR_ESTOQUE_ABATE")).toString() == QLatin1String("P"),
        .filtraAbate = cbFiltrarDataAbate->enabled(),
        .abateInicial = cbFiltrarDataAbate->first(),
        .abateFinal = cbFiltrarDataAbate->last(),
        .filtraCarregamento = cbFiltrarDataCarregamento->isChecked(),
        .carregaInicial = cxDtCarregamentoInicial->dateTime(),
        .carregaFinal = cxDtCarregamentoFinal->dateTime(),
        .legenda = CkB_ExibirLegenda->isChecked(),
        .temOrdem = versao_.ordenar,
        .temQuebra = versao_.colunas };
    // complete runs with the same request before open. found_ keeps open's result for checkData.
    dados.complete(r);
    found_ = dados.open(shell::mainConnection(), r);
}

bool ShippedQuartersForm::checkData()
{
    // An abandoned request stops quietly. Otherwise an empty result gets an information message
    // and also stops the print.
    if (abandoned_)
        return false;
    if (!found_) {
        ui::Prompter::information(this, QStringLiteral("Não foi encontrado dados para a impressão do relatório!"));
        return false;
    }
    return true;
}

void ShippedQuartersForm::buildReport(report::Report& r)
{
    const QString dataHora = QStringLiteral("dd/MM/yyyy HH:mm:ss");
    // Versions with colunas use the ten run-time columns, which AjustaColunas re-lays for each
    // request. The others get V7's fixed columns, which finish places once.
    LayoutVariant variante { .columns = versao_.colunas ? runTimeColumns() : fixedColumnsV7(),
        .runTimeColumns = versao_.colunas,
        .traseiro = versao_.traseiro,
        .legendWeights = versao_.colunas,
        .observacao = versao_.observacao };
    // The echo lambdas read the widgets whenever the header is printed, not now. dataHora is
    // captured by value because this local is gone by then.
    layout_ = buildLayout(r, *this, dados,
        { .echoes = { { .caption = QStringLiteral("Linha Produção:"),
                          .text = [this] { return dados.header(QStringLiteral("LINHA_PRODUCAO")).toString(); } },
              { .caption = QStringLiteral("Família:"), .text = [this] { return edtFamilia->headerText(); } },
              { .caption = QStringLiteral("Habilitação:"), .text = [this] { return edtHabilitacao->label()->text(); } },
              { .caption = QStringLiteral("Romaneio:"),
                  .text =
                      [this] {
                          // A chosen shipping list prints its number. With 0, the echo prints the
                          // label instead, such as "<Nenhum>".
                          return edRomaneio->value() != 0 ? QString::number(edRomaneio->value())
                                                          : edRomaneio->label()->text();
                      } },
              { .caption = QStringLiteral("Pedido:"),
                  .text =
                      [this] {
                          return edtPedido->value() != 0 ? QString::number(edtPedido->value())
                                                         : edtPedido->label()->text();
                      } },
              { .caption = QStringLiteral("Data do Abate:"),
                  .text = [this] { return cbFiltrarDataAbate->headerText(); },
                  .shown = [this] { return cbFiltrarDataAbate->enabled(); } },
              { .caption = QStringLiteral("Carregamento:"),
                  .text =
                      [this, dataHora] {
                          return cxDtCarregamentoInicial->dateTime().toString(dataHora) + QStringLiteral(" a ")
                              + cxDtCarregamentoFinal->dateTime().toString(dataHora);
                      },
                  .shown = [this] { return cbFiltrarDataCarregamento->isChecked(); } } },
            .line = [this] { return DBLookupComboBoxLinha->lineId(); },
            .quebraPedido = [this] { return quebraPedido(); },
            .legenda = [this] { return CkB_ExibirLegenda->isChecked(); },
            .observacao = edtObservacao ? std::function<QString()>([this] { return edtObservacao->toPlainText(); })
                                        : std::function<QString()>() },
        std::move(variante));
}

} // namespace pistagem::reports::shipped_quarters
