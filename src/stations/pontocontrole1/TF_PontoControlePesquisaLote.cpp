#include "stations/pontocontrole1/TF_PontoControlePesquisaLote.h"

#include "platform/db/Query.h"
#include "shell/TGlobal_Library.h"
#include "stations/kit/LoteAbate.h"
#include "stations/kit/Nulavel.h"

#include <QHeaderView>
#include <QTableWidget>
#include <QToolButton>

namespace pistagem::stations::pontocontrole1 {

namespace {
struct Coluna {
    const char* titulo;
    const char* campo;
};
const Coluna kColunas[] = {
    { "Seq", "SEQUENCIA_LOTE" },
    { "Lote", "NUMERO_LOTE" },
    { "Curral", "CURRAL" },
    { "O.C.", "ID_ORDEM_COMPRA_GADO" },
    { "Pecuarista", "PECUARISTA" },
    { "Cidade", "PROCEDENCIA" },
    { "Quantidade", "QUANTIDADE_CABECAS" },
    { "", "DESCRICAO_RASTREADO" },
    { "Procedência", "SIGLA_DESTINO_REBAIXADA" },
    { "Espécie", "ESPECIE" },
};
} // namespace

TF_PontoControlePesquisaLote::TF_PontoControlePesquisaLote(QWidget* owner)
    : TCF_Single_Form7(owner)
{
    setObjectName(QStringLiteral("F_PontoControlePesquisaLote"));
    setWindowTitle(QStringLiteral("Pesquisa Lote"));
    B_Ok = addToolButton(QStringLiteral("B_Ok"), QStringLiteral("<F12> &Ok"), QStringLiteral("Escolher o lote"));
    if (B_Sair)
        B_Sair->setText(QStringLiteral("<F11> &Cancela"));
    grdLotes = new QTableWidget(0, int(std::size(kColunas)), this);
    grdLotes->setObjectName(QStringLiteral("grdLotes"));
    QStringList titulos;
    for (const auto& c : kColunas)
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

TF_PontoControlePesquisaLote::~TF_PontoControlePesquisaLote() = default;

void TF_PontoControlePesquisaLote::abre(const QVariant& empresa, const QDate& dataAbate)
{
    Q_Lote = std::make_unique<db::Query>(&shell::mainConnection());
    Q_Lote->setSql(kit::sqlLotesDoDia());
    Q_Lote->param(QStringLiteral("EMPRESA")).setValue(empresa);
    Q_Lote->param(QStringLiteral("DATA_ABATE")).setValue(QDateTime(dataAbate, QTime(0, 0)));
    Q_Lote->open();
    grdLotes->setRowCount(Q_Lote->recordCount());
    int linha = 0;
    for (Q_Lote->first(); !Q_Lote->eof(); Q_Lote->next(), ++linha)
        for (int c = 0; c < int(std::size(kColunas)); ++c)
            grdLotes->setItem(
                linha, c, new QTableWidgetItem(kit::texto(Q_Lote->value(QString::fromLatin1(kColunas[c].campo)))));
    Q_Lote->first();
    if (linha > 0)
        grdLotes->selectRow(0);
    B_Ok->setEnabled(linha > 0);
}

void TF_PontoControlePesquisaLote::ok()
{
    if (!B_Ok->isEnabled() || !Q_Lote)
        return;
    const int linha = grdLotes->currentRow() < 0 ? 0 : grdLotes->currentRow();
    Q_Lote->moveTo(linha);
    done(QDialog::Accepted);
}

void TF_PontoControlePesquisaLote::FormKeyDown(QObject* sender, int& key, Qt::KeyboardModifiers shift)
{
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

} // namespace pistagem::stations::pontocontrole1
