/*
 * A dialog for one version of the pH map. It gathers the line, slaughter date and situation, plus
 * the habilitation, chamber and lot memos, and turns them into filter flags and header texts.
 * PhMapData then reads the request, and the result is laid out with the version's layout. The
 * found_ result of openData decides both whether checkData stops and where the line caption comes
 * from.
 */
#include "reports/slaughter/ph_map/PhMapForm.h"

#include "platform/ui/OnClick.h"
#include "platform/ui/Prompter.h"
#include "reports/common/ChamberPickers.h"
#include "shell/TGlobal_Library.h"

#include <QToolButton>

namespace pistagem::reports {

PhMapForm::PhMapForm(QWidget* owner, PhMapVersion version)
    : ReportForm(owner)
    , version_(std::move(version))
    , dados(version_.statements)
{
    setWindowTitle(version_.layout.documentName);
    for (ReportQuery* q : { &dados.Q_Relatorio, &dados.Q_RelatorioItem, &dados.Q_Legenda, &dados.qLegendaAnomalias })
        registerQuery(*q);

    FilterPanel* f = filters();
    DBLookupComboBoxLinha = f->lineLookup({});
    cxDateEditDataAbate = f->dateEdit(QStringLiteral("cxDateEditDataAbate"), QStringLiteral("Data do Abate"));
    rgSituacao = f->situation(QStringLiteral("rgSituacao"), QStringLiteral("Situação"));
    const PickerParams params = datePickerParams(cxDateEditDataAbate, DBLookupComboBoxLinha);
    // The memo numbers are the temporary keys: 3 for habilitations, 2 for chambers and 4 for lots,
    // matching Request's filter flags. The chamber and lot pickers search with the chosen date and
    // line.
    edtDestinos = f->memo(habilitationMemo(3));
    edtCamara = f->memo([&] {
        MemoOptions o = chamberMemo(2, params, 1);
        o.f3 = version_.chamberF3;
        return o;
    }());
    edtLote = f->memo(lotMemo(4, params));
    ui::setOnClick(edtLote->button(), [this](QObject*) { btnLoteClick(); });
}

void PhMapForm::btnLoteClick()
{
    // The lot search runs only when slaughterDateGiven accepts the chosen date.
    if (slaughterDateGiven(this, cxDateEditDataAbate->date()))
        edtLote->search();
}

void PhMapForm::writeKeys()
{
    // every line of the three memos is checked before any key is written
    ReportForm::writeKeys();
    // A zero flag means the memo does not filter. The header then shows <Todas> instead of the
    // joined values.
    filtrarCamara = qint16(edtCamara->flag());
    listaCamaraFiltro = filtrarCamara ? edtCamara->values().join(QStringLiteral(", ")) : QStringLiteral("<Todas>");
    filtrarLote = qint16(edtLote->flag());
    listaLoteFiltro = filtrarLote ? edtLote->values().join(QStringLiteral(", ")) : QStringLiteral("<Todas>");
    filtrarProcedencia = qint16(edtDestinos->flag());
    listaProcedenciaFiltro
        = filtrarProcedencia ? edtDestinos->values().join(QStringLiteral(", ")) : QStringLiteral("<Todas>");
}

void PhMapForm::openData()
{
    // situacao is the radio group's item index, which Request reads as 0 conforming, 1 not
    // conforming and 2 all.
    found_ = dados.open(shell::mainConnection(),
        { .line = DBLookupComboBoxLinha->lineId(),
            .date = cxDateEditDataAbate->date(),
            .situacao = rgSituacao->itemIndex(),
            .filtrarProcedencia = filtrarProcedencia,
            .filtrarLote = filtrarLote,
            .filtrarCamara = filtrarCamara,
            .extra = extraParams() });
}

bool PhMapForm::checkData()
{
    // Only versions with an empty-data message stop here. The others go on and print an empty map,
    // whose line caption falls back to the lookup's text.
    if (!found_ && !version_.emptyMessage.isEmpty()) {
        ui::Prompter::information(this, version_.emptyMessage);
        return false;
    }
    return true;
}

void PhMapForm::buildReport(report::Report& r)
{
    ph_map::buildLayout(
        r, *this, dados, [this] { return DBLookupComboBoxLinha->lineId(); },
        { { .caption = QStringLiteral("Linha Produção:"),
              .text =
                  [this] {
                      // a day without openings still names the chosen line
                      const QString linha = dados.header(QStringLiteral("DESCRICAO_LINHA")).toString();
                      return found_ ? linha : DBLookupComboBoxLinha->headerText();
                  } },
            { .caption = QStringLiteral("Data do Abate:"),
                .text = [this] { return cxDateEditDataAbate->headerText(); } },
            { .caption = QStringLiteral("Habilitação:"), .text = [this] { return listaProcedenciaFiltro; } },
            { .caption = QStringLiteral("Lote:"), .text = [this] { return listaLoteFiltro; } },
            { .caption = QStringLiteral("Câmara:"), .text = [this] { return listaCamaraFiltro; } },
            { .caption = QStringLiteral("Situação:"), .text = [this] { return rgSituacao->headerText(); } } },
        version_.layout);
}

} // namespace pistagem::reports
