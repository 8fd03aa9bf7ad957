/*
 * Station combo boxes. CaixaIncremental sends Enter and F1–F12 out as teclaAtalho and selects
 * items by a typed prefix, which is reset by arrows, focus in and closing the popup. CaixaPesquisa
 * fills from a query or a list of key/text pairs, keeps each query row's fields beside the items
 * for localiza, and selects the previous key again after a reload. CaixaMarcacao holds checkable
 * items in a QStandardItemModel; they are searched by description and ticked by a click or Space.
 */
#include "stations/kit/CaixaPesquisa.h"

#include "platform/db/Query.h"
#include "stations/kit/Nulavel.h"

#include <QAbstractItemView>
#include <QKeyEvent>
#include <QStandardItemModel>

namespace pistagem::stations::kit {

bool teclaDeAtalho(int key)
{
    // Keys matched here are not handled by the box; keyPressEvent emits them as teclaAtalho.
    return key == Qt::Key_Return || key == Qt::Key_Enter || (key >= Qt::Key_F1 && key <= Qt::Key_F12);
}

namespace {
bool seta(int key)
{
    return key == Qt::Key_Left || key == Qt::Key_Up || key == Qt::Key_Right || key == Qt::Key_Down;
}
} // namespace

CaixaIncremental::CaixaIncremental(QWidget* parent)
    : QComboBox(parent)
{
}

void CaixaIncremental::hidePopup()
{
    QComboBox::hidePopup();
    pesquisa_.clear();
}

void CaixaIncremental::keyPressEvent(QKeyEvent* event)
{
    const int key = event->key();
    if (teclaDeAtalho(key)) {
        Q_EMIT teclaAtalho(key);
        return;
    }
    if (seta(key)) {
        pesquisa_.clear();
        QComboBox::keyPressEvent(event);
        return;
    }
    const QString t = event->text();
    // Printable text is added to the search, and the first item whose search text starts with it
    // (ignoring case) becomes current: typing "b" then "o" selects the first item starting "bo".
    // With no match the selection stays and the text keeps growing.
    if (t.isEmpty() || !t.at(0).isPrint())
        return;
    pesquisa_ += t;
    for (int i = 0; i < count(); ++i)
        if (textoPesquisa(i).startsWith(pesquisa_, Qt::CaseInsensitive)) {
            setCurrentIndex(i);
            break;
        }
}

void CaixaIncremental::focusInEvent(QFocusEvent* event)
{
    pesquisa_.clear();
    QComboBox::focusInEvent(event);
    Q_EMIT entrou();
}

void CaixaIncremental::focusOutEvent(QFocusEvent* event)
{
    QComboBox::focusOutEvent(event);
    // saiu is not emitted while the popup is showing, so opening the list is not taken as leaving.
    if (!view()->isVisible())
        Q_EMIT saiu();
}

CaixaPesquisa::CaixaPesquisa(QWidget* parent)
    : CaixaIncremental(parent)
{
    setEditable(false);
    // No item is chosen at first.
    setCurrentIndex(-1);
}

void CaixaPesquisa::carrega(db::Query& query, const QString& campoChave, const QString& campoTexto)
{
    QVector<QPair<QVariant, QString>> linhas;
    QVector<QVariantMap> extras;
    for (query.first(); !query.eof(); query.next()) {
        QVariantMap linha;
        // Field names are stored in upper case, and localiza uppercases the name it looks for, so
        // the case of the name doesn't matter.
        for (const auto& def : query.fieldDefs())
            linha.insert(def.name.toUpper(), query.value(def.name));
        linhas.append({ query.value(campoChave), query.value(campoTexto).toString() });
        extras << linha;
    }
    preenche(linhas, extras);
}

void CaixaPesquisa::carrega(const QVector<QPair<QVariant, QString>>& linhas)
{
    // Rows given without a query get empty field maps, so extras_ stays as long as the item list.
    preenche(linhas, QVector<QVariantMap>(linhas.size()));
}

void CaixaPesquisa::preenche(const QVector<QPair<QVariant, QString>>& linhas, const QVector<QVariantMap>& extras)
{
    // The chosen key is saved and the list is rebuilt with signals blocked, so no change signal
    // fires in between; the key is then selected again, and if it is gone setChave leaves nothing
    // selected.
    const QVariant escolhida = chave();
    blockSignals(true);
    clear();
    for (const auto& l : linhas)
        addItem(l.second, l.first);
    extras_ = extras;
    setCurrentIndex(-1);
    blockSignals(false);
    if (!nulo(escolhida))
        setChave(escolhida);
}

void CaixaPesquisa::limpaLista()
{
    clear();
    extras_.clear();
}

QVariant CaixaPesquisa::chave() const
{
    return currentIndex() < 0 ? QVariant() : currentData();
}

QString CaixaPesquisa::texto() const
{
    return currentIndex() < 0 ? QString() : currentText();
}

// A null key never matches; a miss clears the selection and returns false.
bool CaixaPesquisa::setChave(const QVariant& valor)
{
    for (int i = 0; i < count(); ++i)
        if (!nulo(valor) && igual(itemData(i), valor)) {
            setCurrentIndex(i);
            return true;
        }
    setCurrentIndex(-1);
    return false;
}

bool CaixaPesquisa::localiza(const QString& campo, const QVariant& valor)
{
    // The first row whose stored field equals valor becomes current; a miss leaves the selection
    // as it was.
    for (int i = 0; i < extras_.size(); ++i)
        if (igual(extras_[i].value(campo.toUpper()), valor)) {
            setCurrentIndex(i);
            return true;
        }
    return false;
}

CaixaMarcacao::CaixaMarcacao(QWidget* parent)
    : CaixaIncremental(parent)
{
    setModel(new QStandardItemModel(this));
    setEditable(false);
    // a click ticks the item and keeps the list open
    connect(view(), &QAbstractItemView::pressed, this,
        [this](const QModelIndex& i) { setMarcado(i.row(), !marcado(i.row())); });
}

void CaixaMarcacao::adiciona(const QString& sigla, const QString& descricao)
{
    auto* m = static_cast<QStandardItemModel*>(model());
    auto* item = new QStandardItem(sigla);
    // The description, under UserRole + 1, is what the prefix search matches; the sigla is the
    // shown text and what marcados returns.
    item->setData(descricao, Qt::UserRole + 1);
    item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsUserCheckable);
    item->setData(Qt::Unchecked, Qt::CheckStateRole);
    m->appendRow(item);
}

