/*
 * Builds a view of a deboning result: a costs panel of labels on top and two tabbed grouped grids,
 * one for raw material and one for products, each fed by a DataSource over a dataset of a
 * ResultadoDesossaDados. setDados points both sources at the datasets, or at none, and FormShow
 * makes and opens its own datasets when nothing was handed in. Whenever either source moves to
 * another record, atualizaPainel refills every panel label from the current row, reading the field
 * name from the label's object name and the format from a property. Only the price column can be
 * edited, and only when the user lacks the NO_Update restriction.
 */
#include "classification/desossa/TF_ConsultaResultadoDesossa.h"

#include "classification/desossa/ResultadoDesossaDados.h"
#include "common/U_VANTO7.h"
#include "framework/DireitosUsuario.h"
#include "platform/base/Locale.h"
#include "platform/db/ClientDataSet.h"
#include "platform/report/Format.h"
#include "platform/ui/DataSource.h"
#include "platform/ui/GroupedGrid.h"
#include "platform/ui/OnClick.h"
#include "shell/TGlobal_Library.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace pistagem::classification {

PISTAGEM_FORM_ENTRY(ConsultaResultadoDesossa)

namespace {

// Every grid column starts read-only, and an empty format leaves the display format empty. The
// caption is read as UTF-8 so accented titles such as Preço survive, while the field name is read
// as Latin-1.
ui::GridColumn coluna(const char* campo, const char* titulo, int largura, const char* formato = "")
{
    ui::GridColumn c;
    c.field = QString::fromLatin1(campo);
    c.caption = QString::fromUtf8(titulo);
    c.width = largura;
    c.displayFormat = QString::fromLatin1(formato);
    c.readOnly = true;
    return c;
}

// Hidden columns carry the fields the grids group by: width 0 and not visible, so rows are grouped
// by them while the column itself never shows.
ui::GridColumn oculta(const char* campo, const char* titulo)
{
    ui::GridColumn c = coluna(campo, titulo, 0);
    c.visible = false;
    return c;
}

// The price: the one column edited, posted (and so applied) at once.
ui::GridColumn preco()
{
    ui::GridColumn c = coluna("PRECO", "Preço", 80, "#,0.00");
    c.readOnly = false;
    c.postAtOnce = true;
    return c;
}

// A panel value: the dataset field a label shows and the display format it uses. A null campo
// marks a value that a panel row does not have.
struct ValorPainel {
    const char* campo;
    const char* formato;
};

} // namespace

TF_ConsultaResultadoDesossa::TF_ConsultaResultadoDesossa(QWidget* parent)
    : TCF_Global_Form7(parent)
    , DTS_MateriaPrima(new ui::DataSource(this))
    , DTS_Resultado(new ui::DataSource(this))
{
    setObjectName(QStringLiteral("F_ConsultaResultadoDesossa"));
    setWindowTitle(QStringLiteral("Resultado da Desossa"));
    DTS_MateriaPrima->setObjectName(QStringLiteral("DTS_MateriaPrima"));
    DTS_Resultado->setObjectName(QStringLiteral("DTS_Resultado"));
    B_Sair = addToolButton(QStringLiteral("B_Sair"), QStringLiteral("&Sair"), QStringLiteral("Fechar a janela"));
    ui::setOnClick(B_Sair, [this](QObject* sender) { B_SairClick(sender); });

    // The panel enters the form's layout before the tabs, so it comes first. The tab widget added
    // next gets stretch factor 1 and takes the spare height.
    montaPainel();
    PageControl = new QTabWidget(this);
    PageControl->setObjectName(QStringLiteral("PageControl"));
    TS_MateriaPrima = new QWidget(PageControl);
    TS_MateriaPrima->setObjectName(QStringLiteral("TS_MateriaPrima"));
    TS_Resultado = new QWidget(PageControl);
    TS_Resultado->setObjectName(QStringLiteral("TS_Resultado"));
    PageControl->addTab(TS_MateriaPrima, QStringLiteral("Matéria-Prima"));
    PageControl->addTab(TS_Resultado, QStringLiteral("Resultado"));
    formLayout()->addWidget(PageControl, 1);
    // The tab pages must exist before these run, because each grid is parented to its page and
    // laid out in it.
    montaMateriaPrima();
    montaResultado();
    // Both sources are watched because atualizaPainel reads the product row first and falls back
    // to the raw material row, so a move in either grid can change the panel.
    connect(DTS_MateriaPrima, &ui::DataSource::recordChanged, this, [this] { atualizaPainel(); });
    connect(DTS_Resultado, &ui::DataSource::recordChanged, this, [this] { atualizaPainel(); });
    resize(1180, 680);
}

