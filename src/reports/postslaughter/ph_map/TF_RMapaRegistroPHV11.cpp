/*
 * Prints the pH map of half carcasses for a line and slaughter date, narrowed by situation and by
 * three memo filters (habilitation, chamber and lot), each with its own picker statement.
 * writeKeys keeps each memo's flag, together with the joined text of its values shown in the
 * header. openData passes the line, date, situation and flags to dados and remembers whether
 * anything was found. checkData stops with a message when nothing was found, and buildReport hands
 * the header lines to the shared ph_map layout.
 */
#include "reports/postslaughter/ph_map/TF_RMapaRegistroPHV11.h"

#include "platform/ui/OnClick.h"
#include "platform/ui/Prompter.h"
#include "reports/postslaughter/ph_map/PhMapLayout.h"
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
    // Evaluated each time a picker opens, so the chamber and lot pickers see the date and company
    // as they stand at that moment.
    auto params = [this] {
        return QVariantMap { { QStringLiteral("DATA_ABATE"), QVariant(cxDateEditDataAbate->date()) },
            { QStringLiteral("CODIGO_EMPRESA"), DBLookupComboBoxLinha->company() } };
    };
    // The habilitation picker lists destinations of type 'P' by priority and leaves out the
    // abbreviations already stored under key 3 in CLAUSULA_IN.
    edtDestinos = f->memo({ .name = QStringLiteral("edtDestinos"),
        .caption = QStringLiteral("Habilitação"),
        .buttonName = QStringLiteral("b_pesquisaDestino"),
        .labelName = QStringLiteral("lblDestinos"),
        .allText = QStringLiteral("<Todas>"),
        .key = 3,
        .column = KeyColumn::Caracter,
        .pickerSql
        = "SELECT /*PRG#8431*/ 0 SEL, D.SIGLA \"Destino\", D.DESCRICAO \"Descrição\", D.ATIVO \"ativo\"\n"
          "  FROM VANTO_PEC.DESTINO_ABATE D\n"
          " WHERE D.TIPO_DESTINO = 'P'\n"
          "   AND NOT EXISTS (SELECT 1 FROM VANTO.CLAUSULA_IN C WHERE C.CHAVE = 3 AND C.CARACTER = D.SIGLA)\n"
          " ORDER BY D.PRIORIDADE" });
    // Lists chambers of type 'C' that have a storage address of the line's company and an opening
    // on the chosen date. With f3 off, this memo does not bind F3 to its search.
    edtCamara = f->memo({ .name = QStringLiteral("edtCamara"),
        .caption = QStringLiteral("Câmara"),
        .buttonName = QStringLiteral("btnCamara"),
        .labelName = QStringLiteral("txtCamara"),
        .allText = QStringLiteral("<Todas>"),
        .key = 2,
        .column = KeyColumn::Numero,
        .pickerSql
        = "SELECT /*PRG#8431*/ 0 SEL, C.CODIGO_CAMARA \"Código\", C.DESCRICAO \"Descrição\", C.ATIVO \"ATIVO\"\n"
          "  FROM VANTO_MAT.CAMARA C\n"
          " WHERE C.TIPO_CAMARA = 'C'\n"
          "   AND C.CODIGO_CAMARA NOT IN (SELECT NUMERO FROM VANTO.CLAUSULA_IN WHERE CHAVE = 1)\n"
          "   AND EXISTS (SELECT 1 FROM VANTO_MAT.ENDERECO_ALMOXARIFADO E\n"
          "                 JOIN VANTO_MAT.ALMOXARIFADO A ON A.CODIGO_ALMOXARIFADO = E.CODIGO_ALMOXARIFADO\n"
          "                WHERE E.ID_CAMARA = C.ID_CAMARA AND A.CODIGO_EMPRESA = :CODIGO_EMPRESA)\n"
          "   AND EXISTS (SELECT 1 FROM VANTO_PEC.HISTORICO_ABERTURA_CAMARA H\n"
          "                WHERE H.ID_CAMARA = C.ID_CAMARA AND H.DATA_ABATE = :DATA_ABATE)\n"
          " ORDER BY C.CODIGO_CAMARA",
        .pickerParams = params,
        .pickerKey = 1,
        .f3 = false });
    // Lists the lots of the company's cattle purchase orders on the chosen date, leaving out the
    // sequences already stored under key 4.
    edtLote = f->memo({ .name = QStringLiteral("edtLote"),
        .caption = QStringLiteral("Lote"),
        .buttonName = QStringLiteral("btnLote"),
        .labelName = QStringLiteral("txtLote"),
        .allText = QStringLiteral("<Todos>"),
        .key = 4,
        .column = KeyColumn::Numero,
        .pickerSql
        = "SELECT /*PRG#8431*/ 0 SEL, L.SEQUENCIA \"Sequência\",\n"
          "       '( ' || L.SEQUENCIA || ' )' || VANTO_PEC_PKG_LOTE_ABATE.NOME_PECUARISTA_LOTE(L.ID_LOTE_ABATE)\n"
          "       || ' - ' || VANTO_PEC_PKG_LOTE_ABATE.PROPRIEDADE_RURAL_LOTE(L.ID_LOTE_ABATE)"
          " \"Propriedade Rural\"\n"
          "  FROM VANTO_PEC.LOTE_ABATE L\n"
          "  JOIN VANTO_PEC.ORDEM_COMPRA_GADO O ON O.ID_ORDEM_COMPRA_GADO = L.ID_ORDEM_COMPRA_GADO\n"
          " WHERE O.CODIGO_EMPRESA = :CODIGO_EMPRESA\n"
          "   AND L.DATA = :DATA_ABATE\n"
          "   AND L.SEQUENCIA NOT IN (SELECT NUMERO FROM VANTO.CLAUSULA_IN WHERE CHAVE = 4)\n"
          " ORDER BY L.SEQUENCIA",
        .pickerParams = params });
    // The lot button runs through btnLoteClick, so the search opens only once a slaughter date is
    // set.
    ui::setOnClick(edtLote->button(), [this](QObject*) { btnLoteClick(); });
}

