#pragma once
// The screen of a capture station. A station is a form on this base that
// declares its rows and answers its states; the base carries what every
// station does the same way:
//
// - the left panel: one row per field, each a function-key indicator
//   (`pnlAtalho...`, captioned with its key), a caption and the field,
//   declared as a table (`declaraLinhas`); the message strip below them
//   (`lblMensagem`, `lblMensagemTecnica`, and `TimerLimpaMensagem`, which
//   empties them), as tall as its text needs (nothing while it is empty);
// - function keys: F1 ... F12 pressed in the form give the state of their
//   virtual-key code (112 ... 123, `ativaAtalho`), and pressed inside a
//   field go to the field's handler (`teclaCampo`), whichever field holds
//   the focus;
// - fields (`registraCampo`): key preview off while one holds the focus
//   and on again when it is left, so a function key typed in a field
//   reaches the field; resetting the fields (`reiniciaCampos`) leaves the
//   focus with the form, never in another field, so the state being
//   activated stays the one of the key pressed and the next keyboard-wedge
//   read reaches the form;
// - the keyboard-wedge reader ("X" + code + Enter, while the form previews
//   the keys), the barcode reader and Ctrl+Shift+B ("Código de Barras -
//   MANUAL") end in `leitura`; Ctrl+Shift+D asks for a new date
//   (`novaData`, or the server date for an answer that is not a date);
// - the slaughter date the station works on (`dataAbate`): the date its
//   date box shows (`registraDataAbate`), the one every query of the day
//   binds, as a date;
// - the two serial readers (`leitores`), closed with the screen;
// - what a save of the station left when its answer to COMMIT was lost
//   (`desfechoIncerto`, kept on disk for the workstation): asked on open
//   and before the station records again (`apuraPendente`), shown, and,
//   found made, finished by the station (`concluiPendente`);
// - buttons bound through `aoClicar` (ui::setOnClick): a handler's error
//   is shown in an error box, never thrown into the event loop.
#include "framework/TCF_Single_Form7.h"
#include "stations/kit/DesfechoIncerto.h"
#include "stations/kit/LeitorTeclado.h"

#include <QColor>
#include <QHash>
#include <QList>
#include <QVector>
#include <functional>
#include <optional>

class QAbstractButton;
class QDateEdit;
class QGridLayout;
class QHBoxLayout;
class QKeyEvent;
class QLabel;
class QLineEdit;
class QPushButton;
class QTimer;

namespace pistagem::stations::kit {

class LeitoresEstacao;

// Function keys as the stations' states (virtual-key codes).
inline constexpr int VK_F1 = 112;
inline constexpr int VK_F12 = 123;
inline int vkDaTecla(int n)
{
    return VK_F1 + n - 1;
}
// The state of a Qt function key (Qt::Key_F1 ... Qt::Key_F12), else 0.
int estadoDaTecla(int key);

// Paints the window of `tela` now, before the caller goes on (a long step,
// the end of a read). Only the layouts its changes asked for run first: no
// other event is delivered, so no key, reader packet or timer can start
// another check while the caller's is half done.
void repinta(QWidget* tela);

class TelaEstacao : public framework::TCF_Single_Form7 {
    Q_OBJECT
public:
    ~TelaEstacao() override;

    // Building blocks of a row: a bold caption, a bold field font, a name,
    // widgets side by side (reparented into one panel).
    static QLabel* legenda(QWidget* parent, const QString& texto, const char* nome = nullptr);
    static void fonte(QWidget* w, int pontos);
    template <class W> static W* grande(W* w, int pontos = 18)
    {
        fonte(w, pontos);
        return w;
    }
    template <class W> static W* nomeado(W* w, const char* nome)
    {
        w->setObjectName(QString::fromLatin1(nome));
        return w;
    }
    static QWidget* lado(QWidget* parent, std::initializer_list<QWidget*> ws, bool estica = true);
    // A field with a notice laid over it ("Aguardando Leitura de Brinco
    // ..."), centred and hidden until the station shows it.
    static QWidget* sobreposto(QWidget* parent, QWidget* campo, QLabel* aviso);
    // What is typed in the box becomes upper case.
    static void caixaMaiuscula(QLineEdit* caixa);
    // Fields every station lays out alike: the animal's sex (edtSexo) and
    // age-band code (edtIdade) in large type, and the confirm button
    // (btnConfirma), disabled until something can be confirmed and never
    // taking the focus.
    static QLineEdit* campoSexo();
    static QLineEdit* campoIdade();
    static QPushButton* botaoConfirma();

    // The active state (the field open, or the station's own values).
    virtual int estado() const = 0;

    // The slaughter date the station works on, as its date box shows it
    // (null before a box is registered). Queries bind it as a date.
    QDate dataAbate() const;
    void defineDataAbate(const QDate& data);

protected:
    TelaEstacao(QWidget* owner, const QString& nome, const QString& titulo);

    // ---- Layout
    // One row of the left panel.
    struct Linha {
        int estado = 0; // the state its key activates (0: no indicator)
        const char* indicador = nullptr; // objectName of the indicator
        QString tecla; // the indicator's caption ("F3")
        QString legenda; // the caption (empty: the field takes its place)
        QWidget* campo = nullptr; // the field, or a panel of fields
        const char* nomeLegenda = nullptr; // objectName of the caption
        bool inteira = false; // the field spans the whole row (its own indicators)
    };
    // Lays the rows out in order, then the message strip.
    void declaraLinhas(const QVector<Linha>& linhas);
    // The parent of the fields of the left panel.
    QWidget* painelCampos() const { return esquerdo_; }
    // A panel to the right of the fields (a grid of the day's records).
    void adicionaPainelDireito(QWidget* painel);
    // The message strip, for a station's own notice under the messages.
    QWidget* painelMensagens() const { return mensagens_; }

