#pragma once
// Code 39 bars, encoded by zint. zint draws wide elements two modules wide;
// the layouts ask for other wide-to-narrow ratios (3 for the command
// sheets), so the encoded pattern is read as runs and the wide runs widened.
#include <QString>
#include <QVector>

namespace pistagem::report {

struct Bars {
    struct Bar {
        double start; // in narrow-bar units from the left
        double width;
    };
    QVector<Bar> bars;
    double width = 0; // whole symbol, in narrow-bar units
    QString error; // set when the text cannot be encoded
    bool ok() const { return error.isEmpty(); }
};

// Bars of the text in Code 39 without check digit (lower case is taken as
// upper case, as the readers give it back).
Bars code39Bars(const QString& text, double ratio);

} // namespace pistagem::report
