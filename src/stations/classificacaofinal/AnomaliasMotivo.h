#pragma once
// The disqualification-reason rows a save records when the operator stored
// a carcass in a chamber of another destination (the reasons named in
// TF_ClassificacaoFinalMotivo before the save's transaction).
#include <QDate>
#include <QList>
#include <QString>
#include <QVariant>

namespace pistagem::db {
class Connection;
}

namespace pistagem::stations::classificacaofinal {

// What the station knows of the carcass being saved and where it goes.
struct CarcacaEnderecada {
    QDate dataAbate; // the station's slaughter date
    QVariant idEnderecoAlmoxarifado; // the storage address chosen
    QVariant idRegistroAbate; // the record being saved
    QString banda; // "A", "B" or "AB"
};

// One anomaly row to record: reason, band and record ("NE" at "FIN").
struct AnomaliaMotivo {
    QVariant idRegistroAbate;
    QString banda;
    QString motivo;
    bool operator==(const AnomaliaMotivo& o) const
    {
        return idRegistroAbate.toLongLong() == o.idRegistroAbate.toLongLong() && banda == o.banda && motivo == o.motivo;
    }
};

// The anomaly rows, each written once (one recorded meanwhile is skipped),
// inside the caller's open transaction; returns how many were written.
int GravaAnomaliasMotivo(db::Connection& conexao, const QList<AnomaliaMotivo>& anomalias);

} // namespace pistagem::stations::classificacaofinal