TF_ConsultaResultadoDesossa::~TF_ConsultaResultadoDesossa() = default;

void TF_ConsultaResultadoDesossa::montaPainel()
{
    GB_Custos = new QGroupBox(QStringLiteral("CUSTOS"), this);
    GB_Custos->setObjectName(QStringLiteral("GB_Custos"));
    auto* grade = new QGridLayout(GB_Custos);
    // Each value label is named DBT_ plus its field and keeps its format in the property formato.
    // Adding it to valores_ is what makes atualizaPainel fill it.
    auto valor = [this](const char* campo, const char* formato) {
        auto* l = new QLabel(GB_Custos);
        l->setObjectName(QStringLiteral("DBT_") + QString::fromLatin1(campo));
        l->setProperty("formato", QString::fromLatin1(formato));
        l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        l->setMinimumWidth(110);
        l->setFrameShape(QFrame::StyledPanel);
        valores_ << l;
        return l;
    };
    auto titulo = [this](const char* texto) { return new QLabel(QString::fromUtf8(texto), GB_Custos); };
    struct Linha {
        const char* titulo;
        ValorPainel valor;
        ValorPainel kgOsso; // null campo: none
        ValorPainel kgDesossado;
    };
    // Vendas and Custos Gerais leave both per-kg values value-initialized, so their campo is null
    // and they get no per-kg columns.
    const Linha linhas[] = {
        { "Vendas", { "PRECO_TOTAL_GERAL", "#,0.00" }, {}, {} },
        { "Matéria-Prima", { "VALOR_TOTAL_GERAL", "#,0.00" }, { "MATERIA_PRIMA_KG_OSSO", "#,0.0000" },
            { "MATERIA_PRIMA_KG_DESOSSADO", "#,0.0000" } },
        { "Custos Gerais", { "CUSTO_GERAL", "#,0.00" }, {}, {} },
        { "Total", { "CUSTO_TOTAL", "#,0.00" }, { "CUSTO_KG_OSSO", "#,0.0000" }, { "CUSTO_KG_DESOSSADO", "#,0.0000" } },
        { "Resultado", { "RESULTADO_TOTAL", "#,0.00" }, { "RESULTADO_KG_OSSO", "#,0.0000" },
            { "RESULTADO_KG_DESOSSADO", "#,0.0000" } },
    };
    int linha = 0;
    for (const Linha& l : linhas) {
        grade->addWidget(titulo(l.titulo), linha, 0);
        grade->addWidget(valor(l.valor.campo, l.valor.formato), linha, 1);
        // Only rows with a per-kg value get columns 2 to 5, and kgDesossado is read only inside
        // this branch, so a row has both per-kg values or neither. Example: Total puts
        // DBT_CUSTO_TOTAL in column 1, DBT_CUSTO_KG_OSSO in column 3 and DBT_CUSTO_KG_DESOSSADO in
        // column 5. The five rows make 11 value labels.
        if (l.kgOsso.campo) {
            grade->addWidget(titulo("/Kg (C/Osso)"), linha, 2);
            grade->addWidget(valor(l.kgOsso.campo, l.kgOsso.formato), linha, 3);
            grade->addWidget(titulo("/Kg (S/Osso)"), linha, 4);
            grade->addWidget(valor(l.kgDesossado.campo, l.kgDesossado.formato), linha, 5);
        }
        ++linha;
    }
    // The empty seventh column takes all the extra width, which keeps the values packed to the
    // left.
    grade->setColumnStretch(6, 1);
    formLayout()->addWidget(GB_Custos);
}

