/*
 * Serves as the shared base of the deboning synthesis forms, shaped by a DeboningPanel. The orders
 * memo, the line and the production dates always exist. The slaughter dates, the destination memo
 * and the piece-type boxes exist only when completo is set, and the other methods check for them.
 * escreveChaves writes temporary keys 1 (orders), 2 (piece types) and 3 (destinations) and sets
 * the filtrar flags. parametros then passes on the piece-type and destination flags that
 * escreveChaves last set. With saidaComum, leaving either memo or picking in a search resets both
 * labels through saiDosMemos.
 */
#include "reports/postslaughter/deboning_synthesis/DeboningPanelForm.h"

#include "platform/ui/OnClick.h"
#include "reports/common/ReportHelpers.h"
#include "reports/common/TemporaryKeys.h"
#include "reports/postslaughter/deboning_synthesis/DeboningSynthesisSql.h"
#include "reports/slaughter/production_synthesis/ProductionSynthesisSql.h"
#include "shell/TGlobal_Library.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QKeyEvent>
#include <QLabel>
#include <QPlainTextEdit>
#include <QToolButton>

namespace pistagem::reports::deboning_synthesis {

namespace pesquisas = production_synthesis::sql;

namespace {

// Parameter map for the picker searches, naming the temporary key they use (1 for orders, 3 for
// destinations).
QVariantMap chave(int key)
{
    return { { QStringLiteral("CHAVE_PESQUISA"), key } };
}

// With a family, a one-at-a-time panel gets the single-order search and otherwise the multi-order
// one. Without a family, the plain search is used.
FixedSql pesquisaOrdens(const DeboningPanel& p)
{
    if (p.ordensComFamilia)
        return p.umaPorVez ? FixedSql(sql::kPesquisaOrdemComFamilia) : FixedSql(sql::kPesquisaOrdensComFamilia);
    return sql::kPesquisaOrdens;
}

} // namespace

// The query that lists orders when none are typed is either the programmed-orders one or the one
// over stock lots.
DeboningPanelForm::DeboningPanelForm(const DeboningPanel& painel, QWidget* owner)
    : ReportForm(owner)
    , painel_(painel)
    , Q_Ordens(QStringLiteral("Q_Ordens"),
          painel.ordensProgramadas ? FixedSql(sql::kOrdensProgramadas) : FixedSql(sql::kOrdensDosLotes))
{
    registerQuery(Q_Ordens);
    FilterPanel* f = filters();
    dblLinhaProducao = f->lineLookup(
        { .name = QStringLiteral("dblLinhaProducao"), .list = LineList::Older, .types = ProcessTypes::Any });
    cbFiltrarDataProducao = f->dateRange(QStringLiteral("cbFiltrarDataProducao"), QStringLiteral("Data Produção"),
        QStringLiteral("dtDataInicio"), QStringLiteral("dtDataFim"), DateSource::Server, true);
    // Without a slaughter range, the production box is hidden; FormShow also ticks it.
    if (painel_.completo)
        cbFiltrarDataAbate = f->dateRange(QStringLiteral("cbFiltrarDataAbate"), QStringLiteral("Data Abate"),
            QStringLiteral("dtDataAbateInicio"), QStringLiteral("dtDataAbateFim"), DateSource::Server, false);
    else
        cbFiltrarDataProducao->check()->setVisible(false);
    edtOrdemProducao = f->memo({ .name = QStringLiteral("edtOrdemProducao"),
        .caption = QStringLiteral("Ordem de Produção"),
        .buttonName = QStringLiteral("btnOrdemProducao"),
        .labelName = QStringLiteral("lblOrdemProducao"),
        .allText = painel_.todasOrdens,
        .key = 1,
        .column = KeyColumn::Numero,
        .pickerSql = pesquisaOrdens(painel_),
        .pickerParams = [this] { return ordensParams(); },
        .f3 = !painel_.f3OrdemAbreDestino,
        .wordSearchColumn = painel_.umaPorVez ? 2 : 0 });
    // When F3 should open the destinations, the memo's own F3 is turned off and this form's
    // eventFilter handles the key instead.
    if (painel_.f3OrdemAbreDestino)
        edtOrdemProducao->memo()->installEventFilter(this);
    // From here on everything exists only on complete panels; elsewhere these members stay null.
    if (!painel_.completo)
        return;
    edtDestinos = f->memo({ .name = QStringLiteral("edtDestinos"),
        .caption = QStringLiteral("Destino"),
        .buttonName = QStringLiteral("b_pesquisaDestino"),
        .labelName = QStringLiteral("lblDestinos"),
        .allText = painel_.todosDestinos,
        .key = 3,
        .column = KeyColumn::Caracter,
        .pickerSql = painel_.umaPorVez ? FixedSql(pesquisas::kPesquisaDestino) : FixedSql(pesquisas::kPesquisaDestinos),
        .pickerParams = [] { return chave(3); },
        .wordSearchColumn = painel_.umaPorVez ? 1 : 0 });
    if (painel_.saidaComum) {
        for (MemoFilter* m : { edtOrdemProducao, edtDestinos }) {
            // the memo's own leave first, the shared rule after it: a
            // filter installed later runs earlier
            m->memo()->removeEventFilter(m);
            m->memo()->installEventFilter(this);
            m->memo()->installEventFilter(m);
            // a value chosen in the search runs the leave rule too
            const ui::ClickHandler busca = ui::onClick(m->button());
            ui::setOnClick(m->button(), [this, busca](QObject* sender) {
                busca(sender);
                saiDosMemos();
            });
        }
        // Applied once so both labels start in their left-the-memo state.
        saiDosMemos();
    }
    // All three piece types start ticked.
    cbTraseiro = f->checkBox(QStringLiteral("cbTraseiro"), QStringLiteral("Traseiro"), true);
    cbPontaAgulha = f->checkBox(QStringLiteral("cbPontaAgulha"), QStringLiteral("Ponta de Agulha"), true);
    cbDianteiro = f->checkBox(QStringLiteral("cbDianteiro"), QStringLiteral("Dianteiro"), true);
}

void DeboningPanelForm::FormShow(QObject* sender)
{
    ReportForm::FormShow(sender);
    if (!cbFiltrarDataAbate) {
        // With no slaughter range, the production filter is forced on, so the queries always
        // filter by production date.
        cbFiltrarDataProducao->check()->setVisible(false);
        cbFiltrarDataProducao->check()->setChecked(true);
        return;
    }
    // the slaughter dates start the day before the server's date
    const QDate ontem = cbFiltrarDataProducao->first().addDays(-1);
    cbFiltrarDataAbate->from()->setDate(ontem);
    cbFiltrarDataAbate->to()->setDate(ontem);
}

bool DeboningPanelForm::eventFilter(QObject* watched, QEvent* event)
{
    // F3 in the order memo opens the destination search. Returning true consumes the key.
    if (edtDestinos && watched == edtOrdemProducao->memo() && event->type() == QEvent::KeyPress
        && static_cast<QKeyEvent*>(event)->key() == Qt::Key_F3) {
        edtDestinos->search();
        if (painel_.saidaComum)
            saiDosMemos();
        return true;
    }
    // Focus leaving either memo applies the shared rule, but the event still goes on to the base
    // filter.
    if (painel_.saidaComum && event->type() == QEvent::FocusOut
        && (watched == edtOrdemProducao->memo() || watched == edtDestinos->memo()))
        saiDosMemos();
    return ReportForm::eventFilter(watched, event);
}

void DeboningPanelForm::saiDosMemos()
{
    edtOrdemProducao->label()->setText(painel_.todasOrdens);
    // The destination label shows the "all" text only while the memo is empty; otherwise it is
    // blank.
    edtDestinos->label()->setText(edtDestinos->values().isEmpty() ? painel_.todosDestinos : QString());
}

// The order search's dates: the production range when ticked (or always,
// for the searches of orders with a family), else the slaughter range.
QVariantMap DeboningPanelForm::ordensParams() const
{
    // The production range is used when enabled, when the panel has no slaughter range, or for
    // family searches.
    const bool producao = painel_.ordensComFamilia || !cbFiltrarDataAbate || cbFiltrarDataProducao->enabled();
    const DateRangeFilter* d = producao ? cbFiltrarDataProducao : cbFiltrarDataAbate;
    QVariantMap m = chave(1);
    m.insert(QStringLiteral("DATA_INICIAL"), QVariant(d->first()));
    m.insert(QStringLiteral("DATA_FINAL"), QVariant(d->last()));
    m.insert(QStringLiteral("ID_LINHA_PRODUCAO"), dblLinhaProducao->lineId());
    return m;
}

QVariantMap DeboningPanelForm::parametros() const
{
    // Without a slaughter range, the slaughter dates copy the production range, the production
    // flag is fixed at 1 and the slaughter flag at 0.
    const DateRangeFilter* abate = cbFiltrarDataAbate ? cbFiltrarDataAbate : cbFiltrarDataProducao;
    return { { QStringLiteral("DATA_INICIAL"), QVariant(cbFiltrarDataProducao->first()) },
        { QStringLiteral("DATA_FINAL"), QVariant(cbFiltrarDataProducao->last()) },
        { QStringLiteral("ID_LINHA_PRODUCAO"), dblLinhaProducao->lineId() },
        { QStringLiteral("FILTRAR_DATA_PRODUCAO"), cbFiltrarDataAbate ? cbFiltrarDataProducao->flag() : 1 },
        { QStringLiteral("FILTRAR_DATA_ABATE"), cbFiltrarDataAbate ? cbFiltrarDataAbate->flag() : 0 },
        { QStringLiteral("DATA_ABATE_INICIAL"), QVariant(abate->first()) },
        { QStringLiteral("DATA_ABATE_FINAL"), QVariant(abate->last()) },
        { QStringLiteral("FILTRAR_TIPO_PECA"), filtrarTipoPeca },
        { QStringLiteral("FILTRAR_DESTINO"), filtrarDestino } };
}

// Keeps only the dates and the line. Absent keys come back as invalid QVariants.
QVariantMap DeboningPanelForm::datasELinha(const QVariantMap& p)
{
    QVariantMap out;
    for (const char* n : { "DATA_INICIAL", "DATA_FINAL", "ID_LINHA_PRODUCAO" })
        out.insert(QString::fromLatin1(n), p.value(QString::fromLatin1(n)));
    return out;
}

// Key 1: the typed orders (each line a whole number), or, with none or
// "0", every order with stock lots of the line and dates (or programmed
// within the dates); key 2 the piece types; key 3 the destinations.
void DeboningPanelForm::escreveChaves()
{
    db::Connection& c = shell::mainConnection();
    const QStringList ordens = edtOrdemProducao->values();
    // A single "0" counts as no filter: {"0"} gives 0, while {"0", "5"} gives 1.
    filtrarOrdemProducao = !ordens.isEmpty() && ordens != QStringList { QStringLiteral("0") } ? 1 : 0;
    const QStringList destinos = edtDestinos ? edtDestinos->values() : QStringList();
    filtrarDestino = destinos.isEmpty() ? 0 : 1;
    // Each ticked box adds its code 1, 2 or 3. With none ticked, the flag is 0 and key 2 is
    // written empty.
    QStringList tipos;
    if (cbTraseiro && cbTraseiro->isChecked())
        tipos << QStringLiteral("1");
    if (cbPontaAgulha && cbPontaAgulha->isChecked())
        tipos << QStringLiteral("2");
    if (cbDianteiro && cbDianteiro->isChecked())
        tipos << QStringLiteral("3");
    filtrarTipoPeca = tipos.isEmpty() ? 0 : 1;
    if (filtrarOrdemProducao) {
        writeKey(c, 1, ordens, KeyColumn::Numero, QStringLiteral("Ordem de Produção"));
    } else {
        QVariantMap p = parametros();
        // The order query takes the report's dates and line, without the two flags describing the
        // report's own filters.
        p.remove(QStringLiteral("FILTRAR_TIPO_PECA"));
        p.remove(QStringLiteral("FILTRAR_DESTINO"));
        // Programmed orders need only the dates and the line.
        if (painel_.ordensProgramadas)
            p = datasELinha(p);
        Q_Ordens.setConnection(&c);
        Q_Ordens.restore();
        Q_Ordens.bind(p);
        report::MemoryRows& r = Q_Ordens.open();
        QStringList ids;
        // The first column is read as a whole number. With no rows, key 1 is written empty.
        for (r.first(); !r.eof(); r.next())
            ids << QString::number(r.value(0).toLongLong());
        writeKey(c, 1, ids, KeyColumn::Numero);
    }
    // Keys 2 and 3 are written on every run, even when empty.
    writeKey(c, 2, tipos, KeyColumn::Numero);
    writeKey(c, 3, destinos, KeyColumn::Caracter);
}

double DeboningPanelForm::moldura(report::Report& r, ReportQuery& relatorio, FrameOptions opcoes)
{
    r.name = QStringLiteral("ppRelatorio");
    r.documentName = windowTitle();
    r.data = &relatorio.rows();
    // The title size and the code are set here and override whatever the caller passed.
    opcoes.titlePoints = 14;
    opcoes.code = QStringLiteral("R20");
    return frame(r, *this, opcoes);
}

// Moves every existing footer element down 14 and adds a block of two signatures. For example, a
// footer of height 10 becomes 24. Returns the names of the added elements.
QStringList DeboningPanelForm::rodapeAssinaturas(report::Report& r, double largura)
{
    report::Band& f = r.pageFooter;
    const double base = f.height;
    for (report::Element& e : f.elements)
        e.rect.moveTop(e.rect.top() + 14);
    const auto antes = f.elements.size();
    signatureBlock(f, { QStringLiteral("Inspetor da Pistagem"), QStringLiteral("Supervisor da Pistagem") }, 2, largura);
    QStringList nomes;
    // Only elements added by signatureBlock are collected, because the count is taken before the
    // call.
    for (auto i = antes; i < f.elements.size(); ++i)
        nomes << f.elements[i].name;
    f.height = base + 14;
    return nomes;
}

std::shared_ptr<report::Report> DeboningPanelForm::montaEntradas(
    const QString& nome, const QList<Column>& colunas, bool porDescricao, const SomasEntradas& somas)
{
    auto lista = std::make_shared<report::Report>();
    lista->name = nome;
    ColumnTable t(colunas);
    t.headingFont = reportFont(8, true);
    // Headings go in the title band at 0.5, and the cells go in the 4-high detail band.
    t.build(lista->title, 0.5, lista->detail);
    lista->title.height = 5;
    lista->detail.height = 4;
    report::Group* descricao = nullptr;
    if (porDescricao) {
        descricao = &lista->addGroup(QStringLiteral("ppGroupDescricao"), QStringLiteral("DESCRICAO"));
        descricao->keepTogether = true;
    }
    // The caller adds its own totals with the table and the description group, which is null when
    // rows are not grouped.
    somas(*lista, t, descricao);
    // Layout comes last so it also places whatever somas added.
    t.layout(*lista);
    return lista;
}

QString DeboningPanelForm::textoMemo(const MemoFilter* memo)
{
    QStringList partes;
    // Non-empty lines are trimmed and joined: "12", "", " 15 " gives "12, 15". With none, the
    // label's text is used instead.
    for (const QString& l : memo->memo()->toPlainText().split(QLatin1Char('\n')))
        if (!l.trimmed().isEmpty())
            partes << l.trimmed();
    return partes.isEmpty() ? memo->label()->text() : partes.join(QStringLiteral(", "));
}

QString DeboningPanelForm::textoDatas() const
{
    QString out;
    // Each range prints as first date, then ateDatas, then last date.
    const auto faixa = [ate = painel_.ateDatas](const DateRangeFilter* d) {
        return d->first().toString(QStringLiteral("dd/MM/yyyy")) + ate
            + d->last().toString(QStringLiteral("dd/MM/yyyy"));
    };
    if (cbFiltrarDataProducao->flag())
        out = QStringLiteral("Data Produção: ") + faixa(cbFiltrarDataProducao);
    if (cbFiltrarDataAbate && cbFiltrarDataAbate->flag())
        out = out.trimmed() + QStringLiteral("   Data Abate: ") + faixa(cbFiltrarDataAbate);
    return out;
}

QString DeboningPanelForm::textoTipoPeca() const
{
    QString out;
    if (cbTraseiro && cbTraseiro->isChecked())
        out += painel_.traseiroCabecalho;
    if (cbPontaAgulha && cbPontaAgulha->isChecked())
        out += QStringLiteral(" Ponta de Agulha / ");
    if (cbDianteiro && cbDianteiro->isChecked())
        out += QStringLiteral(" Dianteiro");
    return out;
}

QList<FilterEcho> DeboningPanelForm::ecos() const
{
    // Three echoes always print: the line, the dates without a caption, and the orders.
    // Destination and piece type are added on complete panels. Every text is read when the header
    // prints.
    QList<FilterEcho> e { { .caption = QStringLiteral("Linha de Produção:"),
                              .text = [this] { return dblLinhaProducao->headerText(); } },
        { .text = [this] { return textoDatas(); } },
        { .caption = QStringLiteral("Ordem Produção:"), .text = [this] { return textoMemo(edtOrdemProducao); } } };
    if (painel_.completo)
        e << FilterEcho { .caption = QStringLiteral("Destino:"), .text = [this] { return textoMemo(edtDestinos); } }
          << FilterEcho { .caption = QStringLiteral("Tipo Peça:"), .text = [this] { return textoTipoPeca(); } };
    return e;
}

} // namespace pistagem::reports::deboning_synthesis
