#pragma once
// "Ponto de Controle da Pistagem #2": the day's records that control point
// 1 left without badge, lowest sequence first. The operator reads the
// carcass's badge (or, with the printed-label method, has its label printed
// at the confirmation), checks sex and age band, and confirms (F12,
// "900000"); the next record loads at once.
//
// The form holds the widgets, the field state machine and the reads; the
// parameters and the next record (ConsultasPonto2), what a read means
// (LeituraPonto2) and the confirmation's transaction
// (PontoControle2Confirmacao) are widget-free.
#include "shell/FormEntry.h"
#include "stations/kit/TelaRegistroDia.h"
#include "stations/pontocontrole2/RegistrosPonto2.h"

class QLabel;
class QToolButton;

namespace pistagem::stations::kit {
class CaixaPesquisa;
}

namespace pistagem::stations::pontocontrole2 {

class TF_PontoControlePistagem2 : public kit::TelaRegistroDia {
    Q_OBJECT
public:
    explicit TF_PontoControlePistagem2(QWidget* owner = nullptr);
    ~TF_PontoControlePistagem2() override;

    void FormShow(QObject* sender) override;

private:
    TParametros Parametros;
    TRegistroAbate RegistroAbate, RegistroAbateAntigo;

    void CarregaParametros();
    void CarregaProximoRegistro();
    void LimpaRegistroAbate();
    void ProcessaAtalho();
    void ProcessaLeitura(const QString& lido);
    void VerificaCracha();
    void AtualizaIdade();
    void AtualizaSexo();
    void AtualizaRaca();
    void HabilitaConfirma();
    void AtualizaAtalhos();
    void ImprimeEtiquetaIdentificacao(const TRegistroAbate& registro);
    void btnConfirmaClick() override;
    void B_ImpressoraClick();
    void mostraRegistro();
    // The sex or age band may not change here: the message, true.
    bool travado(bool sexo, bool comExcecao);
    bool carregado() const { return operacaoTela.achouProxSequencia; }

    // kit hooks
    void ativaAtalho(int estado) override;
    void leitura(const QString& texto) override;
    void novaData(const QDate& data) override;
    void teclaCampo(QWidget* campo, int key) override;
    bool teclaComum(QWidget* campo, QKeyEvent* event) override;
    void entraCampo(QWidget* campo) override;
    void saiCampo(QWidget* campo) override;

    QLabel* pnlAtalhoSexo;
    kit::CaixaPesquisa* dblkRaca;
    QToolButton* B_Impressora;
};

PISTAGEM_DECLARE_FORM(PontoControlePistagem2);

} // namespace pistagem::stations::pontocontrole2