    // An indicator of its own (inside a row panel); registered for painting.
    QLabel* criaIndicador(QWidget* parent, int estado, const char* nome, const QString& tecla);
    QLabel* indicador(int estado) const { return indicadores_.value(estado); }
    // Every indicator grey, then `ativo` and `tambem` in the active colour.
    void pintaIndicadores(int ativo, const QList<int>& tambem = {});

    // The box that shows the slaughter date (one per station).
    void registraDataAbate(QDateEdit* caixa) { caixaDataAbate_ = caixa; }

    // ---- Fields
    // Registers a line edit or a lookup box: key preview rules, Enter and
    // F1 ... F12 to `teclaCampo`, other keys to `teclaComum`, entering and
    // leaving to `entraCampo` and `saiCampo`.
    void registraCampo(QWidget* campo);
    virtual void teclaCampo(QWidget* campo, int key) { }
    // Other keys in a field: true swallows the key.
    virtual bool teclaComum(QWidget* campo, QKeyEvent* event) { return false; }
    virtual void entraCampo(QWidget* campo) { }
    virtual void saiCampo(QWidget* campo) { }
    // Closes the lists and disables every registered field but `ativos`;
    // a field that held the focus gives it back to the form.
    void reiniciaCampos(const QList<QWidget*>& ativos = {});
    // True while the fields are being reset (focus moves are not the
    // operator's).
    bool reiniciandoCampos() const { return reiniciando_ > 0; }

    // ---- States and reads
    // F1 ... F12 pressed in the form (state 112 ... 123).
    virtual void ativaAtalho(int estado) = 0;
    // A read: keyboard-wedge code, barcode-reader packet, Ctrl+Shift+B.
    virtual void leitura(const QString& texto) = 0;
    // A barcode-reader packet or Ctrl+Shift+B (by default a read).
    virtual void leituraCodigoBarras(const QString& texto) { leitura(texto); }
    // A packet of the RFID reader.
    virtual void leituraRfid(const QString& texto) { }
    // Ctrl+Shift+D; `dataServidor` for an answer that is not a date.
    virtual void novaData(const QDate& data) { }
    virtual QDate dataServidor() const;
    QString tituloNovaData = QStringLiteral("Alteração Data Abate");
    QString promptNovaData = QStringLiteral("Data Abate:");
    // Keys the form previews after the function keys and the Ctrl+Shift
    // boxes (set key to 0 to swallow it).
    virtual void teclaForm(int& key, Qt::KeyboardModifiers mods) { }
    // The keyboard-wedge buffer (a capture in progress).
    const QString& bufferLeitor() const { return wedge_.buffer(); }
    void limpaBufferLeitor() { wedge_.limpa(); }

    // ---- Messages
    void mensagem(const QString& texto, const QColor& cor);
    void mensagemTecnica(const QString& texto, const QColor& cor, int pontos = 0);
    void limpaMensagens();
    // A save found made after its answer to COMMIT was lost: what was found
    // told in a box and on the technical line (nothing for an empty text).
    void avisaApurado(const QString& texto);
    // What a look-up found, told the same way (a warning box when it is not
    // known).
    void avisaApurado(const Apuracao& apuracao);

    // ---- A save whose answer to COMMIT was lost
    // The earlier saves of this station at this workstation still pending,
    // looked up now (on open, and before the station records again): what
    // was found is shown (`mostraPendente`), then, found made and taken
    // here, the station finishes it (`concluiPendente`: its own record's
    // labels, service report, printed mark), once. Those found not made are
    // told one after another; the last answer is returned (nothing when
    // none was pending), and only a not-made one lets the station record.
    std::optional<Apuracao> apuraPendente();
    virtual void mostraPendente(const Apuracao& apuracao) { avisaApurado(apuracao); }
    virtual void concluiPendente(const Apuracao& apuracao) { }
    // An earlier save found made while the screen shows an animal of its
    // own to confirm (read since the loss, or the screen opened again): told
    // as any found save is, with the words that the animal on screen was not
    // recorded and that the animal the save named is, by its ear tag, lot
    // and sequence (the save's data "brinco", "lote", "sequencia", each when
    // kept), so an animal without ear tag that was read again is not
    // recorded twice; then the save is finished, when it was taken here.
    void concluiComOutroAnimalNaTela(Apuracao apuracao);
    // The timer's tick (by default: empty the lines, stop).
    virtual void TimerLimpaMensagemTimer();

    // ---- Buttons
    void aoClicar(QAbstractButton* botao, std::function<void()> acao);

    void FormKeyDown(QObject* sender, int& key, Qt::KeyboardModifiers shift) override;
    void FormKeyPress(QObject* sender, QChar& key) override;
    void closeEvent(QCloseEvent* event) override;

    // The pending outcome of the station's lost saves (named by the
    // screen's objectName).
    DesfechoIncerto desfechoIncerto;

    LeitoresEstacao* leitores;
    QLabel* lblMensagem;
    QLabel* lblMensagemTecnica;
    QTimer* TimerLimpaMensagem;

private:
    bool filtraCampo(QWidget* campo, QEvent* event);

    QWidget* esquerdo_;
    QGridLayout* grade_;
    QHBoxLayout* corpo_;
    QWidget* mensagens_;
    QHash<int, QLabel*> indicadores_;
    QList<QWidget*> campos_;
    QDateEdit* caixaDataAbate_ = nullptr;
    LeitorTeclado wedge_;
    int reiniciando_ = 0;
};

} // namespace pistagem::stations::kit
