#pragma once
// Prints what a grid shows: its visible columns with their titles, every
// row of its model, the header repeated on each page and a page number at
// the foot. Column widths follow the grid's, scaled to the page.
#include <QObject>
#include <QPointer>
#include <QString>

class QPagedPaintDevice;
class QPrinter;
#include <QTableView>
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

    // Paints every page on the device; returns the number of pages.
    int paint(QPagedPaintDevice& device) const;
    // Asks for the printer through the print dialog (through the prompter)
    // and prints; false when the dialog was cancelled.
    bool print(QWidget* parent);

private:
    QPointer<QTableView> grid_;
    QString title_;
};

} // namespace pistagem::ui
