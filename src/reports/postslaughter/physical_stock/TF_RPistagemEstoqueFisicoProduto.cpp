/*
 * Builds and runs the physical stock report: a filter panel of code fields, day and date ranges,
 * product-type ticks and report options, two report queries and a landscape report with two box
 * subreports. A request passes through B_VisualizaClick, which stops on the first failed check in
 * checks(), records which date filters are on and fills empty dates before handing over to
 * ReportForm. writeKeys stores the SIF numbers and mix items as numbered key sets, completeSql
 * turns statement blocks off and binds one value map to both queries, and openData opens them and
 * splits the analytic rows into box lists that the subreports filter by CHAVE. The vUtilizaFiltro
 * flags set per request also decide which lines the page header echoes.
 */
#include "reports/postslaughter/physical_stock/TF_RPistagemEstoqueFisicoProduto.h"

#include "common/U_VANTO7.h"
#include "platform/base/Dates.h"
#include "platform/db/Query.h"
#include "platform/report/FilteredRows.h"
#include "platform/ui/Prompter.h"
#include "platform/ui/TNumEdit.h"
#include "reports/common/ColumnTable.h"
#include "reports/common/FilterPanel.h"
#include "reports/common/Frame.h"
#include "reports/common/TemporaryKeys.h"
#include "reports/postslaughter/physical_stock/PhysicalStockSql.h"
#include "reports/postslaughter/physical_stock/StockCodeField.h"
#include "shell/TGlobal_Library.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QRegularExpression>
#include <QToolButton>

