#pragma once
// The statements on a slaughter record's anomaly rows that the record
// maintenance runs: when a record is saved (a destination change takes its
// reason off and puts the new one on) and from the anomaly tab. Each runs
// on the connection given and writes inside the caller's transaction; none
// commits.
#include <QString>
#include <QVariant>

namespace pistagem::db {
class Connection;
}

namespace pistagem::stations::manutencao {

// Band argument meaning every band of the record.
inline const QString kTodasBandas = QStringLiteral("T");

// Whether the record has the reason for the band; a row of the points
// CUR, CAL or CRO (or without a point) counts for every band.
bool ExisteAnomalia(db::Connection& c, const QString& motivo, const QString& banda, const QVariant& idRegistroAbate);
// Removes the record's rows of the reason, of one band or of all (kTodasBandas).
void ExcluiAnomalia(db::Connection& c, const QString& motivo, const QString& banda, const QVariant& idRegistroAbate);
// Flags the same rows as manual (run right before they are removed).
void MarcaAnomaliaManual(
    db::Connection& c, const QString& motivo, const QString& banda, const QVariant& idRegistroAbate);
// Writes the record's reason and, when given (a sex, a result, an age or
// breed other than 0), its sex, age band, breed and result.
void AtualizaRegistroAbate(db::Connection& c, const QString& motivo, const QString& sexo, const QString& resultado,
    const QVariant& idRaca, const QVariant& idIdade, const QVariant& idRegistroAbate);
// A manual anomaly row (band 'AB' when none is given), with the id given
// or else the next of the anomaly sequence.
void InsereAnomalia(db::Connection& c, const QVariant& idRegistroAbate, const QString& resultado, const QString& motivo,
    const QString& pontoControle, const QString& banda, const QVariant& idHistoricoAnomalia = {});
// The D.I.A.'s own anomaly of a corral reason: a history row (unless it
// has one of the reason) and the document flagged with the reason.
void InseriAnomaliaDIA(db::Connection& c, const QVariant& idDia, const QString& motivo, const QString& resultado);
// Removes the D.I.A.'s history row of the reason; the document keeps the
// flag with a remaining reason, or loses it (0 and no reason).
void ExcluiAnomaliaDIA(db::Connection& c, const QVariant& idDia, const QString& motivo);
// Keeps what the line gave the record apart from its anomaly rows, before
// the office changes them (under the record's lock), so that their
// reprocessing gives it back when the office's rows go.
void GuardaResultadoLinha(db::Connection& c, const QVariant& idRegistroAbate);
// The record's results and origins per control point, from its rows and
// what the line gave it apart from them.
void ReprocessaPontosControle(db::Connection& c, const QVariant& idRegistroAbate);
// The origins after the pH of band "A", "B" or (any other) both.
void ClassificaPH(db::Connection& c, const QVariant& idRegistroAbate, const QString& banda);
// The origin after the chronology.
void ClassificaCronologia(db::Connection& c, const QVariant& idRegistroAbate);
// The record's reason: of its anomaly rows, the reasons a destination
// carries first, then "B#D.I.A.", then the others, each group by code.
// Empty when it has none.
QString VerificaDesclassificacao(db::Connection& c, const QVariant& idRegistroAbate);

} // namespace pistagem::stations::manutencao
