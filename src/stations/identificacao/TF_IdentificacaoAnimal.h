#pragma once
// "Identificação Animal": the older, single-field identification point of
// the slaughter line. One code per animal (a D.I.A. number, its national
// six-digit number, "NR", "SB" or "SB-EX"), from the serial reader, a
// keyboard-wedge reader or typed in manual mode, is checked against the
// lot and recorded at once with the day's next sequence; optionally the
// chute answers whether the animal is disqualified (F5 yes, F7 no). The
// lot is chosen with F3 (TF_PesquisaLote) or follows the day's schedule.
//
// The form holds widgets, state and dispatch; the reads are
// ConsultasIdentificacao, the record's transaction GravacaoIdentificacao.
#include "framework/DestinoMensagem7.h"
#include "shell/FormEntry.h"
#include "stations/identificacao/GravacaoIdentificacao.h"
#include "stations/identificacao/ParametrosIdentificacao.h"
#include "stations/kit/TelaEstacao.h"

#include <QDate>
#include <memory>

class QCheckBox;
class QDateEdit;
class QGroupBox;
class QLabel;
class QLineEdit;
class QTableView;
class QToolButton;

namespace pistagem::db {
class ClientDataSet;
class Connection;
class DataSetProvider;
class Query;
} // namespace pistagem::db
namespace pistagem::framework {
struct LoteEscolhido;
}
namespace pistagem::ui {
class DataSetModel;
}

namespace pistagem::stations::identificacao {

class TF_IdentificacaoAnimal : public kit::TelaEstacao, public framework::IDestinoMensagem7 {
    Q_OBJECT
public:
    explicit TF_IdentificacaoAnimal(QWidget* owner = nullptr);
    ~TF_IdentificacaoAnimal() override;

    int estado() const override { return 0; }
    void defineSeqInformada(double seq) override { vSeqInformada = seq; }

    // ---- Widgets
    QGroupBox* GroupBoxCodigo;
    QLineEdit* EditDIA;
    QGroupBox* GroupBoxSequencia;
    QLineEdit* EditSequencia;
    QGroupBox* GroupBoxLote;
    QLabel* lblSeq;
    QLabel* lblLote;
    QLabel* lblQtde;
    QLabel* lblDestino;
    QGroupBox* GroupBoxDias;
    QTableView* DBGrid1;
    QGroupBox* GroupBoxMensagem;
    QLabel* LabelMensagem;
    QDateEdit* cxDateEditDataAbate;
    QCheckBox* CheckBoxManual;
    QToolButton* B_Porta;
    QToolButton* b_AlteraSeq;

    // The lot's documents still to be read (VISUALIZAR_GRID_RASTR = 1).
    db::Query* Q_DiaLote;
    db::DataSetProvider* dsp_DiaLote;
    db::ClientDataSet* cds_DiaLote;
    ui::DataSetModel* ds_DiaLote;

    // ---- Public state (the lot picker and the station message box write it)
    double vId_lote = 0;
    double vOC = 0;
    double vQtde_total = 0;
    double vSequencia = 0;
    bool vRastreado = true;
    double vId_Dia = 0;
    double vSeqInformada = 0;
    double vSeqManual = 0;
    QString vBrinco;
    bool bF9 = false;
    double v_ultimo_registro_abate = 0;
    bool aguardando_class = false;
    QString vTipoSequenciaAbate;
    bool utiliza_seq_automatica = false;
    bool Permite_alterar_seq = false;
    bool utiliza_class_canaleta = false;

    // ---- Handlers
    void FormShow(QObject* sender) override;
    void EditDIAKeyDown(int key);
    void ComDataPacket1Packet(const QString& packet);
    void CheckBoxManualClick();
    void B_PortaClick();
    void b_AlteraSeqClick();

protected:
    void ativaAtalho(int estado) override;
    void teclaCampo(QWidget* campo, int key) override;
    void leitura(const QString& texto) override;

private:
    db::Connection& conexao() const;
    bool portaAberta() const;
    void mensagem(const QString& texto, const QColor& cor, int pontos, bool quebra = false);
    // A lost record looked up later, told on the message lines.
    void mostraPendente(const kit::Apuracao& apuracao) override;
    void limpaCodigo();
    void modoManual(bool ligado);
    // The code field: writable (window colour) or read-only (button face).
    void codigoEditavel(bool editavel);
    void focoNoCodigo();
    void aoEscolherLote(const framework::LoteEscolhido& l);
    void atualizaGrid();
    void respostaCanaleta(bool desclassifica);
    void gravaF9();
    // The record of a read written or refused. What a look-up after a lost
    // answer to COMMIT found is told on the screen here: on the message
    // line when the read recorded nothing for it (Incerto: the read ends
    // there), on the technical line when the record was found made.
    RegistroGravado grava(const NovoRegistro& registro);

    bool LocalizaLoteAutomatico();
    void ProcessaLeitura(const QString& codigo);
    void AtualizaQuantidadeLote();
    void BloqueiaLeitor();
    void LiberaLeitor();

    ParametrosIdentificacao parametros_;
};

PISTAGEM_DECLARE_FORM(IdentificacaoAnimal);

} // namespace pistagem::stations::identificacao
