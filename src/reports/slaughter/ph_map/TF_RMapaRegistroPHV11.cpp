#include "reports/slaughter/ph_map/TF_RMapaRegistroPHV11.h"

#include "platform/ui/OnClick.h"
#include "platform/ui/Prompter.h"
#include "reports/common/ChamberPickers.h"
#include "reports/slaughter/ph_map/PhMapLayout.h"
#include "shell/TGlobal_Library.h"

#include <QDateEdit>
#include <QToolButton>

namespace pistagem::reports {

PISTAGEM_FORM_ENTRY(RMapaRegistroPHV11)

TF_RMapaRegistroPHV11::TF_RMapaRegistroPHV11(QWidget* owner)
    : ReportForm(owner)
{
    setObjectName(QStringLiteral("F_RMapaRegistroPHV11"));
    setWindowTitle(QStringLiteral("R10 - Registro de pH em Meias Carcaças"));
    for (ReportQuery* q : { &dados.Q_Relatorio, &dados.Q_RelatorioItem, &dados.Q_Legenda, &dados.qLegendaAnomalias })
        registerQuery(*q);

    FilterPanel* f = filters();
    DBLookupComboBoxLinha = f->lineLookup({});
    cxDateEditDataAbate = f->dateEdit(QStringLiteral("cxDateEditDataAbate"), QStringLiteral("Data do Abate"));
    rgSituacao = f->situation(QStringLiteral("rgSituacao"), QStringLiteral("Situação"));
    const PickerParams params = datePickerParams(cxDateEditDataAbate, DBLookupComboBoxLinha);
    edtDestinos = f->memo(habilitationMemo(3));
    edtCamara = f->memo([&] {
        MemoOptions o = chamberMemo(2, params, 1);
        o.f3 = false;
        return o;
    }());
    edtLote = f->memo(lotMemo(4, params));
    ui::setOnClick(edtLote->button(), [this](QObject*) { btnLoteClick(); });
}

void TF_RMapaRegistroPHV11::btnLoteClick()
{
    if (slaughterDateGiven(this, cxDateEditDataAbate->date()))
        edtLote->search();
}

void TF_RMapaRegistroPHV11::writeKeys()
{
    // every line of the three memos is checked before any key is written
    ReportForm::writeKeys();
    filtrarCamara = qint16(edtCamara->flag());
    listaCamaraFiltro = filtrarCamara ? edtCamara->values().join(QStringLiteral(", ")) : QStringLiteral("<Todas>");
    filtrarLote = qint16(edtLote->flag());
    listaLoteFiltro = filtrarLote ? edtLote->values().join(QStringLiteral(", ")) : QStringLiteral("<Todas>");
    filtrarProcedencia = qint16(edtDestinos->flag());
    listaProcedenciaFiltro
        = filtrarProcedencia ? edtDestinos->values().join(QStringLiteral(", ")) : QStringLiteral("<Todas>");
}

void TF_RMapaRegistroPHV11::openData()
{
    found_ = dados.open(shell::mainConnection(),
        { .line = DBLookupComboBoxLinha->lineId(),
            .date = cxDateEditDataAbate->date(),
            .situacao = rgSituacao->itemIndex(),
            .filtrarProcedencia = filtrarProcedencia,
            .filtrarLote = filtrarLote,
            .filtrarCamara = filtrarCamara });
}

bool TF_RMapaRegistroPHV11::checkData()
{
    if (!found_) {
        ui::Prompter::information(this, QStringLiteral("Nenhum Mapeamento Encontrado Nesta Data!"));
        return false;
    }
    return true;
}

void TF_RMapaRegistroPHV11::buildReport(report::Report& r)
{
    ph_map::buildLayout(r, *this, dados, [this] { return DBLookupComboBoxLinha->lineId(); },
        { { .caption = QStringLiteral("Linha Produção:"),
              .text = [this] { return dados.header(QStringLiteral("DESCRICAO_LINHA")).toString(); } },
            { .caption = QStringLiteral("Data do Abate:"),
                .text = [this] { return cxDateEditDataAbate->headerText(); } },
            { .caption = QStringLiteral("Habilitação:"), .text = [this] { return listaProcedenciaFiltro; } },
            { .caption = QStringLiteral("Lote:"), .text = [this] { return listaLoteFiltro; } },
            { .caption = QStringLiteral("Câmara:"), .text = [this] { return listaCamaraFiltro; } },
            { .caption = QStringLiteral("Situação:"),
                .text = [this] { return dados.header(QStringLiteral("SITUACAO_FILTRO")).toString(); } } });
}

} // namespace pistagem::reports
