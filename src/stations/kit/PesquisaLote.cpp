/*
 * A dialog that lists the rows of a lot statement in a read-only, single-selection grid, using the
 * columns its subclass passes. The subclass calls `abre` with its statement and values. OK, Enter,
 * F12 or a double click then run `ok`, which leaves the statement's cursor on the chosen row and
 * accepts. Esc or F11 reject. The dialog owns the query, and each `abre` replaces it.
 */
#include "stations/kit/PesquisaLote.h"

#include "platform/db/Query.h"
#include "shell/TGlobal_Library.h"
#include "stations/kit/Nulavel.h"

#include <QBoxLayout>
#include <QHeaderView>
#include <QScreen>
#include <QScrollBar>
#include <QTableWidget>
#include <QToolButton>

namespace pistagem::stations::kit {

PesquisaLote::PesquisaLote(QWidget* owner, const QString& nome, const QString& cancela, const QVector<Coluna>& colunas)
    : TCF_Single_Form7(owner)
    , colunas_(colunas)
{
    setObjectName(nome);
    setWindowTitle(QStringLiteral("Pesquisa Lote"));
    B_Ok = addToolButton(QStringLiteral("B_Ok"), QStringLiteral("<F12> &Ok"), QStringLiteral("Escolher o lote"));
    // B_Sair comes from the base form and may be absent, so it is checked before being retitled.
    if (B_Sair)
        B_Sair->setText(cancela);
    // The grid has one column per `Coluna`, in the order given; titles are read as UTF-8.
    grdLotes = new QTableWidget(0, int(colunas_.size()), this);
    grdLotes->setObjectName(QStringLiteral("grdLotes"));
    QStringList titulos;
    for (const auto& c : colunas_)
        titulos << QString::fromUtf8(c.titulo);
    grdLotes->setHorizontalHeaderLabels(titulos);
    grdLotes->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grdLotes->setSelectionBehavior(QAbstractItemView::SelectRows);
    grdLotes->setSelectionMode(QAbstractItemView::SingleSelection);
    grdLotes->verticalHeader()->hide();
    formLayout()->addWidget(grdLotes, 1);
    resize(980, 420);
    connect(B_Ok, &QToolButton::clicked, this, [this] { ok(); });
    connect(grdLotes, &QTableWidget::cellDoubleClicked, this, [this] { ok(); });
}

PesquisaLote::~PesquisaLote() = default;

void PesquisaLote::abre(const QString& sql, const QVariantMap& valores)
{
    Q_Lote = std::make_unique<db::Query>(&shell::mainConnection());
    Q_Lote->setSql(sql);
    Q_Lote->bind(valores);
    Q_Lote->open();
    grdLotes->setRowCount(Q_Lote->recordCount());
    int linha = 0;
    // Each result row becomes a grid row, and each cell the text of the column's `campo` field.
    for (Q_Lote->first(); !Q_Lote->eof(); Q_Lote->next(), ++linha)
        for (int c = 0; c < int(colunas_.size()); ++c)
            grdLotes->setItem(
                linha, c, new QTableWidgetItem(texto(Q_Lote->value(QString::fromLatin1(colunas_[c].campo)))));
    // The cursor goes back to the first row so it matches the highlighted grid row until `ok`
    // moves it.
    Q_Lote->first();
    // every title and value whole (the owner's name, the property and its
    // city are long), the window as wide as the columns on the screen
    grdLotes->resizeColumnsToContents();
    // The width adds the scroll bar, both frames and every column. For example, columns of 200,
    // 300 and 250 with a 16-pixel bar and a 1-pixel frame give 768. Adding twice a 9-pixel margin
    // plus 8 gives 794. The resize then keeps the wider of the current width and this total,
    // capped at the available screen width, so 980 stays 980.
    int largura = grdLotes->verticalScrollBar()->sizeHint().width() + 2 * grdLotes->frameWidth();
    for (int c = 0; c < grdLotes->columnCount(); ++c)
        largura += grdLotes->columnWidth(c);
    // Without a screen, the columns' own width is the cap.
    const int tela = screen() ? screen()->availableGeometry().width() : largura;
    resize(qMax(width(), qMin(largura + 2 * formLayout()->contentsMargins().left() + 8, tela)), height());
    if (linha > 0)
        grdLotes->selectRow(0);
    // An empty result leaves OK disabled, so Enter, F12 and double clicks do nothing.
    B_Ok->setEnabled(linha > 0);
}

void PesquisaLote::ok()
{
    // This also covers a call made before `abre` has created the query.
    if (!B_Ok->isEnabled() || !Q_Lote)
        return;
    // With no current row, the first row is taken.
    const int linha = grdLotes->currentRow() < 0 ? 0 : grdLotes->currentRow();
    Q_Lote->moveTo(linha);
    done(QDialog::Accepted);
}

void PesquisaLote::FormKeyDown(QObject* sender, int& key, Qt::KeyboardModifiers shift)
{
    // The handled key is zeroed so the base form does not act on it as well.
    if ((key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_F12) && B_Ok->isEnabled()) {
        key = 0;
        ok();
        return;
    }
    if ((key == Qt::Key_Escape || key == Qt::Key_F11) && B_Sair && B_Sair->isEnabled()) {
        key = 0;
        done(QDialog::Rejected);
        return;
    }
    TCF_Single_Form7::FormKeyDown(sender, key, shift);
}

} // namespace pistagem::stations::kit
