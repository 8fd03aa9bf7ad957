#pragma once
// "Motivo de Desclassificação": when the chamber of the chosen storage
// address is meant for another destination priority than the carcass being
// saved, the operator names the disqualification reasons that justify
// storing it there. The dialog offers the active reasons, visible at
// storage addressing, that disqualify for the chamber's priority
// (vPrioridade) and for no higher one; on "&Ok" it works out, for every
// carcass band stored at the address on the slaughter day and for the
// carcass being saved, which ticked reasons disqualify it for the chamber's
// destination and are not yet recorded for that band.
//
// The dialog itself writes nothing, so it never waits for the operator
// inside an open transaction: the final classification asks first
// (PerguntaMotivosDesclassificacao, no transaction open) and writes the
// rows inside its save's transaction (GravaAnomaliasMotivo), which a
// rollback undoes with the rest of the save.
#include "framework/TCF_Single_Form7.h"
#include "stations/classificacaofinal/AnomaliasMotivo.h"

#include <QDate>
#include <QList>
#include <QVariant>
#include <optional>

class QLabel;
class QToolButton;

namespace pistagem::db {
class Connection;
}
namespace pistagem::ui {
class CheckComboBox;
}

namespace pistagem::stations::classificacaofinal {

class TF_ClassificacaoFinalMotivo : public framework::TCF_Single_Form7 {
    Q_OBJECT
public:
    explicit TF_ClassificacaoFinalMotivo(QWidget* parent = nullptr);

    // Set by the caller before showing.
    double vPrioridade = 0; // the chamber's priority minus 1
    QString vSiglaDestino; // SIGLA of the chamber's destination (shown)
    QVariant vIdDestino; // and its ID_DESTINO_ABATE (tested)
    CarcacaEnderecada vCarcaca;
    // Read after: true when there are rows to record (in vAnomalias).
    bool vOK = false;
    QList<AnomaliaMotivo> vAnomalias;

    void FormShow(QObject* sender) override;
    void FormKeyDown(QObject* sender, int& key, Qt::KeyboardModifiers shift) override;
    void B_OkClick();
    void B_CancelarClick();

    QToolButton* B_Ok = nullptr;
    QToolButton* B_Cancelar = nullptr;
    QLabel* lblDesclassificacao = nullptr;
    ui::CheckComboBox* dblkDesclassificacao = nullptr;

    // The reasons offered, in order (SIGLA, DESCRICAO).
    const QList<QPair<QString, QString>>& motivos() const { return motivos_; }

private:
    void mostraSiglas();
    void mostraDescricoes();
    // The band rows at the address and the current carcass.
    QList<QPair<QVariant, QString>> bandasEndereco() const;
    // Whether the reason disqualifies the band for the chamber's
    // destination and is not recorded for it yet.
    bool desclassifica(const QString& motivo, const QVariant& idRegistro, const QString& banda) const;
    QList<QPair<QString, QString>> motivos_;
};

// What the final classification calls when the operator confirmed storing
// the carcass in a chamber of another destination: shows the dialog (no
// transaction may be open) and returns the rows to record in the save, or
// nothing when the operator gave up (the save is then not confirmed).
std::optional<QList<AnomaliaMotivo>> PerguntaMotivosDesclassificacao(QWidget* parent, double prioridade,
    const QString& siglaDestino, const QVariant& idDestino, const CarcacaEnderecada& carcaca);

} // namespace pistagem::stations::classificacaofinal
