#pragma once
// "Ponto de Classificação de Cronologia": after the age of a carcass has
// been judged from its teeth, the operator reads its badge (badge method)
// or its identification label (any other method); the record loads, the
// operator types the age band and may choose the genus (F9), and confirms
// (F12). The form holds the widgets, the field state machine and the
// reads; the parameters and reads (ConsultasCronologia), the age rule
// (RegrasCronologia) and the transaction (CronologiaConfirmacao) are
// widget-free.
#include "shell/FormEntry.h"
#include "stations/cronologia/RegistrosCronologia.h"
#include "stations/kit/TelaEstacao.h"

#include <QDate>
#include <QPointer>
#include <memory>

class QComboBox;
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
struct PainelRegistro;
} // namespace pistagem::stations::kit

namespace pistagem::stations::cronologia {

class TF_ClassificacaoCronologia : public kit::TelaEstacao {
    Q_OBJECT
public:
    explicit TF_ClassificacaoCronologia(QWidget* owner = nullptr);
    ~TF_ClassificacaoCronologia() override;

    void FormShow(QObject* sender) override;
    int estado() const override { return operacaoTela.atalhoAcionado; }

private:
    TParametros Parametros;
    TRegistroAbate RegistroAbate;
    TOperacao operacaoTela;
    TSiglaPistagem SiglaPistagem;
    bool encontrado = false;
    QVariant vIdIdadeOld;
    QString vMotivoRecurssivo;
    // The genus the record had when it was loaded (checked and kept when
    // the operator chooses none).
    QVariant especieRegistro;

    void CarregaParametros();
    void ProcessaLeitura(const QString& lido);
    void LeCracha(const QString& lido);
    void LeEtiqueta(const QString& lido);
    void CarregaRegistro(bool porEtiqueta, const QDate& data, const QString& sequencia, const QString& cracha);
    void LimpaRegistroAbate();
    void AvaliaMotivosDestino();
    void AvaliaIdade();
    void CarregaGenerosIdade();
    void AtualizaListaGenero();
    void CarregaDIA();
    void ProcessaAtalho();
    void HabilitaConfirma();
    void AtualizaAtalhos();
    void DesativaCampos();
    void btnConfirmaClick();
    void mostraRegistro();
    void aguardaLeitura();
    QDate dataAbate() const;
    db::Connection& conexao() const;

    void ativaAtalho(int estado) override;
    void leitura(const QString& texto) override;
    void novaData(const QDate& data) override;
    void teclaCampo(QWidget* campo, int key) override;
    bool teclaComum(QWidget* campo, QKeyEvent* event) override;
    void saiCampo(QWidget* campo) override;

    std::unique_ptr<kit::PainelRegistro> registroPainel_;
    QDateEdit* edtDataAbate;
    QLabel* lblDescricaoSeqLote;
    QLabel* lblDescricaoLote;
    QLabel* lblDescricaoQtd;
    QLabel* lblDescricaoDestino;
    QLabel* lblDescricaoSeqAbate;
    QLabel* pnlAtalhoCracha;
    QLabel* lblCracha;
    QLineEdit* edtCracha;
    QLineEdit* edtSexo;
    QLabel* pnlAtalhoIdade;
    QLineEdit* edtIdade;
    QLabel* mmLegendaIdade;
    QComboBox* cbRaca;
    QLabel* pnlAtalhoGenero;
    kit::CaixaPesquisa* DBLkGenero;
    QLabel* pnlAtalhoConfirma;
    QPushButton* btnConfirma;
    QToolButton* B_Porta;
};

PISTAGEM_DECLARE_FORM(ClassificacaoCronologia);

} // namespace pistagem::stations::cronologia
