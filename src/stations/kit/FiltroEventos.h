#pragma once
// An event filter made of a function, for wiring a station's fields.
#include <QObject>
#include <functional>

namespace pistagem::stations::kit {

class FiltroEventos : public QObject {
public:
    using Funcao = std::function<bool(QObject*, QEvent*)>;
    FiltroEventos(QObject* parent, Funcao f)
        : QObject(parent)
        , f_(std::move(f))
    {
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override { return f_(watched, event); }

private:
    Funcao f_;
};

} // namespace pistagem::stations::kit