void CaixaMarcacao::limpa()
{
    static_cast<QStandardItemModel*>(model())->clear();
}

void CaixaMarcacao::marcaTodos(bool marca)
{
    for (int i = 0; i < count(); ++i)
        setMarcado(i, marca);
}

bool CaixaMarcacao::marcado(int i) const
{
    auto* m = static_cast<QStandardItemModel*>(model());
    // A row out of range reads as unticked.
    return m->item(i) && m->item(i)->checkState() == Qt::Checked;
}

void CaixaMarcacao::setMarcado(int i, bool marca)
{
    auto* m = static_cast<QStandardItemModel*>(model());
    if (m->item(i))
        m->item(i)->setCheckState(marca ? Qt::Checked : Qt::Unchecked);
}

bool CaixaMarcacao::algumMarcado() const
{
    return !marcados().isEmpty();
}

QStringList CaixaMarcacao::marcados() const
{
    QStringList r;
    for (int i = 0; i < count(); ++i)
        if (marcado(i))
            r << itemText(i);
    return r;
}

QStringList CaixaMarcacao::itens() const
{
    QStringList r;
    for (int i = 0; i < count(); ++i)
        r << itemText(i);
    return r;
}

void CaixaMarcacao::hidePopup()
{
    CaixaIncremental::hidePopup();
    Q_EMIT listaFechada();
}

QString CaixaMarcacao::textoPesquisa(int i) const
{
    auto* m = static_cast<QStandardItemModel*>(model());
    return m->item(i)->data(Qt::UserRole + 1).toString();
}

void CaixaMarcacao::keyPressEvent(QKeyEvent* event)
{
    // Space toggles the current item instead of adding to the search.
    if (event->key() == Qt::Key_Space && currentIndex() >= 0) {
        setMarcado(currentIndex(), !marcado(currentIndex()));
        return;
    }
    CaixaIncremental::keyPressEvent(event);
}

} // namespace pistagem::stations::kit
