// The older identification station: its layout, opening, keys, the lot
// picker, the typed sequence (F6) and the chute's answer. The reads and
// the records are in TF_IdentificacaoAnimalLeitura.cpp.
#include "stations/identificacao/TF_IdentificacaoAnimal.h"

#include "common/U_Rotinas7.h"
#include "common/U_VANTO7.h"
#include "framework/TF_Mensagem7.h"
#include "framework/search/TF_PesquisaLote.h"
#include "platform/db/ClientDataSet.h"
#include "platform/db/DataSetProvider.h"
#include "platform/db/Query.h"
#include "platform/serial/SerialLamp.h"
#include "platform/serial/SerialPort.h"
#include "platform/ui/DataSetModel.h"
#include "platform/ui/ExceptionDisplay.h"
#include "platform/ui/Prompter.h"
#include "platform/ui/TNumEdit.h"
#include "shell/Startup.h"
#include "shell/TGlobal_Library.h"
#include "stations/identificacao/ConsultasIdentificacao.h"
#include "stations/identificacao/GravacaoIdentificacao.h"
#include "stations/kit/Indicadores.h"
#include "stations/kit/LeitoresEstacao.h"
#include "stations/kit/Nulavel.h"

#include <QBoxLayout>
#include <QCheckBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QTableView>
#include <QToolButton>

