/*
 * Connects the R08 filter panel to the chamber-map data and layout. The constructor registers the
 * six statements and builds the filters, with memos writing keys 3 (habilitations), 4 (lots) and 1
 * (chambers). writeKeys turns the memos into keys and into the texts echoed in the header.
 * openData passes those keys, with the line and the date, to ChamberMapData::open. checkData stops
 * a request that found nothing and applies the two check boxes, and buildReport gives the layout
 * lambdas that read the form's state at print time.
 */
#include "reports/postslaughter/chamber_map/ChamberMapForm.h"

#include "platform/ui/OnClick.h"
#include "platform/ui/Prompter.h"
#include "reports/common/ChamberPickers.h"
#include "shell/TGlobal_Library.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QToolButton>

namespace pistagem::reports {

ChamberMapForm::ChamberMapForm(QWidget* owner, const ChamberMapVersion& version)
    : ReportForm(owner)
    , version_(version)
    , dados(version.data)
{
    setObjectName(version.objectName);
    setWindowTitle(QStringLiteral("R08 - Mapeamento de Câmaras de Resfriamento"));
    readsBandParameter = version.captionByBand;
    for (ReportQuery* q : { &dados.Q_Relatorio, &dados.Q_Classificado, &dados.Q_Resumo, &dados.Q_Legenda,
             &dados.Q_LegendaAnomallias, &dados.Q_ConformePara })
        registerQuery(*q);

    FilterPanel* f = filters();
    DBLookupComboBoxLinha = f->lineLookup({});
    cxDateEditDataAbate = f->dateEdit(QStringLiteral("cxDateEditDataAbate"), QStringLiteral("Data do Abate"));
    // The lot and chamber pickers share these parameters, built from the date and line controls.
    const PickerParams params = datePickerParams(cxDateEditDataAbate, DBLookupComboBoxLinha);
    edtDestinos = f->memo(habilitationMemo(3));
    edtLote = f->memo(lotMemo(4, params));
    edtCamara = f->memo(chamberMemo(1, params));
    chkExibirConformePara
        = f->checkBox(QStringLiteral("chkExibirConformePara"), QStringLiteral("Exibir Conforme Para"), true);
    chkExibirAssinatura
        = f->checkBox(QStringLiteral("chkExibirAssinatura"), QStringLiteral("Exibir Assinaturas"), false);
    // The lot memo's button goes through btnLoteClick rather than searching directly, so a search
    // without a slaughter date is refused.
    ui::setOnClick(edtLote->button(), [this](QObject*) { btnLoteClick(); });
}

void ChamberMapForm::btnLoteClick()
{
    if (slaughterDateGiven(this, cxDateEditDataAbate->date(),
            QStringLiteral("Atenção! Informe a Data do Abate antes de informar o Lote. ")))
        edtLote->search();
}

void ChamberMapForm::writeKeys()
{
    // every memo is checked before its key is written (a bad lot or chamber
    // line stops the request with the keys of the lines before it written)
    edtDestinos->writeKey();
    // Taken right after writeKey, so the flag and the echoed text describe the key just written;
    // the flag is also passed to open as FILTRARPROCEDENCIA.
    filtrarProcedencia = edtDestinos->flag();
    listaProcedenciaFiltro
        = filtrarProcedencia ? edtDestinos->values().join(QStringLiteral(", ")) : QStringLiteral("<Todas>");
    edtLote->writeKey();
    filtrarLote = edtLote->flag();
    listaLoteFiltro = filtrarLote ? edtLote->values().join(QStringLiteral(", ")) : QStringLiteral("<Todas>");
    edtCamara->writeKey();
}

void ChamberMapForm::openData()
{
    // Left empty unless the version filters the summary by codes; an empty list makes
    // ChamberMapData::open leave the summary's chamber placeholder unfilled.
    QVariantList codigos;
    if (version_.data.resumoPorCodigos)
        for (const QString& c : edtCamara->values())
            codigos << c.trimmed().toLongLong(); // checked whole numbers by writeKey
    found_ = dados.open(shell::mainConnection(),
        { .line = DBLookupComboBoxLinha->lineId(),
            .date = cxDateEditDataAbate->date(),
            .filtrarProcedencia = filtrarProcedencia,
            .filtrarLote = filtrarLote,
            .codigosCamara = codigos });
}

bool ChamberMapForm::checkData()
{
    // found_ is false when the master query returned no row; the message is shown and false
    // returned.
    if (!found_) {
        ui::Prompter::information(this, QStringLiteral("Nenhum Mapeamento Encontrado Nesta Data! "));
        return false;
    }
    report::Report& r = report();
    // layout_ must already hold the built layout, as showConformePara looks up elements in its
    // lines and summary sub-reports.
    layout_.showSignatures(r, chkExibirAssinatura->isChecked());
    layout_.showConformePara(r, chkExibirConformePara->isChecked());
    return true;
}

void ChamberMapForm::buildReport(report::Report& r)
{
    // The echo and caption lambdas capture this and run at print time, so they show the values of
    // the latest writeKeys and openData, not those present when the report was built.
    layout_ = chamber_map::buildLayout(r, *this, dados,
        { .echoes = { { .caption = QStringLiteral("Linha Produção:"),
                          .text = [this] { return dados.header(QStringLiteral("DESCRICAO_LINHA")).toString(); } },
              { .caption = QStringLiteral("Data do Abate:"),
                  .text = [this] { return cxDateEditDataAbate->headerText(); } },
              { .caption = QStringLiteral("Habilitação:"), .text = [this] { return listaProcedenciaFiltro; } },
              { .caption = QStringLiteral("Lote:"), .text = [this] { return listaLoteFiltro; } },
              { .caption = QStringLiteral("Câmara:"),
                  .text = [this] { return dados.header(QStringLiteral("DescricaofiltroCamara")).toString(); } } },
            .line = [this] { return DBLookupComboBoxLinha->lineId(); },
            .totalCaption =
                [this] {
                    // Halves unless the version follows the band parameter and that parameter is
                    // zero; e.g. captionByBand true with UtilizaDesclassificacaoBanda 0 gives
                    // "Total de Carcaças na Câmara:".
                    return !version_.captionByBand || considerar_carcaca_A_AB() != 0
                        ? QStringLiteral("Total de Meias Carcaças na Câmara:")
                        : QStringLiteral("Total de Carcaças na Câmara:");
                } },
        version_.layout);
}

} // namespace pistagem::reports
