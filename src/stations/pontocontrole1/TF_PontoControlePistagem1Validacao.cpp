// Control point 1: the checks of a read (ear tag, badge, RFID tag), the
// comparisons with the animal's document and the rules that clear the
// screen for the next animal.
#include "common/U_VANTO7.h"
#include "platform/db/Query.h"
#include "stations/kit/CaixaPesquisa.h"
#include "stations/kit/Indicadores.h"
#include "stations/kit/LeitoresEstacao.h"
#include "stations/kit/Nulavel.h"
#include "stations/pontocontrole1/RegrasValidacao.h"
#include "stations/pontocontrole1/SqlPonto1.h"
#include "stations/pontocontrole1/TF_PontoControlePistagem1.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>

namespace pistagem::stations::pontocontrole1 {

using namespace kit;

namespace {
QDateTime meiaNoite(const QDate& d)
{
    return QDateTime(d, QTime(0, 0));
}
} // namespace

bool TF_PontoControlePistagem1::loteEscolhido() const
{
    return operacaoTela.selecionouLoteAbate && !nulo(RegistroAbate.idLoteAbate);
}

bool TF_PontoControlePistagem1::loteDisponivel() const
{
    return menor(RegistroAbate.quantidadeCbAbatidaLote, RegistroAbate.quantidadeCbLote);
}

void TF_PontoControlePistagem1::LeBrinco(const QString& brinco)
{
    auto& ra = RegistroAbate;
    auto& op = operacaoTela;
    // 1
    LimpaRegistroAbate();
    pnlAguardandoLeitura->hide();
    const QString t = brinco.trimmed();
    [&] {
        // 2-4
        if (!op.selecionouLoteAbate) {
            mensagem(QStringLiteral("Selecione o Lote para informar o Brinco!"), Qt::red);
            return;
        }
        if (!loteDisponivel()) {
            mensagem(QStringLiteral("Lote Esgotado !"), Qt::red);
            return;
        }
        if (t == QLatin1String("?") || t.isEmpty()) {
            op.atalhoAcionado = AtalhoBrinco;
            mensagem(QStringLiteral("Informe o Número do BRINCO antes!"), Qt::white);
            return;
        }
        // 5. the document of the lot
        db::Query q(&conexao());
        q.setSql(sql::Documento);
        q.param(QStringLiteral("DIA")).setValue(sql::escapaLike(brinco));
        q.param(QStringLiteral("DIA_TEXTO")).setValue(brinco);
        q.param(QStringLiteral("ID_LOTE_ABATE")).setValue(ra.idLoteAbate);
        q.param(QStringLiteral("EMPRESA")).setValue(ra.idLoteAbate.isNull() ? QVariant(0) : Parametros.defaultCompany);
        q.open();
        if (!q.isEmpty()) {
            ra.DIA.idDIA = q.value(QStringLiteral("ID_DIA"));
            ra.DIA.sexo.value = q.value(QStringLiteral("SEXO"));
            ra.DIA.idade.meses = q.value(QStringLiteral("IDADE_MESES"));
            ra.DIA.Raca.idRaca = q.value(QStringLiteral("ID_RACA"));
            ra.DIA.Raca.descricao = q.value(QStringLiteral("DESCRICAO"));
        } else {
            ra.DIA.idDIA = ra.DIA.sexo.value = ra.DIA.idade.meses = ra.DIA.Raca.idRaca = ra.DIA.Raca.descricao
                = QVariant();
        }
        // 6. the band of the document's months
        if (!nulo(ra.DIA.idade.meses)) {
            db::Query f(&conexao());
            f.setSql(sql::FaixaIdade);
            f.param(QStringLiteral("MES")).setValue(1);
            f.param(QStringLiteral("MESES")).setValue(ra.DIA.idade.meses);
            f.param(QStringLiteral("CODIGO")).setValue(0);
            f.open();
            if (!f.isEmpty()) {
                ra.DIA.idade.idFaixa = f.value(QStringLiteral("ID_IDADE"));
                ra.DIA.idade.codigoFaixa = f.value(QStringLiteral("CODIGO_IDADE"));
            }
            CarregaGenerosIdade(ra.DIA.idade.idFaixa);
            CarregaGeneros();
        }
        // 7
        ra.numeroBrinco = brinco;
        if (!brincoEspecial(brinco)) {
            ra.sexo.value = ra.DIA.sexo.value;
            ra.idade.idFaixa = ra.DIA.idade.idFaixa;
            ra.idade.codigoFaixa = ra.DIA.idade.codigoFaixa;
            ra.idade.meses = ra.DIA.idade.meses;
            ra.raca = ra.DIA.Raca;
            edtSexo->setText(texto(ra.sexo.value));
            edtIdade->setText(texto(ra.idade.codigoFaixa));
            lblDescricaoIdadeMeses->setText(texto(ra.idade.meses));
            dblkRaca->setChave(ra.raca.idRaca);
            DBLkGenero->setChave(ra.especie.idEspecieGado);
        }
        // 8. read already today; pre-slaughter findings
        const QDateTime data = meiaNoite(dataAbate());
        if (!nulo(ra.DIA.idDIA)) {
            db::Query r(&conexao());
            r.setSql(sql::RegistroDia);
            r.param(QStringLiteral("DATA")).setValue(data);
            r.param(QStringLiteral("ID_DIA")).setValue(ra.DIA.idDIA);
            r.open();
            if (!r.isEmpty()) {
                op.leuBrinco = false;
                mensagem(QStringLiteral("Brinco já foi lido"), Qt::red);
            } else {
                op.leuBrinco = true;
                db::Query p(&conexao());
                p.setSql(sql::PreAbate);
                p.param(QStringLiteral("ID_DIA")).setValue(ra.DIA.idDIA);
                p.param(QStringLiteral("SIGLA_DESTINO")).setValue(ra.destino.siglaDestinoAbate);
                p.open();
                if (!p.isEmpty()) {
                    QStringList descricoes;
                    TListaPreAbate lista(p.recordCount());
                    int n = 0;
                    QSet<QString> vistos;
                    for (p.first(); !p.eof(); p.next()) {
                        const QString motivo = p.value(QStringLiteral("MOTIVO")).toString();
                        const QString resultado = texto(p.value(QStringLiteral("RESULTADO_CLASSIFICACAO")));
                        descricoes << p.value(QStringLiteral("DESCRICAO")).toString();
                        if (vistos.contains(motivo + '\n' + resultado))
                            continue;
                        vistos.insert(motivo + '\n' + resultado);
                        lista[n].siglaMotivo = motivo;
                        lista[n].resultadoClassificacao = resultado;
                        ++n;
                    }
                    ra.anomalias.preAbate = lista;
                    ra.anomalias.desclassificadoPreAbate = true;
                    mensagem(descricoes.join(QStringLiteral(",")).left(100), Qt::red);
                } else
                    mensagem(QStringLiteral("Brinco OK"), Qt::white);
            }
        } else {
            ra.anomalias.DIA.desclassificado = true;
            ra.anomalias.sexo.desclassificado = true;
            ra.anomalias.idade.desclassificado = true;
            ra.anomalias.raca.desclassificado = true;
            db::Query r(&conexao());
            r.setSql(sql::RegistroBrinco);
            r.param(QStringLiteral("DATA")).setValue(data);
            r.param(QStringLiteral("ID_LOTE_ABATE")).setValue(ra.idLoteAbate);
            r.param(QStringLiteral("BRINCO")).setValue(brinco);
            r.param(QStringLiteral("NR")).setValue(SiglaPistagem.NR);
            r.param(QStringLiteral("SB")).setValue(SiglaPistagem.SB);
            r.param(QStringLiteral("SB_EX")).setValue(SiglaPistagem.SB_EX);
            r.open();
            if (!r.isEmpty()) {
                op.leuBrinco = false;
                mensagem(QStringLiteral("Brinco já foi lido"), Qt::red);
            } else {
                op.leuBrinco = true;
                if (brinco == SiglaPistagem.SB_EX)
                    mensagem(QStringLiteral("Animal sem Brinco - Exportável!"), Qt::white);
                else if (brinco == SiglaPistagem.SB)
                    mensagem(QStringLiteral("Animal Sem Brinco!"), Qt::white);
                else if (brinco == SiglaPistagem.NR)
                    mensagem(QStringLiteral("Animal Não Rastreado!"), Qt::white);
                else
                    lblMensagem->setText(QStringLiteral("D.I.A. Não Localizado!"));
            }
        }
        // 9. the corral reading overrides the document where it differs
        db::Query c(&conexao());
        c.setSql(sql::LeituraCurral);
        c.param(QStringLiteral("ID_LOTE_ABATE")).setValue(ra.idLoteAbate);
        c.param(QStringLiteral("BRINCO")).setValue(brinco);
        c.open();
        if (!c.isEmpty()) {
            const int ativo = op.atalhoAcionado;
            const QVariant sexo = c.value(QStringLiteral("SEXO"));
            if (difere(sexo, ra.DIA.sexo.value)) {
                edtSexo->setText(texto(sexo));
                op.atalhoAcionado = ativo;
            }
            const QVariant codigo = c.value(QStringLiteral("CODIGO_IDADE"));
            if (difere(codigo, ra.DIA.idade.codigoFaixa)) {
                edtIdade->setText(texto(codigo));
                ConfereIdade();
                op.atalhoAcionado = ativo;
            }
            const QVariant raca = c.value(QStringLiteral("ID_RACA"));
            if (difere(raca, ra.DIA.Raca.idRaca)) {
                dblkRaca->setChave(raca);
                ConfereRaca();
                op.atalhoAcionado = ativo;
            }
        }
        ConfereSexo();
        AtualizaGenero();
    }();
    // 10
    PintaAnomalias();
    HabilitaConfirma();
    DefineLinhaAbate();
    QApplication::processEvents();
}

void TF_PontoControlePistagem1::LeCracha(const QString& cracha)
{
    auto& op = operacaoTela;
    op.leuCracha = false;
    if (!op.leuBrinco) {
        op.atalhoAcionado = AtalhoBrinco;
        mensagem(QStringLiteral("Informe o BRINCO para poder continuar!"), Qt::white);
    } else if (texto(Parametros.metodoIdentificaAnimalAbate) == QLatin1String("E")) {
        op.atalhoAcionado = AtalhoSexo;
    } else {
        db::Query q(&conexao());
        q.setSql(sql::Cracha);
        q.param(QStringLiteral("BRINCO")).setValue(cracha);
        q.param(QStringLiteral("DATA")).setValue(meiaNoite(dataAbate()));
        q.open();
        if (q.isEmpty()) {
            op.leuCracha = true;
            RegistroAbate.numeroCracha = cracha;
            op.atalhoAcionado = AtalhoSexo;
        } else {
            RegistroAbate.numeroCracha = QVariant();
            mensagem(
                QStringLiteral("Crachá já lido nesta data de abate (%1) !").arg(dataAbate().toString("dd/MM/yyyy")),
                lblMensagem->palette().color(QPalette::WindowText));
        }
    }
    HabilitaConfirma();
    QApplication::processEvents();
}

bool TF_PontoControlePistagem1::VerificaIdentificadorRFID()
{
    auto& op = operacaoTela;
    op.erroLeituraRFID = false;
    pintaCampoNeutro(edtIdentificadorRFID);
    if (!leitores->rfidAtivo())
        return true;
    db::Query q(&conexao());
    q.setSql(sql::TagRfid);
    q.param(QStringLiteral("ID_LOTE_ABATE")).setValue(RegistroAbate.idLoteAbate);
    q.param(QStringLiteral("TAG_RFID")).setValue(RegistroAbate.tagRFID);
    q.open();
    if (q.isEmpty())
        return true;
    mensagem(QStringLiteral("O Identificador RFID já foi lido neste lote!"), Qt::white);
    op.erroLeituraRFID = true;
    pintaCampo(edtIdentificadorRFID, true);
    RegistroAbate.tagRFID = QVariant();
    TimerLimpaMensagem->start();
    HabilitaConfirma();
    return false;
}

void TF_PontoControlePistagem1::AvaliaMotivosDestino()
{
    auto& a = RegistroAbate.anomalias;
    a.validarPreAbate = true;
    for (TAnomaliaItem* i : { &a.DIA, &a.sexo, &a.idade, &a.raca, &a.cronologia, &a.sexoRecebimento })
        i->validar = false;
    const QString destino = texto(RegistroAbate.destino.siglaDestinoAbate);
    if (operacaoTela.selecionouLoteAbate && !destino.isEmpty()) {
        db::Query q(&conexao());
        q.setSql(sql::MotivoDestino);
        auto relevante = [&](const QString& motivo) {
            q.param(QStringLiteral("sigla_motivo")).setValue(motivo);
            q.param(QStringLiteral("sigla_destino")).setValue(destino);
            q.open();
            return !q.isEmpty() && igual(q.value(QStringLiteral("DESCLASSIFICA")), 1);
        };
        for (TAnomaliaItem* i : { &a.DIA, &a.sexo, &a.sexoRecebimento, &a.idade, &a.raca })
            i->validar = relevante(i->siglaMotivo);
        const QVariant cron = RegistroAbate.destino.motivoDesclassCronologia;
        a.cronologia.validar = relevante(nulo(cron) ? a.raca.siglaMotivo : cron.toString());
    }
    a.formaClassificacao = a.DIA.validar ? QStringLiteral("DIA") : QStringLiteral("GTA");
}

namespace {
qint64 registrosDoSexo(db::Connection& c, const QVariant& lote, const QVariant& sexo)
{
    db::Query q(&c);
    q.setSql(sql::RegistrosSexo);
    q.param(QStringLiteral("ID_LOTE_ABATE")).setValue(lote);
    q.param(QStringLiteral("SEXO")).setValue(sexo);
    q.open();
    return q.value(QStringLiteral("QTDE")).toLongLong();
}
} // namespace

void TF_PontoControlePistagem1::ConfereSexo()
{
    auto& ra = RegistroAbate;
    auto& a = ra.anomalias;
    ra.sexo.value = textoOuNulo(edtSexo->text().trimmed());
    const bool dia = a.formaClassificacao == QLatin1String("DIA");
    bool excede = false;
    if (!dia && !nulo(ra.sexo.value))
        excede = excedeQuantidade(
            ra.sexo.value, registrosDoSexo(conexao(), ra.idLoteAbate, ra.sexo.value), ra.Gta.qtdMacho, ra.Gta.qtdFemea);
    a.sexo.desclassificado = achadoSexo(
        Parametros.modoDesclassificacaoPistagem, dia, ra.sexo.value, ra.DIA.sexo.value, a.sexo.desclassificado, excede);
    if (nulo(ra.DIA.idDIA) && !nulo(ra.sexo.value))
        a.sexoRecebimento.desclassificado
            = excedeQuantidade(ra.sexo.value, registrosDoSexo(conexao(), ra.idLoteAbate, ra.sexo.value),
                ra.qtdeMachoRecebimento, ra.qtdeFemeaRecebimento);
    PintaAnomalias();
}

void TF_PontoControlePistagem1::AtualizaIdade()
{
    if (!operacaoTela.leuBrinco)
        return;
    auto& id = RegistroAbate.idade;
    id.codigoFaixa = textoOuNulo(edtIdade->text().trimmed());
    id.idFaixa = id.faixaInicial = id.faixaFinal = QVariant();
    bool ok = false;
    const qint64 codigo = texto(id.codigoFaixa).toLongLong(&ok);
    if (ok) {
        db::Query q(&conexao());
        q.setSql(sql::FaixaIdade);
        q.param(QStringLiteral("MES")).setValue(0);
        q.param(QStringLiteral("MESES")).setValue(0);
        q.param(QStringLiteral("CODIGO")).setValue(codigo);
        q.open();
        if (!q.isEmpty()) {
            id.idFaixa = q.value(QStringLiteral("ID_IDADE"));
            id.faixaInicial = q.value(QStringLiteral("MESES_INICIO"));
            id.faixaFinal = q.value(QStringLiteral("MESES_FIM"));
        }
    }
    CarregaGenerosIdade(id.idFaixa);
    CarregaGeneros();
}

void TF_PontoControlePistagem1::ConfereIdade()
{
    if (!operacaoTela.leuBrinco)
        return;
    AtualizaIdade();
    auto& ra = RegistroAbate;
    auto& a = ra.anomalias;
    Idade idade { ra.idade.idFaixa, ra.idade.faixaInicial, ra.idade.faixaFinal, ra.idade.meses, ra.DIA.idade.idFaixa };
    a.idade.desclassificado = achadoIdade(Parametros.modoDesclassificacaoPistagem,
        !nulo(Parametros.utiliza_tolerancia_descl_idade) && !igual(Parametros.utiliza_tolerancia_descl_idade, 0),
        nulo(Parametros.tolerancia_mes) ? QVariant(0) : Parametros.tolerancia_mes, idade, a.idade.desclassificado);
    const Cronologia c = achadoCronologia(Parametros.ponto_desclass_cronologia, ra.destino.exigenciaCronologia,
        ra.destino.motivoDesclassCronologia, ra.idade.faixaInicial, ra.destino.mesMaximoCronologia);
    if (c.decidido) {
        a.cronologia.desclassificado = c.achado;
        a.cronologia.siglaMotivo = c.motivo;
    }
    PintaAnomalias();
}

void TF_PontoControlePistagem1::ConfereRaca()
{
    auto& ra = RegistroAbate;
    ra.raca.idRaca = dblkRaca->chave();
    ra.raca.descricao = textoOuNulo(dblkRaca->texto());
    ra.anomalias.raca.desclassificado = achadoRaca(
        Parametros.modoDesclassificacaoPistagem, ra.raca.idRaca, ra.DIA.Raca.idRaca, ra.anomalias.raca.desclassificado);
    PintaAnomalias();
    DefineLinhaAbate();
}

void TF_PontoControlePistagem1::AtualizaRaca()
{
    RegistroAbate.raca.idRaca = dblkRaca->chave();
    RegistroAbate.raca.descricao = textoOuNulo(dblkRaca->texto());
    DefineLinhaAbate();
}

void TF_PontoControlePistagem1::AtualizaTipificacao(bool daCaixa)
{
    auto& t = RegistroAbate.Tipificacao;
    const bool guarda = igual(Parametros.NaoAlteraClassifPontoAnt, 1);
    t.idTipificacao = guarda || daCaixa ? DBLkTipificacao->chave() : QVariant();
    t.descricao = guarda || daCaixa ? textoOuNulo(DBLkTipificacao->texto()) : QVariant();
    if (!guarda)
        t = {};
}

void TF_PontoControlePistagem1::AtualizaQualidade(bool daCaixa)
{
    auto& t = RegistroAbate.Qualidade;
    const bool guarda = igual(Parametros.NaoAlteraClassifPontoAnt, 1);
    t.idQualidade = guarda || daCaixa ? DBLkQualidade->chave() : QVariant();
    t.descricao = guarda || daCaixa ? textoOuNulo(DBLkQualidade->texto()) : QVariant();
    if (!guarda)
        t = {};
}

void TF_PontoControlePistagem1::AtualizaGenero()
{
    if (igual(Parametros.informa_genero_primeiro_ponto, 1)) {
        RegistroAbate.especie.idEspecieGado = DBLkGenero->chave();
        RegistroAbate.especie.descricao = textoOuNulo(DBLkGenero->texto());
    } else
        RegistroAbate.especie = {};
}

void TF_PontoControlePistagem1::AtualizaCarimbo()
{
    RegistroAbate.id_recebimento_gado
        = igual(Parametros.informar_veiculo_ponto1, 1) ? dblkCarimbo->chave() : QVariant();
}

void TF_PontoControlePistagem1::MarcaDesclassificacaoManual()
{
    RegistroAbate.anomalias.desclassificadoCanaleta = true;
    PintaAnomalias();
}

void TF_PontoControlePistagem1::HabilitaConfirma()
{
    const auto& op = operacaoTela;
    bool ok = !op.erroLeituraRFID && op.selecionouLoteAbate && op.leuBrinco && loteDisponivel();
    if (igual(Parametros.pontoLeituraCracha, 1) && texto(Parametros.metodoIdentificaAnimalAbate) == QLatin1String("C"))
        ok = ok && op.leuCracha;
    btnConfirma->setEnabled(ok);
    PintaIndicadores();
}

void TF_PontoControlePistagem1::LimpaRegistroAbate()
{
    auto& ra = RegistroAbate;
    auto& a = ra.anomalias;
    ra.idRegistroAbate = ra.resultadoClassificacao = ra.idLinhaAbate = QVariant();
    if (!brincoEspecial(vDIAOld) || igual(Parametros.limpa_brinco_primeiro_ponto, 1)) {
        ra.numeroBrinco = QVariant();
        ra.sexo = {};
        ra.idade = {};
        ra.raca = {};
        ra.DIA.idade = {};
        ra.DIA.Raca = {};
        ra.DIA.sexo = {};
        dblkRaca->esvazia();
        DBLkGenero->esvazia();
        dblkCarimbo->esvazia();
        DBLkTipificacao->esvazia();
        DBLkQualidade->esvazia();
        edtCracha->setText(QStringLiteral("?"));
        edtSexo->clear();
        edtIdade->clear();
        lblDescricaoIdadeMeses->clear();
    }
    dblkDesclassificacao->limpa();
    ra.DIA.idDIA = QVariant();
    a.desclassificadoPreAbate = false;
    a.preAbate.clear();
    for (TAnomaliaItem* i : { &a.DIA, &a.sexo, &a.idade, &a.raca, &a.cronologia, &a.sexoRecebimento })
        i->desclassificado = false;
    a.desclassificadoCanaleta = false;
    operacaoTela.leuBrinco = false;
}

void TF_PontoControlePistagem1::LimpaIdentificadorRFID()
{
    RegistroAbate.tagRFID = QVariant();
    edtIdentificadorRFID->setText(QStringLiteral("?"));
    operacaoTela.erroLeituraRFID = false;
}

void TF_PontoControlePistagem1::DefineLinhaAbate()
{
    try {
        db::Query q(&conexao());
        q.setSql(sql::LinhaAbate);
        q.param(QStringLiteral("ID_RACA"))
            .setValue(nulo(RegistroAbate.raca.idRaca) ? QVariant(0) : RegistroAbate.raca.idRaca);
        q.open();
        if (!q.isEmpty() && !nulo(q.value(QStringLiteral("ID_LINHA_ABATE"))))
            RegistroAbate.idLinhaAbate = q.value(QStringLiteral("ID_LINHA_ABATE"));
    } catch (const std::exception&) {
    }
}

void TF_PontoControlePistagem1::CarregaGenerosIdade(const QVariant& idIdade)
{
    common::LimpaClausulaIn(10);
    if (nulo(idIdade))
        return;
    db::Query q(&conexao());
    q.setSql(sql::GenerosIdade);
    q.param(QStringLiteral("ID_IDADE")).setValue(idIdade);
    q.open();
    for (q.first(); !q.eof(); q.next())
        common::InsereClausulaIn(10, q.value(QStringLiteral("ID_GENERO")).toDouble());
}

} // namespace pistagem::stations::pontocontrole1
