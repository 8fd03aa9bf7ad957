#pragma once
// A slaughter record's label: the one place where a station prints "this
// record's label of this layout, as this kind of copy, on this port".
//
// The label is a layout of VANTO_VEN.LAYOUT_EXP: a ZPL template
// (U_EtiquetaZPLD7: one label per row of its SQL) or a fixed-width text
// layout (LayoutTexto: its lines and fields over the rows of its SQL). The
// layout's SQL may name ID_REGISTRO_ABATE (number), CRACHA (text),
// DATA_ABATE (date and time) and EMPRESA (number); each one it names is set
// from the record, the slaughter date and the company. A blank label sets
// them all empty, so every data field comes out empty.
//
// Which record: the caller's (a record it has just written, or one it
// found), the day's last record (ultimo) or the record of a day's sequence
// (daSequencia). The kind of copy (ViaEtiqueta) is an argument: it decides
// how the print is registered on the record when the caller asks for that
// (RegistraImpressao by the record's id: a new label marks it printed, any
// other copy marks the second copy) and, for a blank label, that no record
// is read.
//
// A layout that cannot print (not set, inactive, without SQL) raises
// AvisoLayoutEtiqueta with the notice the station shows its operator;
// anything else (the layout's SQL, the port) raises pistagem::Error.
#include "common/ViaEtiqueta.h"
#include "platform/base/Error.h"

#include <QDate>
#include <QString>
#include <QVariant>
#include <optional>

namespace pistagem::db {
class Connection;
class Query;
} // namespace pistagem::db

namespace pistagem::common {

// The layout cannot print; the text is the notice for the operator.
class AvisoLayoutEtiqueta : public Error {
public:
    using Error::Error;
};

// A layout as a station's parameters name it, and the texts that complete
// its notices.
struct LayoutEtiqueta {
    QVariant id; // VANTO_VEN.LAYOUT_EXP.ID_LAYOUT_EXP; null: not set
    bool ativo = true; // as the station reads its active flag
    bool zpl = false; // a template layout; else fixed-width text
    QString semLayout; // the notice when the layout is not set
    QString textoCampo; // follows the id in the notice of a layout without SQL
    QString inativo; // the notice of an inactive layout; empty: the usual one
};

// The record whose label prints.
struct RegistroEtiqueta {
    QVariant idRegistroAbate;
    QVariant cracha;
    QVariant sequencia;
    QVariant imprimirCouro; // the lot's purchase order prints hide labels (1)
    QVariant idCarcacaPesagem; // the record's weighing
};

struct OpcoesEtiqueta {
    int copias = 1; // of a fixed-width layout
    // Each row of a fixed-width layout starts a new line (else the current
    // line's name goes on from one row to the next, as the printers' layouts
    // of carcass labels expect).
    bool linhaPorRegistro = false;
    // A fixed-width layout stamps the layout's date of use afterwards (the
    // template engine always does).
    bool marcaUso = true;
    // The print is registered on the record (RegistraImpressao by its id,
    // else by its badge) when at least one label was written.
    bool registra = false;
    // Bound to a BANDA parameter of the layout's SQL (empty: null).
    QString banda {};
    // Only the pieces and bands chosen for a reprint (temporary keys 1,
    // ORIGEM, and 2, BANDA): decided on the first row of the layout's data,
    // a BANDA column with a value filters the bands (and an ORIGEM column
    // with a value the pieces too); an empty BANDA filters the pieces
    // alone; data without a BANDA column prints whole.
    bool filtraPecasBandas = false;
};

class EtiquetaRegistro {
public:
    // The slaughter date and the company bind DATA_ABATE and EMPRESA and
    // choose the day of ultimo and daSequencia.
    EtiquetaRegistro(db::Connection& conexao, const QDate& dataAbate, const QVariant& empresa);

    // The day's record of the highest sequence; none on a day without one.
    std::optional<RegistroEtiqueta> ultimo() const;
    // The day's record of a sequence.
    std::optional<RegistroEtiqueta> daSequencia(qint64 sequencia) const;

    // Prints the record's label; returns the number of labels written.
    int imprime(const LayoutEtiqueta& layout, const RegistroEtiqueta& registro, ViaEtiqueta via, const QString& porta,
        const OpcoesEtiqueta& opcoes = {}) const;

    // The usual notice of an inactive layout.
    static QString avisoInativo(const QVariant& idLayout);

private:
    std::optional<RegistroEtiqueta> registro(const QString& condicao, const QVariant& sequencia) const;
    void parametros(db::Query& q, const RegistroEtiqueta& r, ViaEtiqueta via, const OpcoesEtiqueta& opcoes) const;
    QString pecasBandas(
        const QString& sql, const RegistroEtiqueta& r, ViaEtiqueta via, const OpcoesEtiqueta& opcoes) const;
    int imprimeTexto(const LayoutEtiqueta& layout, const QString& sql, const RegistroEtiqueta& r, ViaEtiqueta via,
        const QString& porta, const OpcoesEtiqueta& opcoes) const;

    db::Connection& conexao_;
    QDate data_;
    QVariant empresa_;
};

} // namespace pistagem::common
