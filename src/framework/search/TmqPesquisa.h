#pragma once
// The module's search button, placed beside a code edit and a description
// label. A click (or F3 in the edit) fires OnParam, opens the grid search
// dialog on MelquiorOptions' statement and returns the chosen code into
// the edit, or into the edit's dataset field, and its description into the
// label; leaving the edit with a typed code looks the code up. The form's
// own click handlers (connected to clicked()) run after the search, also
// when the user cancels.
#include "framework/search/TF_PesquisaGlobal_mq.h"
#include "framework/search/TMelquior.h"

#include <QPointer>
#include <QToolButton>
#include <functional>

namespace pistagem::framework {

class TF_PesquisaGlobal_mq;

class TmqPesquisa : public QToolButton {
    Q_OBJECT
public:
    explicit TmqPesquisa(QWidget* parent = nullptr);
    ~TmqPesquisa() override;

    TMelquior* MelquiorOptions = nullptr;
    std::function<void(TmqPesquisa*)> OnParam;

    virtual void Param();
    void ValidaParam();
    // The search followed by the form's own click handlers.
    void Click() { click(); }

    // The dialog of the last search (kept for the description lookup).
    TF_PesquisaGlobal_mq* ultimoDialogo() const { return dialogo_; }

private:
    void pesquisa();
    QPointer<TF_PesquisaGlobal_mq> dialogo_;
};

} // namespace pistagem::framework
