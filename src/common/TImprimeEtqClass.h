#pragma once
// Prints the labels of one layout for one badge, slaughter date and band on
// up to two printers, each taking the carcass pieces listed for it
// (1 traseiro, 2 ponta de agulha, 3 dianteiro: the ORIGEM column of the
// layout's SQL). A template layout goes through the ZPL engine
// (U_EtiquetaZPLD7), any other through the fixed-width engine below.
//
// The layout's data SQL receives CRACHA (the trimmed badge), DATA_ABATE
// (the slaughter date), EMPRESA (the session's company) and, when it uses
// it, BANDA ("A", "B" or "AB"); it is run read-only. The piece list is
// bound, never pasted: it must be whole numbers separated by commas.
//
// Fixed-width layouts are written in the Windows-1252 code page, lines
// ending in CR LF, QtdeEtiqueta copies with a 200 ms pause after each; the
// whole output of a printer is one open and close of its port.
//
// The kind of copy (ViaEtiqueta) sets the copies of a fixed-width layout
// (QtdeEtiqueta, or one for the day's last label again) and, when the print
// is registered on the slaughter records (RegistraImpressao), whether it
// marks them printed or their second copy; it is registered only when at
// least one label was written. A blank label is not this class's: it
// prints a badge's data.
#include "common/ViaEtiqueta.h"
#include "platform/db/Query.h"

#include <QDateTime>
#include <QString>
#include <QVector>

class QProgressBar;
class QWidget;

namespace pistagem::common {

struct TLayoutEtq {
    QString Porta; // "TSPRN", a device name or a file
    QString Pecas; // "1,2,3"
};
using TALayoutEtq = QVector<TLayoutEtq>;

class TImprimeEtqClass {
public:
    TImprimeEtqClass();
    ~TImprimeEtqClass();
    TImprimeEtqClass(const TImprimeEtqClass&) = delete;
    TImprimeEtqClass& operator=(const TImprimeEtqClass&) = delete;

    int IDLayout = 0;
    QDateTime DataAbate;
    int QtdeEtiqueta = 1;
    bool ImpressaoSimultanea = false; // kept for the calling screen
    TALayoutEtq Config; // first and second printer
    bool ExecLayoutImpressaoDataUtilizacao = false;
    bool ExecRegistraImpressao = false;
    // The record the labels are of, when the caller knows it: the print is
    // registered on it alone (else on the badge's day sequence).
    QVariant IdRegistroAbate;

    // Prints the badge's labels; returns the number of labels written.
    int imprimirEtiquetas(QProgressBar* pGauge, QWidget* pLbltiquetas, const QString& pCodigoBarras, ViaEtiqueta via,
        const QString& pPorta, const QString& pBanda);

    // Milliseconds between copies of a fixed-width layout.
    static constexpr int PausaEntreCopias = 200;

private:
    void MontaSQLCampoLayout();
    void bindParams(const QString& codigo, const QString& banda, const QString& pecas);
    int imprimeTexto(const TLayoutEtq& entrada, const QString& sqlEmbrulhado, int copias, QProgressBar* gauge,
        QWidget* label, const QString& codigo, const QString& banda);

    QString FTempSQL;
    db::Query q_SQL;
    db::Query q_campos;
};

// Parses a piece list ("1,3"): whole numbers separated by commas, blanks
// allowed around them. Raises pistagem::Error otherwise.
QString normalizaPecas(const QString& Pecas);

} // namespace pistagem::common
