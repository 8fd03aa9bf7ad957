#pragma once
// The module's numeric edit box: accepts digits, one decimal separator and a
// sign; keeps a fixed number of decimals; shows thousands separators when it
// does not have the focus; refuses to lose the focus with a value outside an
// optional range. Separators follow the module's locale.
//
// The text is the only state: every read of Value parses it, every write
// formats it.
#include <QLineEdit>
#include <functional>

namespace pistagem::ui {

class TNumEdit : public QLineEdit {
    Q_OBJECT
    Q_PROPERTY(double Value READ Value WRITE setValue)
    Q_PROPERTY(int Decimals READ Decimals WRITE setDecimals)
    Q_PROPERTY(bool ShowSeparator READ ShowSeparator WRITE setShowSeparator)
    Q_PROPERTY(double MaxValue READ MaxValue WRITE setMaxValue)
    Q_PROPERTY(double MinValue READ MinValue WRITE setMinValue)

public:
    explicit TNumEdit(QWidget* parent = nullptr);

    double Value() const { return ConverteTextoValor(text()); }
    void setValue(double x) { AtribuiValue(x); }

    int Decimals() const { return decimals_; }
    void setDecimals(int decimals);

    // Left, right (at creation) or centre; used while editing and when painted.
    Qt::Alignment Alignment() const { return alignment(); }
    void setAlignment(Qt::Alignment a);

    bool ShowSeparator() const { return showSeparator_; }
    void setShowSeparator(bool on);

    double MaxValue() const { return maxValue_; }
    void setMaxValue(double v) { maxValue_ = v; }
    double MinValue() const { return minValue_; }
    void setMinValue(double v) { minValue_ = v; }

    // Runs when the user leaves the box with a value outside the range
    // (instead of the beep); the focus stays in the box either way.
    std::function<void(TNumEdit*)> OnOutOfRange;

    // Text to number: digits and the first decimal separator count,
    // everything else is skipped; a leading "-" negates.
    static double ConverteTextoValor(const QString& text);
    // Number to the edited text: fixed point, Decimals decimals, no grouping.
    QString formatValue(double x) const;
    // The text shown when the box does not have the focus.
    QString paintedText() const;

Q_SIGNALS:
    // The focus left the box with an accepted value (the box's exit event).
    void exited();
    // A key was refused (the beep sounded).
    void keyRefused();

protected:
    void keyPressEvent(QKeyEvent* e) override;
    void focusInEvent(QFocusEvent* e) override;
    void focusOutEvent(QFocusEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void paintEvent(QPaintEvent* e) override;

private:
    void AtribuiValue(double x);
    bool ValidaFaixa();
    void refuse();
    bool allSelected() const;
    // Returns true when the key was consumed here.
    bool handleChar(QChar ch, bool backspace, QKeyEvent* e);

    int decimals_ = 2;
    bool showSeparator_ = true;
    double maxValue_ = 0;
    double minValue_ = 0;
    bool refocusing_ = false;
};

// The locale's decimal separator and thousands separator.
QChar decimalSeparator();
QChar thousandsSeparator();
// x with `decimals` decimals in the module's locale, grouped when asked.
QString formatFixed(double x, int decimals, bool grouped);

} // namespace pistagem::ui
