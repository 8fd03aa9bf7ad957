#pragma once
// A multiple-choice box: a drop-down list of check boxes. A click on a row
// of the open list ticks or unticks it and keeps the list open; Space
// ticks the current row. Closed, the box shows the ticked rows' texts
// joined by ";". The texts may be exchanged (setItemTexts) while the ticks
// stay on the same positions, so a box can list short codes closed and
// long descriptions open.
#include <QComboBox>
#include <QList>
#include <QStringList>

namespace pistagem::ui {

class CheckComboBox : public QComboBox {
    Q_OBJECT
public:
    explicit CheckComboBox(QWidget* parent = nullptr);

    // New rows, none ticked.
    void setItems(const QStringList& texts);
    // The rows' texts in order; ticks stay where they were (extra texts
    // are ignored, missing ones leave a row's text as it was).
    void setItemTexts(const QStringList& texts);
    bool isChecked(int row) const;
    void setChecked(int row, bool on);
    QList<int> checkedRows() const;
    QStringList checkedTexts() const;
    // What the closed box shows.
    QString displayText() const { return checkedTexts().join(QLatin1Char(';')); }
    bool popupOpen() const { return open_; }

    void showPopup() override;
    void hidePopup() override;

Q_SIGNALS:
    void popupAboutToShow();
    void popupHidden();
    void checkedChanged();

protected:
    void paintEvent(QPaintEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool open_ = false;
};

} // namespace pistagem::ui
