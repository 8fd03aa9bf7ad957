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
#include "stations/kit/TelaRegistroDia.h"

class QComboBox;
class QLabel;

namespace pistagem::stations::kit {
class CaixaPesquisa;
}

namespace pistagem::stations::cronologia {

class TF_ClassificacaoCronologia : public kit::TelaRegistroDia {
    Q_OBJECT
public:
    explicit TF_ClassificacaoCronologia(QWidget* owner = nullptr);
    ~TF_ClassificacaoCronologia() override;

    void FormShow(QObject* sender) override;

private:
    TParametros Parametros;
    TRegistroAbate RegistroAbate;
    bool encontrado = false;
    QVariant vIdIdadeOld;
    QString vMotivoRecurssivo;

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
    void btnConfirmaClick() override;
    void mostraRegistro();
    void aguardaLeitura();

    void ativaAtalho(int estado) override;
    void leitura(const QString& texto) override;
    void novaData(const QDate& data) override;
    void teclaCampo(QWidget* campo, int key) override;
    void saiCampo(QWidget* campo) override;

    QComboBox* cbRaca;
    QLabel* pnlAtalhoGenero;
    kit::CaixaPesquisa* DBLkGenero;
};

PISTAGEM_DECLARE_FORM(ClassificacaoCronologia);

} // namespace pistagem::stations::cronologia
