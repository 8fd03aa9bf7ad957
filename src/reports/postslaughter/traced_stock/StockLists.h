#pragma once
// The stock lists R106 and every R06 print under each group (a slaughter
// classification or a habilitation): 1 the halves per chamber (slaughtered,
// in stock, quartered), 2 the quarters (produced, in stock, deboned, sold),
// 3 the sold quarters per market, 4 the deboning input, 5 the deboned
// products, 6 the deboned boxes in stock, 7 sold and 8 requisitioned. Each
// list is read once per request for all the groups (TracedStockSql.h) and
// each group's footer shows its own rows. The rule of a quarter's one state
// is the statements' (TS_ESTADO_QUARTO).
#include "platform/report/FilteredRows.h"
#include "platform/report/Report.h"
#include "reports/common/ReportSql.h"

#include <QVariantMap>
#include <array>
#include <memory>

namespace pistagem::reports {
class ReportForm;
}

namespace pistagem::reports::traced_stock {

// What a report's lists read and how they print.
struct StockListsOptions {
    int modoGrupo = 1; // 1 classification, 2 final habilitation, 3 lot's destination, 4 any lot destination
    bool porMeia = false; // each half in the chamber of its own address
    int modoTipo = 0; // the kind when the split is asked: 1 per half, 2 per record
    bool version2 = false; // stock only, any family, returns kept, no requisitions
    bool blankWhenZero = false; // stock and quartered values blank at zero
    bool porDestino = false; // deboned products split by the market of their sale
    QString totalCaption = QStringLiteral("TOTAL");
};

class StockLists {
public:
    StockLists(ReportForm& form, const StockListsOptions& options);
    ~StockLists();

    // Reads every list: the line, the day, the group filter and quality,
    // whether the kinds are split and whether halves in sequestration
    // chambers count.
    void read(int linha, const QDate& dia, qint64 filtroGrupo, qint64 qualidade, bool quebra, bool sequestro);
    // The lists one below the other in `band` from y, `largura` mm wide
    // (the page's body), each showing the rows of the group in the report's
    // field `grupo`; returns the band's height.
    double build(report::Band& band, double y, const QString& grupo, double largura);
    bool split() const { return split_; }

private:
    static constexpr int kListas = 8;
    StockListsOptions options_;
    std::array<std::unique_ptr<ReportQuery>, kListas> queries_;
    std::array<std::unique_ptr<report::FilteredRows>, kListas> views_;
    bool split_ = false;
};

} // namespace pistagem::reports::traced_stock
