#pragma once
// What the older identification station reads, without widgets: the lot's
// D.I.A. document for a code (or one of the purchase order's other lots),
// an ear tag already recorded on the slaughter date, the lot's records of
// the date and its documents still to be read.
//
// A lot's documents are those of the transit documents (GTA) whose cattle
// receiving has an item in one of the lot's corrals.
#include <QDate>
#include <QString>
#include <QVariant>
#include <optional>

namespace pistagem::db {
class Connection;
}

namespace pistagem::stations::identificacao {

struct DocumentoLido {
    QVariant idDia;
    QVariant idLoteAbate; // the lot the record goes to
    bool jaLido = false; // a record of the slaughter date uses it
    // "AB" when its transit document is disqualified, else the document's
    // own reason when it is disqualified; empty otherwise.
    QString motivoDesclassificacao;
};

class ConsultasIdentificacao {
public:
    explicit ConsultasIdentificacao(db::Connection& conexao);

    // The lot's document whose number is the code or whose national number
    // (characters 10 to 15) is; with `idOrdemCompra` set and none found
    // there, the document of that number among the order's lots.
    std::optional<DocumentoLido> documento(const QString& codigo, const QVariant& idLoteAbate,
        const QVariant& idOrdemCompra, const QDate& dataAbate) const;
    // A record of the slaughter date uses the document.
    bool documentoLido(const QVariant& idDia, const QDate& dataAbate) const;
    // A record of the slaughter date carries the code as its ear tag.
    bool brincoRegistrado(const QString& codigo, const QDate& dataAbate) const;
    // The lot's records of the slaughter date.
    qint64 registrosDoLote(const QVariant& idLoteAbate, const QDate& dataAbate) const;
    // The lot's document numbers (NUMERO_DIA) no record of the lot uses,
    // in order (:ID_LOTE_ABATE), for the station's grid.
    static QString sqlDocumentosLivres();

private:
    db::Connection& conn_;
};

} // namespace pistagem::stations::identificacao
