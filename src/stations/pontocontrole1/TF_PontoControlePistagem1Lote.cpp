// Control point 1: the lot (picker or slaughter schedule), its special
// ear-tag values, transit-document counts, genera and stamps, and the day's
// slaughter sequence shown on screen.
#include "common/U_VANTO7.h"
#include "platform/db/Query.h"
#include "platform/ui/Prompter.h"
#include "stations/kit/CaixaPesquisa.h"
#include "stations/kit/Nulavel.h"
#include "stations/pontocontrole1/PontoControle1Confirmacao.h"
#include "stations/pontocontrole1/SqlPonto1.h"
#include "stations/pontocontrole1/TF_PontoControlePesquisaLote.h"
#include "stations/pontocontrole1/TF_PontoControlePistagem1.h"

#include <QLabel>
#include <QLineEdit>

namespace pistagem::stations::pontocontrole1 {

using namespace kit;

namespace {
QDateTime meiaNoite(const QDate& d)
{
    return QDateTime(d, QTime(0, 0));
}
} // namespace

void TF_PontoControlePistagem1::CopiaLote(const db::Query& q)
{
    auto& ra = RegistroAbate;
    auto v = [&q](const char* c) { return q.value(QString::fromLatin1(c)); };
    ra.idOrdemCompraGado = v("ID_ORDEM_COMPRA_GADO");
    ra.idLoteAbate = v("ID_LOTE_ABATE");
    ra.numeroLoteAbate = v("NUMERO_LOTE");
    ra.quantidadeCbLote = v("QUANTIDADE_CABECAS");
    ra.quantidadeCbAbatidaLote = v("QUANTIDADE_CABECAS_ABATIDAS");
    ra.sequenciaLote = v("SEQUENCIA_LOTE");
    ra.destino.siglaDestinoAbate = v("SIGLA_DESTINO_REBAIXADA");
    ra.destino.siglaDestinoRebaixada = v("SIGLA_DESTINO_REBAIXADA");
    ra.destino.exigenciaCronologia = v("EXIGENCIA_CRONOLOGIA");
    ra.destino.mesMinimoCronologia = v("MES_MININO_CRONOLOGIA");
    ra.destino.mesMaximoCronologia = v("MES_MAXIMO_CRONOLOGIA");
    ra.destino.motivoDesclassCronologia = v("MOTIVO_DESCLASS_CRONOLOGIA");
    ra.qtdeMachoRecebimento = v("QTDE_MACHO");
    ra.qtdeFemeaRecebimento = v("QTDE_FEMEA");
    ra.ImprimirEtiquetaCouro = v("IMPRIMIR_ETIQUETA_COURO").toInt();
    pnlEtiquetaCouro->setVisible(ra.ImprimirEtiquetaCouro == 1);
}

void TF_PontoControlePistagem1::SelecionaLote()
{
    LimpaRegistroAbate();
    LimpaIdentificadorRFID();
    try {
        TF_PontoControlePesquisaLote picker(this);
        picker.formCreate();
        picker.abre(Parametros.defaultCompany, dataAbate());
        BoxOpen aberta(this);
        if (ui::Prompter::exec(picker) == QDialog::Accepted && picker.Q_Lote && !picker.Q_Lote->eof()) {
            CopiaLote(*picker.Q_Lote);
            if (nulo(RegistroAbate.idLoteAbate))
                RegistroAbate.idLoteAbate = 0;
            CarregaSiglasPistagem();
        }
    } catch (const std::exception& e) {
        mensagemTecnica(QString::fromUtf8(e.what()), Qt::white);
    }
    operacaoTela.selecionouLoteAbate = !nulo(RegistroAbate.idLoteAbate);
    if (texto(Parametros.tipo_leitor) == QLatin1String("L")) {
        operacaoTela.atalhoAcionado = AtalhoBrinco;
        ProcessaAtalho();
    }
    CarregaQuantidadesGta();
    AvaliaMotivosDestino();
    CarregaGeneros();
    CarregaSequenciasGeradas();
}

void TF_PontoControlePistagem1::SelecionaLoteEscala()
{
    LimpaRegistroAbate();
    LimpaIdentificadorRFID();
    db::Query q(&conexao());
    q.setSql(sql::LoteEscala);
    q.param(QStringLiteral("EMPRESA")).setValue(Parametros.defaultCompany);
    q.param(QStringLiteral("DATA_ABATE")).setValue(meiaNoite(dataAbate()));
    q.param(QStringLiteral("EMPRESA_SEQUENCIA"))
        .setValue(
            texto(Parametros.tipo_sequencia_abate) == QLatin1String("E") ? Parametros.defaultCompany : QVariant(0));
    q.open();
    if (!q.isEmpty()) {
        CopiaLote(q);
        CarregaSiglasPistagem();
    } else {
        // no lot holds the next sequence: every lot value null, the
        // animal's own values stay
        auto& ra = RegistroAbate;
        for (QVariant* v : { &ra.idOrdemCompraGado, &ra.idLoteAbate, &ra.numeroLoteAbate, &ra.quantidadeCbLote,
                 &ra.quantidadeCbAbatidaLote, &ra.sequenciaLote, &ra.destino.siglaDestinoAbate,
                 &ra.destino.siglaDestinoRebaixada, &ra.destino.exigenciaCronologia, &ra.destino.mesMinimoCronologia,
                 &ra.destino.mesMaximoCronologia, &ra.destino.motivoDesclassCronologia, &ra.qtdeMachoRecebimento,
                 &ra.qtdeFemeaRecebimento })
            *v = QVariant();
        ra.ImprimirEtiquetaCouro = 0;
        pnlEtiquetaCouro->hide();
    }
    operacaoTela.selecionouLoteAbate = !nulo(RegistroAbate.idLoteAbate);
    if (!nulo(RegistroAbate.idLoteAbate)) {
        CarregaQuantidadesGta();
        CarregaGeneros();
        AvaliaMotivosDestino();
    }
}

void TF_PontoControlePistagem1::CarregaLote()
{
    if (!operacaoTela.selecionouLoteAbate)
        return;
    db::Query q(&conexao());
    q.setSql(sql::LoteAbate);
    q.param(QStringLiteral("ID_LOTE_ABATE")).setValue(RegistroAbate.idLoteAbate);
    q.open();
    if (!q.isEmpty()) {
        const QVariant id = RegistroAbate.idLoteAbate;
        CopiaLote(q);
        RegistroAbate.idLoteAbate = id;
    }
    CarregaGeneros();
    AtualizaLegendasLote();
    CarregaQuantidadesGta();
    AvaliaMotivosDestino();
}

void TF_PontoControlePistagem1::AtualizaLegendasLote()
{
    const auto& ra = RegistroAbate;
    if (!operacaoTela.selecionouLoteAbate) {
        lblDescricaoLote->setText(QStringLiteral("?"));
        lblDescricaoQtd->setText(QStringLiteral("?"));
        lblDescricaoDestino->setText(QStringLiteral("?"));
        return;
    }
    lblDescricaoLote->setText(texto(ra.sequenciaLote));
    lblDescricaoQtd->setText(texto(ra.quantidadeCbAbatidaLote) + QStringLiteral(" - ") + texto(ra.quantidadeCbLote));
    lblDescricaoDestino->setText(texto(ra.destino.siglaDestinoRebaixada));
}

void TF_PontoControlePistagem1::CarregaSiglasPistagem()
{
    // Each destination starts from the defaults, so a lot whose origin
    // lists only some spellings does not keep the previous lot's others.
    SiglaPistagem = TSiglaPistagem {};
    db::Query q(&conexao());
    q.setSql(sql::SiglasPistagem);
    q.param(QStringLiteral("ID_LOTE_ABATE")).setValue(RegistroAbate.idLoteAbate);
    q.open();
    for (q.first(); !q.eof(); q.next()) {
        const QString sigla = q.value(QStringLiteral("SIGLA")).toString();
        const QString valor = q.value(QStringLiteral("IDENTIFICACAO_SIGLA")).toString();
        if (sigla == QLatin1String("NR"))
            SiglaPistagem.NR = valor;
        else if (sigla == QLatin1String("SB"))
            SiglaPistagem.SB = valor;
        else if (sigla == QLatin1String("SB-EX"))
            SiglaPistagem.SB_EX = valor;
    }
}

void TF_PontoControlePistagem1::CarregaQuantidadesGta()
{
    auto& g = RegistroAbate.Gta;
    g = {};
    if (nulo(RegistroAbate.idLoteAbate))
        return;
    db::Query q(&conexao());
    q.setSql(sql::QuantidadesGta);
    q.param(QStringLiteral("ID_LOTE_ABATE")).setValue(RegistroAbate.idLoteAbate);
    q.open();
    if (q.isEmpty())
        return;
    auto v = [&q](const char* c) { return q.value(QString::fromLatin1(c)); };
    g.qtdMacho = v("QTD_MACHO").toInt();
    g.qtdFemea = v("QTD_FEMEA").toInt();
    g.faixa1_m = v("FAIXA1_M");
    g.faixa1_f = v("FAIXA1_F");
    g.faixa2_m = v("FAIXA2_M");
    g.faixa2_f = v("FAIXA2_F");
    g.faixa3_m = v("FAIXA3_M");
    g.faixa3_f = v("FAIXA3_F");
    g.faixa4_m = v("FAIXA4_M");
    g.faixa4_f = v("FAIXA4_F");
    g.faixa5_m = v("FAIXA5_M");
    g.faixa5_f = v("FAIXA5_F");
    g.qtdDIAGTA = v("QUANTIDADE_DIA").toDouble();
}

void TF_PontoControlePistagem1::CarregaGeneros()
{
    if (!igual(Parametros.informa_genero_primeiro_ponto, 1))
        return;
    DBLkGenero->show();
    db::Query q(&conexao());
    q.setSql(sql::Generos);
    const QString sexo = edtSexo->text().trimmed();
    q.param(QStringLiteral("SEXO")).setValue(sexo.isEmpty() ? QStringLiteral("X") : sexo);
    q.param(QStringLiteral("EMPRESA")).setValue(Parametros.defaultCompany);
    q.param(QStringLiteral("ID_LOTE_ABATE"))
        .setValue(nulo(RegistroAbate.idLoteAbate) ? QVariant(0) : RegistroAbate.idLoteAbate);
    q.open();
    DBLkGenero->carrega(q, QStringLiteral("ID_ESPECIE_GADO"), QStringLiteral("DESCRICAO"));
    if (!nulo(RegistroAbate.especie.idEspecieGado) && nulo(DBLkGenero->chave()))
        RegistroAbate.especie = {};
}

void TF_PontoControlePistagem1::CarregaCarimbos()
{
    if (!igual(Parametros.informar_veiculo_ponto1, 1))
        return;
    db::Query q(&conexao());
    q.setSql(sql::Carimbos);
    q.param(QStringLiteral("id_lote_abate")).setValue(RegistroAbate.idLoteAbate);
    q.open();
    dblkCarimbo->carrega(q, QStringLiteral("ID_RECEBIMENTO_GADO"), QStringLiteral("CARIMBO_RECEPCAO"));
}

void TF_PontoControlePistagem1::CalculaSequenciaAbate()
{
    auto& ra = RegistroAbate;
    const qint64 seq
        = PontoControle1Confirmacao::calculaSequenciaAbate(conexao(), Parametros, dataAbate(), ra.idLoteAbate);
    ra.sequenciaAbate = seq;
    try {
        if (texto(common::RetornaConfiguracao(QStringLiteral("codigo_pais_empresa"))) == QLatin1String("5860"))
            ra.numeroBrinco = QString::number(seq);
    } catch (const std::exception&) {
    }
    lblDescricaoSeqAbate->setText(QString::number(seq));
}

} // namespace pistagem::stations::pontocontrole1
