#pragma once
// "Ponto Controle Curral": before slaughter the operator picks a lot (F3)
// and reads each animal's ear tag in the corral; the screen finds the
// animal's D.I.A. among the documents of the lot's receipts, shows its sex,
// age band and breed for correction (F5, F6, F7) and "Confirma" (F12,
// "900000") stores one corral reading with its reading sequence and its
// result, "OK" or "NC", plus one row per finding.
//
// The form holds widgets, state and dispatch; the reads are in
// ConsultasCurral, the meaning of a read and the result rules in
// LeituraCurral, the confirmation transaction in ConfirmacaoCurral.
#include "shell/FormEntry.h"
#include "stations/kit/LoteAbate.h"
#include "stations/kit/TelaEstacao.h"
#include "stations/pontocurral/RegistrosCurral.h"

#include <QDate>

class QDateEdit;
class QLabel;
class QLineEdit;
class QPushButton;
class QToolButton;

namespace pistagem::db {
class Connection;
}
namespace pistagem::stations::kit {
class CaixaPesquisa;
}

namespace pistagem::stations::pontocurral {

struct LoteCurral;

class TF_PontoControleCurral : public kit::TelaEstacao {
    Q_OBJECT
public:
    explicit TF_PontoControleCurral(QWidget* owner = nullptr);
    ~TF_PontoControleCurral() override;

    void FormShow(QObject* sender) override;
    int estado() const override { return operacaoTela.atalhoAcionado; }

private:
    // State
    TParametrosCurral Parametros;
    TRegistroCurral RegistroCurral;
    TOperacaoCurral operacaoTela;
    // The lot's special ear-tag values, read again with the lot.
    kit::SiglasPistagem siglas_;

    // Behaviour
    void CarregaParametros();
    void SelecionaLote();
    void CarregaLote();
    // The lot's values on the record (its id stays the record's).
    void poeLote(const LoteCurral& lote);
    void AvaliaMotivosDestino();
    void CalculaSequenciaCurral();
    void LimpaRegistroCurral();
    void ProcessaAtalho();
    void ProcessaLeitura(const QString& lido);
    QString NormalizaBrinco(const QString& lido);
    void LeBrinco(const QString& brinco);
    void ConfereSexo();
    void ConfereIdade();
    void ConfereRaca();
    void AtualizaIdade();
    void ConfirmaBrincoDigitado();
    void PintaAnomalias();
    void HabilitaConfirma();
    void PintaIndicadores();
    void AtualizaLegendasLote();
    void btnConfirmaClick();
    // An earlier confirmation found made while another animal is on screen,
    // or not known yet: told (naming the animal stored), and the animal on
    // screen stays, not stored, to be confirmed on its own.
    void mantemAnimal(const kit::Apuracao& anterior);
    void abreDataLeitura();
    bool loteEscolhido() const;
    bool loteDisponivel() const;
    db::Connection& conexao() const;

    // The kit's hooks
    void ativaAtalho(int estado) override;
    void leitura(const QString& texto) override;
    void novaData(const QDate& data) override;
    void teclaCampo(QWidget* campo, int key) override;
    bool teclaComum(QWidget* campo, QKeyEvent* event) override;
    void entraCampo(QWidget* campo) override;
    void saiCampo(QWidget* campo) override;

    void constroi();

    // Components (objectName = member name)
    QLabel* pnlAtalhoData;
    QDateEdit* edtDataLeitura;
    QLabel* pnlAtalhoLote;
    QLabel* lblDescricaoLote;
    QLabel* lblDescricaoQtd;
    QLabel* lblDescricaoDestino;
    QLabel* pnlAtalhoBrinco;
    QLineEdit* edtBrinco;
    QLabel* pnlAguardandoBrinco;
    QLabel* lblDescricaoSeqAbate;
    QLabel* pnlAtalhoSexo;
    QLineEdit* edtSexo;
    QLabel* pnlAtalhoIdade;
    QLineEdit* edtIdade;
    QLabel* lblDescricaoIdadeMeses;
    QLabel* mmLegendaIdade;
    QLabel* pnlAtalhoRaca;
    kit::CaixaPesquisa* dblkRaca;
    QLabel* pnlAtalhoConfirma;
    QPushButton* btnConfirma;
    QToolButton* SpeedButton1;
};

// F_PontoControleCurral, set by the entry Ex_F_PontoControleCurral.
PISTAGEM_DECLARE_FORM(PontoControleCurral);

} // namespace pistagem::stations::pontocurral
