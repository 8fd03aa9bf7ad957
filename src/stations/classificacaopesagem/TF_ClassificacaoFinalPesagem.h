#pragma once
// "Classificação Final" at the carcass scale. The scale program stores
// each weighing with its classification; here the operator (or a reader)
// reads the badge of the weighed carcass, and the save links the badge's
// slaughter record to the next complete weighing of its lot, copies that
// classification, stores the quality occurrences and prints the labels.
//
// The form holds the widgets, the reads, the commands and the labels, all
// private; the record, the printed-sequence advice and the save are
// `GravacaoPesagem`'s: the save takes the record and the occurrences as
// values and answers with the message to show, shown once its transaction
// has ended; the label printer is made with the screen. The badge
// field, the printers' row, the station messages and the occurrence panel
// are the kit's, shared with the final classification station.
#include "common/TParametrizacaoPeriferico.h"
#include "framework/DestinoMensagem7.h"
#include "shell/FormEntry.h"
#include "stations/classificacaofinal/ParametrosClassificacao.h"
#include "stations/classificacaopesagem/GravacaoPesagem.h"
#include "stations/kit/TelaEstacao.h"

#include <QDate>
#include <memory>
#include <optional>
#include <stdexcept>

class QCheckBox;
class QComboBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QProgressBar;
class QTableWidget;
class QToolButton;

namespace pistagem::common {
class TImprimeEtqClass;
}
namespace pistagem::db {
class Connection;
}
namespace pistagem::stations::kit {
class CampoCracha;
class MensagemEstacao;
class PainelOcorrencias;
} // namespace pistagem::stations::kit

namespace pistagem::stations::classificacaopesagem {

// The workstation has no row in VANTO_PCP.PARAMETRO_BALANCA.
class TEstacaoNaoEncontrada : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class TF_ClassificacaoFinalPesagem : public kit::TelaEstacao, public framework::IDestinoMensagem7 {
    Q_OBJECT
public:
    explicit TF_ClassificacaoFinalPesagem(QWidget* owner = nullptr);
    ~TF_ClassificacaoFinalPesagem() override;

    void formCreate() override;
    void FormShow(QObject* sender) override;
    int estado() const override { return 0; }

    // The port the printer-port box chose.
    void definePorta(const QString& p) override { porta = p; }

private:
    void constroi();
    void abreParametros();
    void linhaImpressora();
    void AtivaLeitor();
    void ConfiguraPainelDireito();
    void abreClassificadas();
    void limpaRegistro();
    db::Connection& conexao() const;
    GravacaoPesagem gravacao() const;

    // ---- Reads and commands
    // A badge read (typed or by the serial reader): the record, the
    // sequence advice, the save with automatic printing.
    void leCracha(const QString& cracha);
    bool abreRegistro(const QString& cracha);
    void naoEncontrado();
    void ProcessaComando(QString comando);
    // False (after the question) when the operator does not go on with
    // sequence x.
    bool ValidaSequenciaImpressa(qint64 x);
    qint64 RetornaUltimaSequenciaImpressa();

    // ---- The save
    // "<F9> &Grava e Imprime": the save with the record and the
    // occurrences as values; its messages are shown once it has ended.
    void B_GravaClick();
    // After a save: Manual off again (when it asks for a login), the badge
    // field emptied and focused.
    void proximaCarcaca();
    // What follows a save's commit: the carcass's labels, then the record
    // counts as printed.
    struct Conclusao {
        QVariant id;
        QString codigo, banda, cracha;
        // The record's own slaughter date: its labels are printed on it.
        QDate dataAbate;
        // As a pending outcome keeps it (texts), and back; the date is not
        // kept: a save finished later reads its record's.
        QVariantMap dados() const;
        static Conclusao de(const QVariantMap& dados);
    };
    void conclui(const GravacaoPesagem& g, const Conclusao& c);
    // A save of this workstation whose answer to COMMIT was lost, asked
    // before a read or a save records again (what was found is shown, and
    // finished when made). Segue: none was pending, or it was found not
    // made; Deixa: the badge read is left for the operator (F9) this time;
    // Feita: the badge is that save's own carcass, found made.
    enum class Anterior { Segue, Deixa, Feita };
    Anterior apuraAntes(const QString& cracha);
    void mostraPendente(const kit::Apuracao& apuracao) override;
    void concluiPendente(const kit::Apuracao& apuracao) override;

    // ---- Labels
    // The label printer set up from the parameters and the port boxes
    // (prints are not registered until a second copy).
    void ConfiguraImpressaoEtiqueta();
    // Shows why the layout cannot print and aborts.
    void ValidaLayoutEtiqueta();
    // "Última &Etiqueta": one copy of the last saved carcass's labels.
    void UltimaEtiqueta();
    // "Segunda &Via": the second-copy dialog.
    void btnSegundaViaClick();
    // A second copy of a classified carcass's labels (band "AB").
    void SegundaVia(const QString& pCodigo_Barra, const QString& pPorta, const QVariant& idRegistro);

    // kit hooks
    void ativaAtalho(int estado) override;
    void leitura(const QString& texto) override;
    void leituraCodigoBarras(const QString& texto) override;
    void novaData(const QDate& data) override;
    void FormKeyDown(QObject* sender, int& key, Qt::KeyboardModifiers shift) override;
    void closeEvent(QCloseEvent* event) override;

    QString porta;
    // The last save's label: its code (badge "/" sequence), band, record
    // and the record's slaughter date (invalid: the screen's).
    QString vCracha;
    QString vBanda;
    QVariant vIdRegistro;
    QDate vDataRegistro;
    int solicita_senha_class_final = 1;
    QVariant v_DEFAULT_COMPANY;
    QVariant vTipoSequenciaAbate;
    QString banda; // of the quality occurrences
    common::TParametrizacaoPeriferico parametroPeriferico;
    classificacaofinal::ParametrosClassificacao parametros_;
    std::optional<RegistroPesagem> registro_; // in edit
    // The label printer, made with the screen.
    std::unique_ptr<common::TImprimeEtqClass> vImpressaoEtq;

    // Components (objectName = member name)
    QToolButton* B_Grava;
    QToolButton* B_Porta;
    QToolButton* btnUltimaEtiqueta;
    QToolButton* btnSegundaVia;
    QLineEdit* EditCracha;
    QCheckBox* CheckBoxManual;
    QLabel* lblLoteSequencia;
    QLabel* lblLoteNumero;
    QLabel* lblSequenciaAbate;
    QProgressBar* Gauge1;
    QLabel* lblEtiquetas;
    QDateEdit* cxDateEditDataAbate;
    QCheckBox* CheckBoxEtiqueta;
    QLabel* lblPortasImpressora;
    QComboBox* cmbPorta1;
    QComboBox* cmbPorta2;
    QWidget* pnlDireito;
    QWidget* pnlCarcacasClassificadas;
    QTableWidget* grdCarcacasClassificadas;
    kit::PainelOcorrencias* pnlOcorrencias;
    kit::MensagemEstacao* mensagens_;
    kit::CampoCracha* campoCracha_;
};

PISTAGEM_DECLARE_FORM(ClassificacaoFinalPesagem);

} // namespace pistagem::stations::classificacaopesagem
