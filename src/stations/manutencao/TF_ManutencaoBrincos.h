#pragma once
// "Consulta de Pistagem": the slaughter lots of one company and day, the
// way into a lot's records, and the reorganisation of the day's slaughter
// sequence (and its undo) by the suite's package.
//
// The rights are read at each show, and again before a reorganisation or
// its undo; the buttons follow the full rule (the right and no traced lot
// of the day still open) from the first show. The detail screen is handed
// this list's company, date, lot and rights when it opens, so that another
// list opened meanwhile changes nothing of it.
#include "framework/TCF_EntryGrid7.h"
#include "shell/FormEntry.h"
#include "stations/manutencao/DireitosManutencao.h"

#include <QDate>
#include <functional>

class QComboBox;
class QDateEdit;
class QFrame;

namespace pistagem::ui {
class DataGrid;
}
namespace pistagem::framework {
class TmqFiltro;
}

namespace pistagem::stations::manutencao {

PISTAGEM_DECLARE_FORM(ManutencaoBrincos);

// What the detail screen takes from the list: the list's company and date,
// the lot chosen and the rights read at the list's show.
struct ContextoLote {
    QVariant empresa;
    QDate data;
    QVariant idLoteAbate;
    QVariant idDestinoAbate;
    QString sequencia, pecuarista, propriedadeRural;
    DireitosManutencao direitos;
};

class TF_ManutencaoBrincos : public framework::TCF_EntryGrid7 {
    Q_OBJECT
public:
    explicit TF_ManutencaoBrincos(QWidget* parent = nullptr);

    void formCreate() override;
    void FormShow(QObject* sender) override;
    void PassaParametroMainQry();
    void B_LocalizaClick(QObject* sender);
    void B_AlteraClick(QObject* sender);
    void Main_CDSAfterOpen(db::ClientDataSet& ds) override;
    void b_ReorganizarClick(QObject* sender);
    void b_DesfazerReorganizacaoClick(QObject* sender);
    void b_historicoReorganizacaoClick(QObject* sender);

    // The chosen company (null when none) and the date of the date edit.
    QVariant empresa() const;
    QDate dataAbate() const;
    QString razaoSocial() const;
    ContextoLote contextoLote() const;

    framework::TmqFiltro* Panel1 = nullptr;
    QComboBox* DBLookupComboBoxEmpresa = nullptr;
    QDateEdit* cxDateEditDataAbate = nullptr;
    ui::DataGrid* cds_brincos = nullptr;
    QFrame* ToolButton1 = nullptr;
    QToolButton* b_historicoReorganizacao = nullptr;
    QToolButton* b_Reorganizar = nullptr;
    QToolButton* b_DesfazerReorganizacao = nullptr;

    db::Query Q_Empresa;
    db::DataSetProvider* dsp_Empresa = nullptr;
    db::ClientDataSet* cds_Empresa = nullptr;
    db::Query Q_VerificaPermissao;
    db::Query Q_VerificaAbate;
    db::Query Q_VerificaSequenciaOrganizada;
    db::Query Q_ReorganizaSeq;
    db::Query Q_DesfazerReorganizacaoSequencia;

    bool Permitido = false;
    DireitosManutencao direitos;

private:
    void organizaBotoes();
    // Whether a traced lot of the company and day is still open.
    bool existeLoteAberto(const QDate& data);
    // The red buttons: the reorganisation right and no open traced lot.
    void atualizaBotoesReorganizacao(bool loteAberto);
    // Runs one of the package blocks after the question; the rights and
    // the open-lot rule are checked again first.
    // Asks, runs the package routine in a transaction and shows the message
    // `resultado` makes of the number of records it renumbered.
    void executaReorganizacao(
        db::Query& bloco, const QString& pergunta, const std::function<QString(qint64)>& resultado);
};

} // namespace pistagem::stations::manutencao
