/*
 * Asks which disqualification reasons apply to a carcass and turns them into the anomaly rows to
 * record. PerguntaMotivosDesclassificacao sets the dialog's fields (priority, destination sigla
 * and id, carcass) before running it, since FormShow reads the priority when it loads the reasons.
 * FormShow offers only the active reasons that disqualify at that priority and at no higher one,
 * one entry per sigla. B_OkClick crosses every ticked reason with every band stored at the
 * carcass's address on the day plus the carcass's own band. It keeps each pair that the
 * destination still disqualifies and that has no anomaly history yet, and the caller gets a list
 * only when at least one pair survives.
 */
#include "stations/classificacaofinal/TF_ClassificacaoFinalMotivo.h"

#include "framework/TF_Mensagem7.h"
#include "platform/base/Error.h"
#include "platform/db/Connection.h"
#include "platform/db/Query.h"
#include "platform/ui/CheckComboBox.h"
#include "platform/ui/ExceptionDisplay.h"
#include "platform/ui/OnClick.h"
#include "platform/ui/Prompter.h"
#include "platform/ui/TNumEdit.h"
#include "shell/TGlobal_Library.h"

#include <QAbstractItemView>
#include <QBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QToolButton>
#include <algorithm>

namespace pistagem::stations::classificacaofinal {

namespace {

// Reasons that are active, visible for addressing and disqualifying at a destination of exactly
// :prioridade, excluding any reason that also disqualifies at a destination of higher priority.
// The description is cut to 20 characters and the rows are sorted by sigla.
const char* const kMotivos
    = "select distinct m.sigla , substr(M.DESCRICAO , 1,20) DESCRICAO , d.prioridade , d.sigla destino\n"
      "  from vanto_pec.motivo_desclassificacao m , vanto_pec.destino_abate_motivo dm , vanto_pec.destino_abate d\n"
      " where m.ativo = 1\n"
      "   and dm.motivo_desclassificacao = m.sigla\n"
      "   and d.id_destino_abate = dm.id_destino_abate\n"
      "   and m.visib_enderecamento = 1\n"
      "   and dm.desclassifica = 1\n"
      "   and d.prioridade = :prioridade\n"
      "   and not exists (select 1 from vanto_pec.destino_abate d2 , vanto_pec.destino_abate_motivo dm2\n"
      "                    where d2.id_destino_abate = dm2.id_destino_abate\n"
      "                      and dm2.desclassifica = 1\n"
      "                      and dm2.motivo_desclassificacao = dm.motivo_desclassificacao\n"
      "                      and d2.prioridade > :prioridade )\n"
      " order by m.sigla";

// The bands stored at the address on the day for a destination, and the
// carcass being saved.
const char* const kBandasEndereco
    = "SELECT ID_REGISTRO_ABATE, BANDA FROM (\n"
      "  SELECT R.ID_REGISTRO_ABATE, CAST('A' AS varchar) BANDA FROM VANTO_PEC.REGISTRO_ABATE R\n"
      "   WHERE R.DATA_ABATE = :DATA_ABATE\n"
      "     AND R.ID_ENDERECO_ALMOXARIFADO = :ID_ENDERECO_ALMOXARIFADO\n"
      "     AND EXISTS (SELECT 1 FROM VANTO_PEC.DESTINO_ABATE D WHERE D.ID_DESTINO_ABATE = R.PROCEDENCIA_CLASSFINAL)\n"
      "  UNION\n"
      "  SELECT R.ID_REGISTRO_ABATE, CAST('B' AS varchar) FROM VANTO_PEC.REGISTRO_ABATE R\n"
      "   WHERE R.DATA_ABATE = :DATA_ABATE\n"
      "     AND R.ID_ENDERECO_ALMOXARIFADO_B = :ID_ENDERECO_ALMOXARIFADO\n"
      "     AND EXISTS (SELECT 1 FROM VANTO_PEC.DESTINO_ABATE D WHERE D.ID_DESTINO_ABATE = "
      "R.PROCEDENCIA_CLASSFINAL_B)\n"
      "  UNION\n"
      "  SELECT CAST(:ID_REGISTRO_ABATE AS numeric), CAST(:BANDA AS varchar) FROM DUAL\n"
      ") X\n"
      " ORDER BY ID_REGISTRO_ABATE, BANDA";

// The destination is carried by its id (two destinations may share a
// sigla).
const char* const kTesteMotivo
    = "SELECT dm.desclassifica\n"
      "  FROM vanto_pec.destino_abate_motivo dm, vanto_pec.destino_abate d , vanto_pec.motivo_desclassificacao m\n"
      " WHERE dm.motivo_desclassificacao = :sigla_motivo\n"
      "   AND d.id_destino_abate = :id_destino_abate\n"
      "   AND m.sigla = dm.motivo_desclassificacao\n"
      "   AND NVL(m.ATIVO,1) = 1\n"
      "   AND d.id_destino_abate = dm.id_destino_abate\n"
      "   AND NOT EXISTS (SELECT 1 FROM VANTO_PEC.HISTORICO_ANOMALIA H\n"
      "                    WHERE H.MOTIVO_DESCLASSIFICACAO = :sigla_motivo AND H.BANDA = :BANDA\n"
      "                      AND H.ID_REGISTRO_ABATE = :ID_REGISTRO_ABATE )";

// The stations' message box with a text and, when asked, its Cancel
// button; true when the operator confirmed.
bool mensagemEstacao(QWidget* owner, const QString& texto, bool comCancelar)
{
    // Only the text panel remains of the shared message box: its parameter panel, combo and
    // sequence edit are hidden, and Cancel appears only when asked for.
    framework::TF_Mensagem7 msg(owner);
    msg.Panel1->setText(texto);
    msg.btnCancelar->setVisible(comCancelar);
    msg.pnlParametros->hide();
    msg.ComboBox1->hide();
    msg.edtSeq->hide();
    ui::Prompter::exec(msg);
    return msg.vConfirmado;
}

} // namespace

// Enter on the reason box opens and closes its list, as FormKeyDown handles it. While the list is
// open the items read as descriptions, and once it closes they read as siglas again.
TF_ClassificacaoFinalMotivo::TF_ClassificacaoFinalMotivo(QWidget* parent)
    : TCF_Single_Form7(parent)
{
    setObjectName(QStringLiteral("F_ClassificacaoFinalMotivo"));
    setWindowTitle(QStringLiteral("Motivo de Desclassificação"));
    B_Ok = addToolButton(QStringLiteral("B_Ok"), QStringLiteral("&Ok"), QStringLiteral("Confirma a operação"));
    B_Cancelar = addToolButton(QStringLiteral("B_Cancelar"), QStringLiteral("&Cancelar"), QString());
    ui::setOnClick(B_Ok, [this](QObject*) { B_OkClick(); });
    ui::setOnClick(B_Cancelar, [this](QObject*) { B_CancelarClick(); });

    lblDesclassificacao = new QLabel(QStringLiteral("Motivo de Desclassificação"), this);
    lblDesclassificacao->setObjectName(QStringLiteral("lblDesclassificacao"));
    dblkDesclassificacao = new ui::CheckComboBox(this);
    dblkDesclassificacao->setObjectName(QStringLiteral("dblkDesclassificacao"));
    dblkDesclassificacao->setMaxVisibleItems(6);
    QFont grande = dblkDesclassificacao->font();
    grande.setPointSize(16);
    grande.setBold(true);
    dblkDesclassificacao->setFont(grande);
    dblkDesclassificacao->view()->setFont(grande);
    // The focused box turns red with white text, so it stands out on a station screen.
    dblkDesclassificacao->setStyleSheet(
        QStringLiteral("QComboBox#dblkDesclassificacao:focus { background-color: red; color: white; }"));
    lblDesclassificacao->setBuddy(dblkDesclassificacao);
    formLayout()->addWidget(lblDesclassificacao);
    formLayout()->addWidget(dblkDesclassificacao);
    formLayout()->addStretch();
    connect(dblkDesclassificacao, &ui::CheckComboBox::popupAboutToShow, this, [this] { mostraDescricoes(); });
    connect(dblkDesclassificacao, &ui::CheckComboBox::popupHidden, this, [this] { mostraSiglas(); });
    resize(520, 170);
}

// Runs on each show, so the chosen reasons, vOK and vAnomalias from an earlier showing never carry
// over.
void TF_ClassificacaoFinalMotivo::FormShow(QObject*)
{
    // "&Ok" first, "&Cancelar" after it, at the start of the tool bar.
    if (auto* barra = qobject_cast<QBoxLayout*>(ToolBar1->layout())) {
        barra->removeWidget(B_Cancelar);
        barra->removeWidget(B_Ok);
        barra->insertWidget(0, B_Cancelar);
        barra->insertWidget(0, B_Ok);
    }
    // vPrioridade must already be set here; PerguntaMotivosDesclassificacao does this before
    // running the dialog.
    db::Query q(&shell::mainConnection());
    q.setSql(QString::fromUtf8(kMotivos));
    q.param(QStringLiteral("prioridade")).setAsFloat(vPrioridade);
    q.open();
    vOK = false;
    vAnomalias.clear();
    motivos_.clear();
    for (q.first(); !q.eof(); q.next()) {
        const QString sigla = q.fieldByName(QStringLiteral("SIGLA")).asString();
        // one reason may disqualify for two destinations of the priority
        if (std::none_of(motivos_.cbegin(), motivos_.cend(), [&](const auto& m) { return m.first == sigla; }))
            motivos_ << qMakePair(sigla, q.fieldByName(QStringLiteral("DESCRICAO")).asString());
    }
    QStringList siglas;
    for (const auto& m : std::as_const(motivos_))
        siglas << m.first;
    dblkDesclassificacao->setItems(siglas);
    // The first reason starts ticked, so a plain Ok records it.
    dblkDesclassificacao->setChecked(0, true);
    dblkDesclassificacao->setFocus();
}

// Both text swaps keep the order of motivos_, so the row indices that checkedRows returns still
// point into motivos_.
void TF_ClassificacaoFinalMotivo::mostraSiglas()
{
    QStringList t;
    for (const auto& m : std::as_const(motivos_))
        t << m.first;
    dblkDesclassificacao->setItemTexts(t);
}

void TF_ClassificacaoFinalMotivo::mostraDescricoes()
{
    QStringList t;
    for (const auto& m : std::as_const(motivos_))
        t << m.second;
    dblkDesclassificacao->setItemTexts(t);
}

// Enter is consumed (key set to 0) only while the reason box or its list has focus. Every other
// key goes to the base form's handling.
void TF_ClassificacaoFinalMotivo::FormKeyDown(QObject* sender, int& key, Qt::KeyboardModifiers shift)
{
    if ((key == Qt::Key_Return || key == Qt::Key_Enter)
        && (dblkDesclassificacao->hasFocus() || dblkDesclassificacao->popupOpen())) {
        if (dblkDesclassificacao->popupOpen())
            dblkDesclassificacao->hidePopup();
        else
            dblkDesclassificacao->showPopup();
        key = 0;
        return;
    }
    TCF_Single_Form7::FormKeyDown(sender, key, shift);
}

// Every band stored at the carcass's address on its slaughter day with a final classification
// destination, plus the carcass's own band. The UNION drops the duplicate when the carcass itself
// is among the stored ones.
QList<QPair<QVariant, QString>> TF_ClassificacaoFinalMotivo::bandasEndereco() const
{
    db::Query q(&shell::mainConnection());
    q.setSql(QString::fromUtf8(kBandasEndereco));
    q.param(QStringLiteral("DATA_ABATE")).setValue(vCarcaca.dataAbate);
    if (vCarcaca.idEnderecoAlmoxarifado.isNull())
        q.param(QStringLiteral("ID_ENDERECO_ALMOXARIFADO")).clear(db::FieldType::Float);
    else
        q.param(QStringLiteral("ID_ENDERECO_ALMOXARIFADO")).setAsFloat(vCarcaca.idEnderecoAlmoxarifado.toDouble());
    q.param(QStringLiteral("ID_REGISTRO_ABATE")).setAsFloat(vCarcaca.idRegistroAbate.toDouble());
    q.param(QStringLiteral("BANDA")).setAsString(vCarcaca.banda);
    q.open();
    QList<QPair<QVariant, QString>> r;
    for (q.first(); !q.eof(); q.next())
        r << qMakePair(q.value(QStringLiteral("ID_REGISTRO_ABATE")), q.fieldByName(QStringLiteral("BANDA")).asString());
    return r;
}

// True only when a row exists and its desclassifica is 1. No row comes back when the reason is
// inactive, is not linked to this destination, or already has an anomaly history for this record
// and band.
bool TF_ClassificacaoFinalMotivo::desclassifica(
    const QString& motivo, const QVariant& idRegistro, const QString& banda) const
{
    db::Query q(&shell::mainConnection());
    q.setSql(QString::fromUtf8(kTesteMotivo));
    q.param(QStringLiteral("sigla_motivo")).setAsString(motivo);
    q.param(QStringLiteral("id_destino_abate")).setAsFloat(vIdDestino.toDouble());
    q.param(QStringLiteral("BANDA")).setAsString(banda);
    q.param(QStringLiteral("ID_REGISTRO_ABATE")).setAsFloat(idRegistro.toDouble());
    q.open();
    return !q.isEmpty() && q.fieldByName(QStringLiteral("DESCLASSIFICA")).asInteger() == 1;
}

void TF_ClassificacaoFinalMotivo::B_OkClick()
{
    // the ticked items in the order offered, by their SIGLA
    QStringList marcados;
    // Rows at or past the end of motivos_ are skipped.
    for (int i : dblkDesclassificacao->checkedRows())
        if (i < motivos_.size())
            marcados << motivos_[i].first;
    if (marcados.isEmpty()) {
        mensagemEstacao(this, QStringLiteral("Informe ao menos um Motivo de Desclassificação!"), false);
        dblkDesclassificacao->setFocus();
        return;
    }
    vAnomalias.clear();
    // Each band is tried with each ticked reason. For example, an address holding record 10 with
    // bands A and B, plus the carcass 11 band A, with two reasons ticked, gives up to six checks.
    // The contains test keeps any pair from being added twice.
    for (const auto& [idRegistro, banda] : bandasEndereco())
        for (const QString& motivo : std::as_const(marcados)) {
            const AnomaliaMotivo a { idRegistro, banda, motivo };
            if (!vAnomalias.contains(a) && desclassifica(motivo, idRegistro, banda))
                vAnomalias << a;
        }
    // The dialog is accepted only when at least one pair still disqualifies.
    vOK = !vAnomalias.isEmpty();
    if (vOK) {
        done(QDialog::Accepted);
        return;
    }
    // When the operator answers yes, the dialog stays open for another choice. Otherwise it closes
    // rejected with vOK false and an empty list.
    if (mensagemEstacao(this,
            QStringLiteral("Carcaça não foi rebaixada para a procedência de origem ") + vSiglaDestino
                + QStringLiteral(", deseja informar outro motivo ? "),
            true)) {
        dblkDesclassificacao->setFocus();
        return;
    }
    done(QDialog::Rejected);
}

// Cancel also empties the anomalies, so the caller never sees a partial list.
void TF_ClassificacaoFinalMotivo::B_CancelarClick()
{
    vOK = false;
    vAnomalias.clear();
    done(QDialog::Rejected);
}

// Returns nullopt when the operator cancels or nothing disqualifies; otherwise the list, which is
// then never empty.
std::optional<QList<AnomaliaMotivo>> PerguntaMotivosDesclassificacao(QWidget* parent, double prioridade,
    const QString& siglaDestino, const QVariant& idDestino, const CarcacaEnderecada& carcaca)
{
    // Throws while the main connection is inside a transaction, because the reasons must be known
    // before the save begins.
    if (shell::mainConnection().inTransaction())
        throw Error(QStringLiteral("Os motivos de desclassificação devem ser informados antes de iniciar a gravação."));
    TF_ClassificacaoFinalMotivo dlg(parent);
    dlg.vPrioridade = prioridade;
    dlg.vSiglaDestino = siglaDestino;
    dlg.vIdDestino = idDestino;
    dlg.vCarcaca = carcaca;
    ui::Prompter::exec(dlg);
    if (!dlg.vOK)
        return std::nullopt;
    return dlg.vAnomalias;
}

} // namespace pistagem::stations::classificacaofinal