void TF_RMapaRegistroPHV11::btnLoteClick()
{
    const QDate d = cxDateEditDataAbate->date();
    // A date on or before 1899-12-30 counts as no date given, the same as an invalid one.
    if (!d.isValid() || d <= QDate(1899, 12, 30)) {
        ui::Prompter::warning(this, QStringLiteral("Atenção! Informe a Data do Abate antes de informar o Lote."));
        return;
    }
    edtLote->search();
}

void TF_RMapaRegistroPHV11::writeKeys()
{
    // every line of the three memos is checked before any key is written
    ReportForm::writeKeys();
    filtrarCamara = qint16(edtCamara->flag());
    // Each list is the memo's values joined with ", ", or "<Todas>" when its flag is off.
    listaCamaraFiltro = filtrarCamara ? edtCamara->values().join(QStringLiteral(", ")) : QStringLiteral("<Todas>");
    filtrarLote = qint16(edtLote->flag());
    listaLoteFiltro = filtrarLote ? edtLote->values().join(QStringLiteral(", ")) : QStringLiteral("<Todas>");
    filtrarProcedencia = qint16(edtDestinos->flag());
    listaProcedenciaFiltro
        = filtrarProcedencia ? edtDestinos->values().join(QStringLiteral(", ")) : QStringLiteral("<Todas>");
}

// The filter flags come from the last writeKeys, so openData uses the state that writeKeys left.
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

// Returns false, after telling the user, when dados.open found no map, so nothing is printed.
bool TF_RMapaRegistroPHV11::checkData()
{
    if (!found_) {
        ui::Prompter::information(this, QStringLiteral("Nenhum Mapeamento Encontrado Nesta Data!"));
        return false;
    }
    return true;
}

// The header texts are lambdas, so they are read when the layout prints. At that point they take
// the dados header row and the lists kept by writeKeys.
void TF_RMapaRegistroPHV11::buildReport(report::Report& r)
{
    ph_map::buildLayout(r, *this, dados,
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
