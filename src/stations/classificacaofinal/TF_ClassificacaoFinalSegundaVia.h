#pragma once
// "Classificação Final Segunda Via": the operator reads or types a label
// (or a badge) of a carcass classified on the calling station's slaughter
// day, and the calling station prints that carcass's labels again as a
// second copy. The final classification and the weighing station open it;
// the dialog knows its caller only by `Form` and the two callbacks.
#include "framework/TCF_Single_Form7.h"

#include <QDate>
#include <QVariant>
#include <functional>

class QLineEdit;
class QToolButton;

namespace pistagem::stations::classificacaofinal {

class PainelPortas;

class TF_ClassificacaoFinalSegundaVia : public framework::TCF_Single_Form7 {
    Q_OBJECT
public:
    explicit TF_ClassificacaoFinalSegundaVia(QWidget* owner = nullptr);

    // The calling station: "F_ClassificacaoFinal" reads the label's date and
    // band and refuses a label of another day; "F_ClassificacaoFinalPesagem"
    // does neither.
    QString Form = QStringLiteral("F_ClassificacaoFinal");
    // The calling station's slaughter date.
    std::function<QDate()> dataAbate;
    // The calling station's SegundaVia: the record's badge, the port (empty:
    // every printer), the band (empty: "AB") and the record's id.
    std::function<void(const QString& cracha, const QString& porta, const QString& banda, const QVariant& idRegistro)>
        SegundaVia;
    // Badges are whole texts (METODO_IDENTIFICA_ANIMAL_ABATE "C"): the whole
    // text is looked up, with no label date or band in it. Otherwise the
    // day's sequence is its first four characters.
    bool modoCracha = false;

    // Shows the port panel with both ports, "Ambas as Portas" ticked.
    void mostraPortas(const QStringList& portas);

    void FormKeyDown(QObject* sender, int& key, Qt::KeyboardModifiers shift) override;
    void ImprimeClick();

    QLineEdit* EditCracha;
    PainelPortas* pnlPortas;
    QToolButton* btnImprime;
};

} // namespace pistagem::stations::classificacaofinal
