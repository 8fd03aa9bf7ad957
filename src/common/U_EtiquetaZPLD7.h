#pragma once
// ZPL label templates. A template layout of VANTO_VEN.LAYOUT_EXP holds a
// data SQL and one ZPL template per printer resolution (203, 300 and 600
// dpi); printing it runs the SQL with the caller's parameters and, for each
// result row, fills the template that suits the workstation's printer and
// sends it to the port: one label per row, each label one open, write and
// close of the port.
//
// Placeholders, for a result column named C (its name as the SQL returns
// it, unquoted names in upper case):
//   <<C>>          the column's value as the module shows it
//   <<UNICODE C>>  the value read as hexadecimal UTF-16 (DecodificaHexUnicode)
// A placeholder is filled only when the template holds it written exactly
// so; then every occurrence is filled without regard to case.
//
// The layout's SQL is run as stored, in a read-only transaction: a layout
// cannot change data.
#include "platform/db/FieldType.h"
#include "platform/db/Query.h"

#include <QByteArray>
#include <QString>
#include <QVariant>
#include <memory>
#include <vector>

class QProgressBar;

namespace pistagem::common {

struct TParametrosEtiqueta {
    QString nome;
    QVariant valor;
    db::FieldType tipoDados = db::FieldType::Unknown;
};

// Owns its records.
class TParametrosEtiquetaList {
public:
    int Add(std::unique_ptr<TParametrosEtiqueta> item);
    int Add(const TParametrosEtiqueta& item) { return Add(std::make_unique<TParametrosEtiqueta>(item)); }
    int Count() const { return static_cast<int>(items_.size()); }
    TParametrosEtiqueta* Items(int index) const { return items_.at(static_cast<size_t>(index)).get(); }
    // The first record whose name equals ParamName, both upper-cased; null when none.
    TParametrosEtiqueta* Params(const QString& ParamName) const;

private:
    std::vector<std::unique_ptr<TParametrosEtiqueta>> items_;
};

// The query only carries the parameters (names, types, values, in order);
// its SQL is not run. An empty SQL means the layout's own. True when every
// label was sent; Enviadas (when given) receives the number of labels sent.
bool ImprimeEtiquetaZPLQueryGauge(QProgressBar* Gauge, db::Query& Query, const QString& Porta, const QString& SQL,
    double IdLayout, int* Enviadas = nullptr);
bool ImprimeEtiquetaZPLQuery(db::Query& Query, const QString& Porta, const QString& SQL, double IdLayout);
bool ImprimeEtiquetaZPL(const TParametrosEtiquetaList& Lista, const QString& Porta, const QString& SQL,
    QProgressBar* Gauge, double IdLayout, int* Enviadas = nullptr);

// Writes one label (UTF-8, followed by CR LF) to the port in one open,
// write and close; nothing when the trimmed text is empty. "TSPRN" is the
// print spooler's default destination. Any failure raises
// "Problemas ao abrir conexão com a porta <Porta> da impressora !".
void EnviaEtiquetaPorta(const QString& Dados, const QString& Porta);

// Pairs of hexadecimal digits are bytes (up to the first pair that is not
// hexadecimal), read as UTF-16 code units, low byte first; an incomplete
// pair or code unit at the end is dropped. "41004200" is "AB".
QString DecodificaHexUnicode(const QByteArray& Hex);

// The layout id as the messages show it: without decimals when whole.
QString TextoIdLayout(double IdLayout);

} // namespace pistagem::common