void TF_ConsultaResultadoDesossa::montaMateriaPrima()
{
    Grid_MateriaPrima = new ui::GroupedGrid(TS_MateriaPrima);
    Grid_MateriaPrima->setObjectName(QStringLiteral("Grid_MateriaPrima"));
    (new QVBoxLayout(TS_MateriaPrima))->addWidget(Grid_MateriaPrima);
    Grid_MateriaPrima->setDataSource(DTS_MateriaPrima);
    Grid_MateriaPrima->setColumns({ oculta("TIPO_PRODUTO", "Tipo"), coluna("CODIGO_PRODUTO", "Produto", 90),
        coluna("DESCRICAO_PRODUTO", "Descrição", 300), coluna("QUANTIDADE", "Peças", 80, "#,0"),
        coluna("PESO", "Peso", 100, "#,0.000"), coluna("PESO_MEDIO", "Peso Médio", 90, "#,0.000"),
        coluna("RENDIMENTO", "%", 70, "#,0.00"), preco(), coluna("VALOR_TOTAL", "Total", 110, "#,0.00") });
    // Rows are grouped by the hidden product type. Group footers and the grand total both sum
    // pieces, weight and value, with weight shown to two decimals per group and three in the
    // total.
    Grid_MateriaPrima->setGroupFields({ QStringLiteral("TIPO_PRODUTO") });
    Grid_MateriaPrima->setGroupSummaries(
        { { "QUANTIDADE", "#,0" }, { "PESO", "#,0.00" }, { "VALOR_TOTAL", "#,0.00" } });
    Grid_MateriaPrima->setTotalSummaries(
        { { "QUANTIDADE", "#,0" }, { "PESO", "#,0.000" }, { "VALOR_TOTAL", "#,0.00" } });
}

void TF_ConsultaResultadoDesossa::montaResultado()
{
    Grid_Resultado = new ui::GroupedGrid(TS_Resultado);
    Grid_Resultado->setObjectName(QStringLiteral("Grid_Resultado"));
    (new QVBoxLayout(TS_Resultado))->addWidget(Grid_Resultado);
    Grid_Resultado->setDataSource(DTS_Resultado);
    Grid_Resultado->setColumns({ oculta("DESCRICAO_GRUPO", "Grupo"), oculta("DESCRICAO_SUBGRUPO", "Sub Grupo"),
        coluna("CODIGO_PRODUTO", "Código", 70), coluna("DESCRICAO_PRODUTO", "Produto", 220),
        coluna("CAIXAS", "Caixas", 60, "#,0"), coluna("PECAS", "Peças", 60, "#,0"),
        coluna("PESO", "Peso", 90, "#,0.000"), preco(), coluna("PRECO_TOTAL", "Total", 95, "#,0.00"),
        coluna("CUSTO_ITEM_KG", "Custo / Kg", 75, "#,0.00"), coluna("CUSTO_ITEM", "Custo", 95, "#,0.00"),
        coluna("RESULTADO_PORCENTAGEM", "%", 70, "#,0.00"), coluna("RESULTADO_KG", "Kg", 60, "#,0.00"),
        coluna("RENDIMENTO_SEM_OSSO", "Contrib.", 60, "#,0.00"), coluna("RENDIMENTO", "Real", 60, "#,0.00"),
        coluna("RENDIMENTO_PADRAO_PRODUTO", "Padrão", 60, "#,0.00"),
        coluna("RENDIMENTO_PADRAO_PONDERADO", "Ponderado", 70, "#,0.00"),
        coluna("VARIACAO_PORCENTAGEM", "%", 60, "#,0.00"), coluna("VARIACAO_KG", "KG", 75, "#,0.000"),
        coluna("PESO_MEDIO_CAIXA", "Caixa", 65, "#,0.000"), coluna("PESO_MEDIO_PECA", "Peça", 65, "#,0.000") });
    // Grouping has two levels, group then subgroup, both taken from hidden columns. The bands head
    // the visible columns by theme and leave the two hidden columns out.
    Grid_Resultado->setGroupFields({ QStringLiteral("DESCRICAO_GRUPO"), QStringLiteral("DESCRICAO_SUBGRUPO") });
    Grid_Resultado->setBands({
        { QStringLiteral("Produção da Desossa"), { "CODIGO_PRODUTO", "DESCRICAO_PRODUTO", "CAIXAS", "PECAS", "PESO" } },
        { QStringLiteral("Análise de Resultado"), { "PRECO", "PRECO_TOTAL", "CUSTO_ITEM_KG", "CUSTO_ITEM" } },
        { QStringLiteral("Resultado"), { "RESULTADO_PORCENTAGEM", "RESULTADO_KG" } },
        { QStringLiteral("Análise do Rendimento"),
            { "RENDIMENTO_SEM_OSSO", "RENDIMENTO", "RENDIMENTO_PADRAO_PRODUTO", "RENDIMENTO_PADRAO_PONDERADO",
                "VARIACAO_PORCENTAGEM", "VARIACAO_KG" } },
        { QStringLiteral("Peso Médio"), { "PESO_MEDIO_CAIXA", "PESO_MEDIO_PECA" } },
    });
    // Totals cover counts, weight, cost, sales and yields. The group sums also add the variation
    // in kg and in percent.
    Grid_Resultado->setTotalSummaries(
        { { "CAIXAS", "#,0" }, { "PECAS", "#,0" }, { "PESO", "#,0.000" }, { "CUSTO_ITEM", "#,0.00" },
            { "PRECO_TOTAL", "#,0.00" }, { "RENDIMENTO", "#,0.00" }, { "RENDIMENTO_PADRAO_PONDERADO", "#,0.00" } });
    Grid_Resultado->setGroupSummaries(
        { { "CAIXAS", "#,0.00" }, { "PECAS", "#,0" }, { "PESO", "#,0.000" }, { "CUSTO_ITEM", "#,0.00" },
            { "PRECO_TOTAL", "#,0.00" }, { "RENDIMENTO", "#,0.00" }, { "RENDIMENTO_PADRAO_PONDERADO", "#,0.00" },
            { "VARIACAO_KG", "#,0.000" }, { "VARIACAO_PORCENTAGEM", "#,0.00" } });
}

