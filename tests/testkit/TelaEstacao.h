#pragma once
// Drives a capture station's screen as its operator does: widgets found by
// objectName, keys to the box that holds the focus (or to the form),
// keyboard-wedge reads typed as the reader types them, and packets of the
// serial readers sent through real pseudo-terminals. Header only: the test
// program links the station.
#include "platform/serial/DataPacket.h"
#include "platform/serial/SerialPort.h"
#include "stations/kit/Indicadores.h"
#include "testkit/Pty.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QTest>
#include <gtest/gtest.h>
#include <memory>

namespace testkit {

class TelaEstacao {
public:
    void usa(QWidget* form) { form_ = form; }
    QWidget* form() const { return form_; }

    // The screen's widget of that objectName (a test failure when absent).
    template <class T = QWidget> T* w(const QString& nome) const
    {
        T* x = form_ ? form_->findChild<T*>(nome) : nullptr;
        if (!x)
            ADD_FAILURE() << "no widget " << nome.toStdString();
        return x;
    }
    // The text a widget shows (line edit, label, lookup box, button).
    QString texto(const QString& nome) const
    {
        QWidget* x = w(nome);
        if (auto* e = qobject_cast<QLineEdit*>(x))
            return e->text();
        if (auto* l = qobject_cast<QLabel*>(x))
            return l->text();
        if (auto* c = qobject_cast<QComboBox*>(x))
            return c->currentText();
        if (auto* b = qobject_cast<QAbstractButton*>(x))
            return b->text();
        return {};
    }
    bool habilitado(const QString& nome) const { return w(nome) && w(nome)->isEnabled(); }
    bool visivel(const QString& nome) const { return w(nome) && w(nome)->isVisible(); }
    // The function-key indicator is lit; the field is painted red.
    bool aceso(const QString& nome) const { return pistagem::stations::kit::indicadorAtivo(w(nome)); }
    bool vermelho(const QString& nome) const { return pistagem::stations::kit::campoVermelho(w(nome)); }
    // The objectName of the widget holding the focus ("" when none of the form's).
    QString foco() const
    {
        QWidget* f = QApplication::focusWidget();
        return f && f->window() == form_ && f != form_ ? f->objectName() : QString();
    }

    // A key to the box holding the focus, or to the form.
    void tecla(Qt::Key key, Qt::KeyboardModifiers mods = Qt::NoModifier)
    {
        QWidget* f = QApplication::focusWidget();
        QTest::keyClick(f && f->window() == form_ ? f : form_.data(), key, mods);
        QApplication::processEvents();
    }
    // Text typed on the keyboard (to the box holding the focus, or the form).
    void digita(const QString& texto)
    {
        QWidget* f = QApplication::focusWidget();
        QTest::keyClicks(f && f->window() == form_ ? f : form_.data(), texto);
        QApplication::processEvents();
    }
    // A keyboard-wedge reader's read: "X", the code, Enter, typed.
    void wedge(const QString& codigo)
    {
        digita(QStringLiteral("X") + codigo);
        tecla(Qt::Key_Return);
    }
    // No box holds the focus (the form previews the keys).
    void semFoco()
    {
        if (QWidget* f = QApplication::focusWidget())
            f->clearFocus();
        QApplication::processEvents();
    }
    void clica(const QString& botao)
    {
        if (auto* b = w<QAbstractButton>(botao))
            QTest::mouseClick(b, Qt::LeftButton);
        QApplication::processEvents();
    }

    // A packet of a serial reader (the screen's packet component `pacote`,
    // on the pseudo-terminal `porta`), waited for until the screen had it.
    void pacote(const QString& pacote, Pty& porta, const QString& texto)
    {
        auto* p = w<pistagem::serial::DataPacket>(pacote);
        if (!p)
            return;
        auto chegou = std::make_shared<bool>(false);
        QObject::connect(
            p, &pistagem::serial::DataPacket::packet, form_, [chegou] { *chegou = true; }, Qt::SingleShotConnection);
        porta.send((texto + '\r').toLatin1());
        EXPECT_TRUE(QTest::qWaitFor([&] { return *chegou; }, 3000)) << texto.toStdString();
        QApplication::processEvents();
    }

private:
    QPointer<QWidget> form_;
};

} // namespace testkit
