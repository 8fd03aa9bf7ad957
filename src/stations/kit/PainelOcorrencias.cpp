/*
 * Builds the quality-occurrence panel and keeps the noted band/occurrence pairs in lista_, which
 * the grid only mirrors: every change to lista_ is followed by mostraLista. Station commands reach
 * the panel through comando, which focuses a box, switches deletion mode or notes a code through
 * adiciona; the buttons call adiciona and exclui directly. Deletion mode lives in exclusao_, and
 * pinta recolours the panel each time it changes. The picker must be filled by carregaCodigos
 * before adiciona can note anything.
 */
#include "stations/kit/PainelOcorrencias.h"

#include "platform/db/Query.h"
#include "platform/ui/OnClick.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QTableWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace pistagem::stations::kit {

namespace {
// Sets the object name and returns the same widget, so creating, naming and assigning fit on one
// line.
template <class W> W* nome(W* w, const char* n)
{
    w->setObjectName(QString::fromLatin1(n));
    return w;
}
} // namespace

PainelOcorrencias::PainelOcorrencias(QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("pnlOcorrencias"));
    setAutoFillBackground(true);
    auto* v = new QVBoxLayout(this);
    lblOcorrencias = nome(new QLabel(QStringLiteral("Ocorrências Qualidade"), this), "lblOcorrencias");
    QFont f = lblOcorrencias->font();
    f.setBold(true);
    lblOcorrencias->setFont(f);
    v->addWidget(lblOcorrencias);
    auto* h = new QHBoxLayout;
    cmbBanda = nome(new QComboBox(this), "cmbBanda");
    cmbBanda->addItems({ QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("AB") });
    cmbOcorrencia = nome(new QComboBox(this), "cmbOcorrencia");
    btnAdicionarOcorrencia = nome(new QToolButton(this), "btnAdicionarOcorrencia");
    btnAdicionarOcorrencia->setText(QStringLiteral("+"));
    btnExcluirOcorrencia = nome(new QToolButton(this), "btnExcluirOcorrencia");
    btnExcluirOcorrencia->setText(QStringLiteral("-"));
    h->addWidget(cmbBanda);
    h->addWidget(cmbOcorrencia, 1);
    h->addWidget(btnAdicionarOcorrencia);
    h->addWidget(btnExcluirOcorrencia);
    v->addLayout(h);
    grdOcorrencias = nome(new QTableWidget(0, 2, this), "grdOcorrencias");
    grdOcorrencias->setHorizontalHeaderLabels({ QStringLiteral("Banda"), QStringLiteral("Ocorrência") });
    grdOcorrencias->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grdOcorrencias->setSelectionBehavior(QAbstractItemView::SelectRows);
    grdOcorrencias->verticalHeader()->hide();
    grdOcorrencias->horizontalHeader()->setStretchLastSection(true);
    v->addWidget(grdOcorrencias, 1);

    // activated fires only on the operator's choice, not on setCurrentIndex, which is why
    // escolheBanda sets banda_ itself.
    connect(cmbBanda, &QComboBox::activated, this, [this] { banda_ = cmbBanda->currentText().trimmed(); });
    ui::setOnClick(btnAdicionarOcorrencia, [this](QObject*) { adiciona(); });
    ui::setOnClick(btnExcluirOcorrencia, [this](QObject*) { exclui(); });
    pinta();
}

void PainelOcorrencias::carregaCodigos(db::Connection& conexao)
{
    db::Query q(&conexao);
    q.setSql(QStringLiteral("SELECT id_ocorrencia_qualidade, codigo from vanto_pec.ocorrencia_qualidade"));
    q.open();
    // Cleared first so a reload replaces the list instead of appending to it; each entry carries
    // its id as item data, which adiciona reads back.
    cmbOcorrencia->clear();
    for (q.first(); !q.eof(); q.next())
        cmbOcorrencia->addItem(q.value(QStringLiteral("CODIGO")).toString(),
            q.value(QStringLiteral("ID_OCORRENCIA_QUALIDADE")).toLongLong());
}

bool PainelOcorrencias::escolheCodigo(const QString& codigo)
{
    // Exact, case-sensitive text match; the first entry with that code wins.
    for (int i = 0; i < cmbOcorrencia->count(); ++i)
        if (cmbOcorrencia->itemText(i) == codigo) {
            cmbOcorrencia->setCurrentIndex(i);
            return true;
        }
    return false;
}

void PainelOcorrencias::escolheBanda(const QString& banda)
{
    const int i = cmbBanda->findText(banda.trimmed());
    // An unknown band falls back to index 0: "C" chooses "A".
    cmbBanda->setCurrentIndex(i < 0 ? 0 : i);
    banda_ = cmbBanda->currentText();
}

