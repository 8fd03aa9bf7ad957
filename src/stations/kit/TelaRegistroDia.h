#pragma once
// The screen of a point that works on one day's slaughter records after
// control point 1 (the record comes from the day's next sequence, a badge
// or a label). On the station screen it carries what such points share:
//
// - the record's rows (PainelRegistro: lot, slaughter date, "Seq. Abate"),
//   the badge field (F4) with its caption (`lblCracha`: "Crachá" or
//   "Etiqueta"), the sex and band fields with the bands' legend, the
//   confirm button (F12) and the barcode reader's port button (`B_Porta`);
// - the state of the screen (`operacaoTela`: the active field, a record
//   loaded, its badge read) with the states every such point has, and the
//   loaded lot's special ear-tag values;
// - the day worked on (the slaughter date box, `TelaEstacao::dataAbate`),
//   the readers opened for the company,
//   the band typed looked up, and a failed save told in a box.
//
// A station declares its own rows between the badge and the confirm button
// (`declaraLinhasRegistro`), adds its own states and answers the confirm
// button (`btnConfirmaClick`).
#include "stations/kit/ConsultasEstacao.h"
#include "stations/kit/LoteAbate.h"
#include "stations/kit/TelaEstacao.h"

#include <QDate>
#include <memory>
#include <optional>

class QDateEdit;
class QLabel;
class QLineEdit;
class QPushButton;
class QToolButton;

namespace pistagem {
class Error;
}
namespace pistagem::db {
class Connection;
}

namespace pistagem::stations::kit {

struct IdadePistagem;
struct PainelRegistro;

class TelaRegistroDia : public TelaEstacao {
    Q_OBJECT
public:
    ~TelaRegistroDia() override;

    int estado() const override { return operacaoTela.atalhoAcionado; }

protected:
    TelaRegistroDia(QWidget* owner, const QString& nome, const QString& titulo);

    // The states every such point has (virtual-key codes of their keys); a
    // station numbers its other fields the same way.
    enum AtalhoRegistro : int {
        AtalhoNenhum = -1, // no field open
        AtalhoInicio = 1, // start over
        AtalhoCracha = 115, // F4
        AtalhoIdade = 117, // F6
        AtalhoConfirma = 123, // F12
    };
    struct Operacao {
        int atalhoAcionado = AtalhoInicio;
        bool achouProxSequencia = false; // a record is loaded
        bool leuCracha = false; // its badge (or label) was read
    };
    Operacao operacaoTela;
    // The loaded lot's special ear-tag values.
    SiglasPistagem SiglaPistagem;

    // Lays the rows out: the lot, the date, "Seq. Abate", the badge (F4),
    // the station's own rows, the confirm button (F12).
    void declaraLinhasRegistro(const QVector<Linha>& proprias);
    // The band row (F6): the band field with the legend beside it.
    Linha linhaIdade() const;

    db::Connection& conexao() const;
    // On opening: the reader's buffer empty, the server date.
    void iniciaDia();
    // The bands' legend beside the band field (`limite` > 0: only so many
    // bands); it is a help only, so a failed read leaves it as it was.
    void mostraLegendaIdade(int limite = 0);
    // The company's serial readers; a reader that cannot open stays closed.
    void abreLeitores(const QVariant& empresa);
    // The band of the code typed in `edtIdade` into `idade` (code, id, first
    // and last month; all null when no band has the code).
    std::optional<ConsultasEstacao::Faixa> leFaixaDigitada(IdadePistagem& idade) const;
    // The confirmation could not save: the operator is told in a box.
    void avisaFalhaGravacao(const Error& erro);

    // Letters are not typed in the band field.
    bool teclaComum(QWidget* campo, QKeyEvent* event) override;
    virtual void btnConfirmaClick() = 0;

    // The record's rows (their labels are the panel's).
    std::unique_ptr<PainelRegistro> registroPainel_;
    QDateEdit* edtDataAbate;
    QLabel* pnlAtalhoCracha = nullptr;
    QLabel* lblCracha = nullptr;
    QLineEdit* edtCracha;
    QLineEdit* edtSexo;
    QLabel* pnlAtalhoIdade = nullptr;
    QLineEdit* edtIdade;
    QLabel* mmLegendaIdade;
    QLabel* pnlAtalhoConfirma = nullptr;
    QPushButton* btnConfirma;
    QToolButton* B_Porta;
};

} // namespace pistagem::stations::kit
