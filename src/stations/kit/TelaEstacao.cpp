/*
 * Base screen for the stations. It builds a left grid of captioned fields with optional state
 * indicators and a message strip below them, plus an optional right panel. It wires fields,
 * readers and keys to handlers each station provides. A station creates its widgets, registers
 * each field with `registraCampo`, and then lays out the rows once with `declaraLinhas`.
 * Keyboard-wedge characters are collected by `wedge_` and dispatched as a reading, and pending
 * saves are looked up through `desfechoIncerto`.
 */
#include "stations/kit/TelaEstacao.h"

#include "common/U_VANTO7.h"
#include "platform/ui/ExceptionDisplay.h"
#include "platform/ui/InputBox.h"
#include "platform/ui/OnClick.h"
#include "platform/ui/Prompter.h"
#include "shell/TGlobal_Library.h"
#include "stations/kit/CaixaPesquisa.h"
#include "stations/kit/FiltroEventos.h"
#include "stations/kit/Indicadores.h"
#include "stations/kit/LeitoresEstacao.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QApplication>
#include <QDateEdit>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QValidator>

namespace pistagem::stations::kit {

int estadoDaTecla(int key)
{
    // F1 to F12 map to consecutive codes from VK_F1, so F3 gives VK_F1 + 2. Any other key gives 0,
    // which callers treat as no shortcut.
    return key >= Qt::Key_F1 && key <= Qt::Key_F12 ? VK_F1 + (key - Qt::Key_F1) : 0;
}

namespace {

// Ctrl+Shift+B asks for a barcode typed by hand ("Código de Barras -
// MANUAL"), handled as a reader packet (upper case; blank answers ignored);
// Ctrl+Shift+D asks for a new slaughter (or reading) date as "dd/mm/yyyy";
// an answer that is not a date gives the server date back.
struct AtalhosEstacao {
    std::function<void(const QString&)> codigoBarras;
    std::function<void(const QDate&)> novaData;
    std::function<QDate()> dataServidor;
    QString tituloData = QStringLiteral("Alteração Data Abate");
    QString promptData = QStringLiteral("Data Abate:");
};

// Handles Ctrl+Shift+B / Ctrl+Shift+D; true when the key was one of them.
bool trataAtalhoEstacao(QWidget* parent, int key, Qt::KeyboardModifiers mods, const AtalhosEstacao& atalhos)
{
    // Both Ctrl and Shift must be held. Other modifiers are not checked, so Ctrl+Shift+Alt+B also
    // matches.
    if (!(mods & Qt::ControlModifier) || !(mods & Qt::ShiftModifier))
        return false;
    if (key == Qt::Key_B) {
        const auto r
            = ui::InputBox(parent, QStringLiteral("Código de Barras - MANUAL"), QStringLiteral("Código de Barras:"));
        // A cancelled box or a blank answer does nothing, but the key still counts as handled.
        if (r && !r->trimmed().isEmpty() && atalhos.codigoBarras)
            atalhos.codigoBarras(r->toUpper());
        return true;
    }
    if (key == Qt::Key_D) {
        const auto r = ui::InputBox(parent, atalhos.tituloData, atalhos.promptData);
        if (r && !r->trimmed().isEmpty()) {
            // "dd" and "MM" need two digits, so a day or month typed with one digit falls to the
            // server date. With no `dataServidor`, nothing happens in that case.
            const QDate d = QDate::fromString(r->trimmed(), QStringLiteral("dd/MM/yyyy"));
            if (d.isValid())
                atalhos.novaData(d);
            else if (atalhos.dataServidor)
                atalhos.novaData(atalhos.dataServidor());
        }
        return true;
    }
    return false;
}

// A line of the message strip: as tall as its text needs, and no room at
// all while it has none, so an empty strip takes no place on the screen.
class LinhaMensagem : public QLabel {
public:
    explicit LinhaMensagem(QWidget* parent)
        : QLabel(parent)
    {
        setWordWrap(true);
        setMargin(4);
    }
    // With no text, all three hints report nothing and the strip collapses. Word wrap lets
    // heightForWidth grow a line for a long message.
    QSize sizeHint() const override { return text().isEmpty() ? QSize(0, 0) : QLabel::sizeHint(); }
    QSize minimumSizeHint() const override { return text().isEmpty() ? QSize(0, 0) : QLabel::minimumSizeHint(); }
    int heightForWidth(int w) const override { return text().isEmpty() ? 0 : QLabel::heightForWidth(w); }
};

} // namespace

void repinta(QWidget* tela)
{
    if (!tela)
        return;
    // Pending layout requests run first so the repaint shows the new sizes.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    tela->window()->repaint();
}

TelaEstacao::TelaEstacao(QWidget* owner, const QString& nome, const QString& titulo)
    : TCF_Single_Form7(owner)
    , desfechoIncerto(nome)
{
    setObjectName(nome);
    setWindowTitle(titulo);

    // The readers sit on the form's toolbar. Barcode reads go to `leituraCodigoBarras` and RFID
    // reads to `leituraRfid`.
    leitores = new LeitoresEstacao(this, ToolBar1);
    leitores->aoLer([this](const QString& t) { leituraCodigoBarras(t); }, [this](const QString& t) { leituraRfid(t); });

    TimerLimpaMensagem = new QTimer(this);
    TimerLimpaMensagem->setObjectName(QStringLiteral("TimerLimpaMensagem"));
    // The handler stops the timer, so each start clears the messages once, 2 seconds later.
    TimerLimpaMensagem->setInterval(2000);
    connect(TimerLimpaMensagem, &QTimer::timeout, this,
        [this] { ui::guarded(this, [this] { TimerLimpaMensagemTimer(); }); });

    auto* corpo = new QWidget(this);
    corpo_ = new QHBoxLayout(corpo);
    corpo_->setContentsMargins(6, 6, 6, 6);
    esquerdo_ = new QWidget(corpo);
    esquerdo_->setObjectName(QStringLiteral("pnlEsquerdo"));
    grade_ = new QGridLayout(esquerdo_);
    grade_->setHorizontalSpacing(8);
    grade_->setVerticalSpacing(4);
    // The left panel takes all spare width; a right panel added later keeps its own size hint.
    corpo_->addWidget(esquerdo_, 1);
    formLayout()->addWidget(corpo, 1);

    // Messages on a dark strip
    mensagens_ = new QWidget(esquerdo_);
    mensagens_->setObjectName(QStringLiteral("pnlMensagem"));
    mensagens_->setAutoFillBackground(true);
    QPalette pm = mensagens_->palette();
    pm.setColor(QPalette::Window, QColor(0, 0, 80));
    mensagens_->setPalette(pm);
    auto* vm = new QVBoxLayout(mensagens_);
    vm->setContentsMargins(0, 0, 0, 0);
    vm->setSpacing(0);
    lblMensagem = new LinhaMensagem(mensagens_);
    lblMensagem->setObjectName(QStringLiteral("lblMensagem"));
    fonte(lblMensagem, 18);
    lblMensagemTecnica = new LinhaMensagem(mensagens_);
    lblMensagemTecnica->setObjectName(QStringLiteral("lblMensagemTecnica"));
    fonte(lblMensagemTecnica, 11);
    vm->addWidget(lblMensagem);
    vm->addWidget(lblMensagemTecnica);
}

TelaEstacao::~TelaEstacao()
{
    // Closing the dialog moves the focus out of a field after this part of
    // the screen is gone: the focus leaves now, and no handler of the
    // station may run then.
    if (QWidget* f = QApplication::focusWidget(); f && isAncestorOf(f))
        f->clearFocus();
    // Each registered field is disconnected from this screen and its direct FiltroEventos deleted.
    // Focus or key events during teardown then reach no station handler.
    for (QWidget* c : std::as_const(campos_)) {
        c->disconnect(this);
        for (auto* f : c->findChildren<FiltroEventos*>(Qt::FindDirectChildrenOnly))
            delete f;
    }
}

void TelaEstacao::declaraLinhas(const QVector<Linha>& linhas)
{
    int r = 0;
    for (const Linha& l : linhas) {
        // An indicator needs both a state and a name, and goes in column 0. A whole-width field
        // spans columns 0–2, and one without a caption spans 1–2. Otherwise the caption takes
        // column 1 and the field column 2.
        if (l.estado && l.indicador)
            grade_->addWidget(criaIndicador(esquerdo_, l.estado, l.indicador, l.tecla), r, 0);
        if (l.inteira)
            grade_->addWidget(l.campo, r, 0, 1, 3);
        else if (l.legenda.isEmpty())
            grade_->addWidget(l.campo, r, 1, 1, 2);
        else {
            grade_->addWidget(legenda(esquerdo_, l.legenda, l.nomeLegenda), r, 1);
            grade_->addWidget(l.campo, r, 2);
        }
        ++r;
    }
    // The strip takes the height its text needs; the room left over stays
    // below it.
    grade_->addWidget(mensagens_, r, 0, 1, 3);
    // The spacer row takes all extra height and column 2 all extra width, so fields widen while
    // rows stay packed at the top.
    grade_->addItem(new QSpacerItem(0, 0, QSizePolicy::Minimum, QSizePolicy::Expanding), r + 1, 0, 1, 3);
    grade_->setRowStretch(r + 1, 1);
    grade_->setColumnStretch(2, 1);
}

void TelaEstacao::adicionaPainelDireito(QWidget* painel)
{
    // The panel joins the body widget, which is the left panel's parent, and is placed to the
    // right of the left panel.
    painel->setParent(esquerdo_->parentWidget());
    corpo_->addWidget(painel);
}

QLabel* TelaEstacao::criaIndicador(QWidget* parent, int estado, const char* nome, const QString& tecla)
{
    auto* l = new QLabel(tecla, parent);
    l->setObjectName(QString::fromLatin1(nome));
    l->setAlignment(Qt::AlignCenter);
    l->setFixedSize(44, 34);
    l->setFrameShape(QFrame::Panel);
    l->setFrameShadow(QFrame::Raised);
    fonte(l, 12);
    pintaIndicador(l, false);
    // Indicators are keyed by state, so a state registered twice keeps only the later label in the
    // map.
    indicadores_.insert(estado, l);
    return l;
}

void TelaEstacao::pintaIndicadores(int ativo, const QList<int>& tambem)
{
    // Every indicator is first painted off, then `ativo` and each state in `tambem` on, so a new
    // call turns the previous states off.
    for (QLabel* l : std::as_const(indicadores_))
        pintaIndicador(l, false);
    pintaIndicador(indicadores_.value(ativo), true);
    for (int e : tambem)
        pintaIndicador(indicadores_.value(e), true);
}

QLabel* TelaEstacao::legenda(QWidget* parent, const QString& texto, const char* nome)
{
    auto* l = new QLabel(texto, parent);
    if (nome)
        l->setObjectName(QString::fromLatin1(nome));
    // Captions are bold at 11 points, set here rather than through `fonte`.
    QFont f = l->font();
    f.setBold(true);
    f.setPointSize(11);
    l->setFont(f);
    return l;
}

void TelaEstacao::fonte(QWidget* w, int pontos)
{
    QFont f = w->font();
    f.setPointSize(pontos);
    f.setBold(true);
    w->setFont(f);
}

namespace {
class Maiusculas : public QValidator {
public:
    using QValidator::QValidator;
    State validate(QString& texto, int&) const override
    {
        // The validator only upper-cases and accepts every input, so typed text shows in capitals
        // with no other restriction.
        texto = texto.toUpper();
        return Acceptable;
    }
};
} // namespace

void TelaEstacao::caixaMaiuscula(QLineEdit* caixa)
{
    caixa->setValidator(new Maiusculas(caixa));
}

QLineEdit* TelaEstacao::campoSexo()
{
    // The sex and age fields use 22-point text in fixed widths of 60 and 80 pixels.
    auto* campo = grande(nomeado(new QLineEdit, "edtSexo"), 22);
    campo->setFixedWidth(60);
    return campo;
}

QLineEdit* TelaEstacao::campoIdade()
{
    auto* campo = grande(nomeado(new QLineEdit, "edtIdade"), 22);
    campo->setFixedWidth(80);
    return campo;
}

QPushButton* TelaEstacao::botaoConfirma()
{
    auto* botao = grande(nomeado(new QPushButton(QStringLiteral("Confirma")), "btnConfirma"), 16);
    botao->setEnabled(false);
    // The button starts disabled and never takes the focus, so clicking it leaves the focus in the
    // current field.
    botao->setFocusPolicy(Qt::NoFocus);
    return botao;
}

QWidget* TelaEstacao::lado(QWidget* parent, std::initializer_list<QWidget*> ws, bool estica)
{
    auto* p = new QWidget(parent);
    auto* h = new QHBoxLayout(p);
    h->setContentsMargins(0, 0, 0, 0);
    for (QWidget* w : ws) {
        w->setParent(p);
        h->addWidget(w);
    }
    // With `estica`, a trailing stretch keeps the widgets packed to the left.
    if (estica)
        h->addStretch();
    return p;
}

QWidget* TelaEstacao::sobreposto(QWidget* parent, QWidget* campo, QLabel* aviso)
{
    auto* p = new QWidget(parent);
    auto* g = new QGridLayout(p);
    g->setContentsMargins(0, 0, 0, 0);
    campo->setParent(p);
    aviso->setParent(p);
    aviso->setAlignment(Qt::AlignCenter);
    aviso->setAutoFillBackground(true);
    g->addWidget(campo, 0, 0);
    // Field and warning share one grid cell. The warning starts hidden and, once shown, covers the
    // field with its own filled background.
    g->addWidget(aviso, 0, 0);
    aviso->hide();
    return p;
}

void TelaEstacao::registraCampo(QWidget* campo)
{
    campos_ << campo;
    // Incremental boxes report focus changes and shortcut keys through their own signals, without
    // an event filter. Both paths switch key preview off while a field holds the focus and on
    // again when it leaves.
    if (auto* c = qobject_cast<CaixaIncremental*>(campo)) {
        connect(c, &CaixaIncremental::entrou, this, [this, c] {
            setKeyPreview(false);
            if (!reiniciandoCampos())
                ui::guarded(this, [&] { entraCampo(c); });
        });
        connect(c, &CaixaIncremental::saiu, this, [this, c] {
            setKeyPreview(true);
            // a box also loses the focus while the screen closes
            if (isVisible())
                ui::guarded(this, [&] { saiCampo(c); });
        });
        connect(c, &CaixaIncremental::teclaAtalho, this,
            [this, c](int key) { ui::guarded(this, [&] { teclaCampo(c, key); }); });
        return;
    }
    campo->installEventFilter(
        new FiltroEventos(campo, [this, campo](QObject*, QEvent* e) { return filtraCampo(campo, e); }));
}

bool TelaEstacao::filtraCampo(QWidget* campo, QEvent* e)
{
    // Returns true only for a shortcut key, or when `teclaComum` asks to swallow the key. Focus
    // events always pass on to the widget.
    switch (e->type()) {
    case QEvent::FocusIn:
        setKeyPreview(false);
        // While `reiniciaCampos` is running, focus moves caused by enabling or disabling fields do
        // not reach `entraCampo`.
        if (!reiniciandoCampos())
            ui::guarded(this, [&] { entraCampo(campo); });
        return false;
    case QEvent::FocusOut:
        setKeyPreview(true);
        // While the screen is closing it is no longer visible, so `saiCampo` is skipped.
        if (isVisible())
            ui::guarded(this, [&] { saiCampo(campo); });
        return false;
    case QEvent::KeyPress: {
        auto* k = static_cast<QKeyEvent*>(e);
        if (teclaDeAtalho(k->key())) {
            ui::guarded(this, [&] { teclaCampo(campo, k->key()); });
            return true;
        }
        bool engole = false;
        // `engole` stays false unless `teclaComum` returns true.
        ui::guarded(this, [&] { engole = teclaComum(campo, k); });
        return engole;
    }
    default:
        return false;
    }
}

void TelaEstacao::reiniciaCampos(const QList<QWidget*>& ativos)
{
    // The guard is counted rather than set, so a nested call does not end the outer call's guard.
    ++reiniciando_;
    // The focus goes back to the form: a field Qt would move it to next
    // would take it as the operator's entry (and the next wedge read).
    QWidget* foco = QApplication::focusWidget();
    // The focus is cleared only when it sits inside a registered field, including a child such as
    // a combo's editor.
    for (QWidget* w = foco; w; w = w->parentWidget())
        if (campos_.contains(w)) {
            foco->clearFocus();
            break;
        }
    for (QWidget* c : std::as_const(campos_)) {
        // An open combo list is closed before its combo can be disabled.
        if (auto* combo = qobject_cast<QComboBox*>(c); combo && combo->view()->isVisible())
            combo->hidePopup();
        // Every registered field missing from `ativos` is disabled; an empty list disables them
        // all.
        c->setEnabled(ativos.contains(c));
    }
    --reiniciando_;
}

QDate TelaEstacao::dataAbate() const
{
    // Without a date box, the result is a null QDate.
    return caixaDataAbate_ ? caixaDataAbate_->date() : QDate();
}

void TelaEstacao::defineDataAbate(const QDate& data)
{
    if (caixaDataAbate_)
        caixaDataAbate_->setDate(data);
}

QDate TelaEstacao::dataServidor() const
{
    return common::RetornaDataHoraServidor().date();
}

void TelaEstacao::mensagem(const QString& t, const QColor& cor)
{
    kit::mensagem(lblMensagem, t, cor);
}

void TelaEstacao::mensagemTecnica(const QString& t, const QColor& cor, int pontos)
{
    kit::mensagem(lblMensagemTecnica, t, cor, pontos);
}

void TelaEstacao::avisaApurado(const QString& texto)
{
    // An empty text shows nothing, neither the dialog nor the technical line.
    if (texto.isEmpty())
        return;
    {
        // The inner block limits the BoxOpen to the life of the dialog, so it ends before the
        // technical line is written.
        BoxOpen aberta(this);
        ui::Prompter::message(this, QStringLiteral(".:: Advertência ::."), texto, ui::MessageKind::Information);
    }
    mensagemTecnica(texto, Qt::white, 11);
}

void TelaEstacao::avisaApurado(const Apuracao& a)
{
    // Any outcome other than Desconhecido takes the text path as information, and is skipped when
    // its message is empty. Desconhecido always shows, as a warning.
    if (a.desfecho != Apuracao::Desconhecido) {
        avisaApurado(a.mensagem);
        return;
    }
    {
        BoxOpen aberta(this);
        ui::Prompter::message(this, QStringLiteral(".:: Advertência ::."), a.mensagem, ui::MessageKind::Warning);
    }
    mensagemTecnica(a.mensagem, Qt::white, 11);
}

std::optional<Apuracao> TelaEstacao::apuraPendente()
{
    // one question a time; one found not made is told and the next asked,
    // so none is left behind the save that follows
    std::optional<Apuracao> ultima;
    // A save found not made is shown and the next one asked. A save found made is shown and
    // concluded, then the loop stops; any other outcome also stops it. The result is the last
    // look-up, or no value when nothing was pending.
    while (std::optional<Apuracao> a = desfechoIncerto.pendente(shell::mainConnection())) {
        mostraPendente(*a);
        if (a->desfecho == Apuracao::Gravado)
            concluiPendente(*a);
        ultima = std::move(a);
        if (ultima->desfecho != Apuracao::NaoGravado)
            break;
    }
    return ultima;
}

void TelaEstacao::concluiComOutroAnimalNaTela(Apuracao a)
{
    // `a` is taken by value, so the text appended here does not reach the caller's copy.
    const auto dado
        = [&a](const char* chave) { return a.pendencia.dados.value(QString::fromLatin1(chave)).toString(); };
    // The sentence uses whichever data the pending save kept. Brinco 123, lote 45 and sequencia 7
    // give "o animal 123 do lote 45, já gravado na sequência 7". Without a brinco it reads "o
    // animal dessa gravação".
    const QString brinco = dado("brinco"), lote = dado("lote"), sequencia = dado("sequencia");
    QString gravado
        = brinco.isEmpty() ? QStringLiteral("o animal dessa gravação") : QStringLiteral("o animal ") + brinco;
    if (!lote.isEmpty())
        gravado += QStringLiteral(" do lote ") + lote;
    if (!sequencia.isEmpty())
        gravado += QStringLiteral(", já gravado na sequência ") + sequencia;
    a.mensagem += QStringLiteral(" O animal na tela não foi confirmado: se ele é %1, não o confirme de novo; se é "
                                 "outro animal, confirme-o.")
                      .arg(gravado);
    mostraPendente(a);
    if (a.desfecho == Apuracao::Gravado)
        concluiPendente(a);
}

void TelaEstacao::limpaMensagens()
{
    lblMensagem->clear();
    lblMensagemTecnica->clear();
}

void TelaEstacao::TimerLimpaMensagemTimer()
{
    limpaMensagens();
    // Stopping here makes each start of the timer clear the messages once.
    TimerLimpaMensagem->stop();
}

void TelaEstacao::aoClicar(QAbstractButton* botao, std::function<void()> acao)
{
    // The sender passed to the click handler is ignored.
    ui::setOnClick(botao, [acao = std::move(acao)](QObject*) { acao(); });
}

void TelaEstacao::FormKeyDown(QObject* sender, int& key, Qt::KeyboardModifiers shift)
{
    // The base form sees the key first; a key it zeroes maps to no F-key state here.
    TCF_Single_Form7::FormKeyDown(sender, key, shift);
    // A plain or Shift F-key runs the state's shortcut. With Ctrl or Alt, it falls through to the
    // other handlers.
    if (const int estado = estadoDaTecla(key); estado && !(shift & (Qt::ControlModifier | Qt::AltModifier))) {
        key = 0;
        ui::guarded(this, [&] { ativaAtalho(estado); });
        return;
    }
    // The shortcut set is rebuilt on each key press, so the date box's title and prompt follow the
    // station's current texts.
    AtalhosEstacao atalhos;
    atalhos.codigoBarras = [this](const QString& t) { ui::guarded(this, [&] { leituraCodigoBarras(t); }); };
    atalhos.novaData = [this](const QDate& d) { ui::guarded(this, [&] { novaData(d); }); };
    atalhos.dataServidor = [this] { return dataServidor(); };
    atalhos.tituloData = tituloNovaData;
    atalhos.promptData = promptNovaData;
    {
        // The BoxOpen lasts only while an input box may be open, and it ends before `teclaForm`
        // runs.
        BoxOpen aberta(this);
        if (trataAtalhoEstacao(this, key, shift, atalhos)) {
            key = 0;
            return;
        }
    }
    // Every key not taken above, including one the base form zeroed, reaches `teclaForm`.
    ui::guarded(this, [&] { teclaForm(key, shift); });
}

void TelaEstacao::FormKeyPress(QObject* sender, QChar& key)
{
    // A reader's Enter ends its code without moving the focus.
    const bool enter = key == QChar('\r') || key == QChar('\n');
    // While the wedge buffer holds characters, Enter skips the base form, and '\n' becomes '\r' so
    // the wedge sees a single end mark. With an empty buffer, Enter reaches the base form as
    // usual.
    if (!(enter && !wedge_.buffer().isEmpty()))
        TCF_Single_Form7::FormKeyPress(sender, key);
    if (enter && !wedge_.buffer().isEmpty())
        key = QChar('\r');
    const auto r = wedge_.tecla(key);
    // A character the wedge keeps is cleared so it never reaches the focused field.
    if (r.engolir)
        key = QChar();
    if (r.leitura)
        ui::guarded(this, [&] { leitura(*r.leitura); });
}

void TelaEstacao::closeEvent(QCloseEvent* event)
{
    // The readers are stopped before the base form closes.
    leitores->fecha();
    TCF_Single_Form7::closeEvent(event);
}

} // namespace pistagem::stations::kit