void PainelOcorrencias::adiciona()
{
    const qint64 id = cmbOcorrencia->currentData().toLongLong();
    const QString codigo = cmbOcorrencia->currentText();
    // A pair is matched on band and id, not on the code text, so the same code under "A" and under
    // "AB" are two pairs.
    int achado = -1;
    for (int i = 0; i < lista_.size(); ++i)
        if (lista_[i].banda == banda_ && lista_[i].id == id)
            achado = i;
    if (exclusao_) {
        if (achado >= 0)
            lista_.remove(achado);
        else if (recusa_)
            recusa_(QStringLiteral("Operação não permitida! Não localizado a Ocorrência ") + codigo
                + QStringLiteral(" para a banda ") + banda_ + QStringLiteral(". Por favor verifique. "));
        // Deletion mode ends after this one attempt, whether the pair was found or refused.
        ativaDesativaModoExclusao(false);
    } else if (achado >= 0) {
        if (recusa_)
            recusa_(QStringLiteral("Operação não permitida! Já adicionado a ocorrência ") + codigo
                + QStringLiteral(" para a banda ") + banda_ + QStringLiteral(". Por favor verifique. "));
    } else if (cmbOcorrencia->currentIndex() >= 0)
        lista_.append({ id, banda_, codigo });
    mostraLista();
    if (apos_)
        apos_();
}

PainelOcorrencias::Comando PainelOcorrencias::comando(const QString& c)
{
    const auto podeFocar = [](QWidget* w) { return w->isVisible() && w->isEnabled(); };
    const QString t = c.trimmed();
    if (t == QLatin1String("XF12-EX")) {
        if (isVisible() && !exclusao_)
            ativaDesativaModoExclusao(true);
    } else if (t == QLatin1String("XF12-C-EX")) {
        if (isVisible() && exclusao_)
            ativaDesativaModoExclusao(false);
    } else if (c.mid(1, 3) == QLatin1String("F12")) {
        if (podeFocar(cmbBanda)) {
            cmbBanda->setFocus();
            escolheBanda(t.mid(5, 2).trimmed());
        }
    } else if (c.mid(1, 7) == QLatin1String("ALT+F12")) {
        if (podeFocar(cmbOcorrencia)) {
            cmbOcorrencia->setFocus();
            // The reader's line breaks are dropped before the code is cut at index 9: "XALT+F12
            // Q1\r\n" gives "Q1".
            const QString codigo = QString(c).remove(QLatin1Char('\r')).remove(QLatin1Char('\n')).mid(9).trimmed();
            // An unknown code goes back to the caller and the panel notes nothing.
            if (!escolheCodigo(codigo))
                return Comando::CodigoDesconhecido;
            adiciona();
        }
    } else
        return Comando::Nenhum;
    return Comando::Tratado;
}

void PainelOcorrencias::exclui()
{
    const int r = grdOcorrencias->currentRow();
    if (lista_.isEmpty())
        return;
    // With no current row (-1) or a row past the list, the first pair is removed.
    lista_.remove(r >= 0 && r < lista_.size() ? r : 0);
    mostraLista();
}

void PainelOcorrencias::ativaDesativaModoExclusao(bool ativo)
{
    // "+" is disabled during deletion mode, so then only a station command's adiciona deletes a
    // pair; "-" stays enabled.
    exclusao_ = ativo;
    btnAdicionarOcorrencia->setEnabled(!ativo);
    pinta();
}

void PainelOcorrencias::limpa()
{
    lista_.clear();
    mostraLista();
}

void PainelOcorrencias::mostraLista()
{
    // Rebuilt from lista_ each time; the table owns the new items and deletes the ones they
    // replace.
    grdOcorrencias->setRowCount(int(lista_.size()));
    for (int r = 0; r < lista_.size(); ++r) {
        grdOcorrencias->setItem(r, 0, new QTableWidgetItem(lista_[r].banda));
        grdOcorrencias->setItem(r, 1, new QTableWidgetItem(lista_[r].codigo));
    }
}

void PainelOcorrencias::pinta()
{
    // Deletion mode in red, so the operator sees that "+" deletes.
    QPalette p = palette();
    // A fresh QWidget supplies the style's default colours, so leaving deletion mode restores what
    // the red palette overwrote.
    p.setColor(QPalette::Window, exclusao_ ? QColor(Qt::red) : QWidget().palette().color(QPalette::Button));
    setPalette(p);
    QPalette t = lblOcorrencias->palette();
    t.setColor(QPalette::WindowText, exclusao_ ? QColor(Qt::white) : QColor(Qt::black));
    lblOcorrencias->setPalette(t);
    QPalette g = grdOcorrencias->palette();
    g.setColor(QPalette::Base, exclusao_ ? QColor(0xFF, 0x7F, 0x80) : QWidget().palette().color(QPalette::Base));
    grdOcorrencias->setPalette(g);
    QPalette mais = btnAdicionarOcorrencia->palette();
    mais.setColor(QPalette::ButtonText, exclusao_ ? QColor(Qt::white) : QColor(0, 0, 128));
    btnAdicionarOcorrencia->setPalette(mais);
    QPalette menos = btnExcluirOcorrencia->palette();
    menos.setColor(QPalette::ButtonText, exclusao_ ? QColor(Qt::white) : QColor(Qt::red));
    btnExcluirOcorrencia->setPalette(menos);
}

} // namespace pistagem::stations::kit
