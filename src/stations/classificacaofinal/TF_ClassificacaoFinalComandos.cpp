// Final classification: the function keys, the command interpreter, the
// code cards and the classification lists with their pickers.
//
// A picker lies over its row's read-only description; choosing an entry
// shows its description. Values are selected by their exact id (a command
// "XF6" + "1" selects id 1, never id 10), and a code card selects its
// entry in the list by id as well, so the description shown is always the
// list's entry that the save will store.
#include "common/U_VANTO7.h"
#include "platform/db/Query.h"
#include "platform/ui/ExceptionDisplay.h"
#include "stations/classificacaofinal/EnderecamentoClassificacao.h"
#include "stations/classificacaofinal/SqlClassificacaoFinal.h"
#include "stations/classificacaofinal/TF_ClassificacaoFinal.h"
#include "stations/kit/CaixaPesquisa.h"
#include "stations/kit/CampoCracha.h"
#include "stations/kit/Nulavel.h"
#include "stations/kit/PainelOcorrencias.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QTimer>
#include <QToolButton>

namespace pistagem::stations::classificacaofinal {

using namespace kit;

namespace {
// Focus is only moved to a widget that exists, is shown and is enabled, so a key or command never
// sends focus to a hidden picker or to a disabled badge edit.
bool podeFocar(QWidget* w)
{
    return w && w->isVisible() && w->isEnabled();
}
} // namespace

// Each picker lies over a read-only edit of its row; any index change, whether by the operator or
// by a list load, copies the picker's text into that edit, so the edit always shows the chosen
// entry's description.
void TF_ClassificacaoFinal::ligaListas()
{
    const std::pair<CaixaPesquisa*, QLineEdit*> linhas[] = { { DBLookupComboBox1, DBEditEspecie },
        { DBLookupComboBox2, DBEditTipificacao }, { DBLookupComboBox4, DBEdiTipificacaoCarcaca },
        { DBLookupComboBox3, DBEditQualidade }, { cmbIdade, edtIdade }, { DBLookupComboBox5, DBEditEnderecamento } };
    for (auto [picker, edit] : linhas)
        connect(picker, &QComboBox::currentIndexChanged, this, [picker, edit] { edit->setText(picker->texto()); });
    // vAtualizarScroll is false while abreEspecies loads the species list, so the index changes of
    // that load do not reload the age list; only a species chosen afterwards does.
    connect(DBLookupComboBox1, &QComboBox::currentIndexChanged, this, [this] {
        if (vAtualizarScroll)
            ui::guarded(this, [this] { abreIdades(); });
    });
    // Moving in the address list or leaving it shows the address's chamber.
    connect(DBLookupComboBox5, &QComboBox::activated, this, [this] {
        ui::guarded(this, [this] {
            atualizaCamara();
            // With both automatic label and manual reading on, choosing an address returns focus
            // to the badge edit, ready for the next carcass.
            if (CheckBoxEtiqueta->isChecked() && CheckBoxManual->isChecked() && EditCracha->isEnabled())
                EditCracha->setFocus();
        });
    });
    connect(DBLookupComboBox5, &QComboBox::currentIndexChanged, this,
        [this] { ui::guarded(this, [this] { atualizaCamara(); }); });
}

// One query is reused for three lists, in turn: cattle typification, carcass typification and
// carcass quality. Each list is keyed by its ID column and shows DESCRICAO.
void TF_ClassificacaoFinal::abreListasFixas()
{
    db::Query q(&conexao());
    for (auto [picker, sqlText, chave] : { std::tuple { DBLookupComboBox2, &sql::Tipificacoes, "ID_TIPIFICACAO_GADO" },
             std::tuple { DBLookupComboBox4, &sql::TipificacoesCarcaca, "ID_TIPIFICACAO_CARCACA" },
             std::tuple { DBLookupComboBox3, &sql::Qualidades, "ID_QUALIDADE_CARCACA" } }) {
        q.setSql(*sqlText);
        q.open();
        picker->carrega(q, QString::fromLatin1(chave), QStringLiteral("DESCRICAO"));
    }
}

// A null lot is sent as 0. After the load the species edit is set again because the load ran with
// vAtualizarScroll off, and only then are age reloads allowed again.
void TF_ClassificacaoFinal::abreEspecies(const QVariant& lote, int confirmar, const QString& sexo)
{
    vAtualizarScroll = false;
    DBLookupComboBox1->setProperty("lote", lote);
    db::Query q(&conexao());
    q.setSql(sql::Especies);
    q.param(QStringLiteral("id_lote_abate")).setValue(nulo(lote) ? QVariant(0) : lote);
    q.param(QStringLiteral("confirmar_genero_clas_final")).setValue(confirmar);
    q.param(QStringLiteral("sexo")).setValue(sexo);
    q.param(QStringLiteral("abate_genero_nao_negociado")).setValue(parametros_.abateGeneroNaoNegociado);
    q.open();
    DBLookupComboBox1->carrega(q, QStringLiteral("ID_ESPECIE_GADO"), QStringLiteral("DESCRICAO"));
    DBEditEspecie->setText(DBLookupComboBox1->texto());
    vAtualizarScroll = true;
}

// The age list depends on the gender of the chosen species, read from VANTO_PEC.ESPECIE_GADO. No
// species, or a species without gender, sends id_genero -1.
void TF_ClassificacaoFinal::abreIdades()
{
    QVariant genero;
    if (!nulo(DBLookupComboBox1->chave()))
        genero = common::BuscaValorCampo(QStringLiteral("VANTO_PEC.ESPECIE_GADO"), QStringLiteral("ID_GENERO"),
            QStringLiteral("ID_ESPECIE_GADO"), DBLookupComboBox1->chave());
    db::Query q(&conexao());
    q.setSql(sql::Idades);
    q.param(QStringLiteral("id_genero")).setValue(nulo(genero) ? QVariant(-1) : QVariant(numero(genero)));
    q.open();
    cmbIdade->carrega(q, QStringLiteral("ID_IDADE"), QStringLiteral("DESCRICAO"));
    edtIdade->setText(cmbIdade->texto());
}

// The address chosen before the reload is kept when the new list still holds it. Otherwise the
// first address is taken, and an empty list leaves no address.
void TF_ClassificacaoFinal::abreEnderecos()
{
    const auto lista = EnderecamentoClassificacao(conexao()).enderecos(v_DEFAULT_COMPANY, dataAbate());
    const QVariant atual = DBLookupComboBox5->chave();
    QVector<QPair<QVariant, QString>> linhas;
    for (const auto& e : lista)
        linhas.append({ e.id, e.descricao });
    DBLookupComboBox5->carrega(linhas);
    // The list takes its first address when it opens.
    if (!DBLookupComboBox5->setChave(atual) && !linhas.isEmpty())
        DBLookupComboBox5->setCurrentIndex(0);
    DBEditEnderecamento->setText(DBLookupComboBox5->texto());
}

// The chamber box is cleared when the address panel is hidden or no address is chosen. Otherwise
// it shows the chamber name, its capacity, how many are addressed and what remains, for the
// slaughter date and counted by band when parametros_.porBanda says so.
void TF_ClassificacaoFinal::atualizaCamara()
{
    if (!pnlEnderecamento->isVisible() || nulo(DBLookupComboBox5->chave())) {
        for (QLineEdit* e : { edtCapacidade, edtEnderecado, edtRestante })
            e->clear();
        lblCamara->clear();
        return;
    }
    const auto c
        = EnderecamentoClassificacao(conexao()).camara(DBLookupComboBox5->chave(), dataAbate(), parametros_.porBanda);
    lblCamara->setText(c.camara);
    edtCapacidade->setText(texto(c.capacidade));
    edtEnderecado->setText(texto(c.enderecado));
    edtRestante->setText(texto(c.restante));
}

// Besides answering, this relabels the species row so "<F5>" is offered only when the gender may
// be informed.
bool TF_ClassificacaoFinal::PermiteInformarGenero()
{
    const bool pode = parametros_.permiteInformarGenero();
    lblEspecie->setText(pode ? QStringLiteral("<F5> Gênero") : QStringLiteral("Gênero"));
    return pode;
}

// When the gender may be informed the list is left as the operator has it. Otherwise the list is
// reloaded for the record's lot and sex, and the record's own species is selected.
void TF_ClassificacaoFinal::RecarregaEspecies()
{
    if (PermiteInformarGenero())
        return;
    abreEspecies(cds_Registro.valor("ID_LOTE_ABATE"), confirmaGenero(), texto(cds_Registro.valor("SEXO")));
    DBLookupComboBox1->setChave(cds_Registro.valor("ID_ESPECIE"));
}

void TF_ClassificacaoFinal::escondePickers(QWidget* exceto)
{
    for (QWidget* p : std::initializer_list<QWidget*> {
             DBLookupComboBox1, DBLookupComboBox2, DBLookupComboBox4, DBLookupComboBox3, cmbIdade, DBLookupComboBox5 })
        if (p != exceto)
            p->hide();
}

// The key number maps to a picker and its edit: 5 species, 6 typification, 7 carcass typification,
// 8 quality, 10 age, 11 address. Any other number does nothing.
void TF_ClassificacaoFinal::abrePicker(int tecla, bool comando)
{
    CaixaPesquisa* picker = nullptr;
    QLineEdit* edit = nullptr;
    switch (tecla) {
    case 5:
        picker = DBLookupComboBox1, edit = DBEditEspecie;
        break;
    case 6:
        picker = DBLookupComboBox2, edit = DBEditTipificacao;
        break;
    case 7:
        picker = DBLookupComboBox4, edit = DBEdiTipificacaoCarcaca;
        break;
    case 8:
        picker = DBLookupComboBox3, edit = DBEditQualidade;
        break;
    case 10:
        picker = cmbIdade, edit = edtIdade;
        break;
    case 11:
        picker = DBLookupComboBox5, edit = DBEditEnderecamento;
        break;
    default:
        return;
    }
    const QualidadeAutomatica automatica = parametros_.qualidadeAutomatica;
    // F5 without permission to inform the gender hides every picker instead of opening one. F8
    // pressed as a key is ignored when quality comes from the service, though a command may still
    // open it. F10 needs the age panel shown and F11 needs addressing.
    if (tecla == 5 && !PermiteInformarGenero()) {
        escondePickers();
        return;
    }
    if (tecla == 8 && !comando && automatica == QualidadeAutomatica::Servico)
        return;
    if (tecla == 10 && !pnlIdade->isVisible())
        return;
    if (tecla == 11 && !usaEnderecamento())
        return;
    // With no record loaded, the species list uses the lot last stored on the picker, confirmation
    // 0 and sex "M".
    auto abreLista = [&] {
        if (tecla == 5)
            abreEspecies(cds_Registro.ativo ? cds_Registro.valor("ID_LOTE_ABATE") : DBLookupComboBox1->property("lote"),
                cds_Registro.ativo ? confirmaGenero() : 0,
                cds_Registro.ativo ? texto(cds_Registro.valor("SEXO")) : QStringLiteral("M"));
        else if (tecla == 10) {
            abreIdades();
            DBLookupComboBox5->hide();
        } else if (tecla == 11) {
            abreEnderecos();
            if (!DBEditEnderecamento->text().isEmpty())
                atualizaCamara();
        }
    };
    // A key or command on an open picker closes it only when automatic label is off, and quality
    // (8) closes only in Manual mode. For example, F6 with the typification list open and the
    // label box unchecked puts focus on the edit and hides the list.
    const bool aberto = picker->isVisible();
    const bool fecha
        = aberto && !CheckBoxEtiqueta->isChecked() && (tecla != 8 || automatica == QualidadeAutomatica::Manual);
    // A key opens one picker and hides the others. A command leaves the other pickers as they are,
    // and when it would close its picker it only moves focus to the edit without hiding the
    // picker.
    if (!comando) {
        if (fecha) {
            edit->setFocus();
            picker->hide();
            return;
        }
        picker->show();
        abreLista();
        escondePickers(picker);
        if (podeFocar(picker))
            picker->setFocus();
        return;
    }
    if (fecha)
        edit->setFocus();
    else {
        picker->show();
        abreLista();
    }
    if (podeFocar(picker))
        picker->setFocus();
}

// The virtual key becomes a function number: VK_F1 gives 1 and VK_F9 gives 9.
void TF_ClassificacaoFinal::ativaAtalho(int estado)
{
    trataTecla(estado - VK_F1 + 1);
}

// F2 and F4 flip the manual and label boxes and then run their click handler, so their effects
// follow the new state. F3 focuses the badge, F9 saves and F12 goes to the occurrence band. Every
// other number goes to abrePicker.
void TF_ClassificacaoFinal::trataTecla(int n)
{
    switch (n) {
    case 2:
        if (CheckBoxManual->isEnabled()) {
            CheckBoxManual->setChecked(!CheckBoxManual->isChecked());
            CheckBoxManualClick(CheckBoxManual);
        }
        break;
    case 3:
        if (EditCracha->isEnabled())
            EditCracha->setFocus();
        break;
    case 4:
        if (CheckBoxEtiqueta->isEnabled()) {
            CheckBoxEtiqueta->setChecked(!CheckBoxEtiqueta->isChecked());
            CheckBoxManualClick(CheckBoxEtiqueta);
        }
        break;
    case 9:
        if (B_Grava->isEnabled())
            B_GravaClick();
        break;
    case 12:
        if (podeFocar(pnlOcorrencias->cmbBanda))
            pnlOcorrencias->cmbBanda->setFocus();
        break;
    default:
        abrePicker(n, false);
    }
}

// Alt+F12 is consumed. Focus goes to the band box and then to the occurrence box, so it ends on
// the occurrence box whenever that one can take it.
void TF_ClassificacaoFinal::teclaForm(int& key, Qt::KeyboardModifiers mods)
{
    if (key == Qt::Key_F12 && (mods & Qt::AltModifier)) {
        key = 0;
        if (podeFocar(pnlOcorrencias->cmbBanda))
            pnlOcorrencias->cmbBanda->setFocus();
        if (podeFocar(pnlOcorrencias->cmbOcorrencia))
            pnlOcorrencias->cmbOcorrencia->setFocus();
    }
}

void TF_ClassificacaoFinal::FormKeyDown(QObject* sender, int& key, Qt::KeyboardModifiers shift)
{
    const bool noCracha = QApplication::focusWidget() == EditCracha;
    // Enter in the badge edit reads the badge only when no reader packet is buffered. On a
    // terminal without a serial port and with manual reading off, Enter is swallowed and nothing
    // is read.
    if ((key == Qt::Key_Return || key == Qt::Key_Enter) && noCracha && bufferLeitor().isEmpty()) {
        key = 0;
        TimerLeitorUSB->stop();
        if (parametroPeriferico.TerminalSemPortaSerial != 0 && !CheckBoxManual->isChecked())
            return;
        ui::guarded(this, [this] { LeCrachaTeclado(); });
        return;
    }
    // Pasting into the badge edit is refused here, before the base handler sees the key.
    if (noCracha && campoCracha_->bloqueiaColagem(key, shift)) {
        key = 0;
        return;
    }
    TelaEstacao::FormKeyDown(sender, key, shift);
}

// The base handler runs first. A digit then pulls focus to the badge edit with the cursor at its
// end, but only while the reader buffer is empty, so a reader packet in progress is not
// redirected.
void TF_ClassificacaoFinal::FormKeyPress(QObject* sender, QChar& key)
{
    TelaEstacao::FormKeyPress(sender, key);
    // A digit typed anywhere goes to the badge.
    if (key.isDigit() && bufferLeitor().isEmpty() && QApplication::focusWidget() != EditCracha
        && EditCracha->isEnabled()) {
        EditCracha->setFocus();
        EditCracha->setCursorPosition(EditCracha->text().size());
    }
}

void TF_ClassificacaoFinal::novaData(const QDate& data)
{
    defineDataAbate(data);
}

// Commands are matched in upper case from their second character, and em takes 1-based positions.
// For example, "xf61" becomes "XF61": em(2,2) is "F6", c becomes "1", the typification picker
// opens and takes focus, and part two selects id 1. F10 and F11 strip four characters instead of
// three.
void TF_ClassificacaoFinal::ProcessaComando(QString c)
{
    c = c.toUpper();
    const auto em = [&c](int de, int n) { return c.mid(de - 1, n); };
    auto clica = [](QToolButton* b) {
        if (b->isEnabled())
            b->click();
    };
    // Part one: buttons, switches and pickers.
    if (em(2, 4) == QLatin1String("ALTC"))
        clica(B_Porta);
    else if (em(2, 4) == QLatin1String("ALTU"))
        clica(btnUltimaEtiqueta);
    else if (em(2, 4) == QLatin1String("ALTB"))
        clica(btnEtiquetaBranco);
    else if (em(2, 4) == QLatin1String("ALTV"))
        clica(btnSegundaVia);
    else if (em(2, 2) == QLatin1String("F2") && CheckBoxManual->isEnabled()) {
        CheckBoxManual->setChecked(!CheckBoxManual->isChecked());
        CheckBoxManualClick(CheckBoxManual);
    } else if (em(2, 2) == QLatin1String("F4") && CheckBoxEtiqueta->isEnabled()) {
        CheckBoxEtiqueta->setChecked(!CheckBoxEtiqueta->isChecked());
        CheckBoxManualClick(CheckBoxEtiqueta);
    } else if (em(2, 2) == QLatin1String("F9") && B_Grava->isEnabled())
        B_GravaClick();
    else if (em(2, 2) == QLatin1String("F5") && podeFocar(DBLookupComboBox1)) {
        if (PermiteInformarGenero()) {
            c = c.mid(3);
            abrePicker(5, true);
        }
    } else if (em(2, 2) == QLatin1String("F6")) {
        c = c.mid(3);
        abrePicker(6, true);
    } else if (em(2, 2) == QLatin1String("F7")) {
        c = c.mid(3);
        abrePicker(7, true);
    } else if (em(2, 2) == QLatin1String("F8")) {
        c = c.mid(3);
        abrePicker(8, true);
    } else if (em(2, 3) == QLatin1String("F10") && pnlIdade->isVisible()) {
        c = c.mid(4);
        abrePicker(10, true);
    } else if (em(2, 3) == QLatin1String("F11") && usaEnderecamento()) {
        c = c.mid(4);
        abrePicker(11, true);
    }

    // Part two: occurrences, the badge, a value for the focused picker.
    const auto ocorrencia = pnlOcorrencias->comando(c);
    // An unknown occurrence code warns the operator and, like any occurrence command, still
    // updates banda from the panel.
    if (ocorrencia == PainelOcorrencias::Comando::CodigoDesconhecido)
        Aviso(QStringLiteral("Atenção! Código Ocorrência não localizado. Por vafor verifique."), 10);
    if (ocorrencia != PainelOcorrencias::Comando::Nenhum)
        banda = pnlOcorrencias->banda();
    else if (em(2, 2) == QLatin1String("F3") && podeFocar(EditCracha))
        EditCracha->setFocus();
    else
        selecionaValor(c);
    // The reader buffer is cleared after every command, matched or not.
    limpaBufferLeitor();
}

// The command's Xs, CR and LF are removed and the rest must be a whole integer: "X12\r" gives 12,
// while "F2" is ignored. Only the focused picker takes the value, and the species picker does so
// only when the gender may be informed.
void TF_ClassificacaoFinal::selecionaValor(const QString& comando)
{
    QString v = comando.toUpper();
    v.remove(QLatin1Char('X')).remove(QLatin1Char('\r')).remove(QLatin1Char('\n'));
    v = v.trimmed();
    bool ok = false;
    const qlonglong id = v.toLongLong(&ok);
    if (!ok)
        return;
    QWidget* f = QApplication::focusWidget();
    CaixaPesquisa* picker = nullptr;
    for (CaixaPesquisa* p : { DBLookupComboBox2, DBLookupComboBox4, DBLookupComboBox3, cmbIdade, DBLookupComboBox5 })
        if (f == p)
            picker = p;
    if (f == DBLookupComboBox1 && PermiteInformarGenero())
        picker = DBLookupComboBox1;
    if (!picker)
        return;
    // Nothing matches: the picker stays where it was.
    const int antes = picker->currentIndex();
    if (!picker->setChave(id))
        picker->setCurrentIndex(antes);
}

// Card type 1 is species, 2 typification, 3 quality and any other type carcass typification. The
// species card does not check whether the gender may be informed.
void TF_ClassificacaoFinal::cartao(int tipo, qint64 id)
{
    CaixaPesquisa* picker = tipo == 1 ? DBLookupComboBox1
        : tipo == 2                   ? DBLookupComboBox2
        : tipo == 3                   ? DBLookupComboBox3
                                      : DBLookupComboBox4;
    // The card's entry is chosen in the list; an id the list does not hold
    // leaves the row empty.
    picker->setChave(qlonglong(id));
}

} // namespace pistagem::stations::classificacaofinal
