#pragma once
// The reader's connection lamp: lit while its port is open.
#include <QPointer>
#include <QWidget>

namespace pistagem::serial {

class SerialPort;

class SerialLamp : public QWidget {
    Q_OBJECT
public:
    explicit SerialLamp(QWidget* parent = nullptr);
    void setPort(SerialPort* port);
    // The lamp's hint while lit and while out (none unless given).
    void setHints(const QString& lit, const QString& out);
    bool isLit() const { return lit_; }
    QSize sizeHint() const override { return { 20, 20 }; }

Q_SIGNALS:
    void litChanged(bool lit);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void setLit(bool lit);

    QPointer<SerialPort> port_;
    QMetaObject::Connection conn_;
    bool lit_ = false;
    QString litHint_, outHint_;
};

} // namespace pistagem::serial
