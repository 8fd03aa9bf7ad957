/*
 * A read-only form that lists a company's slaughter-day sequence history in a grid, with a tab bar
 * switching between two views. The company and date are fixed when the form is constructed. Each
 * show and each tab change closes the client data set, rebinds the three parameters of
 * Q_RegistroAbate and reopens it, which runs the query again through the provider. After every
 * open, the date label is filled from the rows.
 */
#include "stations/manutencao/TF_ManutencaoBrincoHistoricoSequencia.h"

#include "platform/db/ClientDataSet.h"
#include "platform/db/DataSetProvider.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/ExceptionDisplay.h"
#include "platform/ui/GridColumns.h"
#include "shell/GridStyleSheet.h"
#include "shell/TGlobal_Library.h"

#include <QFormLayout>
#include <QLabel>
#include <QTabBar>

namespace pistagem::stations::manutencao {

TF_ManutencaoBrincoHistoricoSequencia::TF_ManutencaoBrincoHistoricoSequencia(
    const QVariant& empresa, const QString& razaoSocial, const QDate& dataAbate, QWidget* parent)
    : TCF_Single_Form7(parent)
    , empresa_(empresa)
    , dataAbate_(dataAbate)
{
    setObjectName(QStringLiteral("F_ManutencaoBrincoHistoricoSequencia"));
    setWindowTitle(QStringLiteral("Histórico de Reorganização da Sequência de Abate"));

    auto* cabecalho = new QFormLayout;
    lblEmpresa = new QLabel(razaoSocial, this);
    lblEmpresa->setObjectName(QStringLiteral("lblEmpresa"));
    lblDataAbate = new QLabel(this);
    lblDataAbate->setObjectName(QStringLiteral("lblDataAbate"));
    cabecalho->addRow(QStringLiteral("Empresa"), lblEmpresa);
    cabecalho->addRow(QStringLiteral("Data Abate"), lblDataAbate);
    formLayout()->addLayout(cabecalho);

    tabSequencia = new QTabBar(this);
    tabSequencia->setObjectName(QStringLiteral("tabSequencia"));
    tabSequencia->addTab(QStringLiteral("Sequência Organizada em Lote"));
    tabSequencia->addTab(QStringLiteral("Sequência Organizada Individualmente"));
    formLayout()->addWidget(tabSequencia);
    // The first addTab already switched the tab bar from no tab to tab 0 before this connect, so
    // that change loads nothing; the first load is FormShow's.
    connect(
        tabSequencia, &QTabBar::currentChanged, this, [this] { ui::guarded(this, [this] { tabSequenciaChange(); }); });

    // The query takes the global library's connection, or none when there is no global library.
    Q_RegistroAbate.setConnection(shell::Global_Library ? shell::Global_Library->DBXConnection : nullptr);
    // With REORGANIZAR_SEQUENCIA 1 the WHERE lets in batch reorganisations and those undone (value
    // 2), which the CASE labels 'Desfeita'; with 0 only individual moves show.
    Q_RegistroAbate.setSql(QStringLiteral(
        "SELECT L.SEQUENCIA SEQUENCIA_LOTE, E.NOME, P.DESCRICAO, H.SEQUENCIA_ABATE_ATUAL,\n"
        "       H.SEQUENCIA_ABATE_ANTERIOR, R.ID_DIA, R.NUMERO_BRINCO, H.USUARIO_ALTERACAO, H.DATA_ALTERACAO,\n"
        "       L.DATA DATA_ABATE, CASE WHEN H.REORGANIZAR_SEQUENCIA = 2 THEN 'Desfeita' END SITUACAO\n"
        "  FROM VANTO_PEC.REGISTRO_ABATE R\n"
        "  JOIN VANTO_PEC.LOTE_ABATE L ON L.ID_LOTE_ABATE = R.ID_LOTE_ABATE\n"
        "  JOIN VANTO_PEC.HISTORICO_SEQ_REGISTRO_ABATE H ON H.ID_REGISTRO_ABATE = R.ID_REGISTRO_ABATE\n"
        "  JOIN VANTO_PEC.ORDEM_COMPRA_GADO OC ON OC.ID_ORDEM_COMPRA_GADO = L.ID_ORDEM_COMPRA_GADO\n"
        "  LEFT JOIN VANTO_PEC.PROPRIEDADE_RURAL P ON P.ID_PROPRIEDADE_RURAL = OC.ID_PROPRIEDADE_RURAL\n"
        "  LEFT JOIN VANTO_VEN.ENTIDADE E ON E.ID_ENTIDADE = OC.ID_ENTIDADE_PROPRIETARIO\n"
        " WHERE L.DATA = :DATA_ABATE\n"
        "   AND R.CODIGO_EMPRESA = :CODIGO_EMPRESA\n"
        "   AND (H.REORGANIZAR_SEQUENCIA = :REORGANIZAR_SEQUENCIA\n"
        "        OR :REORGANIZAR_SEQUENCIA = 1 AND H.REORGANIZAR_SEQUENCIA = 2)\n"
        " ORDER BY L.SEQUENCIA, H.SEQUENCIA_ABATE_ATUAL, H.DATA_ALTERACAO DESC, H.ID_HISTORICO_SEQ_REGISTRO_ABATE "
        "DESC"));
    dsp_RegistroAbate = new db::DataSetProvider(this);
    dsp_RegistroAbate->setObjectName(QStringLiteral("dsp_RegistroAbate"));
    dsp_RegistroAbate->SetDataSet(&Q_RegistroAbate);
    cds_RegistroAbate = new db::ClientDataSet(this);
    cds_RegistroAbate->setObjectName(QStringLiteral("cds_RegistroAbate"));
    cds_RegistroAbate->SetProvider(dsp_RegistroAbate);
    // Every row shares the date through the WHERE on L.DATA, so the first row's DATA_ABATE is
    // shown as dd/MM/yyyy. A day without history leaves the label blank even though a date was
    // passed in.
    cds_RegistroAbate->AfterOpen = [this](db::ClientDataSet& ds) {
        lblDataAbate->setText(ds.IsEmpty() ? QString()
                                           : ds.FieldByName(QStringLiteral("DATA_ABATE"))
                                                 ->Value()
                                                 .toDateTime()
                                                 .date()
                                                 .toString(QStringLiteral("dd/MM/yyyy")));
    };

    grdHistorico = new ui::DataGrid(this);
    grdHistorico->setObjectName(QStringLiteral("grdHistorico"));
    grdHistorico->setDataSource(new ui::DataSource(cds_RegistroAbate, this));
    grdHistorico->setEditable(false);
    // Each column binds a query field by name with its header text and width.
    const auto coluna
        = [](const char* campo, const char* titulo, int largura) { return ui::gridColumn(campo, titulo, largura); };
    grdHistorico->setColumns({ coluna("SEQUENCIA_LOTE", "Seq.", 50), coluna("NOME", "Pecuarista", 200),
        coluna("DESCRICAO", "Propriedade Rural", 200), coluna("SEQUENCIA_ABATE_ATUAL", "Seq. Atual", 70),
        coluna("SEQUENCIA_ABATE_ANTERIOR", "Seq. Anterior", 80), coluna("ID_DIA", "Número DIA", 90),
        coluna("NUMERO_BRINCO", "Brinco", 130), coluna("USUARIO_ALTERACAO", "Usuário", 100),
        coluna("DATA_ALTERACAO", "Data", 130), coluna("SITUACAO", "Situação", 80) });
    formLayout()->addWidget(grdHistorico);
    resize(1100, 520);
}

void TF_ManutencaoBrincoHistoricoSequencia::formCreate()
{
    TCF_Single_Form7::formCreate();
    grdHistorico->setGridStyle(shell::gridStyleOf(shell::defaultGridStyleSheet()));
}

void TF_ManutencaoBrincoHistoricoSequencia::FormShow(QObject*)
{
    // Each show reloads the list for the tab selected at that moment, which is the first tab on
    // the first show.
    tabSequenciaChange();
}

void TF_ManutencaoBrincoHistoricoSequencia::tabSequenciaChange()
{
    cds_RegistroAbate->Close();
    // Tab 0 (batch) asks for 1 and tab 1 (individual) for 0. All three parameters are set while
    // the data set is closed, so the reopen runs with them.
    Q_RegistroAbate.param(QStringLiteral("REORGANIZAR_SEQUENCIA"))
        .setAsInteger(tabSequencia->currentIndex() == 0 ? 1 : 0);
    Q_RegistroAbate.param(QStringLiteral("DATA_ABATE")).setValue(dataAbate_);
    Q_RegistroAbate.param(QStringLiteral("CODIGO_EMPRESA")).setValue(empresa_);
    cds_RegistroAbate->Open();
}

} // namespace pistagem::stations::manutencao
