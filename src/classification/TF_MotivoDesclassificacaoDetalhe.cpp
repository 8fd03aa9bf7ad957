#include "classification/TF_MotivoDesclassificacaoDetalhe.h"

#include "classification/TF_MotivoDesclassificacao.h"
#include "common/U_VANTO7.h"
#include "framework/TmqDataControl.h"
#include "framework/search/TmqPesquisa.h"
#include "platform/base/Error.h"
#include "platform/db/ClientDataSet.h"
#include "platform/db/DataSetProvider.h"
#include "platform/ui/DBCheckBox.h"
#include "platform/ui/DBEdit.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/DataSource.h"
#include "platform/ui/ExceptionDisplay.h"
#include "platform/ui/GridColumns.h"
#include "platform/ui/OnClick.h"
#include "platform/ui/Prompter.h"
#include "shell/GridStyleSheet.h"
#include "shell/TGlobal_Library.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QToolButton>

namespace pistagem::classification {

namespace {

// Each active destination of type 'P' gives one row, with or without a rule. When this reason has
// no rule there yet, the row shows the destination's own id, flags 0 and result 'NE', so it can be
// written as a new rule.
const char* const kRegrasProcedencia
    = "SELECT /*PRG #7597*/ concat(D.SIGLA, ' - ', D.DESCRICAO) DESCRICAO_DESTINO_ABATE,\n"
      "       MOTIVOS.ID_DESTINO_ABATE_MOTIVO,\n"
      "       NVL(MOTIVOS.ID_DESTINO_ABATE, D.ID_DESTINO_ABATE) ID_DESTINO_ABATE,\n"
      "       NVL(MOTIVOS.DESCLASSIFICA,0) DESCLASSIFICA,\n"
      "       MOTIVOS.MOTIVO_DESCLASSIFICACAO,\n"
      "       NVL(MOTIVOS.DESCLASSIFICACAO_LOTE,0) DESCLASSIFICACAO_LOTE,\n"
      "       NVL(MOTIVOS.RESULTADO_CLASSIFICACAO,'NE') RESULTADO_CLASSIFICACAO,\n"
      "       PRIORIDADE\n"
      "  FROM VANTO_PEC.DESTINO_ABATE D\n"
      "  LEFT JOIN (SELECT DM.* FROM VANTO_PEC.DESTINO_ABATE_MOTIVO DM\n"
      "              WHERE DM.MOTIVO_DESCLASSIFICACAO = :SIGLA) MOTIVOS\n"
      "    ON D.ID_DESTINO_ABATE = MOTIVOS.ID_DESTINO_ABATE\n"
      " WHERE D.TIPO_DESTINO = 'P' AND NVL(D.ATIVO,1) = 1\n"
      " ORDER BY D.PRIORIDADE, D.SIGLA";
// The same for destinations of type 'D', with no result and no priority, ordered by sigla only.
const char* const kRegrasDestino = "SELECT /*PRG #7597*/ concat(D.SIGLA, ' - ', D.DESCRICAO) DESCRICAO_DESTINO_ABATE,\n"
                                   "       MOTIVOS.ID_DESTINO_ABATE_MOTIVO,\n"
                                   "       NVL(MOTIVOS.ID_DESTINO_ABATE, D.ID_DESTINO_ABATE) ID_DESTINO_ABATE,\n"
                                   "       NVL(MOTIVOS.DESCLASSIFICA,0) DESCLASSIFICA,\n"
                                   "       MOTIVOS.MOTIVO_DESCLASSIFICACAO,\n"
                                   "       NVL(MOTIVOS.DESCLASSIFICACAO_LOTE,0) DESCLASSIFICACAO_LOTE\n"
                                   "  FROM VANTO_PEC.DESTINO_ABATE D\n"
                                   "  LEFT JOIN (SELECT DM.* FROM VANTO_PEC.DESTINO_ABATE_MOTIVO DM\n"
                                   "              WHERE DM.MOTIVO_DESCLASSIFICACAO = :SIGLA) MOTIVOS\n"
                                   "    ON D.ID_DESTINO_ABATE = MOTIVOS.ID_DESTINO_ABATE\n"
                                   " WHERE D.TIPO_DESTINO = 'D' AND NVL(D.ATIVO,1) = 1\n"
                                   " ORDER BY D.SIGLA";

// These are the only values that cdsProcedenciaBeforePost accepts; they are also the result
// column's pick list.
const QStringList kResultados = { QStringLiteral("NE"), QStringLiteral("NR"), QStringLiteral("EX") };

// Columns are read-only unless readOnly is passed as false.
ui::GridColumn coluna(const char* field, const char* caption, int width, bool readOnly = true)
{
    return ui::gridColumn(field, caption, width, readOnly);
}

// An editable column drawn as a check box.
ui::GridColumn marca(const char* field, const char* caption, int width)
{
    ui::GridColumn c = coluna(field, caption, width, false);
    c.checkBox = true;
    return c;
}

// A rule list held in memory only: filled from the database, edited in its
// grid and written by the reason's save.
db::ClientDataSet* listaRegras(QObject* owner, const char* name, bool procedencia)
{
    // The field names must match the query's column aliases, because CarregaRegrasDestino copies
    // values by field name.
    auto* ds = new db::ClientDataSet(owner);
    ds->setObjectName(QString::fromLatin1(name));
    ds->AddFieldDef(QStringLiteral("DESCRICAO_DESTINO_ABATE"), db::FieldType::String, 80);
    ds->AddFieldDef(QStringLiteral("ID_DESTINO_ABATE_MOTIVO"), db::FieldType::Bcd);
    ds->AddFieldDef(QStringLiteral("ID_DESTINO_ABATE"), db::FieldType::Bcd);
    ds->AddFieldDef(QStringLiteral("DESCLASSIFICA"), db::FieldType::Int32);
    ds->AddFieldDef(QStringLiteral("MOTIVO_DESCLASSIFICACAO"), db::FieldType::String, 20);
    ds->AddFieldDef(QStringLiteral("DESCLASSIFICACAO_LOTE"), db::FieldType::Int32);
    // Only origin rules carry a result and a priority; kRegrasDestino selects neither.
    if (procedencia) {
        ds->AddFieldDef(QStringLiteral("RESULTADO_CLASSIFICACAO"), db::FieldType::String);
        ds->AddFieldDef(QStringLiteral("PRIORIDADE"), db::FieldType::Int32);
    }
    ds->SetLogChanges(false);
    ds->CreateDataSet();
    return ds;
}

} // namespace

TF_MotivoDesclassificacaoDetalhe::TF_MotivoDesclassificacaoDetalhe(TF_MotivoDesclassificacao* lista, QWidget* parent)
    : TCF_DetailGrid7(parent)
    , lista_(lista)
{
    setObjectName(QStringLiteral("F_MotivoDesclassificacaoDetalhe"));
    setWindowTitle(QStringLiteral("Detalhe Motivo Desclassificação"));
    // dsMotivo binds this form's editors to the list's Main_CDS, so what is typed here is the
    // list's current row.
    dsMotivo = new ui::DataSource(lista->Main_CDS, this);
    dsMotivo->setObjectName(QStringLiteral("dsMotivo"));

    auto* campos = new QGridLayout;
    auto edit = [&](const char* name, const char* field, const char* caption, int row, int col) {
        auto* e = new ui::DBEdit(this);
        e->setObjectName(QString::fromLatin1(name));
        e->setDataSource(dsMotivo);
        e->setDataField(QString::fromLatin1(field));
        auto* l = new QLabel(QString::fromUtf8(caption), this);
        l->setBuddy(e);
        campos->addWidget(l, row, col);
        campos->addWidget(e, row, col + 1);
        return e;
    };
    edtSigla = edit("edtSigla", "SIGLA", "Sigla", 0, 0);
    edtSigla->setUpperCase(true);
    // The number is never typed; it is set by the list on insert and by its renumbering on a taken
    // number.
    edtCodigo = edit("edtCodigo", "CODIGO", "Código", 0, 2);
    edtCodigo->setReadOnly(true);
    edtCodigo->setFocusPolicy(Qt::NoFocus);
    edtDescricao = edit("edtDescricao", "DESCRICAO", "Descrição", 1, 0);
    edtDescricao->setUpperCase(true);
    edtSiglaEtiqueta = edit("edtSiglaEtiqueta", "SIGLA_ETIQUETA", "Sigla Etiqueta", 2, 0);
    edtSiglaEtiqueta->setUpperCase(true);
    auto check = [&](QWidget* owner, const char* name, const char* field, const char* caption) {
        auto* c = new ui::DBCheckBox(owner);
        c->setObjectName(QString::fromLatin1(name));
        c->setText(QString::fromUtf8(caption));
        c->setDataSource(dsMotivo);
        c->setDataField(QString::fromLatin1(field));
        return c;
    };
    chkInterno = check(this, "chkInterno", "INTERNO", "Interno");
    // INTERNO is only shown here; no reason becomes internal from this form.
    chkInterno->setEnabled(false);
    chkAtivo = check(this, "chkAtivo", "ATIVO", "Ativo");
    campos->addWidget(chkInterno, 1, 3);
    campos->addWidget(chkAtivo, 2, 3);
    formLayout()->addLayout(campos);

    gbPontoVisibilidade = new QGroupBox(QStringLiteral("Ponto Visibilidade"), this);
    gbPontoVisibilidade->setObjectName(QStringLiteral("gbPontoVisibilidade"));
    auto* visib = new QGridLayout(gbPontoVisibilidade);
    chkTodos = check(gbPontoVisibilidade, "chkTodos", "VISIB_TODOS", "Todos");
    visib->addWidget(chkTodos, 0, 0);
    pnlPontos = new QWidget(gbPontoVisibilidade);
    pnlPontos->setObjectName(QStringLiteral("pnlPontos"));
    auto* pontos = new QGridLayout(pnlPontos);
    pontos->setContentsMargins(0, 0, 0, 0);
    const struct {
        const char* name;
        const char* field;
        const char* caption;
    } kPontos[] = { { "chkCurral", "VISIB_CURRAL", "Curral" }, { "chkCalha", "VISIB_CALHA", "Calha Sangria" },
        { "chkCronologia", "VISIB_CRONOLOGIA", "Cronologia" }, { "chkDIF", "VISIB_DIF", "DIF" },
        { "chkClassFinal", "VISIB_CLASSFINAL", "Classificação Final" }, { "chkPH", "VISIB_PH", "pH" },
        { "chkCamara", "VISIB_CAMARA", "Câmara" }, { "chkQuarteio", "VISIB_QUARTEIO", "Quarteio" } };
    // The points are laid out four per row: index 5 (pH) goes to row 5/4 = 1, column 5%4 = 1.
    int i = 0;
    for (const auto& p : kPontos) {
        ui::DBCheckBox* c = check(pnlPontos, p.name, p.field, p.caption);
        chkPontos << c;
        pontos->addWidget(c, i / 4, i % 4);
        ++i;
    }
    visib->addWidget(pnlPontos, 1, 0, 1, 2);
    // Storage addressing is not one of the points "Todos" stands for.
    chkPontos << check(gbPontoVisibilidade, "chkEnderecamento", "VISIB_ENDERECAMENTO", "Endereçamento");
    visib->addWidget(chkPontos.last(), 0, 1);
    formLayout()->addWidget(gbPontoVisibilidade);
    connect(chkTodos, &QCheckBox::clicked, this, [this] { ui::guarded(this, [this] { chkTodosClick(); }); });

    // Without Global_Library the grids get a default style.
    const ui::GridStyle estilo
        = shell::Global_Library ? shell::gridStyleOf(shell::Global_Library->Default) : ui::GridStyle {};
    pgcRegras = new QTabWidget(this);
    pgcRegras->setObjectName(QStringLiteral("pgcRegras"));
    formLayout()->addWidget(pgcRegras, 1);

    cdsProcedencia = listaRegras(this, "cdsProcedencia", true);
    cdsProcedencia->BeforePost = [this](db::ClientDataSet& ds) { cdsProcedenciaBeforePost(ds); };
    grdProcedencia = new ui::DataGrid(this);
    grdProcedencia->setObjectName(QStringLiteral("grdProcedencia"));
    grdProcedencia->setDataSource(new ui::DataSource(cdsProcedencia, this));
    ui::GridColumn resultado = coluna("RESULTADO_CLASSIFICACAO", "Resultado Desclassificação", 170, false);
    resultado.pickList = kResultados;
    // A result picked from the list is posted at once, so cdsProcedenciaBeforePost checks it right
    // away.
    resultado.postAtOnce = true;
    grdProcedencia->setColumns({ marca("DESCLASSIFICA", "Desclassifica", 90), coluna("PRIORIDADE", "Prioridade", 70),
        coluna("DESCRICAO_DESTINO_ABATE", "Procedência", 260), resultado });
    grdProcedencia->setGridStyle(estilo);
    pgcRegras->addTab(grdProcedencia, QStringLiteral("Procedência"));

    cdsDestino = listaRegras(this, "cdsDestino", false);
    grdDestino = new ui::DataGrid(this);
    grdDestino->setObjectName(QStringLiteral("grdDestino"));
    grdDestino->setDataSource(new ui::DataSource(cdsDestino, this));
    grdDestino->setColumns({ marca("DESCLASSIFICA", "Desclas. Carcaça", 110),
        marca("DESCLASSIFICACAO_LOTE", "Desclas. Lote", 100), coluna("DESCRICAO_DESTINO_ABATE", "Destino", 300) });
    grdDestino->setGridStyle(estilo);
    pgcRegras->addTab(grdDestino, QStringLiteral("Destino"));

    auto* tsProdutos = new QWidget(this);
    tsProdutos->setObjectName(QStringLiteral("tsProdutos"));
    auto* produtos = new QVBoxLayout(tsProdutos);
    auto* botoes = new QHBoxLayout;
    btnIncluirProduto = new framework::TmqPesquisa(tsProdutos);
    btnIncluirProduto->setObjectName(QStringLiteral("btnIncluirProduto"));
    btnIncluirProduto->setText(QStringLiteral("Incluir Produto"));
    btnIncluirProduto->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    btnExcluirProduto = new QPushButton(QStringLiteral("Excluir Produto"), tsProdutos);
    btnExcluirProduto->setObjectName(QStringLiteral("btnExcluirProduto"));
    edtProduto = new QLineEdit(tsProdutos);
    edtProduto->setObjectName(QStringLiteral("edtProduto"));
    edtProduto->hide();
    botoes->addWidget(btnIncluirProduto);
    botoes->addWidget(btnExcluirProduto);
    botoes->addStretch();
    produtos->addLayout(botoes);

    framework::TMelquior& m = *btnIncluirProduto->MelquiorOptions;
    m.Connection = &shell::mainConnection();
    m.SetSQL(QStringLiteral("select p.codigo_produto \"Código\" , p.descricao \"Descrição\"\n"
                            "  from vanto_ven.produto p\n"
                            " where not exists (select 1 from vanto_pec.motivo_desclass_quarteio m\n"
                            "                    where p.sequencial_produto = m.sequencial_produto\n"
                            "                      and m.sigla_motivo_desclassificacao = :sigla )\n"
                            " order by p.codigo_produto"));
    m.Result = 1;
    m.ResultDesc = 2;
    m.MsgNotFound = QStringLiteral("Não Encontrado");
    m.SetReturn(edtProduto);
    btnIncluirProduto->OnParam = [this](framework::TmqPesquisa*) { btnIncluirProdutoParam(); };
    connect(btnIncluirProduto, &QToolButton::clicked, this,
        [this] { ui::guarded(this, [this] { btnIncluirProdutoClick(); }); });
    connect(btnExcluirProduto, &QPushButton::clicked, this,
        [this] { ui::guarded(this, [this] { btnExcluirProdutoClick(); }); });

    qryProdutos.setConnection(&shell::mainConnection());
    qryProdutos.setSql(QStringLiteral("select p.codigo_produto , p.descricao\n"
                                      "  from vanto_pec.motivo_desclass_quarteio m , vanto_ven.produto p\n"
                                      " where p.sequencial_produto = m.sequencial_produto\n"
                                      "   and m.sigla_motivo_desclassificacao = :sigla\n"
                                      " order by p.codigo_produto"));
    dspProdutos = new db::DataSetProvider(this);
    dspProdutos->setObjectName(QStringLiteral("dspProdutos"));
    dspProdutos->SetDataSet(&qryProdutos);
    cdsProdutos = new db::ClientDataSet(this);
    cdsProdutos->setObjectName(QStringLiteral("cdsProdutos"));
    cdsProdutos->SetProvider(dspProdutos);
    cdsProdutos->SetReadOnly(true);
    grdProdutos = new ui::DataGrid(tsProdutos);
    grdProdutos->setObjectName(QStringLiteral("grdProdutos"));
    grdProdutos->setDataSource(new ui::DataSource(cdsProdutos, this));
    grdProdutos->setEditable(false);
    grdProdutos->setColumns({ coluna("CODIGO_PRODUTO", "Código", 90), coluna("DESCRICAO", "Descrição", 360) });
    grdProdutos->setGridStyle(estilo);
    produtos->addWidget(grdProdutos);
    pgcRegras->addTab(tsProdutos, QStringLiteral("Produtos Liberados no Quarteio"));

    // Pending edits of the rule grids are posted (and checked) before the
    // reason is saved.
    ui::setOnClick(B_Grava, [this](QObject*) {
        cdsProcedencia->CheckBrowseMode();
        cdsDestino->CheckBrowseMode();
    });
    resize(720, 560);
}

db::ClientDataSet& TF_MotivoDesclassificacaoDetalhe::motivo() const
{
    return *lista_->Main_CDS;
}

QVariant TF_MotivoDesclassificacaoDetalhe::sigla() const
{
    return motivo().FieldByName(QStringLiteral("SIGLA"))->Value();
}

void TF_MotivoDesclassificacaoDetalhe::FormShow(QObject*)
{
    db::ClientDataSet& ds = motivo();
    // A row in browse goes into edit so the bound editors can change it; a row being inserted
    // stays in insert.
    if (ds.State() == db::DataSetState::Browse)
        ds.Edit();
    const db::Field* interno = ds.FieldByName(QStringLiteral("INTERNO"));
    // Internal reasons keep their sigla and description; a NULL flag counts as a reason of one's
    // own.
    const bool proprio = interno->IsNull() || interno->AsFloat() == 0;
    edtSigla->setEnabled(proprio);
    edtDescricao->setEnabled(proprio);
    const bool inserindo = ds.State() == db::DataSetState::Insert;
    // The sigla can be typed only on insert, because the rules and the quartering products refer
    // to the reason by it.
    edtSigla->setReadOnly(!inserindo);
    QPalette pal = edtSigla->palette();
    // A read-only sigla takes the button colour so it looks locked.
    pal.setColor(QPalette::Base, inserindo ? palette().color(QPalette::Base) : palette().color(QPalette::Button));
    edtSigla->setPalette(pal);
    edtSigla->setFocus(); // the form's first control
    // The lists are reloaded on every show for the current sigla. A new reason has no rules yet,
    // so every destination shows its default values.
    CarregaRegrasDestino();
    abreProdutos();
    common::HabilitaControles(pnlPontos, !chkTodos->isChecked());
}

void TF_MotivoDesclassificacaoDetalhe::CarregaRegrasDestino()
{
    auto carrega = [this](db::ClientDataSet& lista, const char* sql) {
        // Close then CreateDataSet empties the in-memory list before it is refilled.
        lista.Close();
        lista.CreateDataSet();
        db::Query q(&shell::mainConnection());
        q.setSql(QString::fromUtf8(sql));
        q.param(QStringLiteral("SIGLA")).setValue(sigla());
        q.open();
        lista.DisableControls();
        try {
            for (q.first(); !q.eof(); q.next()) {
                lista.Append();
                for (int i = 0; i < lista.FieldCount(); ++i) {
                    db::Field* f = lista.Fields(i);
                    // Each list field takes the query column of the same name, for example
                    // DESCLASSIFICA from NVL(MOTIVOS.DESCLASSIFICA,0).
                    f->SetValue(q.value(f->FieldName()));
                }
                lista.Post();
            }
        } catch (...) {
            // On a failure the half-filled row is dropped and the grid is re-enabled before the
            // error goes on.
            lista.Cancel();
            lista.EnableControls();
            throw;
        }
        lista.EnableControls();
        // The grid starts at the first destination.
        lista.First();
    };
    carrega(*cdsProcedencia, kRegrasProcedencia);
    carrega(*cdsDestino, kRegrasDestino);
}

void TF_MotivoDesclassificacaoDetalhe::abreProdutos()
{
    cdsProdutos->Close();
    // The dataset is closed before the parameter changes so that Open reads the products for the
    // current sigla.
    qryProdutos.param(QStringLiteral("sigla")).setValue(sigla());
    cdsProdutos->Open();
}

void TF_MotivoDesclassificacaoDetalhe::chkTodosClick()
{
    const bool todos = chkTodos->isChecked();
    if (dsMotivo->isEditing())
        for (ui::DBCheckBox* c : std::as_const(chkPontos))
            if (c->objectName() != QLatin1String("chkEnderecamento"))
                c->field()->SetValue(todos ? 1 : 0);
    common::HabilitaControles(pnlPontos, !todos);
}

void TF_MotivoDesclassificacaoDetalhe::cdsProcedenciaBeforePost(db::ClientDataSet& ds)
{
    const QString valor = ds.FieldByName(QStringLiteral("RESULTADO_CLASSIFICACAO"))->AsString();
    // Only NE, NR and EX pass.
    if (kResultados.contains(valor))
        return;
    ui::Prompter::warning(this,
        QStringLiteral("Atenção!\r\rNão é Permitido informar ") + valor
            + QStringLiteral(" no Resultado de Desclassificação.") + QStringLiteral("\r")
            + QStringLiteral("Informe NE ou NR."));
    // Cancel drops the row's edit back to its last value, and Abort stops the post.
    ds.Cancel();
    throw Abort();
}

bool TF_MotivoDesclassificacaoDetalhe::podeAlterar()
{
    // NO_Update on the list form blocks product changes here, with a warning.
    if (!lista_->NO_Update)
        return true;
    ui::Prompter::warning(
        this, QStringLiteral("Atenção! Usuário sem permissão para alterar motivos de desclassificação."));
    return false;
}

bool TF_MotivoDesclassificacaoDetalhe::gravaMotivoPendente()
{
    // With no edit pending, nothing needs saving. Otherwise the rule lists are posted and the
    // controller saves the reason, and only a result of 0 lets the product change go on.
    if (!motivo().isEditing())
        return true;
    cdsProcedencia->CheckBrowseMode();
    cdsDestino->CheckBrowseMode();
    return lista_->mqDataControl->Post() == 0;
}

void TF_MotivoDesclassificacaoDetalhe::btnIncluirProdutoParam()
{
    // Throwing from the parameter callback stops the search before it opens. The products refer to
    // the reason by sigla, so a new or changed reason must be saved first.
    if (!podeAlterar() || !gravaMotivoPendente())
        throw Abort();
    // The search lists only products not yet linked to this sigla.
    btnIncluirProduto->MelquiorOptions->ParamByName(QStringLiteral("sigla")).setValue(sigla());
}

void TF_MotivoDesclassificacaoDetalhe::btnIncluirProdutoClick()
{
    // The search writes the chosen code into the hidden edtProduto. Clearing it right away means
    // an empty value marks a search that picked nothing.
    const QString codigo = edtProduto->text().trimmed();
    edtProduto->clear();
    if (codigo.isEmpty())
        return;
    const QVariant sequencial = common::BuscaValorCampo(QStringLiteral("VANTO_VEN.PRODUTO"),
        QStringLiteral("SEQUENCIAL_PRODUTO"), QStringLiteral("CODIGO_PRODUTO"), codigo);
    // An unknown code inserts nothing; the list is reloaded either way.
    if (!sequencial.isNull()) {
        db::Query q(&shell::mainConnection());
        q.setSql(
            QStringLiteral("INSERT INTO VANTO_PEC.MOTIVO_DESCLASS_QUARTEIO\n"
                           "  (ID_MOTIVO_DESCLASS_QUARTEIO, SIGLA_MOTIVO_DESCLASSIFICACAO, SEQUENCIAL_PRODUTO)\n"
                           "VALUES (nextval('VANTO_PEC.SQ_MOTIVO_DESCLASS_QUARTEIO'), :SIGLA, :SEQUENCIAL_PRODUTO)"));
        q.param(QStringLiteral("SIGLA")).setValue(sigla());
        // The sequence is converted through text, so a numeric or a string value both yield the
        // integer.
        q.param(QStringLiteral("SEQUENCIAL_PRODUTO")).setAsInteger(sequencial.toString().toLongLong());
        q.execSql();
    }
    abreProdutos();
}

void TF_MotivoDesclassificacaoDetalhe::btnExcluirProdutoClick()
{
    if (!podeAlterar() || !gravaMotivoPendente())
        return;
    // With nothing to delete, the warning is shown and the list is read again.
    if (!cdsProdutos->Active() || cdsProdutos->IsEmpty()) {
        ui::Prompter::warning(this, QStringLiteral("Não Existem Produtos para a Exclusão"));
        abreProdutos();
        return;
    }
    // The product deleted is the one on the grid's current row.
    const QString codigo = cdsProdutos->FieldByName(QStringLiteral("CODIGO_PRODUTO"))->AsString();
    const QVariant sequencial = common::BuscaValorCampo(QStringLiteral("VANTO_VEN.PRODUTO"),
        QStringLiteral("SEQUENCIAL_PRODUTO"), QStringLiteral("CODIGO_PRODUTO"), codigo);
    if (!sequencial.isNull() && ui::Prompter::confirm(this, QStringLiteral("Deseja excluir o Produto Selecionado?"))) {
        db::Query q(&shell::mainConnection());
        q.setSql(QStringLiteral(
            "DELETE FROM VANTO_PEC.MOTIVO_DESCLASS_QUARTEIO\n"
            " WHERE SIGLA_MOTIVO_DESCLASSIFICACAO = :SIGLA AND SEQUENCIAL_PRODUTO = :SEQUENCIAL_PRODUTO"));
        q.param(QStringLiteral("SIGLA")).setValue(sigla());
        q.param(QStringLiteral("SEQUENCIAL_PRODUTO")).setAsInteger(sequencial.toString().toLongLong());
        q.execSql();
    }
    // The list is reloaded whether or not the user confirmed.
    abreProdutos();
}

} // namespace pistagem::classification