namespace pistagem::reports {

using physical_stock::StockCodeField;
using report::PrintContext;
namespace sql = physical_stock::sql;

PISTAGEM_FORM_ENTRY(RPistagemEstoqueFisicoProduto)

namespace {

// A date edit that may be empty (its date 0): empty shows blank.
const QDate kDataVazia(1899, 12, 30);

// clang-format off
const char kDataBaseRecusada[] = "OPERAÇÃO NÃO PERMITIDA!  Não é possivel utilizar a opção de Filtro por Data Base existem etiquetas expedidas ou canceladas sem registro no campo data movimentação saída";
// Used by checks() when the final days in stock end up below the initial ones; the check runs
// after production or slaughter dates have recomputed the final value.
const char kDiasEstoqueInvertidos[] = "ATENÇÃO! A quantidade de Dias Estoque Final não pode ser menor que a quantidade de Dias Estoque Inicial. Por favor verifique.";
// clang-format on

void podeFicarVazia(QDateTimeEdit* e)
{
    // The edit's minimum is the empty marker, and Qt shows the special value text whenever the
    // edit holds its minimum, so a date equal to kDataVazia displays as blank.
    e->setMinimumDateTime(midnight(kDataVazia));
    // A single space rather than an empty string, because Qt only shows the special text when it
    // is not empty.
    e->setSpecialValueText(QStringLiteral(" "));
    // Starting at the minimum makes the edit start blank; dateMissing() later treats that value as
    // no date.
    e->setDateTime(e->minimumDateTime());
}

QString dataTexto(const QDateTime& d)
{
    // The text form used by the header echoes of Data Base and the two date ranges.
    return d.toString(QStringLiteral("dd/MM/yyyy"));
}

} // namespace

// Both report queries get their fixed statements here; the constructor then builds the panel top
// to bottom, since each addRow call appends the next row.
TF_RPistagemEstoqueFisicoProduto::TF_RPistagemEstoqueFisicoProduto(QWidget* owner)
    : ReportForm(owner)
    , Q_Pistagem(QStringLiteral("Q_Pistagem"), sql::kPistagem)
    , Q_PistagemAna(QStringLiteral("Q_PistagemAna"), sql::kPistagemAna)
{
    setObjectName(QStringLiteral("F_RPistagemEstoqueFisicoProduto"));
    setWindowTitle(QStringLiteral("R200 - Pistagem - Estoque Físico Produto"));
    emissionDate = EmissionDate::Always;
    registerQuery(Q_Pistagem);
    registerQuery(Q_PistagemAna);

    FilterPanel* f = filters();
    // Shown in a code field's label while its code is blank or 0, the feminine form for fields
    // whose suffix ends in "a".
    const QString todas = QStringLiteral("<Todas>");
    const QString todos = QStringLiteral("<Todos>");
    // field() creates the edit, search button and label, adds their row and appends the field to
    // fields_, so the order of these calls is both the row order and the order in which checks()
    // looks for codes not found.
    edtEmpresa = field(
        QStringLiteral("Empresa"), QStringLiteral("Empresa"), todas, sql::kPesquisaEmpresa, sql::kDescricaoEmpresa);
    edtAlmoxarifado = field(QStringLiteral("Almoxarifado"), QStringLiteral("Almoxarifado"), todos,
        sql::kPesquisaAlmoxarifado, sql::kDescricaoAlmoxarifado);
    edtLinhaProduto = field(QStringLiteral("LinhaProduto"), QStringLiteral("Linha de Produto"), todas,
        sql::kPesquisaLinhaProduto, sql::kDescricaoLinhaProduto);
    edtCamara
        = field(QStringLiteral("Camara"), QStringLiteral("Câmara"), todas, sql::kPesquisaCamara, sql::kDescricaoCamara);
    edtContrato = field(
        QStringLiteral("Contrato"), QStringLiteral("Contrato"), todos, sql::kPesquisaContrato, sql::kDescricaoContrato);
    edtConservacao = field(QStringLiteral("Conservacao"), QStringLiteral("Tipo Conservação"), todos,
        sql::kPesquisaConservacao, sql::kDescricaoConservacao);
    edtProduto = field(QStringLiteral("Produto"), QStringLiteral("Código Produto"), todos, sql::kPesquisaProduto,
        sql::kDescricaoProduto);

    // The tick that turns the mix filter on; the mix field below has no caption of its own and
    // sits under it.
    ckbMixProduto = f->checkBox(QStringLiteral("ckbMixProduto"), QStringLiteral("Mix de Produto"));
    edtMixProduto = field(QStringLiteral("MixProduto"), QStringLiteral("Mix de Produto"), QString(),
        sql::kPesquisaMixProduto, sql::kDescricaoMixProduto);
    // Applies the tick: off makes the mix code read-only with a button-coloured background,
    // disables its search and hides its description. Either way the code and description are
    // cleared, so a mix chosen before a toggle never survives it.
    auto mix = [this] {
        const bool on = ckbMixProduto->isChecked();
        edtMixProduto->edit()->setReadOnly(!on);
        edtMixProduto->edit()->setBackgroundRole(on ? QPalette::Base : QPalette::Button);
        edtMixProduto->button()->setEnabled(on);
        edtMixProduto->label()->setVisible(on);
        edtMixProduto->edit()->clear();
        edtMixProduto->label()->clear();
    };
    connect(ckbMixProduto, &QCheckBox::toggled, this, mix);
    // Run once now so the mix field starts in the state matching the tick's current value.
    mix();

    edtDiasEstoqueIni = new ui::TNumEdit(f);
    edtDiasEstoqueIni->setObjectName(QStringLiteral("edtDiasEstoqueIni"));
    edtDiasEstoqueFim = new ui::TNumEdit(f);
    edtDiasEstoqueFim->setObjectName(QStringLiteral("edtDiasEstoqueFim"));
    // Days in stock are whole numbers shown without thousands separators.
    for (ui::TNumEdit* e : { edtDiasEstoqueIni, edtDiasEstoqueFim }) {
        e->setDecimals(0);
        e->setShowSeparator(false);
    }
    // The default range 0 to 9999 keeps every box; checks() may overwrite the final value from a
    // ticked date range.
    edtDiasEstoqueIni->setValue(0);
    edtDiasEstoqueFim->setValue(9999);
    f->addRow(QStringLiteral("Dias Estoque"), edtDiasEstoqueIni, new QLabel(QStringLiteral("à"), f), edtDiasEstoqueFim);

    // The four product-type ticks share one row; each becomes a 1 or 0 value (P_TENDAL, P_DESOSSA,
    // P_MIUDO, P_SUBPRODUTO) in completeSql.
    auto* tipos = new QWidget(f);
    auto* linhaTipos = new QHBoxLayout(tipos);
    linhaTipos->setContentsMargins(0, 0, 0, 0);
    // Captures tipos and linhaTipos by reference, which is fine because it only runs inside the
    // constructor.
    auto tipo = [&](const QString& name, const QString& caption) {
        auto* c = new QCheckBox(caption, tipos);
        c->setObjectName(name);
        c->setChecked(true);
        linhaTipos->addWidget(c);
        return c;
    };
    ckbTendal = tipo(QStringLiteral("ckbTendal"), QStringLiteral("Tendal"));
    ckbDesossa = tipo(QStringLiteral("ckbDesossa"), QStringLiteral("Desossa"));
    ckbMiudos = tipo(QStringLiteral("ckbMiudos"), QStringLiteral("Miúdos"));
    ckbSubProduto = tipo(QStringLiteral("ckbSubProduto"), QStringLiteral("Sub-Produto"));
    f->addRow(QStringLiteral("Tipo Produto"), tipos);

    // One SIF number per line; writeKeys validates the lines and writes the accepted ones into key
    // set 2.
    edtSIF = f->textMemo(QStringLiteral("edtSIF"), QStringLiteral("SIF (Embalagem)"));
    edtPallet
        = field(QStringLiteral("Pallet"), QStringLiteral("Pallet"), todas, sql::kPesquisaPallet, sql::kDescricaoPallet);
    // The label field is a plain text edit (text = true), so its code is compared as text;
    // completeSql binds its text, not its number.
    edtEtiqueta = field(QStringLiteral("Etiqueta"), QStringLiteral("Etiqueta"), todas, sql::kPesquisaEtiqueta,
        sql::kDescricaoEtiqueta, true);
    // Starts as "0", which the field treats as every value, so P_ETIQUETA stays off until a label
    // is typed.
    edtEtiqueta->edit()->setText(QStringLiteral("0"));
    edtDestino = field(
        QStringLiteral("Destino"), QStringLiteral("Destino"), todos, sql::kPesquisaDestino, sql::kDescricaoDestino);
    edtOrdemVenda = field(QStringLiteral("OrdemVenda"), QStringLiteral("Ordem de Venda"), todos,
        sql::kPesquisaOrdemVenda, sql::kDescricaoOrdemVenda);
    edtOrdemProducao = field(QStringLiteral("OrdemProducao"), QStringLiteral("Ordem de Produção"), todos,
        sql::kPesquisaOrdemProducao, sql::kDescricaoOrdemProducao);

    // the two date ranges: unticked, their dates disabled and empty
    auto faixa = [&](const QString& check, const QString& caption, const QString& ini, const QString& fim) {
        // Each range's from and to edits start blank through podeFicarVazia.
        DateRangeFilter* r = f->dateRange(check, caption, ini, fim);
        for (QDateEdit* e : { r->from(), r->to() })
            podeFicarVazia(e);
        // Unticking blanks both dates again; ticking leaves them blank, so checks() then asks for
        // them before a request runs.
        connect(r->check(), &QCheckBox::toggled, this, [r](bool on) {
            if (!on)
                for (QDateEdit* e : { r->from(), r->to() })
                    e->setDateTime(e->minimumDateTime());
        });
        return r;
    };
    DateRangeFilter* producao = faixa(QStringLiteral("ckbDataProducao"), QStringLiteral("Data Produção"),
        QStringLiteral("edtDataProducaoIni"), QStringLiteral("edtDataProducaoFim"));
    // The range's widgets are kept in the form's fields so checks, completeSql and the header can
    // read them directly.
    ckbDataProducao = producao->check();
    edtDataProducaoIni = producao->from();
    edtDataProducaoFim = producao->to();
    DateRangeFilter* abate = faixa(QStringLiteral("ckbDataAbate"), QStringLiteral("Data Abate"),
        QStringLiteral("edtDataAbateIni"), QStringLiteral("edtDataAbateFim"));
    ckbDataAbate = abate->check();
    edtDataAbateIni = abate->from();
    edtDataAbateFim = abate->to();

    // The base date row: its tick stands where other rows show their caption.
    ckbDataBase = new QCheckBox(QStringLiteral("Data Base"), f);
    ckbDataBase->setObjectName(QStringLiteral("ckbDataBase"));
    edtDataBase = new QDateTimeEdit(f);
    edtDataBase->setObjectName(QStringLiteral("edtDataBase"));
    edtDataBase->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    edtDataBase->setCalendarPopup(true);
    // Blank to start, like the date ranges, and disabled until its tick is set.
    podeFicarVazia(edtDataBase);
    edtDataBase->setEnabled(false);
    // addRow returns the grid row it used; the tick is then placed in column 0 of that same row,
    // which relies on the panel's layout being a QGridLayout.
    const int linhaBase = f->addRow(QString(), edtDataBase);
    static_cast<QGridLayout*>(f->layout())->addWidget(ckbDataBase, linhaBase, 0);

    // opcao() returns this group's item index and compares it with Analitico, Sintetico and
    // SinteticoSeqAbate, so the item order must stay in step with those values.
    rgOpcaoRelatorio = f->situation(QStringLiteral("rgOpcaoRelatorio"), QStringLiteral("Opção"),
        { QStringLiteral("Analítico"), QStringLiteral("Sintético"), QStringLiteral("Sintético por Seq. Abate") });
    ckbListarSomenteCaixasDisponivel = f->checkBox(QStringLiteral("ckbListarSomenteCaixasDisponivel"),
        QStringLiteral("Listar Somente Caixas em Câmaras Disponíveis para Venda"));
    ckbAgruparEnderecadas
        = f->checkBox(QStringLiteral("ckbAgruparEnderecadas"), QStringLiteral("Agrupar Etiquetas Endereçadas"));
    ckbListarCaixaProducaoBloqueda = f->checkBox(
        QStringLiteral("ckbListarCaixaProducaoBloqueda"), QStringLiteral("Listar Caixas com Produção \"Bloqueada\""));
    // The chosen index (0 or 1) is bound as P_LISTARSIF as it stands.
    cxRGListarSIF = f->situation(QStringLiteral("cxRGListarSIF"), QStringLiteral("Listar SIF"),
        { QStringLiteral(" Local de Embalagem"), QStringLiteral(" Origem Matéria-Prima") });

    // Ticking Data Base enables its date and forces blocked production on; unticking blanks the
    // date again without unticking the blocked box.
    connect(ckbDataBase, &QCheckBox::toggled, this, [this](bool on) {
        edtDataBase->setEnabled(on);
        if (on)
            ckbListarCaixaProducaoBloqueda->setChecked(true);
        else
            edtDataBase->setDateTime(edtDataBase->minimumDateTime());
    });
    // Grouping of addressed boxes only applies to Analítico: there it is enabled and unticked,
    // while the other options tick it and disable it. openData only groups when the option is
    // analytic, so the forced tick has no effect on the data of the other options.
    auto opcaoMudou = [this] {
        const bool analitico = opcao() == Analitico;
        ckbAgruparEnderecadas->setEnabled(analitico);
        ckbAgruparEnderecadas->setChecked(!analitico);
    };
    // Radio buttons emit toggled for the button turning off as well; acting only on the one
    // turning on runs opcaoMudou once per change.
    for (QRadioButton* b : rgOpcaoRelatorio->buttons())
        connect(b, &QRadioButton::toggled, this, [opcaoMudou](bool on) {
            if (on)
                opcaoMudou();
        });
    // The report opens in Sintético with the first SIF listing chosen.
    rgOpcaoRelatorio->setItemIndex(Sintetico);
    cxRGListarSIF->setItemIndex(0);
    // Called directly as well, so the grouping tick matches the option even when setting the index
    // emits no toggle.
    opcaoMudou();

    // leaving the company loads its default warehouse (the current
    // company's for 0), then the warehouse's own exit runs
    connect(edtEmpresa, &StockCodeField::looked, this, [this] { loadDefaultWarehouse(); });
}

TF_RPistagemEstoqueFisicoProduto::~TF_RPistagemEstoqueFisicoProduto() = default;

// Code fields are numeric edits with no decimals unless text is set, which gives a plain
// QLineEdit. The field receives a callback to fieldValues(), so whenever it calls it, it reads the
// panel's current values rather than a copy taken now.
StockCodeField* TF_RPistagemEstoqueFisicoProduto::field(const QString& suffix, const QString& caption,
    const QString& initialText, FixedSql picker, FixedSql lookup, bool text)
{
    FilterPanel* f = filters();
    QLineEdit* edit = nullptr;
    if (text) {
        edit = new QLineEdit(f);
    } else {
        auto* number = new ui::TNumEdit(f);
        number->setDecimals(0);
        number->setShowSeparator(false);
        edit = number;
    }
    QToolButton* button = searchButton(QString(), f);
    auto* label = new QLabel(f);
    auto* c = new StockCodeField({ .suffix = suffix,
                                     .caption = caption,
                                     .initialText = initialText,
                                     .pickerSql = picker,
                                     .lookupSql = lookup,
                                     .text = text },
        edit, button, label, [this] { return fieldValues(); });
    // The mix field's row has no caption because the Mix de Produto tick above it names it.
    if (!suffix.startsWith(QStringLiteral("MixProduto")))
        f->addRow(caption, edit, button, label);
    else
        f->addRow(QString(), edit, button, label);
    // fields_ keeps creation order; checks() walks it to find the first code not found.
    fields_ << c;
    return c;
}

// The panel's current filters as named values for the code fields. DESTINO and PALLET test their
// field for null and give 0 until that field exists. FILTRA_DATA is 1 only while the production
// range is ticked; the production dates are sent either way.
QVariantMap TF_RPistagemEstoqueFisicoProduto::fieldValues() const
{
    const bool producao = ckbDataProducao->isChecked();
    return {
        { QStringLiteral("EMPRESA"), edtEmpresa->value() },
        { QStringLiteral("LINHA"), edtLinhaProduto->value() },
        { QStringLiteral("CONSERVACAO"), edtConservacao->value() },
        { QStringLiteral("DESTINO"), edtDestino ? edtDestino->value() : 0 },
        { QStringLiteral("PRODUTO"), edtProduto->value() },
        { QStringLiteral("CAMARA"), edtCamara->value() },
        { QStringLiteral("ALMOXARIFADO"), edtAlmoxarifado->value() },
        { QStringLiteral("PALLET"), edtPallet ? edtPallet->value() : 0 },
        { QStringLiteral("DIAS_ESTOQUE_FINAL"), qRound64(edtDiasEstoqueFim->Value()) },
        { QStringLiteral("FILTRA_DATA"), producao ? 1 : 0 },
        { QStringLiteral("DATA_INICIAL"), edtDataProducaoIni->date() },
        { QStringLiteral("DATA_FINAL"), edtDataProducaoFim->date() },
    };
}

// Only forwards to the print form's own FormShow.
void TF_RPistagemEstoqueFisicoProduto::FormShow(QObject* sender)
{
    framework::TCF_Print_Form7::FormShow(sender);
}

// The report option as the radio group's index: 0 Analítico, 1 Sintético, 2 Sintético por Seq.
// Abate in item order.
int TF_RPistagemEstoqueFisicoProduto::opcao() const
{
    return rgOpcaoRelatorio->itemIndex();
}

// Runs after each company exit that did not end in a warning. Company 0 looks up the current
// company instead: with 0 typed and current company 3, 3 is bound. No row or a null default sets
// the warehouse to 0, which reads as every warehouse.
void TF_RPistagemEstoqueFisicoProduto::loadDefaultWarehouse()
{
    const qint64 empresa = edtEmpresa->value();
    db::Query q(&shell::mainConnection());
    q.setSql(QString::fromUtf8(sql::kAlmoxarifadoPadrao));
    q.param(QStringLiteral("CODIGO_EMPRESA"))
        .setAsInteger(empresa == 0 ? common::RetornaEmpresaAtual().toLongLong() : empresa);
    q.open();
    edtAlmoxarifado->setValue(q.isEmpty() || q.field(0).isNull() ? 0 : q.field(0).asInteger());
    // Running the warehouse's exit refreshes its description and key, and its not-found state,
    // just as if the user had left the edit.
    edtAlmoxarifado->exitEdit();
}

// A blank edit holds kDataVazia at midnight, so any date on or before it, or an invalid one,
// counts as missing.
bool TF_RPistagemEstoqueFisicoProduto::dateMissing(const QDateTime& d) const
{
    return !d.isValid() || d.date() <= kDataVazia;
}

// The checks of a request, in their order; false after the warning.
bool TF_RPistagemEstoqueFisicoProduto::checks()
{
    // Warns, then focuses the offending widget only when it is enabled; returning false lets every
    // check end with return recusa(...).
    auto recusa = [this](QWidget* foco, const QString& texto) {
        ui::Prompter::warning(this, texto);
        if (foco && foco->isEnabled())
            foco->setFocus();
        return false;
    };
    // A code not found blocks the request: the first such field in creation order repeats its
    // warning and takes the focus.
    for (StockCodeField* c : fields_)
        if (c->notFound()) {
            c->warnNotFound();
            c->edit()->setFocus();
            return false;
        }

    // days in stock follow a ticked date range (from the server's today)
    const QDate hoje = common::RetornaDataHoraServidor().date();
    if (ckbDataProducao->isChecked())
        edtDiasEstoqueFim->setValue(edtDataProducaoIni->date().daysTo(hoje));
    else if (ckbDataAbate->isChecked())
        edtDiasEstoqueFim->setValue(edtDataAbateIni->date().daysTo(hoje));

    // Checks one ticked range in order: start present, end present, start not after end; the
    // message names the range given in nome.
    auto faixa = [&](QDateEdit* ini, QDateEdit* fim, const QString& nome) {
        if (dateMissing(ini->dateTime()))
            return recusa(
                ini, QStringLiteral("ATENÇÃO! É necessário informar a %1 Inicial. Por favor verifque.").arg(nome));
        if (dateMissing(fim->dateTime()))
            return recusa(
                fim, QStringLiteral("ATENÇÃO! É necessário informar a %1 Final. Por favor verifque.").arg(nome));
        if (ini->date() > fim->date())
            return recusa(fim,
                QStringLiteral("ATENÇÃO! A %1 Final deverá ser maior ou igual a %1 Inicial. Por favor verifque.")
                    .arg(nome));
        return true;
    };
    // Order matters: slaughter dates are checked before the base date and the production dates,
    // and the first failure stops the request.
    if (ckbDataAbate->isChecked() && !faixa(edtDataAbateIni, edtDataAbateFim, QStringLiteral("Data Abate")))
        return false;
    // Data Base needs a date, then refuses the request when the statement finds any row for the
    // current final days and warehouse.
    if (ckbDataBase->isChecked()) {
        if (dateMissing(edtDataBase->dateTime()))
            return recusa(
                edtDataBase, QStringLiteral("ATENÇÃO! É necessário informar a Data Base. Por favor verifque."));
        db::Query q(&shell::mainConnection());
        q.setSql(QString::fromUtf8(sql::kExpedidaSemSaida));
        q.param(QStringLiteral("DIAS_ESTOQUE_FINAL")).setAsInteger(qRound64(edtDiasEstoqueFim->Value()));
        q.param(QStringLiteral("CODIGO_ALMOXARIFADO")).setAsInteger(edtAlmoxarifado->value());
        q.open();
        if (!q.isEmpty())
            return recusa(edtDataBase, QString::fromUtf8(kDataBaseRecusada));
    }
    if (ckbDataProducao->isChecked() && !faixa(edtDataProducaoIni, edtDataProducaoFim, QStringLiteral("Data Produção")))
        return false;
    // Compared after the recompute above, so a range starting today (0 days) with an initial of 5
    // is refused.
    if (edtDiasEstoqueFim->Value() < edtDiasEstoqueIni->Value())
        return recusa(edtDiasEstoqueFim, QString::fromUtf8(kDiasEstoqueInvertidos));
    // Only an empty mix code is refused here; a mix code not found was already stopped by the loop
    // over fields_.
    if (ckbMixProduto->isChecked() && edtMixProduto->text().isEmpty())
        return recusa(edtMixProduto->edit(),
            QStringLiteral("ATENÇÃO! É necessário informar o Mix de Produto. Por favor verifique."));
    return true;
}

// Nothing runs unless every check passes, so the flags and filled dates below only reflect
// accepted requests.
void TF_RPistagemEstoqueFisicoProduto::B_VisualizaClick(QObject* sender)
{
    if (!checks())
        return;
    // These flags freeze the ticks for this request; completeSql and the header echoes read them,
    // not the boxes.
    vUtilizaFiltroDataAbate = ckbDataAbate->isChecked() ? 1 : 0;
    vUtilizaFiltroDataBase = ckbDataBase->isChecked() ? 1 : 0;
    vUtilizaFiltroDataProducao = ckbDataProducao->isChecked() ? 1 : 0;
    // Both echoes are rebuilt by writeKeys, so clearing them here keeps a previous request's text
    // from showing.
    cabecalhoSIF.clear();
    cabecalhoMixProduto.clear();
    // empty dates: the base date now, the ranges today
    if (dateMissing(edtDataBase->dateTime()))
        edtDataBase->setDateTime(QDateTime::currentDateTime());
    for (QDateEdit* e : { edtDataProducaoIni, edtDataProducaoFim, edtDataAbateIni, edtDataAbateFim })
        if (dateMissing(e->dateTime()))
            e->setDate(QDate::currentDate());
    ReportForm::B_VisualizaClick(sender);
}

// Writes the numbered key sets the statements read; sets 1 and 3 are written with no values, and
// set 4 is written empty when the mix is off.
void TF_RPistagemEstoqueFisicoProduto::writeKeys()
{
    db::Connection& c = shell::mainConnection();
    writeKey(c, 1, {}, KeyColumn::Numero);
    writeKey(c, 3, {}, KeyColumn::Numero);

    // SIF: each number once into key 2; a line that is not one is said and
    // skipped, and the filter stays on
    vUtilizaFiltroSIF = 0;
    // Example: lines "12", "abc" and "" give sifs ["12"], a warning naming "abc", and
    // vUtilizaFiltroSIF 1.
    QStringList sifs;
    const QStringList linhas = edtSIF->toPlainText().split(QLatin1Char('\n'));
    // One to fifteen digits and nothing else: signs, spaces inside the number and decimals are
    // refused.
    static const QRegularExpression numero(QStringLiteral("^[0-9]{1,15}$"));
    for (const QString& linha : linhas) {
        const QString l = linha.trimmed();
        if (l.isEmpty())
            continue;
        vUtilizaFiltroSIF = 1;
        if (!numero.match(l).hasMatch()) {
            // The warning quotes the line as typed, before trimming.
            ui::Prompter::warning(this, QStringLiteral("Campo Inválido: ") + linha);
            continue;
        }
        sifs << l;
    }
    cabecalhoSIF
        = memoValues(edtSIF->toPlainText()).isEmpty() ? QStringLiteral("<Todos>") : sifs.join(QStringLiteral(", "));
    writeKey(c, 2, sifs, KeyColumn::Numero);

    vUtilizaFiltroMixProduto = 0;
    QStringList itens;
    if (ckbMixProduto->isChecked()) {
        // The mix flag and its echo (code " - " description) are set only while the mix tick is
        // on; the flag also turns the P_MIX_PRODUTO block on in completeSql.
        vUtilizaFiltroMixProduto = 1;
        cabecalhoMixProduto = edtMixProduto->text() + QStringLiteral(" - ") + edtMixProduto->label()->text();
        db::Query q(&c);
        q.setSql(QString::fromUtf8(sql::kMixItens));
        // Every item of the chosen mix goes into key set 4, one number per row of the statement.
        q.param(QStringLiteral("ID_PRODUTO_MIX")).setAsInteger(edtMixProduto->value());
        q.open();
        for (q.first(); !q.eof(); q.next())
            itens << QString::number(q.field(0).asInteger());
    }
    writeKey(c, 4, itens, KeyColumn::Numero);
}

// Turns the request into statement blocks and values for both queries. Each Bloco names a block
// and when it is on; the names of blocks that are off are collected, and the values of blocks that
// are on are merged into one map. Example: a chamber of -1 turns P_CAMARA off and P_SEM_CAMARA on,
// with no chamber value bound.
void TF_RPistagemEstoqueFisicoProduto::completeSql()
{
    // The base date flag also decides the cancelled and expedited blocks: with a base date both
    // are off, otherwise both are on.
    const bool base = vUtilizaFiltroDataBase > 0;
    struct Bloco {
        QString nome;
        bool ligado;
        QVariantMap valores;
    };
    // clang-format off
    const QList<Bloco> blocos {
        { QStringLiteral("P_CODIGO_EMPRESA"), edtEmpresa->value() > 0,
            { { QStringLiteral("P_CODIGO_EMPRESA"), edtEmpresa->value() } } },
        { QStringLiteral("P_LINHA"), edtLinhaProduto->value() > 0, { { QStringLiteral("P_LINHA"), edtLinhaProduto->tag() } } },
        { QStringLiteral("P_CONTRATO"), edtContrato->value() > 0, { { QStringLiteral("P_CONTRATO"), edtContrato->value() } } },
        { QStringLiteral("SEM_CONTRATO"), edtContrato->value() == -1, {} },
        { QStringLiteral("P_CAMARA"), edtCamara->value() > 0, { { QStringLiteral("P_CAMARA"), edtCamara->value() } } },
        { QStringLiteral("P_SEM_CAMARA"), edtCamara->value() == -1, {} },
        { QStringLiteral("P_DATA"), ckbDataProducao->isChecked(),
            { { QStringLiteral("P_DATA_INICIAL"), QVariant(edtDataProducaoIni->date()) },
              { QStringLiteral("P_DATA_FINAL"), QVariant(edtDataProducaoFim->date()) } } },
        { QStringLiteral("P_ALMOXARIFADO"), edtAlmoxarifado->value() > 0,
            { { QStringLiteral("P_ALMOXARIFADO"), edtAlmoxarifado->value() } } },
        { QStringLiteral("P_MIX_PRODUTO"), vUtilizaFiltroMixProduto > 0, {} },
        { QStringLiteral("P_DATA_BASE"), base, { { QStringLiteral("DATA_BASE"), edtDataBase->dateTime() } } },
        { QStringLiteral("P_ID_TIPO_CONSERVACAO"), edtConservacao->value() > 0,
            { { QStringLiteral("P_ID_TIPO_CONSERVACAO"), edtConservacao->value() } } },
        { QStringLiteral("P_DISPONIVEL_VENDA"), ckbListarSomenteCaixasDisponivel->isChecked(), {} },
        { QStringLiteral("P_BLOQUEADO"), !ckbListarCaixaProducaoBloqueda->isChecked(), {} },
        { QStringLiteral("P_PALLET"), edtPallet->value() > 0, { { QStringLiteral("P_PALLET"), edtPallet->value() } } },
        { QStringLiteral("P_ETIQUETA"), !edtEtiqueta->empty(), { { QStringLiteral("P_ETIQUETA"), edtEtiqueta->text() } } },
        { QStringLiteral("P_DATA_ABATE"), ckbDataAbate->isChecked(),
            { { QStringLiteral("P_DATA_ABATE_INICIAL"), QVariant(edtDataAbateIni->date()) },
              { QStringLiteral("P_DATA_ABATE_FINAL"), QVariant(edtDataAbateFim->date()) } } },
        { QStringLiteral("P_DESTINO"), edtDestino->value() > 0, { { QStringLiteral("P_DESTINO"), edtDestino->value() } } },
        { QStringLiteral("P_ORDEM_VENDA"), edtOrdemVenda->value() > 0,
            { { QStringLiteral("P_ORDEM_VENDA"), edtOrdemVenda->value() } } },
        { QStringLiteral("P_ORDEM_PRODUCAO"), edtOrdemProducao->value() > 0,
            { { QStringLiteral("P_ORDEM_PRODUCAO"), edtOrdemProducao->value() } } },
        { QStringLiteral("P_CANCELADO"), !base, {} },
        { QStringLiteral("P_EXPEDIDO"), !base, {} },
    };
    // clang-format on
    QStringList desligados;
    // Values every request binds, whatever blocks are off; the line block below binds the lookup's
    // key from tag(), not the typed code.
    QVariantMap valores {
        { QStringLiteral("P_CODIGO_PRODUTO"), edtProduto->value() },
        { QStringLiteral("P_DIA_ESTOQUE_INI"), qRound64(edtDiasEstoqueIni->Value()) },
        { QStringLiteral("P_DIA_ESTOQUE_FIM"), qRound64(edtDiasEstoqueFim->Value()) },
        { QStringLiteral("P_TENDAL"), ckbTendal->isChecked() ? 1 : 0 },
        { QStringLiteral("P_DESOSSA"), ckbDesossa->isChecked() ? 1 : 0 },
        { QStringLiteral("P_MIUDO"), ckbMiudos->isChecked() ? 1 : 0 },
        { QStringLiteral("P_SUBPRODUTO"), ckbSubProduto->isChecked() ? 1 : 0 },
        { QStringLiteral("FILTRA_SIF"), vUtilizaFiltroSIF },
        { QStringLiteral("P_LISTAR_SEQUENCIA_ABATE"), opcao() == SinteticoSeqAbate ? 1 : 0 },
        { QStringLiteral("P_LISTARSIF"), cxRGListarSIF->itemIndex() },
    };
    // Off blocks only add their name; on blocks add their values, so a value is bound only when
    // its block takes part.
    for (const Bloco& b : blocos) {
        if (!b.ligado) {
            desligados << b.nome;
            continue;
        }
        for (auto it = b.valores.constBegin(); it != b.valores.constEnd(); ++it)
            valores.insert(it.key(), it.value());
    }
    // Both queries get the same list of blocks to switch off.
    for (ReportQuery* q : { &Q_Pistagem, &Q_PistagemAna })
        q->setBlocks(desligados, false);
    // A single call binds the merged map to both queries.
    ReportQuery::bind({ &Q_Pistagem, &Q_PistagemAna }, valores);
}

void TF_RPistagemEstoqueFisicoProduto::openData()
{
    // The main query is opened for every option; it feeds the report's detail rows.
    Q_Pistagem.open();
    caixas_.clear();
    enderecadas_.clear();
    const bool analitico = opcao() == Analitico;
    const bool agrupar = analitico && ckbAgruparEnderecadas->isChecked();
    // Only Analítico opens the box query; its column names are copied to both lists so they share
    // the same fields, CHAVE included.
    if (analitico) {
        // every box of the request in one statement, each list keyed by row
        report::MemoryRows& todas = Q_PistagemAna.open();
        QStringList campos;
        for (int i = 0; i < todas.fieldCount(); ++i)
            campos << todas.fieldName(i);
        caixas_.setFields(campos);
        enderecadas_.setFields(campos);
        // When grouping, rows with ENDERECADA 1 go to the addressed list and all others to the
        // plain box list; without grouping every row goes to the plain list.
        const int endereco = todas.fieldIndex(QStringLiteral("ENDERECADA"));
        for (todas.first(); !todas.eof(); todas.next()) {
            const QVariantList row = *todas.currentRow();
            if (agrupar && row.value(endereco).toInt() == 1)
                enderecadas_.append(row);
            else
                caixas_.append(row);
        }
    } else {
        // Outside Analítico both lists get only a CHAVE column and no rows, so the key filters
        // still have a field to work on.
        const QStringList campos { QStringLiteral("CHAVE") };
        caixas_.setFields(campos);
        enderecadas_.setFields(campos);
    }
    // Both lists are rewound before the filtered views are built over them.
    caixas_.first();
    enderecadas_.first();
    // Each view filters its list by CHAVE; the subreports set the key of the current detail row
    // before printing.
    listaCaixas_ = std::make_unique<report::FilteredRows>(caixas_, QStringLiteral("CHAVE"));
    listaEnderecadas_ = std::make_unique<report::FilteredRows>(enderecadas_, QStringLiteral("CHAVE"));

    report::Report& r = report();
    // The box subreport prints only in Analítico, the addressed one only when grouping is on too.
    r.element(QStringLiteral("ppSRR")).visible = analitico;
    r.element(QStringLiteral("ppSubReportPistagemEnderecadas")).visible = agrupar;
    // The title ends with the chosen option's caption, such as "(Analítico)".
    r.element(QStringLiteral("ppLabelTitulo")).text
        = QStringLiteral("Pistagem - Estoque Físico Produto (%1)").arg(rgOpcaoRelatorio->buttons().at(opcao())->text());
    r.element(QStringLiteral("ppCheckBoxDisponivel")).checked = ckbListarSomenteCaixasDisponivel->isChecked();
    r.element(QStringLiteral("ppCheckBoxBloqueada")).checked = ckbListarCaixaProducaoBloqueda->isChecked();
    // "Estoque em:" and the print time show only for current stock, that is when no base date was
    // used.
    const bool estoqueAtual = vUtilizaFiltroDataBase == 0;
    r.element(QStringLiteral("ppLabelEstoqueEm")).visible = estoqueAtual;
    r.element(QStringLiteral("ppSystemVariableEstoqueEm")).visible = estoqueAtual;
    layoutChamberColumn(r);
}

namespace {

// Where the columns stand (mm from the left margin) and how wide, the
// chamber column last but three: its design width, or the width of its
// "Seq. Abate" heading when it holds the slaughter sequence.
constexpr double kCamaraX = 195;
// The chamber column's design width; it narrows to kSeqAbateLargura when the column holds the
// slaughter sequence.
constexpr double kCamaraLargura = 41.8;
constexpr double kSeqAbateLargura = 16;

// The twelve columns in print order; lugares() gives the place and width that layout() actually
// applies to each.
QList<Column> colunas()
{
    // Quantity columns are right-aligned, blank when zero and summed in the totals.
    auto numero = [](const QString& caption, const QString& field, const QString& mask) {
        return Column { .caption = caption,
            .field = field,
            .width = 14,
            .mask = mask,
            .align = Qt::AlignRight,
            .blankWhenZero = true,
            .sum = true };
    };
    const QString data = QStringLiteral("dd/mm/yyyy");
    return {
        { .caption = QStringLiteral("Produto"), .field = QStringLiteral("CODIGO_PRODUTO"), .width = 14 },
        { .caption = QStringLiteral("Descrição"), .field = QStringLiteral("DESCRICAO_PRODUTO"), .width = 62 },
        { .caption = QStringLiteral("Código de\nPistagem"), .field = QStringLiteral("PISTAGEM"), .width = 33 },
        { .caption = QStringLiteral("Data de\nProdução"),
            .field = QStringLiteral("DATA_PRODUCAO"),
            .width = 18,
            .mask = data },
        { .caption = QStringLiteral("Data de\nEmbalagem"),
            .field = QStringLiteral("DATA_ETIQUETA"),
            .width = 18,
            .mask = data },
        { .caption = QStringLiteral("Data de\nValidade"),
            .field = QStringLiteral("DATA_VALIDADE"),
            .width = 17,
            .mask = data },
        { .caption = QStringLiteral("SIF"), .field = QStringLiteral("CODIGO_SIF"), .width = 8 },
        { .caption = QStringLiteral("Habilitação"), .field = QStringLiteral("HABILITACAO"), .width = 17 },
        { .caption = QStringLiteral("Câmara"), .field = QStringLiteral("DESCRICAO_CAMARA"), .width = kCamaraLargura },
        numero(QStringLiteral("Cx"), QStringLiteral("CAIXAS"), masks::count),
        numero(QStringLiteral("Pc"), QStringLiteral("QTD_PC"), masks::count),
        numero(QStringLiteral("Kg"), QStringLiteral("PESO"), masks::weight3),
    };
}

// The left edges of the columns, as the layout places them.
QList<QPair<double, double>> lugares(bool sequencia)
{
    // Twelve (left edge, width) pairs in the order of colunas(); only the chamber slot at kCamaraX
    // changes, to 16 mm when sequencia is set.
    return { { 1, 14 }, { 16, 62 }, { 79, 33 }, { 113, 18 }, { 132, 18 }, { 151, 17 }, { 169, 8 }, { 177, 17 },
        { kCamaraX, sequencia ? kSeqAbateLargura : kCamaraLargura }, { 233, 14 }, { 248, 14 }, { 264, 20 } };
}

// A box list: its title, then in three columns the production date, the
// label and the slaughter sequence of each box.
std::shared_ptr<report::Report> listaCaixas(const QString& nome, const QString& titulo, const QString& tituloNome)
{
    // Each box list gets its own report with a bold title, column headings and a three-column
    // detail.
    auto r = std::make_shared<report::Report>();
    r->name = nome;
    const QFont negrito = reportFont(7, true);
    const QFont normal = reportFont(7);
    r->title.label(tituloNome, QRectF(0, 0.5, 60, 4), titulo).font = negrito;
    r->title.height = 5;
    // Boxes flow across three columns of 63.5 mm; each cell's x and width are measured inside one
    // column.
    r->detail.columns = 3;
    r->detail.columnWidth = 63.5;
    r->columnHeader.height = 4;
    r->detail.height = 3.5;
    const struct {
        QString caption, field, format;
        double x, w;
    } celulas[] = {
        { QStringLiteral("Produção"), QStringLiteral("DATA_PRODUCAO"), QStringLiteral("dd/mm/yyyy"), 0, 18 },
        { QStringLiteral("Etiqueta"), QStringLiteral("NUMERO_CAIXA"), QString(), 19, 24 },
        { QStringLiteral("Seq. Abate"), QStringLiteral("SEQUENCIA_ABATE"), QString(), 44, 16 },
    };
    for (const auto& c : celulas) {
        // Heading and detail element names join a prefix with the field name, such as
        // ppDBNUMERO_CAIXA.
        r->columnHeader.label(QStringLiteral("ppLbl") + c.field, QRectF(c.x, 0, c.w, 4), c.caption).font = negrito;
        report::Element& e
            = r->detail.dbText(QStringLiteral("ppDB") + c.field, QRectF(c.x, 0, c.w, 3.5), c.field, c.format);
        e.font = normal;
    }
    return r;
}

} // namespace

// Called from buildReport and again from openData, so the chamber column follows the option chosen
// for each run. Only its place, heading and alignment change; the detail still prints
// DESCRICAO_CAMARA.
void TF_RPistagemEstoqueFisicoProduto::layoutChamberColumn(report::Report& r)
{
    const bool sequencia = opcao() == SinteticoSeqAbate;
    colunas_.layout(r, lugares(sequencia));
    r.element(QStringLiteral("hdrDESCRICAO_CAMARA")).text
        = sequencia ? QStringLiteral("Seq. Abate") : QStringLiteral("Câmara");
    report::Element& campo = r.element(QStringLiteral("detDESCRICAO_CAMARA"));
    campo.align = sequencia ? Qt::AlignHCenter : Qt::AlignLeft;
}

void TF_RPistagemEstoqueFisicoProduto::buildReport(report::Report& r)
{
    // The report is landscape and its detail rows come from the main query; W is the body width
    // that the subreports span.
    r.name = QStringLiteral("ppReport_Pistagem");
    r.documentName = windowTitle();
    r.page.landscape = true;
    r.data = &Q_Pistagem.rows();
    const double W = r.page.bodyWidth();

    // An echo with no shown predicate always prints; one with a predicate is hidden while it
    // returns false.
    auto eco = [](const QString& caption, std::function<QString()> text, std::function<bool()> shown = {}) {
        return FilterEcho { .caption = caption, .text = std::move(text), .shown = std::move(shown) };
    };
    // Returns a function rather than text, so the field's code and description are read when the
    // page prints, after the request's lookups.
    auto codigo = [](StockCodeField* c) { return [c] { return c->headerText(); }; };
    auto faixa = [](QDateEdit* ini, QDateEdit* fim) {
        return [ini, fim] { return dataTexto(ini->dateTime()) + QStringLiteral(" a ") + dataTexto(fim->dateTime()); };
    };
    const QList<FilterEcho> ecos {
        eco(QStringLiteral("Empresa:"),
            [this] {
                // Company 0 prints "(0) - Todas "; otherwise the code is padded to two digits, so
                // company 5 prints "( 05) - " and its description.
                const qint64 e = edtEmpresa->value();
                if (e == 0)
                    return QStringLiteral("(0) - Todas ");
                return QStringLiteral("( %1) - ").arg(e, 2, 10, QLatin1Char('0')) + edtEmpresa->label()->text();
            }),
        eco(QStringLiteral("Câmara:"), codigo(edtCamara)),
        eco(QStringLiteral("Contrato:"), codigo(edtContrato)),
        eco(QStringLiteral("Tipo Conservação:"), codigo(edtConservacao)),
        eco(QStringLiteral("Produto:"), codigo(edtProduto)),
        eco(QStringLiteral("Linha:"), codigo(edtLinhaProduto)),
        eco(QStringLiteral("Almoxarifado:"), codigo(edtAlmoxarifado)),
        eco(QStringLiteral("Pallet:"), codigo(edtPallet)),
        eco(QStringLiteral("Etiqueta:"), codigo(edtEtiqueta)),
        eco(QStringLiteral("Destino:"), codigo(edtDestino)),
        eco(QStringLiteral("Ordem de Venda:"), codigo(edtOrdemVenda)),
        eco(QStringLiteral("Ordem de Produção:"), codigo(edtOrdemProducao)),
        eco(QStringLiteral("Dias Estoque:"),
            [this] {
                return QString::number(qRound64(edtDiasEstoqueIni->Value())) + QStringLiteral(" à ")
                    + QString::number(qRound64(edtDiasEstoqueFim->Value()));
            }),
        eco(QStringLiteral("SIF:"), [this] { return cabecalhoSIF; }),
        eco(
            QStringLiteral("Mix de Produto:"), [this] { return cabecalhoMixProduto; },
            [this] { return vUtilizaFiltroMixProduto > 0; }),
        eco(
            QStringLiteral("Data Base:"), [this] { return dataTexto(edtDataBase->dateTime()); },
            [this] { return vUtilizaFiltroDataBase > 0; }),
        eco(QStringLiteral("Data Produção:"), faixa(edtDataProducaoIni, edtDataProducaoFim),
            [this] { return vUtilizaFiltroDataProducao > 0; }),
        eco(QStringLiteral("Data Abate:"), faixa(edtDataAbateIni, edtDataAbateFim),
            [this] { return vUtilizaFiltroDataAbate > 0; }),
    };
    // frame() draws the common page header and returns the height where the filter echoes start.
    double y = frame(r, *this,
        { .title = QStringLiteral("Pistagem - Estoque Físico Produto (Sintético)"),
            .titlePoints = 14,
            .code = QStringLiteral("R200"),
            .emissionByFlag = false,
            .pageCount = true });

    // the filters echoed in two columns, the second from 119 mm; a line
    // whose filter is off leaves its place blank
    report::Band& h = r.pageHeader;
    // Half the echoes per column, rounding up: 18 echoes give 9 each, so echo 10 starts the second
    // column at x 119 in its first line.
    const int porColuna = int(ecos.size() + 1) / 2;
    QList<QPair<int, std::function<bool()>>> condicionais;
    for (int i = 0; i < ecos.size(); ++i) {
        const FilterEcho& e = ecos[i];
        const double x = i < porColuna ? 0 : 119;
        // Each line is 4 mm high: with 9 per column the eleventh echo lands at y + 5.
        const double ye = y + 1 + (i % porColuna) * 4;
        // Names are numbered from 1, and the header's beforePrint uses the same numbering to hide
        // lines.
        const QString texto = QStringLiteral("ppTextoFiltro%1").arg(i + 1);
        h.label(QStringLiteral("ppLabelFiltro%1").arg(i + 1), QRectF(x, ye, 28, 4), e.caption).font
            = reportFont(7, true);
        report::Element& valor = h.label(texto, QRectF(x + 28, ye, 88, 4), QString());
        valor.font = reportFont(7);
        // The text is computed when the page prints, through a copy of the echo's function.
        valor.onPrint = [texto, f = e.text](PrintContext& ctx) { ctx.element(texto).text = f(); };
        if (e.shown)
            condicionais << qMakePair(i + 1, e.shown);
    }
    // Chains any beforePrint already on the band so it still runs first, then shows or hides each
    // conditional label and value pair together.
    h.beforePrint = [condicionais, anterior = std::move(h.beforePrint)](PrintContext& ctx) {
        if (anterior)
            anterior(ctx);
        for (const auto& [n, mostra] : condicionais) {
            const bool on = mostra();
            ctx.element(QStringLiteral("ppLabelFiltro%1").arg(n)).visible = on;
            ctx.element(QStringLiteral("ppTextoFiltro%1").arg(n)).visible = on;
        }
    };
    // Moves past the echoes: with 9 per column, 2 + 9 × 4 = 38 mm.
    y += 2 + porColuna * 4;

    // the two choices printed as made, and the moment of the stock
    const QFont pequena = reportFont(7);
    const struct {
        QString caixa, rotulo, texto;
        double x;
    } escolhas[] = {
        { QStringLiteral("ppCheckBoxDisponivel"), QStringLiteral("ppLabelDisponivel"),
            QStringLiteral("Listar Somente Caixas em Câmaras Disponíveis para Venda"), 0 },
        { QStringLiteral("ppCheckBoxBloqueada"), QStringLiteral("ppLabelBloqueada"),
            QStringLiteral("Listar Caixas com Produção \"Bloqueada\""), 90 },
    };
    // Two printed check boxes whose state openData copies from the panel's boxes for each run.
    for (const auto& e : escolhas) {
        h.checkBox(e.caixa, QRectF(e.x, y + 0.5, 3, 3));
        h.label(e.rotulo, QRectF(e.x + 4, y, 80, 4), e.texto).font = pequena;
    }
    h.label(QStringLiteral("ppLabelEstoqueEm"), QRectF(170, y, 20, 4), QStringLiteral("Estoque em:")).font
        = reportFont(7, true);
    // The print date and time, shown with the "Estoque em:" label only for current stock (see
    // openData).
    report::Element& agora
        = h.sysVar(QStringLiteral("ppSystemVariableEstoqueEm"), QRectF(190, y, 30, 4), report::SysVar::PrintDateTime);
    agora.format = QStringLiteral("dd/mm/yyyy hh:nn");
    agora.font = pequena;
    h.label(QStringLiteral("ppLabelCodigoRelatorio"), QRectF(273 - 6.35, y, 12, 4), QStringLiteral("R200")).font
        = pequena;
    y += 5;

    // Kept in colunas_ so layoutChamberColumn can place the columns again on every run.
    colunas_ = ColumnTable(colunas());
    colunas_.detailFont = reportFont(7);
    colunas_.build(h, y, r.detail);
    // The header is at least 8 mm taller than y so it holds the column headings.
    h.height = qMax(h.height, y + 8);

    const QFont negrito = reportFont(8, true);
    // Groups nest in the order added: product line, then country, then product. Line and country
    // each get a heading and a footer of totals; the line group keeps together.
    report::Group& linha = r.addGroup(QStringLiteral("ppGroupLinha"), QStringLiteral("SEQUENCIAL_LINHA"));
    linha.keepTogether = true;
    linha.header.label(QStringLiteral("ppLabelLinha"), QRectF(1, 0.5, 14, 4), QStringLiteral("Linha")).font = negrito;
    linha.header.dbText(QStringLiteral("ppDBTextLinha"), QRectF(16, 0.5, 120, 4), QStringLiteral("DESCRICAO_LINHA"))
        .font
        = negrito;
    linha.header.height = 5;
    colunas_.addTotals(linha.footer, 0.5, QStringLiteral("totLinha"), linha.name);
    linha.footer.height = 5;

    report::Group& pais = r.addGroup(QStringLiteral("ppGroupPais"), QStringLiteral("CODIGO_PAIS"));
    pais.header.label(QStringLiteral("ppLabelDestino"), QRectF(1, 0.5, 14, 4), QStringLiteral("Destino")).font
        = negrito;
    pais.header.dbText(QStringLiteral("ppDBTextDestino"), QRectF(16, 0.5, 120, 4), QStringLiteral("DESCRICAO_PAIS"))
        .font
        = negrito;
    pais.header.height = 5;
    colunas_.addTotals(pais.footer, 0.5, QStringLiteral("totPais"), pais.name);
    pais.footer.height = 5;
    // The product group adds no bands of its own here.
    r.addGroup(QStringLiteral("ppGroupProduto"), QStringLiteral("CODIGO_PRODUTO"));

    // under each row its boxes, then (grouped) its addressed boxes
    auto caixas = listaCaixas(
        QStringLiteral("ppReportCaixas"), QStringLiteral("Etiquetas"), QStringLiteral("ppLblEtiquetasPistagem"));
    auto enderecadas = listaCaixas(QStringLiteral("ppReportEnderecadas"), QStringLiteral("Endereçadas"),
        QStringLiteral("ppLblEtiquetasEnderecadas"));
    // Below each detail row, the box list; it is printed even when empty.
    report::Element& srr = r.detail.subReport(QStringLiteral("ppSRR"), QRectF(0, 4.5, W, 5), caixas);
    srr.hideWhenEmpty = false;
    // Before each row the title reads "Não Endereçadas" when grouping is ticked, and the box view
    // is narrowed to the row's CHAVE.
    srr.reopen = [this, caixas](PrintContext& ctx) {
        caixas->title.find(QStringLiteral("ppLblEtiquetasPistagem"))->text
            = ckbAgruparEnderecadas->isChecked() ? QStringLiteral("Não Endereçadas") : QStringLiteral("Etiquetas");
        listaCaixas_->setKey(ctx.value(QStringLiteral("CHAVE")));
        caixas->data = listaCaixas_.get();
    };
    // The addressed box list sits below the plain one and filters by the same CHAVE.
    report::Element& end
        = r.detail.subReport(QStringLiteral("ppSubReportPistagemEnderecadas"), QRectF(0, 10, W, 5), enderecadas);
    end.hideWhenEmpty = false;
    end.reopen = [this, enderecadas](PrintContext& ctx) {
        listaEnderecadas_->setKey(ctx.value(QStringLiteral("CHAVE")));
        enderecadas->data = listaEnderecadas_.get();
    };
    r.detail.height = 4;

    // Report totals for the quantity columns, set blank when zero like the detail rows.
    colunas_.addTotals(r.summary, 1, QStringLiteral("totRelatorio"));
    // the report's totals print nothing when zero, as its rows do
    for (const char* campo : { "CAIXAS", "QTD_PC", "PESO" })
        r.element(QStringLiteral("totRelatorio") + QLatin1String(campo)).blankWhenZero = true;
    r.summary.height = 6;
    // Places the chamber column for the option chosen at build time; openData repeats it for each
    // run.
    layoutChamberColumn(r);
}

} // namespace pistagem::reports
