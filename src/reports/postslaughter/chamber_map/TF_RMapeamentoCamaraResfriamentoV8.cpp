#include "reports/postslaughter/chamber_map/TF_RMapeamentoCamaraResfriamentoV8.h"

#include "platform/ui/OnClick.h"
#include "platform/ui/Prompter.h"
#include "shell/TGlobal_Library.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QToolButton>

namespace pistagem::reports {

PISTAGEM_FORM_ENTRY(RMapeamentoCamaraResfriamentoV8)

TF_RMapeamentoCamaraResfriamentoV8::TF_RMapeamentoCamaraResfriamentoV8(QWidget* owner)
    : ReportForm(owner)
{
    setObjectName(QStringLiteral("F_RMapeamentoCamaraResfriamentoV8"));
    setWindowTitle(QStringLiteral("R08 - Mapeamento de Câmaras de Resfriamento"));
    readsBandParameter = true;
    for (ReportQuery* q : { &dados.Q_Relatorio, &dados.Q_Classificado, &dados.Q_Resumo, &dados.Q_Legenda,
             &dados.Q_LegendaAnomallias, &dados.Q_ConformePara })
        registerQuery(*q);

    FilterPanel* f = filters();
    DBLookupComboBoxLinha = f->lineLookup({});
    cxDateEditDataAbate = f->dateEdit(QStringLiteral("cxDateEditDataAbate"), QStringLiteral("Data do Abate"));
    auto params = [this] {
        return QVariantMap { { QStringLiteral("DATA_ABATE"), QVariant(cxDateEditDataAbate->date()) },
            { QStringLiteral("CODIGO_EMPRESA"), DBLookupComboBoxLinha->company() } };
    };
    edtDestinos = f->memo({ .name = QStringLiteral("edtDestinos"),
        .caption = QStringLiteral("Habilitação"),
        .buttonName = QStringLiteral("b_pesquisaDestino"),
        .labelName = QStringLiteral("lblDestinos"),
        .allText = QStringLiteral("<Todas>"),
        .key = 3,
        .column = KeyColumn::Caracter,
        .pickerSql
        = "SELECT 0 SEL, D.SIGLA \"Destino\", D.DESCRICAO \"Descrição\", D.ATIVO \"ativo\"\n"
          "  FROM VANTO_PEC.DESTINO_ABATE D\n"
          " WHERE D.TIPO_DESTINO = 'P'\n"
          "   AND NOT EXISTS (SELECT 1 FROM VANTO.CLAUSULA_IN C WHERE C.CHAVE = 3 AND C.CARACTER = D.SIGLA)\n"
          " ORDER BY D.PRIORIDADE" });
    edtLote = f->memo({ .name = QStringLiteral("edtLote"),
        .caption = QStringLiteral("Lote"),
        .buttonName = QStringLiteral("btnLote"),
        .labelName = QStringLiteral("txtLote"),
        .allText = QStringLiteral("<Todos>"),
        .key = 4,
        .column = KeyColumn::Numero,
        .pickerSql
        = "SELECT 0 SEL, L.SEQUENCIA \"Sequência\",\n"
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
    edtCamara = f->memo({ .name = QStringLiteral("edtCamara"),
        .caption = QStringLiteral("Câmara"),
        .buttonName = QStringLiteral("btnCamara"),
        .labelName = QStringLiteral("txtCamara"),
        .allText = QStringLiteral("<Todas>"),
        .key = 1,
        .column = KeyColumn::Numero,
        .pickerSql = "SELECT 0 SEL, C.CODIGO_CAMARA \"Código\", C.DESCRICAO \"Descrição\", C.ATIVO \"ATIVO\"\n"
                     "  FROM VANTO_MAT.CAMARA C\n"
                     " WHERE C.TIPO_CAMARA = 'C'\n"
                     "   AND C.CODIGO_CAMARA NOT IN (SELECT NUMERO FROM VANTO.CLAUSULA_IN WHERE CHAVE = 1)\n"
                     "   AND EXISTS (SELECT 1 FROM VANTO_MAT.ENDERECO_ALMOXARIFADO E\n"
                     "                 JOIN VANTO_MAT.ALMOXARIFADO A ON A.CODIGO_ALMOXARIFADO = E.CODIGO_ALMOXARIFADO\n"
                     "                WHERE E.ID_CAMARA = C.ID_CAMARA AND A.CODIGO_EMPRESA = :CODIGO_EMPRESA)\n"
                     "   AND EXISTS (SELECT 1 FROM VANTO_PEC.HISTORICO_ABERTURA_CAMARA H\n"
                     "                WHERE H.ID_CAMARA = C.ID_CAMARA AND H.DATA_ABATE = :DATA_ABATE)\n"
                     " ORDER BY C.CODIGO_CAMARA",
        .pickerParams = params });
    chkExibirConformePara
        = f->checkBox(QStringLiteral("chkExibirConformePara"), QStringLiteral("Exibir Conforme Para"), true);
    chkExibirAssinatura
        = f->checkBox(QStringLiteral("chkExibirAssinatura"), QStringLiteral("Exibir Assinaturas"), false);
    ui::setOnClick(edtLote->button(), [this](QObject*) { btnLoteClick(); });
}

void TF_RMapeamentoCamaraResfriamentoV8::btnLoteClick()
{
    const QDate d = cxDateEditDataAbate->date();
    if (!d.isValid() || d <= QDate(1899, 12, 30)) {
        ui::Prompter::warning(this, QStringLiteral("Atenção! Informe a Data do Abate antes de informar o Lote. "));
        return;
    }
    edtLote->search();
}

void TF_RMapeamentoCamaraResfriamentoV8::writeKeys()
{
    // every memo is checked before its key is written (a bad lot or chamber
    // line stops the request with the keys of the lines before it written)
    edtDestinos->writeKey();
    filtrarProcedencia = edtDestinos->flag();
    listaProcedenciaFiltro
        = filtrarProcedencia ? edtDestinos->values().join(QStringLiteral(", ")) : QStringLiteral("<Todas>");
    edtLote->writeKey();
    filtrarLote = edtLote->flag();
    listaLoteFiltro = filtrarLote ? edtLote->values().join(QStringLiteral(", ")) : QStringLiteral("<Todas>");
    edtCamara->writeKey();
}

void TF_RMapeamentoCamaraResfriamentoV8::openData()
{
    found_ = dados.open(shell::mainConnection(),
        { .line = DBLookupComboBoxLinha->lineId(),
            .date = cxDateEditDataAbate->date(),
            .filtrarProcedencia = filtrarProcedencia,
            .filtrarLote = filtrarLote });
}

bool TF_RMapeamentoCamaraResfriamentoV8::checkData()
{
    if (!found_) {
        ui::Prompter::information(this, QStringLiteral("Nenhum Mapeamento Encontrado Nesta Data! "));
        return false;
    }
    report::Report& r = report();
    layout_.showSignatures(r, chkExibirAssinatura->isChecked());
    layout_.showConformePara(r, chkExibirConformePara->isChecked());
    return true;
}

void TF_RMapeamentoCamaraResfriamentoV8::buildReport(report::Report& r)
{
    layout_ = chamber_map::buildLayout(r, *this, dados,
        { .echoes = { { .caption = QStringLiteral("Linha Produção:"),
                          .text = [this] { return dados.header(QStringLiteral("DESCRICAO_LINHA")).toString(); } },
              { .caption = QStringLiteral("Data do Abate:"),
                  .text = [this] { return cxDateEditDataAbate->headerText(); } },
              { .caption = QStringLiteral("Habilitação:"), .text = [this] { return listaProcedenciaFiltro; } },
              { .caption = QStringLiteral("Lote:"), .text = [this] { return listaLoteFiltro; } },
              { .caption = QStringLiteral("Câmara:"),
                  .text = [this] { return dados.header(QStringLiteral("DescricaofiltroCamara")).toString(); } } },
            .totalCaption = [this] {
                return considerar_carcaca_A_AB() != 0 ? QStringLiteral("Total de Meias Carcaças na Câmara:")
                                                      : QStringLiteral("Total de Carcaças na Câmara:");
            } });
}

} // namespace pistagem::reports
