#pragma once
// The capture stations' lookup box: a drop-down list of (key, shown text)
// rows with incremental search. Each key other than the arrows is appended
// to the search text and the list goes to the first row whose shown text
// starts with it, ignoring case (no such row: nothing changes); an arrow
// key, entering the box or closing its list empties the search text.
// Enter and the function keys are handed to the station (teclaAtalho)
// instead of the list.
#include <QComboBox>
#include <QVariant>
#include <QVector>

namespace pistagem::db {
class Query;
}

namespace pistagem::stations::kit {

// What both lookup boxes share: the incremental search over the rows'
// search text (by default the shown text), the keys handed to the station
// and the entered/left signals.
class CaixaIncremental : public QComboBox {
    Q_OBJECT
public:
    const QString& pesquisa() const { return pesquisa_; }
    void hidePopup() override;

Q_SIGNALS:
    void teclaAtalho(int key); // Enter (Qt::Key_Return) or F1..F12
    void entrou();
    void saiu();

protected:
    explicit CaixaIncremental(QWidget* parent);
    // The text a typed search is compared with for row i.
    virtual QString textoPesquisa(int i) const { return itemText(i); }
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    QString pesquisa_;
};

class CaixaPesquisa : public CaixaIncremental {
    Q_OBJECT
public:
    explicit CaixaPesquisa(QWidget* parent = nullptr);

    // Fills the list from an open query; the chosen key is kept when it is
    // still listed, else the box becomes empty.
    void carrega(db::Query& query, const QString& campoChave, const QString& campoTexto);
    void carrega(const QVector<QPair<QVariant, QString>>& linhas);
    void limpaLista();

    // The chosen row's key and text (null / empty when none).
    QVariant chave() const;
    QString texto() const;
    // Chooses the row with that key; false (and nothing chosen) when absent.
    bool setChave(const QVariant& chave);
    void esvazia() { setCurrentIndex(-1); }
    // Positions on the first row whose column `campo` of the loaded query
    // equals the value (the breed list by CODIGO_RACA).
    bool localiza(const QString& campo, const QVariant& valor);

private:
    void preenche(const QVector<QPair<QVariant, QString>>& linhas, const QVector<QVariantMap>& extras);

    QVector<QVariantMap> extras_;
};

// The chute's check list of reason codes, with incremental search by the
// reasons' description.
class CaixaMarcacao : public CaixaIncremental {
    Q_OBJECT
public:
    explicit CaixaMarcacao(QWidget* parent = nullptr);

    void adiciona(const QString& sigla, const QString& descricao = QString());
    void limpa();
    void marcaTodos(bool marca);
    bool marcado(int i) const;
    void setMarcado(int i, bool marca);
    bool algumMarcado() const;
    QStringList marcados() const;
    QStringList itens() const;

    void hidePopup() override;

Q_SIGNALS:
    void listaFechada();

protected:
    // Searched by the reasons' description.
    QString textoPesquisa(int i) const override;
    // Space ticks the current row.
    void keyPressEvent(QKeyEvent* event) override;
};

// Enter or F1..F12.
bool teclaDeAtalho(int key);

} // namespace pistagem::stations::kit
