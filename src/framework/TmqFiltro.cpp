/*
 * Builds the filter panel's widgets and carries out its two buttons. The constructor lays out one
 * row whose last two items are a stretch and the button column, so fields added later sit to the
 * left of both. The search button calls the virtual Param, which lets OnParam fill parameters and
 * then reopens MelquiorOptions.MainTable. The clear button calls Clear. LocalizaFiltro copies the
 * handlers bound to those buttons when it is called and runs them from a form's actions.
 */
#include "framework/TmqFiltro.h"

#include "platform/base/Error.h"
#include "platform/db/ClientDataSet.h"
#include "platform/ui/ExceptionDisplay.h"
#include "platform/ui/OnClick.h"
#include "platform/ui/StandardIcon.h"
#include "platform/ui/TNumEdit.h"

#include <QAction>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

namespace pistagem::framework {

void TmqFiltro::Tmelquior::setHintButton(const QString& hint)
{
    // Setting the same hint again does nothing; a new hint goes to the search button, and the
    // clear button gets its fixed tooltip at the same time.
    if (hint == hint_)
        return;
    hint_ = hint;
    owner_->Button->setToolTip(hint);
    owner_->BtnClear->setToolTip(QStringLiteral("Limpar Filtro"));
}

TmqFiltro::TmqFiltro(QWidget* parent)
    : QFrame(parent)
{
    setMinimumHeight(50);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    layout_ = new QHBoxLayout(this);
    layout_->setContentsMargins(4, 2, 2, 2);
    // Stretch then Panel: addField depends on these two being the last items of the row.
    layout_->addStretch(1);

    Panel = new QFrame(this);
    Panel->setObjectName(QStringLiteral("Panel"));
    Panel->setFrameShape(QFrame::Panel);
    Panel->setFrameShadow(QFrame::Sunken);
    Panel->setFixedWidth(29);
    auto* v = new QVBoxLayout(Panel);
    v->setContentsMargins(1, 1, 1, 1);
    v->setSpacing(0);
    v->addStretch(1);
    Button = new QToolButton(Panel);
    Button->setObjectName(QStringLiteral("Button"));
    Button->setAutoRaise(true);
    Button->setIcon(ui::standardIcon(QStyle::SP_FileDialogContentsView));
    BtnClear = new QToolButton(Panel);
    BtnClear->setObjectName(QStringLiteral("BtnClear"));
    BtnClear->setAutoRaise(true);
    BtnClear->setIcon(ui::standardIcon(QStyle::SP_DialogResetButton));
    v->addWidget(Button);
    v->addWidget(BtnClear);
    layout_->addWidget(Panel);

    // Bound through ui::setOnClick so that LocalizaFiltro can read the handlers back with
    // ui::onClick.
    ui::setOnClick(BtnClear, [this](QObject* s) { Clear(s); });
    ui::setOnClick(Button, [this](QObject* s) { Param(s); });
}

void TmqFiltro::addField(QWidget* field)
{
    field->setParent(this);
    // Inserts before the stretch and the panel: with fields f1 and f2 already placed the count is
    // 4, so the new field goes at index 2, after f2.
    layout_->insertWidget(layout_->count() - 2, field);
}

void TmqFiltro::Param(QObject*)
{
    db::ClientDataSet* table = MelquiorOptions.MainTable;
    if (!table)
        throw Error(QStringLiteral("Propriedade MainTable não Informada"));
    if (OnParam)
        OnParam(this);
    // Close then Open runs the query again with the parameters OnParam just set.
    table->Close();
    table->Open();
    // The dataset stays open when this is thrown; the error only reports the empty result.
    if (table->IsEmpty() && MelquiorOptions.ShowMessage)
        throw Error(MelquiorOptions.MsgNotFound);
}

void TmqFiltro::Clear(QObject*)
{
    if (MelquiorOptions.MainTable)
        MelquiorOptions.MainTable->Close();
    // Only direct children are visited, so a field inside a nested container is not emptied.
    for (QObject* o : children()) {
        auto* w = qobject_cast<QWidget*>(o);
        if (!w)
            continue;
        const QMetaObject* mo = w->metaObject();
        // The metaobject is compared exactly, so only a plain QLineEdit or a TNumEdit is emptied;
        // other subclasses are left as they are.
        if (mo == &QLineEdit::staticMetaObject || qobject_cast<ui::TNumEdit*>(w)) {
            static_cast<QLineEdit*>(w)->clear();
        } else if (auto* d = qobject_cast<QDateTimeEdit*>(w)) {
            // a date box without a date shows its minimum as blank text
            d->setDateTime(d->minimumDateTime());
        } else if (mo == &QComboBox::staticMetaObject) {
            auto* c = static_cast<QComboBox*>(w);
            // An empty combo box is skipped; otherwise its first item is chosen.
            if (c->count() > 0)
                c->setCurrentIndex(0);
        }
    }
}

TmqFiltro* TmqFiltro::LocalizaFiltro(QWidget* form, QAction* localizar, QAction* limparFiltro)
{
    const QList<TmqFiltro*> all = form->findChildren<TmqFiltro*>();
    TmqFiltro* f = all.isEmpty() ? nullptr : all.first();
    if (f) {
        // The handlers are copied now, so rebinding the buttons later does not reach the actions;
        // the connections use the panel as context and end with it.
        const ui::ClickHandler clear = ui::onClick(f->BtnClear);
        const ui::ClickHandler search = ui::onClick(f->Button);
        QObject::connect(limparFiltro, &QAction::triggered, f, [form, limparFiltro, clear] {
            if (clear)
                ui::guarded(form, [&] { clear(limparFiltro); });
        });
        QObject::connect(localizar, &QAction::triggered, f, [form, localizar, search] {
            if (search)
                ui::guarded(form, [&] { search(localizar); });
        });
    }
    // When the form has no panel, null is returned and no action is connected.
    return f;
}

} // namespace pistagem::framework