namespace pistagem::stations::identificacao {

PISTAGEM_FORM_ENTRY(IdentificacaoAnimal)

namespace {

// Links DestinoMensagem7::IdentificacaoAnimal to F_IdentificacaoAnimal through
// RegistraDestinoMensagem7; it is passed to PISTAGEM_UNIT_INIT further down.
void registraDestino()
{
    framework::RegistraDestinoMensagem7(framework::DestinoMensagem7::IdentificacaoAnimal, F_IdentificacaoAnimal);
}

// Every box of the screen is made here, so all of them share a bold title font and carry an object
// name.
QGroupBox* grupo(QWidget* parent, const char* nome, const QString& titulo)
{
    auto* g = new QGroupBox(titulo, parent);
    g->setObjectName(QString::fromLatin1(nome));
    QFont f = g->font();
    f.setBold(true);
    g->setFont(f);
    return g;
}

} // namespace

PISTAGEM_UNIT_INIT(50, &registraDestino);

using namespace kit;

TF_IdentificacaoAnimal::TF_IdentificacaoAnimal(QWidget* owner)
    : TelaEstacao(owner, kEstacaoIdentificacao, QStringLiteral("Identificação Animal"))
{
    // Tool bar
    B_Sair->setText(QStringLiteral("<F12> &Sair"));
    // F4 and F6 reach the same handlers through ativaAtalho, as long as no chute answer is
    // awaited.
    B_Porta = addToolButton(
        QStringLiteral("B_Porta"), QStringLiteral("<F4> Configurar"), QStringLiteral("Configurar a porta do leitor"));
    b_AlteraSeq = addToolButton(QStringLiteral("b_AlteraSeq"), QStringLiteral("<F6> Altera sequência Abate"),
        QStringLiteral("Informar a sequência do próximo animal"));
    leitores->ComLed1->setHints(QStringLiteral("Leitor Ativado"), QStringLiteral("Leitor Desativado"));
    leitores->ComLed2->hide();
    aoClicar(B_Porta, [this] { B_PortaClick(); });
    aoClicar(b_AlteraSeq, [this] { b_AlteraSeqClick(); });

    QWidget* p = painelCampos();
    // Code and sequence
    GroupBoxCodigo = grupo(p, "GroupBoxCodigo", QStringLiteral("Código"));
    EditDIA = grande(nomeado(new QLineEdit(GroupBoxCodigo), "EditDIA"), 24);
    caixaMaiuscula(EditDIA);
    (new QVBoxLayout(GroupBoxCodigo))->addWidget(EditDIA);
    GroupBoxSequencia = grupo(p, "GroupBoxSequencia", QStringLiteral("Seq. do Abate"));
    EditSequencia = grande(nomeado(new QLineEdit(GroupBoxSequencia), "EditSequencia"), 24);
    // The sequence box only shows a value: it is read-only and takes no focus, so neither Tab nor
    // a click leaves the cursor there.
    EditSequencia->setReadOnly(true);
    EditSequencia->setFocusPolicy(Qt::NoFocus);
    pintaCampoNeutro(EditSequencia);
    (new QVBoxLayout(GroupBoxSequencia))->addWidget(EditSequencia);
    auto* codigo = lado(p, { GroupBoxCodigo, GroupBoxSequencia }, false);
    // The code box and the sequence box share the row's width in a 3 to 1 ratio.
    static_cast<QHBoxLayout*>(codigo->layout())->setStretch(0, 3);
    static_cast<QHBoxLayout*>(codigo->layout())->setStretch(1, 1);

    // The lot
    GroupBoxLote = grupo(p, "GroupBoxLote", QStringLiteral("<F3> Lote"));
    auto* gl = new QGridLayout(GroupBoxLote);
    // valor captures coluna by reference and advances it, so the four values land in columns 0 to
    // 3, with their captions in row 0 and the values in row 1.
    int coluna = 0;
    auto valor = [&](const char* nome, const QString& titulo) {
        auto* l = grande(nomeado(new QLabel(QStringLiteral("-"), GroupBoxLote), nome), 16);
        gl->addWidget(legenda(GroupBoxLote, titulo), 0, coluna);
        gl->addWidget(l, 1, coluna++);
        return l;
    };
    lblSeq = valor("lblSeq", QStringLiteral("Seq."));
    lblLote = valor("lblLote", QStringLiteral("Lote"));
    lblQtde = valor("lblQtde", QStringLiteral("Quantidade"));
    lblDestino = valor("lblDestino", QStringLiteral("Destino"));

    // The message line
    GroupBoxMensagem = grupo(p, "GroupBoxMensagem", QStringLiteral("Mensagem"));
    LabelMensagem = grande(nomeado(new QLabel(GroupBoxMensagem), "LabelMensagem"), 50);
    LabelMensagem->setAlignment(Qt::AlignCenter);
    LabelMensagem->setMinimumHeight(140);
    (new QVBoxLayout(GroupBoxMensagem))->addWidget(LabelMensagem);

    // Date and manual mode
    cxDateEditDataAbate = nomeado(new QDateEdit(p), "cxDateEditDataAbate");
    cxDateEditDataAbate->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    // The date cannot be typed; FormShow sets it from the server clock through defineDataAbate.
    cxDateEditDataAbate->setEnabled(false);
    registraDataAbate(cxDateEditDataAbate);
    CheckBoxManual = grande(nomeado(new QCheckBox(QStringLiteral("<F2> Manual"), p), "CheckBoxManual"), 12);
    CheckBoxManual->setFocusPolicy(Qt::NoFocus);
    connect(
        CheckBoxManual, &QCheckBox::clicked, this, [this] { ui::guarded(this, [this] { CheckBoxManualClick(); }); });
    auto* rodape = lado(p, { legenda(nullptr, QStringLiteral("Data do Abate")), cxDateEditDataAbate, CheckBoxManual });

    declaraLinhas({
        { 0, nullptr, {}, {}, codigo, nullptr, true },
        { 0, nullptr, {}, {}, GroupBoxLote, nullptr, true },
        { 0, nullptr, {}, {}, GroupBoxMensagem, nullptr, true },
        { 0, nullptr, {}, {}, rodape, nullptr, true },
    });
    // this station's messages are its own line
    painelMensagens()->hide();

    // The lot's documents still to be read
    Q_DiaLote = new db::Query();
    // Only the text is set here; atualizaGrid supplies the connection and the lot each time before
    // opening.
    Q_DiaLote->setSql(ConsultasIdentificacao::sqlDocumentosLivres());
    dsp_DiaLote = new db::DataSetProvider(this);
    dsp_DiaLote->setObjectName(QStringLiteral("dsp_DiaLote"));
    dsp_DiaLote->SetDataSet(Q_DiaLote);
    cds_DiaLote = new db::ClientDataSet(this);
    cds_DiaLote->setObjectName(QStringLiteral("cds_DiaLote"));
    cds_DiaLote->SetProvider(dsp_DiaLote);
    cds_DiaLote->SetReadOnly(true);
    ds_DiaLote = new ui::DataSetModel(cds_DiaLote, this);
    ds_DiaLote->setObjectName(QStringLiteral("ds_DiaLote"));
    ui::ModelColumn coluna1;
    coluna1.field = QStringLiteral("NUMERO_DIA");
    coluna1.caption = QStringLiteral("NUMERO_DIA");
    coluna1.readOnly = true;
    ds_DiaLote->setColumns({ coluna1 });
    // FormShow hides this box unless VISUALIZAR_GRID_RASTR is 1, and in that case atualizaGrid
    // never opens the data set.
    GroupBoxDias = grupo(nullptr, "GroupBoxDias", QStringLiteral("DIA's do Lote"));
    DBGrid1 = nomeado(new QTableView(GroupBoxDias), "DBGrid1");
    DBGrid1->setModel(ds_DiaLote);
    DBGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    DBGrid1->setFocusPolicy(Qt::NoFocus);
    DBGrid1->horizontalHeader()->setStretchLastSection(true);
    (new QVBoxLayout(GroupBoxDias))->addWidget(DBGrid1);
    GroupBoxDias->setMinimumWidth(240);
    adicionaPainelDireito(GroupBoxDias);

    // teclaCampo acts only on this field.
    registraCampo(EditDIA);
    resize(900, 620);
}

TF_IdentificacaoAnimal::~TF_IdentificacaoAnimal()
{
    // The data set is closed before the query it reads through is deleted.
    cds_DiaLote->Close();
    delete Q_DiaLote;
}

db::Connection& TF_IdentificacaoAnimal::conexao() const
{
    return shell::mainConnection();
}

bool TF_IdentificacaoAnimal::portaAberta() const
{
    return leitores->ComPort->isOpen();
}

// Runs on each showing: the lot, the totals and the typed sequence start at 0 again and the
// parameters are read anew, so a change to them takes effect the next time the screen opens.
void TF_IdentificacaoAnimal::FormShow(QObject*)
{
    vId_lote = vQtde_total = vSequencia = vSeqInformada = 0;
    vRastreado = true;
    aguardando_class = false;
    parametros_ = leParametrosIdentificacao(conexao());
    vTipoSequenciaAbate = parametros_.vTipoSequenciaAbate;
    utiliza_seq_automatica = parametros_.utiliza_seq_automatica;
    Permite_alterar_seq = parametros_.Permite_alterar_seq;
    utiliza_class_canaleta = parametros_.utiliza_class_canaleta;

    defineDataAbate(common::RetornaDataHoraServidor().date());

    b_AlteraSeq->setVisible(Permite_alterar_seq);
    GroupBoxLote->setTitle(utiliza_seq_automatica ? QString() : QStringLiteral("<F3> Lote"));
    GroupBoxDias->setVisible(parametros_.visualizarGridRastr);

    // A null company opens the readers with 0.
    leitores->abre(int(nulo(parametros_.empresa) ? 0 : inteiro(parametros_.empresa)), conexao());
    if (portaAberta())
        leitores->ComPort->clearBuffers();
    // With the reader's port open, the code can only come from the reader, until manual mode (F2)
    // or a closed port makes it typeable again.
    codigoEditavel(!portaAberta());
    focoNoCodigo();
    // a record of this workstation whose answer to COMMIT was lost
    apuraPendente();
}

// ---- Keys

void TF_IdentificacaoAnimal::ativaAtalho(int estado)
{
    // VK_F1 maps to 1, so VK_F1 + 11 gives 12, which is F12.
    const int f = estado - VK_F1 + 1;
    // While a chute answer is awaited, F12, F4, F2, F6 and F3 do nothing; only F9, F5 and F7 go on
    // below.
    if (!aguardando_class) {
        switch (f) {
        case 12:
            B_Sair->click();
            return;
        case 4:
            B_PortaClick();
            return;
        case 2:
            CheckBoxManual->click();
            return;
        case 6:
            if (Permite_alterar_seq)
                b_AlteraSeqClick();
            return;
        case 3:
            if (!utiliza_seq_automatica) {
                LabelMensagem->clear();
                framework::TF_PesquisaLote pesquisa(this);
                pesquisa.formCreate();
                pesquisa.OnLoteEscolhido = [this](const framework::LoteEscolhido& l) { aoEscolherLote(l); };
                // The picker is opened with the company and the screen's slaughter date; a chosen
                // lot arrives through aoEscolherLote.
                pesquisa.abre(numero(parametros_.empresa), dataAbate());
                {
                    BoxOpen aberta(this);
                    ui::Prompter::execWindow(pesquisa);
                }
                // Runs whether or not a lot was chosen, so the count and the grid follow the
                // current vId_lote.
                AtualizaQuantidadeLote();
                focoNoCodigo();
            }
            return;
        default:
            break;
        }
    }
    if (f == 9) {
        // With bF9 set, F9 writes the pending read; otherwise, with the code field focused, it
        // acts as Enter on it.
        if (bF9)
            gravaF9();
        else if (EditDIA->hasFocus())
            EditDIAKeyDown(Qt::Key_Return);
        return;
    }
    // F5 answers disqualified and F7 classified, only when the chute question is on and an answer
    // is awaited.
    if ((f == 5 || f == 7) && utiliza_class_canaleta && aguardando_class)
        respostaCanaleta(f == 5);
}

void TF_IdentificacaoAnimal::teclaCampo(QWidget* campo, int key)
{
    if (campo != EditDIA)
        return;
    // Any other key is turned into a shortcut state by estadoDaTecla; a result of 0 means it is no
    // shortcut and the key is ignored.
    if (key == Qt::Key_Return || key == Qt::Key_Enter)
        EditDIAKeyDown(key);
    else if (const int e = estadoDaTecla(key))
        ativaAtalho(e);
}

void TF_IdentificacaoAnimal::CheckBoxManualClick()
{
    if (CheckBoxManual->isChecked())
        LabelMensagem->clear();
    // Unchecking manual mode makes the code read-only again only while the port is open.
    codigoEditavel(CheckBoxManual->isChecked() || !portaAberta());
    focoNoCodigo();
}

void TF_IdentificacaoAnimal::B_PortaClick()
{
    {
        BoxOpen aberta(this);
        common::ConfiguraPortaLeitor(leitores->ComPort, this);
    }
    // Configuring may open or close the port, so the field's editability is worked out again.
    codigoEditavel(CheckBoxManual->isChecked() || !portaAberta());
    focoNoCodigo();
}

void TF_IdentificacaoAnimal::b_AlteraSeqClick()
{
    framework::TF_Mensagem7 m(this);
    m.Panel1->setText(QStringLiteral("Informe a sequência que o lote deve iniciar:          "));
    m.edtSeq->show();
    {
        BoxOpen aberta(this);
        ui::Prompter::exec(m);
    }
    // vSeqInformada is not set in this method; it is read as the dialog left it, and 0 or less
    // means no sequence was given.
    if (vSeqInformada <= 0)
        return;
    // Only a sequence above every one read today can start the lot.
    const qint64 informada = qint64(vSeqInformada);
    const qint64 proxima = proximaSequenciaAbate(conexao(), parametros_.regraDoDia(), dataAbate(), {});
    // Example: with the day's next sequence at 120, a typed 119 gives 119 >= 119 and is dropped,
    // while 120 is kept. This matches the check GravacaoIdentificacao makes when writing.
    if (proxima - 1 >= informada) {
        vSeqInformada = 0;
        mensagem(QStringLiteral("Existe uma sequência lida maior que a informada (%1). Neste caso, a próxima seq. "
                                "será a %2.")
                     .arg(informada)
                     .arg(proxima),
            Qt::red, 20, true);
    } else
        mensagem(QStringLiteral("Próxima sequência será a %1.").arg(informada), Qt::red, 38);
}

void TF_IdentificacaoAnimal::respostaCanaleta(bool desclassifica)
{
    // A temporary GravacaoIdentificacao without a pending-outcome holder; the update runs on its
    // own, outside any record transaction.
    GravacaoIdentificacao(conexao(), parametros_).classificaCanaleta(v_ultimo_registro_abate, desclassifica);
    mensagem(desclassifica ? QStringLiteral("DESCLASSIFICADO !!!") : QStringLiteral("CLASSIFICADO !!!"), Qt::red, 50);
    // Clearing the flag lets F2, F3, F4, F6 and F12 work again.
    aguardando_class = false;
    limpaCodigo();
}

// ---- The lot

void TF_IdentificacaoAnimal::aoEscolherLote(const framework::LoteEscolhido& l)
{
    lblSeq->setText(l.lblSeq);
    lblLote->setText(l.lblLote);
    lblDestino->setText(l.lblDestino);
    // Only the lot's data is copied here; the count in lblQtde is refreshed by
    // AtualizaQuantidadeLote after the picker closes.
    vQtde_total = l.vQtde_total;
    vId_lote = l.vId_lote;
    vOC = l.vOC;
    vRastreado = l.vRastreado;
    atualizaGrid();
}

void TF_IdentificacaoAnimal::AtualizaQuantidadeLote()
{
    // vSequencia holds the lot's record count for the date: 12 records of a 40-head lot show "12
    // de 40", and 0 records show "-".
    vSequencia = double(ConsultasIdentificacao(conexao()).registrosDoLote(vId_lote, dataAbate()));
    lblQtde->setText(vSequencia != 0 ? QStringLiteral("%1 de %2").arg(qint64(vSequencia)).arg(qint64(vQtde_total))
                                     : QStringLiteral("-"));
    atualizaGrid();
}

void TF_IdentificacaoAnimal::atualizaGrid()
{
    if (!parametros_.visualizarGridRastr)
        return;
    // The connection is set again before every opening, and the client data set is closed first so
    // that Open runs the query with the new lot.
    Q_DiaLote->setConnection(&conexao());
    cds_DiaLote->Close();
    Q_DiaLote->param(QStringLiteral("ID_LOTE_ABATE")).setAsFloat(vId_lote);
    cds_DiaLote->Open();
}

// ---- Messages and the code field

void TF_IdentificacaoAnimal::mensagem(const QString& texto, const QColor& cor, int pontos, bool quebra)
{
    // Word wrap is set on every message, so a message that asks for it turns it on and the others
    // switch it off.
    LabelMensagem->setWordWrap(quebra);
    kit::mensagem(LabelMensagem, texto, cor, pontos);
}

void TF_IdentificacaoAnimal::limpaCodigo()
{
    EditDIA->clear();
}

void TF_IdentificacaoAnimal::modoManual(bool ligado)
{
    CheckBoxManual->setChecked(ligado);
    codigoEditavel(ligado || !portaAberta());
}

void TF_IdentificacaoAnimal::codigoEditavel(bool editavel)
{
    EditDIA->setReadOnly(!editavel);
    // a read-only field never takes the focus: the keys (and the
    // keyboard-wedge reader) stay with the form
    EditDIA->setFocusPolicy(editavel ? Qt::StrongFocus : Qt::NoFocus);
    QPalette p = EditDIA->palette();
    // A read-only field is painted light gray and an editable one white.
    p.setColor(QPalette::Base, editavel ? QColor(Qt::white) : QColor(240, 240, 240));
    EditDIA->setPalette(p);
    // A field that held the focus when it was made read-only would otherwise keep it.
    if (!editavel && EditDIA->hasFocus())
        EditDIA->clearFocus();
}

void TF_IdentificacaoAnimal::focoNoCodigo()
{
    // Focus is only moved to an editable field, in line with codigoEditavel's focus policy.
    if (!EditDIA->isReadOnly())
        EditDIA->setFocus();
}

} // namespace pistagem::stations::identificacao
