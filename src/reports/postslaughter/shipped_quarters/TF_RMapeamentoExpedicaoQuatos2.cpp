/*
 * Builds the shipped-quarters map form for one slaughter date. Its filters are the line, the date,
 * the family, a habilitation combo filled from the slaughter destinations, and a shipping-list
 * edit with its search, which offers the lists dated on or after the chosen slaughter date.
 * FormShow resets the family and refills the combo each time the form shows. openData binds the
 * five filter values to the report and legend statements and opens the data, and buildReport lays
 * out the map with an echo of each filter. The search reads the date edit through mqPesquisa1Param
 * each time it runs, so a changed date takes effect on the next search.
 */
#include "reports/postslaughter/shipped_quarters/TF_RMapeamentoExpedicaoQuatos2.h"

#include "framework/search/TmqPesquisa.h"
#include "platform/db/Query.h"
#include "platform/ui/TNumEdit.h"
#include "reports/postslaughter/shipped_quarters/EarlyShippedQuartersSql.h"
#include "reports/postslaughter/shipped_quarters/ShippedQuartersFilters.h"
#include "shell/TGlobal_Library.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpressionValidator>

namespace pistagem::reports {

PISTAGEM_FORM_ENTRY(RMapeamentoExpedicaoQuatos2)

using namespace shipped_quarters;

// The data holds this form's report and legend statements, and both are registered with the form
// before any filter is built.
TF_RMapeamentoExpedicaoQuatos2::TF_RMapeamentoExpedicaoQuatos2(QWidget* owner)
    : ReportForm(owner)
    , dados(sql::kTerceiraRelatorio, sql::kTerceiraLegenda)
{
    setObjectName(QStringLiteral("F_RMapeamentoExpedicaoQuatos2"));
    setWindowTitle(QStringLiteral("Mapeamento Expedição Quartos"));
    registerQuery(dados.Q_Relatorio);
    registerQuery(dados.Q_Legenda);
    FilterPanel* f = filters();
    DBLookupComboBoxLinha = f->lineLookup({});
    cxDateEditDataAbate = f->dateEdit(QStringLiteral("cxDateEditDataAbate"), QStringLiteral("Data do Abate"));
    edtFamilia = f->codeEdit(familiaOptions());
    DBMercadoDestino = new QComboBox(f);
    DBMercadoDestino->setObjectName(QStringLiteral("DBMercadoDestino"));
    f->addRow(QStringLiteral("Procedência"), DBMercadoDestino);

    // the shipping lists from the slaughter date on, of the companies the
    // user may see; the date bound as a date
    auto* romaneio = new QWidget(f);
    // The shipping-list edit, its search button and the description label share one row with no
    // margins; the label gets stretch 1 and so takes the width the other two leave.
    auto* linha = new QHBoxLayout(romaneio);
    linha->setContentsMargins(0, 0, 0, 0);
    edtRomaneio = new QLineEdit(QStringLiteral("0"), romaneio);
    edtRomaneio->setObjectName(QStringLiteral("edtRomaneio"));
    // Only digits, at most ten of them, so the text always fits a qint64; an empty edit is allowed
    // and converts to 0, the same as the initial text.
    edtRomaneio->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]{0,10}")), edtRomaneio));
    mqPesquisa1 = new framework::TmqPesquisa(romaneio);
    mqPesquisa1->setObjectName(QStringLiteral("mqPesquisa1"));
    Label6 = new QLabel(QStringLiteral("<Todos>"), romaneio);
    Label6->setObjectName(QStringLiteral("Label6"));
    linha->addWidget(edtRomaneio);
    linha->addWidget(mqPesquisa1);
    linha->addWidget(Label6, 1);
    f->addRow(QStringLiteral("Romaneio"), romaneio);
    framework::TMelquior& m = *mqPesquisa1->MelquiorOptions;
    m.Connection = &shell::mainConnection();
    m.SetSQL(QStringLiteral("SELECT 0 \"Romaneio\", '<Todos>' \"Data\"\n"
                            "UNION ALL\n"
                            "SELECT R.SEQUENCIAL_ROMANEIO, TO_CHAR(R.DATA, 'DD/MM/YYYY')\n"
                            "  FROM VANTO_VEN.ROMANEIO R\n"
                            " WHERE R.DATA >= :DATA\n"
                            "   AND VANTO.PERMISSAO_EMPRESA(R.CODIGO_EMPRESA) = 1\n"
                            " ORDER BY 2 DESC"));
    // By these settings the first column (the list number) goes back into edtRomaneio through
    // SetReturn, the second (the date text) goes into Label6, and MsgNotFound is the text used
    // when no row matches.
    m.Result = 1;
    m.ResultDesc = 2;
    m.Operator = framework::Igual;
    m.MsgNotFound = QStringLiteral("Romaneio Não Encontrado");
    m.Description = Label6;
    m.SetReturn(edtRomaneio);
    mqPesquisa1->OnParam = [this](framework::TmqPesquisa*) { mqPesquisa1Param(); };
}

