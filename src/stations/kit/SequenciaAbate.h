#pragma once
// The day's slaughter sequence the next record takes: one function for a
// station's preview, its confirmation (under the day's lock) and every
// station that numbers animals.
//
// - By lot block (`porBlocoDoLote`, with the sequence counted per company):
//   the company's lots of the slaughter date, in the order of the day's
//   blocks (`kOrdemBlocos`: lot SEQUENCIA, then lot number, then lot id),
//   each take a block as long as their heads; the lot's next sequence is
//   its highest recorded one + 1, or its block's first number. A lot
//   without a block gives 0.
// - Otherwise: the highest sequence of the date + 1 (within the company
//   when `porEmpresa`, else over every company).
//
// The numbers counted are those of a source table (`FonteSequencia`): the
// slaughter records by default, or the corral readings, which number the
// animals read before slaughter the same way.
#include <QDate>
#include <QVariant>

namespace pistagem::db {
class Connection;
}

namespace pistagem::stations::kit {

// The table whose numbers a sequence continues: its sequence and date
// columns, and its company column (null: the table has none, so the day's
// highest is over every company).
struct FonteSequencia {
    const char* tabela;
    const char* sequencia;
    const char* data;
    const char* empresa;
};
inline constexpr FonteSequencia kRegistrosAbate { "VANTO_PEC.REGISTRO_ABATE", "SEQUENCIA_ABATE", "DATA_ABATE",
    "CODIGO_EMPRESA" };
inline constexpr FonteSequencia kLeiturasCurral { "VANTO_PEC.REGISTRO_CURRAL", "SEQUENCIA", "DATA_LEITURA", nullptr };

struct RegraSequencia {
    QVariant empresa;
    bool porEmpresa = false; // TIPO_SEQUENCIA_ABATE = 'E'
    bool porBlocoDoLote = false; // BUSCAR_SEQ_PISTAGEM = 1 (only with porEmpresa)
    FonteSequencia fonte = kRegistrosAbate;
};

// The order of the lots in the day's blocks, over a lot row aliased L.
inline constexpr const char* kOrdemBlocos = "L.SEQUENCIA, L.NUMERO_LOTE, L.ID_LOTE_ABATE";

qint64 proximaSequenciaAbate(
    db::Connection& conexao, const RegraSequencia& regra, const QDate& dataAbate, const QVariant& idLoteAbate);

// Takes the day's sequence lock (per company when `regra.porEmpresa`, else
// for every company) until the transaction in progress ends: every station
// that numbers an animal takes it in a statement of its own before reading
// the highest sequence, so two stations never number the same one.
void bloqueiaSequenciaDia(db::Connection& conexao, const RegraSequencia& regra, const QDate& dataAbate);

} // namespace pistagem::stations::kit
