#pragma once
// "Detalhe Motivo Desclassificação": one disqualification reason, where it
// is offered, its rule for every active origin ("Procedência") and
// destination ("Destino"), and the products released at quartering.
// The rule lists are loaded at every show and saved with the reason by the
// list (TF_MotivoDesclassificacao); the product buttons save the reason
// first and then add or remove one product at once, for users with the
// update right.
#include "framework/TCF_DetailGrid7.h"
#include "platform/db/Query.h"

class QGroupBox;
class QLineEdit;
class QPushButton;
class QTabWidget;

namespace pistagem::db {
class ClientDataSet;
class DataSetProvider;
}
namespace pistagem::ui {
class DataGrid;
class DataSource;
class DBCheckBox;
class DBEdit;
}
namespace pistagem::framework {
class TmqPesquisa;
}

namespace pistagem::classification {

class TF_MotivoDesclassificacao;

class TF_MotivoDesclassificacaoDetalhe : public framework::TCF_DetailGrid7 {
    Q_OBJECT
public:
    explicit TF_MotivoDesclassificacaoDetalhe(TF_MotivoDesclassificacao* lista, QWidget* parent = nullptr);

    void FormShow(QObject* sender) override;
    // Loads the origin and destination rules of the reason's SIGLA.
    void CarregaRegrasDestino();
    void chkTodosClick();
    void cdsProcedenciaBeforePost(db::ClientDataSet& ds);
    void btnIncluirProdutoParam();
    void btnIncluirProdutoClick();
    void btnExcluirProdutoClick();
    void abreProdutos();

    ui::DataSource* dsMotivo = nullptr;
    ui::DBEdit* edtSigla = nullptr;
    ui::DBEdit* edtDescricao = nullptr;
    ui::DBEdit* edtSiglaEtiqueta = nullptr;
    ui::DBEdit* edtCodigo = nullptr;
    ui::DBCheckBox* chkInterno = nullptr;
    ui::DBCheckBox* chkAtivo = nullptr;
    QGroupBox* gbPontoVisibilidade = nullptr;
    ui::DBCheckBox* chkTodos = nullptr;
    QWidget* pnlPontos = nullptr;
    QList<ui::DBCheckBox*> chkPontos;
    QTabWidget* pgcRegras = nullptr;
    db::ClientDataSet* cdsProcedencia = nullptr;
    db::ClientDataSet* cdsDestino = nullptr;
    ui::DataGrid* grdProcedencia = nullptr;
    ui::DataGrid* grdDestino = nullptr;
    db::Query qryProdutos;
    db::DataSetProvider* dspProdutos = nullptr;
    db::ClientDataSet* cdsProdutos = nullptr;
    ui::DataGrid* grdProdutos = nullptr;
    framework::TmqPesquisa* btnIncluirProduto = nullptr;
    QLineEdit* edtProduto = nullptr; // the code the search returns
    QPushButton* btnExcluirProduto = nullptr;

private:
    db::ClientDataSet& motivo() const;
    QVariant sigla() const;
    // Saves the reason being edited; false when it was not saved.
    bool gravaMotivoPendente();
    // The user may change reasons.
    bool podeAlterar();
    TF_MotivoDesclassificacao* lista_;
};

} // namespace pistagem::classification
