#include "reports/postslaughter/deboning_synthesis/ProcessSynthesisForm.h"

#include "platform/ui/Prompter.h"
#include "reports/common/Frame.h"
#include "reports/postslaughter/deboning_synthesis/ProcessSynthesisSql.h"
#include "shell/TGlobal_Library.h"

#include <QCheckBox>

namespace pistagem::reports::deboning_synthesis {

using report::Element;
using report::PrintContext;
using report::Report;

ProcessSynthesisForm::ProcessSynthesisForm(const ProcessSynthesisVersion& versao, QWidget* owner)
    : DeboningPanelForm(versao.painel, owner)
    , versao_(versao)
    , Q_Relatorio(QStringLiteral("Q_Relatorio"),
          versao.porHabilitacao ? FixedSql(sql::kRelatorioV2) : FixedSql(sql::kRelatorioProcesso))
    , Q_RelEntradas(QStringLiteral("Q_RelEntradas"),
          versao.porHabilitacao ? FixedSql(sql::kEntradasV2) : FixedSql(sql::kEntradasProcesso))
{
    setWindowTitle(versao_.caption);
    emissionDate = versao_.emissaoSempre ? EmissionDate::Always : EmissionDate::ByCurrentCompany;
    registerQuery(Q_Relatorio);
    registerQuery(Q_RelEntradas);
    if (versao_.escolheLayout)
        cbExibirDipoaSif = filters()->checkBox(
            QStringLiteral("cbExibirDipoaSif"), QStringLiteral("Exibir coluna DIPOA/SIF e Assinaturas"), true);
}

void ProcessSynthesisForm::writeKeys()
{
    escreveChaves();
}

QVariantMap ProcessSynthesisForm::parametrosProcesso() const
{
    QVariantMap p = parametros();
    if (versao_.porHabilitacao)
        return datasELinha(p);
    p.insert(QStringLiteral("PRIMEIRA"), versao_.primeira ? 1 : 0);
    return p;
}

void ProcessSynthesisForm::openData()
{
    ReportQuery::bind({ &Q_Relatorio, &Q_RelEntradas }, parametrosProcesso());
    Q_Relatorio.open();
    Q_RelEntradas.open();
}

bool ProcessSynthesisForm::checkData()
{
    if (versao_.avisaSemDados && Q_Relatorio.rows().isEmpty()) {
        ui::Prompter::information(
            this, QStringLiteral("Não Existem dados para a Impressão do Relatório. Por favor verifique!"));
        return false;
    }
    Report& r = report();
    const bool dipoa = !cbExibirDipoaSif || cbExibirDipoaSif->isChecked();
    r.name = dipoa ? QStringLiteral("ppRelatorio") : QStringLiteral("ppRelatorioSemDipoaSif");
    if (!versao_.colunaOp && !versao_.porHabilitacao) {
        colunas_.setVisible(QStringLiteral("REGISTRO_ROTULO"), dipoa);
        colunas_.layout(r);
    }
    for (const QString& n : assinaturas_)
        r.element(n).visible = dipoa;
    return true;
}

// The inputs of all the chosen orders: a group per piece type (or weighed
// product), a line per destination, inspection number, slaughter date,
// origin and order.
std::shared_ptr<Report> ProcessSynthesisForm::listaEntradas()
{
    QList<Column> cols {
        { .caption = QStringLiteral("Entradas"), .field = QStringLiteral("TIPO"), .width = 40, .stretch = true },
    };
    // version 2: the classification result beside the destination
    if (versao_.porHabilitacao)
        cols << Column { .field = QStringLiteral("STATUS"), .width = 8 };
    cols << countColumn(QStringLiteral("Peças"), QStringLiteral("TOTAL"), 14)
         << Column { .caption = QStringLiteral("Peso"),
                .field = QStringLiteral("PESO"),
                .width = 22,
                .mask = masks::weight3,
                .align = Qt::AlignRight,
                .sum = true }
         << Column { .caption = QStringLiteral("Data Abate"),
                .field = QStringLiteral("DATA_ABATE"),
                .width = 20,
                .mask = QStringLiteral("dd/mm/yyyy") };
    if (!versao_.porHabilitacao)
        cols << Column { .caption = QStringLiteral("O.P."), .field = QStringLiteral("OP"), .width = 18 };
    cols << Column { .caption = QStringLiteral("Procedência"), .field = QStringLiteral("PROCEDENCIA"), .width = 40 }
         << Column { .caption = QStringLiteral("SIF"), .field = QStringLiteral("SIF") };
    const bool somas = versao_.somas;
    return montaEntradas(
        QStringLiteral("ppSubReportEntradas"), cols, true, [somas](Report& lista, ColumnTable& t, report::Group* g) {
            g->header.dbText(QStringLiteral("ppDBTextDescricao"), QRectF(0, 0.5, 120, 4), QStringLiteral("DESCRICAO"))
                .font
                = reportFont(8, true);
            g->header.height = 5;
            if (somas) {
                t.addTotals(g->footer, 0.5, { .prefix = QStringLiteral("ppDBCalcDescricao"), .resetGroup = g->name });
                g->footer.height = 5;
                t.addTotals(lista.summary, 0.5, { .prefix = QStringLiteral("ppDBCalcEntradas") });
                lista.summary.height = 5;
            }
        });
}

void ProcessSynthesisForm::buildReport(Report& r)
{
    const double W = r.page.bodyWidth();
    const QString tituloPadrao = QStringLiteral("Pistagem - Síntese de Desossa (Produção)");
    const double y0 = moldura(r, Q_Relatorio,
        { .title = tituloPadrao,
            .echoes = ecos(),
            .maker = versao_.fabricante,
            .emissionByFlag = !versao_.emissaoSempre });
    // The title names the process of the page's rows (each process starts
    // a page, and a page header reads the row its page starts with); a
    // request without rows keeps the page header, under the deboning
    // process's title, so its page still says which report, line and dates
    // it is.
    r.pageHeader.height = y0 + 1;
    const QString nomeTitulo = QStringLiteral("ppLabelTitulo");
    r.pageHeader.find(nomeTitulo)->onPrint = [nomeTitulo, tituloPadrao](PrintContext& c) {
        const QString processo = c.value(QStringLiteral("PROCESSO")).toString();
        c.element(nomeTitulo).text = processo.isEmpty() ? tituloPadrao : processo;
    };

    // ----------------------------------------------------------- process
    // A process starts a page under its SIF line, which each page its rows
    // go on to prints again; its inputs list once, under the line.
    report::Group& gProcesso = r.addGroup(QStringLiteral("ppGroupProcesso"), QStringLiteral("PROCESSO"));
    gProcesso.newPage = true;
    gProcesso.reprintHeader = true;
    Element& sif = gProcesso.header.dbText(QStringLiteral("ppDBTextSIF"), QRectF(0, 0, W, 4), QStringLiteral("SIF"));
    sif.font = reportFont(8);
    sif.font.setItalic(true);
    gProcesso.header.height = 5;
    report::Group& gEntradas = r.addGroup(QStringLiteral("ppGroupEntradas"), QStringLiteral("PROCESSO"));
    entradas_ = listaEntradas();
    Element& lista = gEntradas.header.subReport(QStringLiteral("ppSubReportEntradas"), QRectF(0, 0, W, 5), entradas_);
    lista.reopen = [this](PrintContext&) {
        entradas_->data = &Q_RelEntradas.rows();
        Q_RelEntradas.rows().first();
    };
    gEntradas.header.height = 6;
    // an offal process lists no inputs
    gEntradas.header.beforePrint = [](PrintContext& c) {
        c.element(QStringLiteral("ppSubReportEntradas")).visible
            = c.value(QStringLiteral("TIPO_PROCESSO")).toString() != QLatin1String("M");
    };

    // ------------------------------------------- habilitation (version 2)
    if (versao_.porHabilitacao) {
        report::Group& gDestino = r.addGroup(QStringLiteral("ppGroupDestino"), QStringLiteral("DESTINO"));
        gDestino.newPage = true;
        gDestino.header.label(QStringLiteral("ppLabelDestino"), QRectF(0, 1, 16, 4), QStringLiteral("Destino:")).font
            = reportFont(8, true);
        gDestino.header.dbText(QStringLiteral("ppDBTextDestino"), QRectF(17, 1, 120, 4), QStringLiteral("DESTINO")).font
            = reportFont(8, true);
        gDestino.header.height = 6;
    }

    // --------------------------------------------------- production date
    report::Group& gData = r.addGroup(QStringLiteral("ppGroupDataProducao"), QStringLiteral("DATA_PRODUCAO"));
    gData.newPage = !versao_.porHabilitacao;
    gData.header.label(QStringLiteral("ppLabelEmbalagem"), QRectF(0, 1, 30, 4), QStringLiteral("Desossa/Embalagem:"))
        .font
        = reportFont(8, true);
    gData.header
        .dbText(QStringLiteral("ppDBTextDataProducao"), QRectF(31, 1, 25, 4), QStringLiteral("DATA_PRODUCAO"),
            QStringLiteral("dd/mm/yyyy"))
        .font
        = reportFont(8, true);
    colunas_ = ColumnTable(versao_.porHabilitacao ? colunasHabilitacao() : colunasProcesso());
    colunas_.build(gData.header, 6, r.detail);
    gData.header.height = 13.5;
    if (!versao_.porHabilitacao) {
        colunas_.addTotals(gData.footer, 0.5,
            { .prefix = QStringLiteral("ppDBCalcData"),
                .caption = versao_.somas ? QString() : QStringLiteral("TOTAL"),
                .captionWidth = 40,
                .resetGroup = gData.name });
        gData.footer.height = 6;
    }
    if (versao_.somas) {
        colunas_.addTotals(r.summary, 1, { .prefix = QStringLiteral("ppDBCalcResumo"), .captionWidth = 40 });
        r.summary.height = 6;
    }
    colunas_.layout(r);
    r.detail.height = 4;

    // ------------------------------------------------------------ footer
    // only the forms with the layout choice hide the signatures (with the
    // label registration column)
    const QStringList assinaturas = rodapeAssinaturas(r, W);
    if (versao_.escolheLayout)
        assinaturas_ << assinaturas;
}

// The output columns: product, code, pieces, boxes and kilograms, then the
// order (first form) or the box's average and label registration, the
// conservation and the habilitation.
QList<Column> ProcessSynthesisForm::colunasProcesso() const
{
    QList<Column> cols {
        { .caption = QStringLiteral("Produto"), .field = QStringLiteral("CODIGO_PRODUTO"), .width = 14 },
        { .caption = QStringLiteral("Descrição"), .field = QStringLiteral("DESCRICAO_PRODUTO"), .stretch = true },
        // the whole code a gutter clear of the pieces, "Volume (cx)" whole and
        // the description's room as wide as before the gutter grew
        { .caption = QStringLiteral("Código de\nPistagem"), .field = QStringLiteral("CODIGO_PISTAGEM"), .width = 30.5 },
        countColumn(QStringLiteral("Peças"), QStringLiteral("QUANTIDADE"), 12),
        countColumn(QStringLiteral("Volume (cx)"), QStringLiteral("VOLUME"), 15.5),
        { .caption = QStringLiteral("Peso"),
            .field = QStringLiteral("PESO"),
            .width = 17.5,
            .mask = masks::weight3,
            .align = Qt::AlignRight,
            .sum = true },
    };
    if (versao_.colunaOp)
        cols << Column { .caption = QStringLiteral("O.P."), .field = QStringLiteral("OP"), .width = 14 };
    else
        cols << Column {
            .caption = QStringLiteral("Média\nVolume"),
            .field = QStringLiteral("MEDIA_VOLUME"),
            .width = 14,
            .mask = masks::weight,
            .align = Qt::AlignRight
        } << Column { .caption = QStringLiteral("DIPOA/SIF"), .field = QStringLiteral("REGISTRO_ROTULO"), .width = 18 };
    cols << Column { .caption = QStringLiteral("Conservação"), .field = QStringLiteral("CONSERVACAO"), .width = 21 }
         << Column {
                .caption = QStringLiteral("Destino"), .field = QStringLiteral("DESTINO"), .width = 22, .stretch = true
            };
    return cols;
}

// Version 2's: the product with the ministry's description, the code,
// pieces, boxes, kilograms (two decimals), the box's and the piece's
// average weight (blank over no pieces) and the conservation; the narrow
// figures' headings in two lines, so that each stands over its own column
// and the whole code fits.
QList<Column> ProcessSynthesisForm::colunasHabilitacao()
{
    return {
        { .caption = QStringLiteral("Produto"), .field = QStringLiteral("CODIGO_PRODUTO"), .width = 11 },
        { .caption = QStringLiteral("Descrição Ministério"),
            .field = QStringLiteral("DESCRICAO_MINISTERIO"),
            .width = 30,
            .stretch = true },
        { .caption = QStringLiteral("Descrição"),
            .field = QStringLiteral("DESCRICAO_PRODUTO"),
            .width = 26,
            .stretch = true },
        { .caption = QStringLiteral("Código Pistagem"), .field = QStringLiteral("CODIGO_PISTAGEM"), .width = 31 },
        countColumn(QStringLiteral("Peças"), QStringLiteral("QUANTIDADE"), 10),
        countColumn(QStringLiteral("Volume\n(cx)"), QStringLiteral("VOLUME"), 12),
        { .caption = QStringLiteral("Peso"),
            .field = QStringLiteral("PESO"),
            .width = 16,
            .mask = masks::weight,
            .align = Qt::AlignRight },
        { .caption = QStringLiteral("Média\nVolume"),
            .field = QStringLiteral("MEDIA_VOLUME"),
            .width = 14,
            .mask = masks::weight,
            .align = Qt::AlignRight },
        { .caption = QStringLiteral("Média\nPeças"),
            .field = QStringLiteral("MEDIA_PECAS"),
            .width = 14,
            .mask = masks::weight,
            .align = Qt::AlignRight },
        { .caption = QStringLiteral("Conservação"), .field = QStringLiteral("CONSERVACAO"), .stretch = true },
    };
}

} // namespace pistagem::reports::deboning_synthesis