void TF_ConsultaResultadoDesossa::setDados(ResultadoDesossaDados* dados)
{
    // dados_ is a QPointer, so if the owner deletes the datasets it reads as null from then on. A
    // null dados detaches both sources.
    dados_ = dados;
    DTS_MateriaPrima->setDataSet(dados ? dados->CDS_MateriaPrima : nullptr);
    DTS_Resultado->setDataSet(dados ? dados->CDS_Resultado : nullptr);
    Grid_MateriaPrima->setDataSource(DTS_MateriaPrima);
    Grid_Resultado->setDataSource(DTS_Resultado);
    // The panel is refilled at once from whatever rows the new datasets hold.
    atualizaPainel();
}

void TF_ConsultaResultadoDesossa::FormShow(QObject*)
{
    // This runs only when no caller handed in datasets. The form then owns them as their parent,
    // and setDados comes before Abre so the sources are already attached when the data is filled.
    if (!dados_) {
        // Opened alone: the server's day, the session's company, family 2.
        proprios_ = new ResultadoDesossaDados(&shell::mainConnection(), this);
        proprios_->data_movimento = common::RetornaDataHoraServidor().date();
        proprios_->codigo_empresa = common::RetornaEmpresaAtual();
        proprios_->codigo_familia = 2;
        setDados(proprios_);
        proprios_->Abre();
    }
    // From here dados_ is set either way. The user's NO_Update right turns off price editing both
    // in the data and in the two grids. Every other column is read-only, so the grids' editable
    // flag matters only for PRECO.
    const bool podeAlterar = !framework::LeDireitosUsuario(shell::mainConnection()).NO_Update;
    dados_->setPodeAlterarPreco(podeAlterar);
    Grid_MateriaPrima->setEditable(podeAlterar);
    Grid_Resultado->setEditable(podeAlterar);
    // Each time the form shows, every group is opened and the raw-material tab is brought to the
    // front.
    Grid_MateriaPrima->expandAll();
    Grid_Resultado->expandAll();
    PageControl->setCurrentWidget(TS_MateriaPrima);
    atualizaPainel();
}

void TF_ConsultaResultadoDesossa::B_SairClick(QObject*)
{
    close();
}

void TF_ConsultaResultadoDesossa::atualizaPainel()
{
    // The field name is the label's object name after the 4-character DBT_ prefix, so
    // DBT_CUSTO_TOTAL gives CUSTO_TOTAL. The product source is tried first; the raw material
    // source is tried only if no field was found yet. A source with no current record is skipped,
    // and with no field the label is cleared, so the panel goes blank when there is no data.
    for (QLabel* l : valores_) {
        const QString campo = l->objectName().mid(4);
        const db::Field* f = nullptr;
        for (ui::DataSource* s : { DTS_Resultado, DTS_MateriaPrima })
            if (!f && s->hasRecord())
                f = s->field(campo);
        // The value is formatted with the label's own format and the module's locale.
        l->setText(f ? report::formatValue(f->Value(), l->property("formato").toString(), false, ModuleLocale::get())
                     : QString());
    }
}

} // namespace pistagem::classification
