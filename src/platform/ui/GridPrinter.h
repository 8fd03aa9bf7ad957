#pragma once
// Prints what a grid shows through the report preview: its visible
// columns with their titles as the page header, every row of its model as
// the grid shows it, and the page number at the foot. Column widths follow
// the grid's, scaled to the page.
#include "platform/report/Report.h"
#include "platform/report/RowSource.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <QTableView>
#include <memory>

class QWidget;

namespace pistagem::ui {

class GridPrinter : public QObject {
    Q_OBJECT
public:
    explicit GridPrinter(QObject* parent = nullptr);

    // The grid printed (the printer's current report link).
    void setGrid(QTableView* grid) { grid_ = grid; }
    QTableView* grid() const { return grid_; }
    void setTitle(const QString& title) { title_ = title; }
    const QString& title() const { return title_; }

    // The report of the grid as it is now; its rows are copied into rows.
    std::unique_ptr<report::Report> makeReport(report::MemoryRows& rows) const;
    // Opens the preview window, maximised, with the grid's report.
    void preview(QWidget* parent);

private:
    QPointer<QTableView> grid_;
    QString title_;
};

} // namespace pistagem::ui
