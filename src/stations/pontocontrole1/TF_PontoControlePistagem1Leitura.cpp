// Control point 1: the read interpreter. Reader packets, keyboard-wedge
// codes, the manual barcode box and typed values all end here.
#include "common/U_VANTO7.h"
#include "stations/kit/CaixaPesquisa.h"
#include "stations/kit/Indicadores.h"
#include "stations/kit/LoteAbate.h"
#include "stations/kit/Nulavel.h"
#include "stations/pontocontrole1/TF_PontoControlePistagem1.h"

#include <QLabel>
#include <QLineEdit>

#include <exception>

namespace pistagem::stations::pontocontrole1 {

using namespace kit;

void TF_PontoControlePistagem1::ProcessaLeitura(const QString& lido)
{
    auto& op = operacaoTela;
    limpaMensagens();
    const Leitura l = interpretaLeitura(lido);
    auto ativa = [this](int estado) {
        operacaoTela.atalhoAcionado = estado;
        ProcessaAtalho();
    };
    // the state after an accepted ear tag when the badge is produced here
    auto proximoAposBrinco = [this] {
        if (operacaoTela.leuBrinco && Parametros.crachaNestePonto())
            operacaoTela.atalhoAcionado
                = (!Parametros.porCracha() || operacaoTela.leuCracha) ? AtalhoSexo : AtalhoCracha;
    };

    std::exception_ptr falha;
    try {
        switch (l.tipo) {
        case TipoLeitura::Confirma:
        case TipoLeitura::Atalho:
            ativa(l.atalho);
            break;
        case TipoLeitura::Sexo:
            ativa(AtalhoSexo);
            if (!op.leuBrinco)
                break;
            if (l.numero == 1)
                edtSexo->setText(QStringLiteral("M"));
            else if (l.numero == 2)
                edtSexo->setText(QStringLiteral("F"));
            ConfereSexo();
            break;
        case TipoLeitura::Idade:
            ativa(AtalhoIdade);
            if (l.numero)
                edtIdade->setText(QString::number(*l.numero));
            ConfereIdade();
            break;
        case TipoLeitura::Raca:
            ativa(AtalhoRaca);
            if (l.numero && dblkRaca->isEnabled())
                dblkRaca->localiza(QStringLiteral("CODIGO_RACA"), *l.numero);
            ConfereRaca();
            break;
        case TipoLeitura::Tipificacao:
            ativa(AtalhoTipificacao);
            if (l.numero && DBLkTipificacao->isEnabled())
                DBLkTipificacao->setChave(*l.numero);
            AtualizaTipificacao(false);
            break;
        case TipoLeitura::Qualidade:
            ativa(AtalhoQualidade);
            if (l.numero && DBLkQualidade->isEnabled())
                DBLkQualidade->setChave(*l.numero);
            AtualizaQualidade(false);
            break;
        case TipoLeitura::Genero:
            CarregaGeneros();
            ativa(AtalhoGenero);
            if (l.numero && DBLkGenero->isEnabled())
                DBLkGenero->setChave(*l.numero);
            AtualizaGenero();
            break;
        case TipoLeitura::Motivo: {
            ativa(AtalhoDesclassificacao);
            if (!op.leuBrinco)
                break;
            // One scanned reason ticks only itself: the list is emptied
            // first, however many reasons it holds.
            dblkDesclassificacao->hide();
            dblkDesclassificacao->limpa();
            dblkDesclassificacao->show();
            for (const auto& m : motivosCalha_)
                if (m.first == l.texto) {
                    dblkDesclassificacao->adiciona(m.first, m.second);
                    dblkDesclassificacao->marcaTodos(true);
                    break;
                }
            MarcaDesclassificacaoManual();
            break;
        }
        case TipoLeitura::Brinco:
            ativa(AtalhoBrinco);
            edtBrinco->setText(l.texto);
            LeBrinco(l.texto);
            proximoAposBrinco();
            break;
        case TipoLeitura::Valor: {
            QString t = l.texto;
            if (op.atalhoAcionado == AtalhoBrinco) {
                const BrincoNormalizado n = normalizaBrinco(t, SiglaPistagem);
                t = n.texto;
                if (n.nacional) {
                    // national six-digit number
                    const NumeroNacional nacional = NacionalDoDia(
                        conexao(), t, Parametros.defaultCompany, dataAbate(), RegistroAbate.idLoteAbate);
                    if (nacional.ambiguo) {
                        ExibeAviso(QStringLiteral("Operação não permitida! \rIdentificado mais de um brinco com o "
                                                  "número informado.\rInforme o brinco inteiro."));
                        return;
                    }
                    if (!nacional.numeroDia.isEmpty())
                        t = nacional.numeroDia;
                    t = removeZeroInicial(t);
                }
            }
            if (t.trimmed().isEmpty())
                break;
            if (op.atalhoAcionado == AtalhoBrinco) {
                edtBrinco->setText(t);
                LeBrinco(t);
                proximoAposBrinco();
            } else if (op.atalhoAcionado == AtalhoCracha) {
                edtCracha->setText(t);
                LeCracha(t);
                if (op.leuCracha)
                    op.atalhoAcionado = AtalhoSexo;
            }
            break;
        }
        }
    } catch (const std::exception&) {
        // A field code whose number does not convert or is not found leaves
        // the field as it was. Any other failure (an ear tag or badge that
        // could not be checked) is the operator's to see, once the screen
        // shows what is left of the animal.
        const bool codigoDeCampo = l.tipo == TipoLeitura::Sexo || l.tipo == TipoLeitura::Idade
            || l.tipo == TipoLeitura::Raca || l.tipo == TipoLeitura::Tipificacao || l.tipo == TipoLeitura::Qualidade
            || l.tipo == TipoLeitura::Genero;
        if (!codigoDeCampo)
            falha = std::current_exception();
    }
    // In every case the field panels are reset: the state a read set is
    // only highlighted, its field opens with its key or the next read, and
    // the next keyboard-wedge read reaches the form.
    reiniciaPaineis();
    PintaAnomalias();
    HabilitaConfirma();
    if (falha)
        std::rethrow_exception(falha);
}

void TF_PontoControlePistagem1::LeIdentificadorRFID(const QString& lido)
{
    if (operacaoTela.atalhoAcionado == AtalhoBrinco) {
        setKeyPreview(true);
        ProcessaAtalho();
    }
    const QString tag = normalizaIdentificadorRFID(lido).toUpper();
    edtIdentificadorRFID->setText(tag);
    RegistroAbate.tagRFID = textoOuNulo(tag);
    VerificaIdentificadorRFID();
}

bool TF_PontoControlePistagem1::ConfirmaBrincoDigitado()
{
    auto& op = operacaoTela;
    if (op.atalhoAcionado == AtalhoBrinco) {
        const QString t = edtBrinco->text().trimmed();
        if (t == QLatin1String("?") || t.isEmpty() || (common::ContemNaoNumerico(t) && !brincoEspecial(t))) {
            op.atalhoAcionado = AtalhoBrinco;
            mensagem(QStringLiteral("NÚMERO DO BRINCO INVÁLIDO!"), Qt::white);
            return false;
        }
        ProcessaLeitura(edtBrinco->text());
        return true;
    }
    if (op.atalhoAcionado == AtalhoCracha) {
        const QString t = edtCracha->text().trimmed();
        if (t == QLatin1String("?") || t.isEmpty()) {
            op.atalhoAcionado = AtalhoCracha;
            mensagem(QStringLiteral("NÚMERO DO CRACHÁ INVÁLIDO!"), Qt::white);
            return false;
        }
        ProcessaLeitura(edtCracha->text());
        return true;
    }
    return false;
}

} // namespace pistagem::stations::pontocontrole1
