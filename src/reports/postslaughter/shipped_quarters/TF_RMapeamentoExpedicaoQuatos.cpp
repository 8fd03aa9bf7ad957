/*
 * Runs the earliest shipped-quarters map on two data sets, dados for products "Conforme Expedição"
 * and dadosNF for "Conforme Nota Fiscal"; each request reads only the one the "Exibir Produtos"
 * choice picks. The constructor builds the filters. openData requires a date range or a shipping
 * list, completes the chosen set's placeholders, binds the filters and opens the set. checkData
 * turns that outcome into the go-ahead, and buildReport lays the page out with the early fixed
 * columns.
 */
#include "reports/postslaughter/shipped_quarters/TF_RMapeamentoExpedicaoQuatos.h"

#include "platform/ui/Prompter.h"
#include "platform/ui/TNumEdit.h"
#include "reports/postslaughter/shipped_quarters/EarlyShippedQuartersSql.h"
#include "reports/postslaughter/shipped_quarters/ShippedQuartersFilters.h"
#include "shell/TGlobal_Library.h"

#include <QLabel>

namespace pistagem::reports {

PISTAGEM_FORM_ENTRY(RMapeamentoExpedicaoQuatos)

using namespace shipped_quarters;

TF_RMapeamentoExpedicaoQuatos::TF_RMapeamentoExpedicaoQuatos(QWidget* owner)
    : ReportForm(owner)
    , dados(shipped_quarters::sql::kPrimeiraRelatorio, shipped_quarters::sql::kPrimeiraLegenda)
    , dadosNF(shipped_quarters::sql::kPrimeiraRelatorioNF, shipped_quarters::sql::kPrimeiraLegendaNF)
{
    setObjectName(QStringLiteral("F_RMapeamentoExpedicaoQuatos"));
    setWindowTitle(QStringLiteral("Mapeamento Expedição Quartos"));
    // Both sets are registered here because the set a request reads is chosen only later, in
    // openData.
    for (ShippedQuartersData* d : { &dados, &dadosNF }) {
        registerQuery(d->Q_Relatorio);
        registerQuery(d->Q_Legenda);
    }
    FilterPanel* f = filters();
    DBLookupComboBoxLinha = f->lineLookup({});
    // Switching this range off makes a shipping list mandatory; openData stops the request when
    // neither is given.
    cbFiltrarDataAbate = f->dateRange(QStringLiteral("cbFiltrarDataAbate"), QStringLiteral("Data do Abate"),
        QStringLiteral("cxDateEditDataAbate"), QStringLiteral("cxDateEditDataAbateFinal"), DateSource::Workstation,
        true);
    edtFamilia = f->codeEdit(familiaOptions());
    edtHabilitacao = f->codeEdit(habilitacaoOptions());
    // every shipping list of the companies the user may see, newest first
    edRomaneio = f->codeEdit({ .name = QStringLiteral("edRomaneio"),
        .caption = QStringLiteral("Romaneio"),
        .buttonName = QStringLiteral("SpeedButton1"),
        .labelName = QStringLiteral("lblRomaneio_ini"),
        .allText = QStringLiteral("<Nenhum>"),
        .pickerSql = "SELECT /*PRG #6179*/ R.SEQUENCIAL_ROMANEIO \"Nro. Romaneio\", R.DATA \"Data Faturamento\",\n"
                     "       R.DATA_SAIDA \"Data Saída\"\n"
                     "  FROM VANTO_VEN.ROMANEIO R\n"
                     " WHERE VANTO.PERMISSAO_EMPRESA(R.CODIGO_EMPRESA) = 1\n"
                     " ORDER BY TRUNC(R.DATA) DESC, R.SEQUENCIAL_ROMANEIO DESC",
        .lookupSql
        = "SELECT TO_CHAR(DATA, 'DD/MM/YYYY') FROM VANTO_VEN.ROMANEIO WHERE SEQUENCIAL_ROMANEIO = :CODIGO" });
    // Index 0 selects dados and index 1 selects dadosNF; FormShow puts it back at 0 each time the
    // form is shown.
    cxExibirProduto = f->situation(QStringLiteral("cxExibirProduto"), QStringLiteral("Exibir Produtos"),
        { QStringLiteral("Conforme Expedição"), QStringLiteral("Conforme Nota Fiscal") });
}

void TF_RMapeamentoExpedicaoQuatos::FormShow(QObject* sender)
{
    ReportForm::FormShow(sender);
    cxExibirProduto->setItemIndex(0);
    // Family 0 means no family filter: openData adds the family clause and its binding only for
    // values above 0.
    edtFamilia->edit()->setValue(0);
    edtFamilia->exitEdit();
    edRomaneio->exitEdit();
}

void TF_RMapeamentoExpedicaoQuatos::openData()
{
    // Both flags are cleared first so checkData never judges this request by the previous one's
    // outcome.
    abandoned_ = false;
    found_ = false;
    referencia_pistagem = referenciaFamilia(edtFamilia->value());
    // the order of the two dates is left unchecked, as it always was
    const bool porData = cbFiltrarDataAbate->enabled();
    // With the date range off, a shipping list above 0 is the only remaining bound. With neither,
    // the request stops here, and abandoned_ makes checkData refuse without a second warning.
    if (!porData && edRomaneio->value() <= 0) {
        ui::Prompter::warning(
            this, QStringLiteral("Atenção! Desativando filtro Data do Abate, obrigatório informar Romaneio! "));
        edRomaneio->edit()->setFocus();
        abandoned_ = true;
        return;
    }
    const bool porNota = cxExibirProduto->itemIndex() == 1;
    report(); // built once; the request points it at the statements it reads
    // lidos_ keeps the chosen set so the header's line echo can read its first row when printing.
    lidos_ = porNota ? &dadosNF : &dados;
    for (ReportQuery* q : { &lidos_->Q_Relatorio, &lidos_->Q_Legenda }) {
        // Each clause replaces its placeholder only when its filter is on. A filter left off keeps
        // the placeholder, which is an SQL comment, so the statement ignores that filter.
        if (porData)
            q->replace(QStringLiteral("/*FILTRODATAABATE*/"),
                "AND R.DATA_ABATE BETWEEN :DATA_ABATE_INICIAL AND :DATA_ABATE_FINAL ");
        if (edRomaneio->value() > 0)
            q->replace(QStringLiteral("/*FILTRARROMANEIO*/"), "AND  P.SEQUENCIAL_ROMANEIO   = :SEQUENCIAL_ROMANEIO");
        if (edtFamilia->value() > 0)
            q->replace(QStringLiteral("/*FILTRARFAMILIA*/"), " AND F.CODIGO_FAMILIA = :CODIGO_FAMILIA ");
    }
    // Line, family reference and habilitation are always bound. Every other name is added only
    // together with the clause that uses it. For example, shipping list 125 with the date range
    // off binds SEQUENCIAL_ROMANEIO 125 and no DATA_ABATE_* names. CONFORMENF is bound only for
    // the shipped set.
    QVariantMap v { { QStringLiteral("ID_LINHA_PRODUCAO"), DBLookupComboBoxLinha->lineId() },
        { QStringLiteral("REFERENCIA_PISTAGEM"), referencia_pistagem },
        { QStringLiteral("ID_DESTINO_ABATE"), edtHabilitacao->value() } };
    if (!porNota)
        v.insert(QStringLiteral("CONFORMENF"), 0);
    if (porData) {
        v.insert(QStringLiteral("DATA_ABATE_INICIAL"), QVariant(cbFiltrarDataAbate->first()));
        v.insert(QStringLiteral("DATA_ABATE_FINAL"), QVariant(cbFiltrarDataAbate->last()));
    }
    if (edRomaneio->value() > 0)
        v.insert(QStringLiteral("SEQUENCIAL_ROMANEIO"), edRomaneio->value());
    if (edtFamilia->value() > 0)
        v.insert(QStringLiteral("CODIGO_FAMILIA"), edtFamilia->value());
    ReportQuery::bind({ &lidos_->Q_Relatorio, &lidos_->Q_Legenda }, v);
    // The report and its legend read the rows of the set just chosen, so they follow the "Exibir
    // Produtos" choice.
    report().data = &lidos_->Q_Relatorio.rows();
    layout_.legend->data = &lidos_->Q_Legenda.rows();
    // found_ holds the result of open, and checkData reports a false result as "no data".
    found_ = lidos_->open(shell::mainConnection(), true);
}

bool TF_RMapeamentoExpedicaoQuatos::checkData()
{
    if (abandoned_)
        return false;
    // An empty result warns and refuses; an abandoned request returns false silently, since
    // openData has already warned.
    if (!found_) {
        ui::Prompter::warning(
            this, QStringLiteral("Atenção! Não há dados para serem visualizados com os filtros informados! "));
        return false;
    }
    return true;
}

void TF_RMapeamentoExpedicaoQuatos::buildReport(report::Report& r)
{
    // The early header always breaks by order and shows the legend, has no observation, and shows
    // the date line only while the range is on. Its columns are laid out once, ending with Classe,
    // the weight and Procedência from DESTINO. The legend heads its rows with Classe and has no
    // status column.
    layout_ = buildLayout(r, *this, dados,
        { .echoes = { { .caption = QStringLiteral("Linha Produção:"),
                          .text = [this] { return lidos_->header(QStringLiteral("LINHA_PRODUCAO")).toString(); } },
              { .caption = QStringLiteral("Família:"), .text = [this] { return edtFamilia->label()->text(); } },
              { .caption = QStringLiteral("Procedência:"), .text = [this] { return edtHabilitacao->label()->text(); } },
              { .caption = QStringLiteral("Romaneio:"),
                  .text =
                      [this] {
                          // A chosen shipping list prints its number, e.g. "125"; with 0 the
                          // header prints the edit's label text instead.
                          return edRomaneio->value() != 0 ? QString::number(edRomaneio->value())
                                                          : edRomaneio->label()->text();
                      } },
              { .caption = QStringLiteral("Data do Abate:"),
                  .text = [this] { return cbFiltrarDataAbate->headerText(); },
                  .shown = [this] { return cbFiltrarDataAbate->enabled(); } } },
            .line = [this] { return DBLookupComboBoxLinha->lineId(); },
            .quebraPedido = [] { return true; },
            .legenda = [] { return true; },
            .observacao = {} },
        { .columns = earlyColumns(true, masks::weight3, QStringLiteral("Procedência"), QStringLiteral("DESTINO")),
            .runTimeColumns = false,
            .observacao = false,
            .legendFirst = QStringLiteral("Classe"),
            .legendStatus = false });
}

} // namespace pistagem::reports