void TF_RMapeamentoExpedicaoQuatos2::FormShow(QObject* sender)
{
    ReportForm::FormShow(sender);
    // The family goes back to 0 on each show, and exitEdit makes the filter check that value as if
    // the user had left the edit.
    edtFamilia->edit()->setValue(0);
    edtFamilia->exitEdit();
    // the habilitations, "<Todas>" first
    DBMercadoDestino->clear();
    db::Query q(&shell::mainConnection());
    q.setSql(QStringLiteral("SELECT 0 AS ID_DESTINO_ABATE, '<Todas>' AS MERCADO\n"
                            "UNION ALL\n"
                            "SELECT ID_DESTINO_ABATE, concat(SIGLA, ' - ', DESCRICAO)\n"
                            "  FROM VANTO_PEC.DESTINO_ABATE\n"
                            " ORDER BY MERCADO"));
    q.open();
    for (; !q.eof(); q.next())
        DBMercadoDestino->addItem(q.field(1).asString(), q.field(0).asInteger());
    // This selects the first row of the list as sorted by MERCADO.
    DBMercadoDestino->setCurrentIndex(0);
}

void TF_RMapeamentoExpedicaoQuatos2::mqPesquisa1Param()
{
    // The value is bound as a QDate taken from the date edit at the moment of the search, so only
    // lists dated on or after it are offered.
    mqPesquisa1->MelquiorOptions->ParamByName(QStringLiteral("DATA")).setValue(QVariant(cxDateEditDataAbate->date()));
}

qint64 TF_RMapeamentoExpedicaoQuatos2::romaneio() const
{
    return edtRomaneio->text().trimmed().toLongLong();
}

void TF_RMapeamentoExpedicaoQuatos2::openData()
{
    referencia_pistagem = referenciaFamilia(edtFamilia->value());
    // The same five values go to both statements. A combo with no current item gives an invalid
    // QVariant, which toLongLong turns into 0 for the habilitation.
    ReportQuery::bind({ &dados.Q_Relatorio, &dados.Q_Legenda },
        { { QStringLiteral("ID_LINHA_PRODUCAO"), DBLookupComboBoxLinha->lineId() },
            { QStringLiteral("DATA_ABATE"), QVariant(cxDateEditDataAbate->date()) },
            { QStringLiteral("REFERENCIA_PISTAGEM"), referencia_pistagem },
            { QStringLiteral("ID_DESTINO_ABATE"), DBMercadoDestino->currentData().toLongLong() },
            { QStringLiteral("SEQUENCIAL_ROMANEIO"), romaneio() } });
    // no message without rows: an empty map is shown
    dados.open(shell::mainConnection(), true);
}

void TF_RMapeamentoExpedicaoQuatos2::buildReport(report::Report& r)
{
    layout_ = buildLayout(r, *this, dados,
        { .echoes = { { .caption = QStringLiteral("Linha Produção:"),
                          .text = [this] { return dados.header(QStringLiteral("LINHA_PRODUCAO")).toString(); } },
              { .caption = QStringLiteral("Família:"), .text = [this] { return edtFamilia->label()->text(); } },
              { .caption = QStringLiteral("Procedência:"), .text = [this] { return DBMercadoDestino->currentText(); } },
              { .caption = QStringLiteral("Romaneio:"),
                  .text = [this] { return romaneio() != 0 ? QString::number(romaneio()) : Label6->text(); } },
              dateEcho(cxDateEditDataAbate) },
            .line = [this] { return DBLookupComboBoxLinha->lineId(); },
            .quebraPedido = [] { return true; },
            .legenda = [] { return true; },
            .observacao = {} },
        { .columns
            = earlyColumns(true, masks::weight, QStringLiteral("Status"), QStringLiteral("RESULTADO_CLASSIFICACAO")),
            .runTimeColumns = false,
            .observacao = false,
            .legendFirst = QStringLiteral("Classe") });
}

} // namespace pistagem::reports
