// "<F9> &Grava e Imprime" on the screen: the checks of the read that the
// operator answers (band letter, date, automatic classification, the
// address's checks, the species of a classified band, the chamber of
// another destination and its reasons), all before any transaction; then
// the widget-free save with what the screen holds, and what it answered
// shown once its transaction has ended; after a commit the lists, the
// service calls and the labels.
#include "platform/base/Error.h"
#include "platform/db/Connection.h"
#include "stations/classificacaofinal/EtiquetaClassificacao.h"
#include "stations/classificacaofinal/GravacaoClassificacaoFinal.h"
#include "stations/classificacaofinal/TF_ClassificacaoFinal.h"
#include "stations/classificacaofinal/TF_ClassificacaoFinalMotivo.h"
#include "stations/kit/CaixaPesquisa.h"
#include "stations/kit/LeituraCarcaca.h"
#include "stations/kit/Nulavel.h"
#include "stations/kit/PainelOcorrencias.h"

#include <QCheckBox>
#include <QLineEdit>

namespace pistagem::stations::classificacaofinal {

using namespace kit;

void TF_ClassificacaoFinal::mostra(const MensagemGravacao& m)
{
    switch (m.tipo) {
    case MensagemGravacao::Tipo::Aviso:
        Aviso(m.texto, m.fonte, m.autoFecha);
        break;
    case MensagemGravacao::Tipo::Grande:
        ExibeMensagemGrande(m.texto, m.fonte);
        break;
    case MensagemGravacao::Tipo::Endereco:
        mostraRecusaEndereco(m.texto, m.painelPrincipal);
        break;
    }
}

DadosGravacao TF_ClassificacaoFinal::dadosGravacao(const QString& banda)
{
    DadosGravacao d;
    d.registro = cds_Registro.campos;
    d.banda = banda;
    d.especie = DBLookupComboBox1->chave();
    d.tipificacao = DBLookupComboBox2->chave();
    d.tipificacaoCarcaca = DBLookupComboBox4->chave();
    d.qualidade = DBLookupComboBox3->chave();
    d.idadeVisivel = pnlIdade->isVisible();
    // a hidden age picker holds the last carcass's band, not this one's
    if (d.idadeVisivel)
        d.idade = cmbIdade->chave();
    d.enderecoVisivel = pnlEnderecamento->isVisible();
    d.endereco = DBEditEnderecamento->text().isEmpty() ? QVariant() : DBLookupComboBox5->chave();
    if (pnlOcorrencias->isVisibleTo(this))
        for (const auto& o : pnlOcorrencias->ocorrencias())
            d.ocorrencias.push_back({ o.id, o.banda });
    d.dataAbate = dataAbate();
    d.empresa = v_DEFAULT_COMPANY;
    d.estacao = RetornaEstacaoTrabalho();
    d.terminalDIF = FVerificaTerminalDIF;
    d.planoArmazenagem = igual(utilizaPlanoArmazenagem_, 1);
    return d;
}

void TF_ClassificacaoFinal::grava()
{
    GravacaoClassificacaoFinal gravacao(conexao(), parametros_);
    RegistroClassificacao& r = cds_Registro;
    const QString lido = EditCracha->text().trimmed();
    // 1. a text to save, or a loaded band still unclassified
    const auto classificado = [&r](const char* c) { return !nulo(r.valor(c)) && inteiro(r.valor(c)) != 0; };
    const bool bandaLivre = vBanda == QLatin1String("B") ? !classificado("CLASSIFICADO_BANDA_B")
        : vBanda == QLatin1String("A")                   ? !classificado("CLASSIFICADO")
                                       : !classificado("CLASSIFICADO") && !classificado("CLASSIFICADO_BANDA_B");
    if (lido.isEmpty() && !(r.ativo && bandaLivre))
        return;
    // 1a. an earlier save whose answer to COMMIT was lost is found out
    // first; found made or still unknown, nothing is saved for the carcass
    // on screen this time
    if (const Anterior a = apuraAntes(chaveCarregada_, vBanda); a != Anterior::Segue) {
        voltaAoInicio(a == Anterior::Deixa);
        return;
    }
    // 2. the band: the box's label, or the loaded band when the box was
    // emptied after a refused save
    std::optional<EtiquetaCarcaca> etiqueta
        = modoCracha() || lido.isEmpty() ? std::nullopt : interpretaEtiquetaCarcaca(lido);
    // In label mode a typed text that is no whole label still names its
    // carcass by its first four characters and its date by the next eight,
    // so a bare sequence ("0006") meets the date check instead of skipping
    // it.
    if (!modoCracha() && !lido.isEmpty() && !etiqueta) {
        EtiquetaCarcaca e;
        e.sequencia = lido.left(4);
        e.dataTexto = lido.mid(4, 2) + QLatin1Char('/') + lido.mid(6, 2) + QLatin1Char('/') + lido.mid(8, 4);
        e.data = QDate::fromString(e.dataTexto, QStringLiteral("dd/MM/yyyy"));
        const QString letra = lido.mid(12, 1).toUpper();
        e.banda = letra == QLatin1String("A") || letra == QLatin1String("B") ? letra : QStringLiteral("AB");
        etiqueta = e;
    }
    QString banda = etiqueta ? etiqueta->banda : QStringLiteral("AB");
    if (lido.isEmpty() && r.ativo)
        banda = vBanda;
    const auto auditoria = [&] {
        gravacao.GravaLogAuditoria(lido, texto(r.valor("ID_LOTE_ABATE")), texto(r.valor("ID_REGISTRO_ABATE")));
    };
    const auto focaCracha = [&](bool esvazia) {
        if (esvazia)
            EditCracha->clear();
        if (EditCracha->isEnabled())
            EditCracha->setFocus();
    };
    // 3.-4. the band letter the company's mode asks for
    if (parametros_.porBanda && banda == QLatin1String("AB")) {
        auditoria();
        Aviso(QStringLiteral("É necessário que a ultima posição(13) do código de barras seja A ou B da banda! "), 12,
            false);
        focaCracha(false);
        return;
    }
    if (!parametros_.porBanda && banda != QLatin1String("AB")) {
        auditoria();
        Aviso(QStringLiteral("Código de Barras Inválido!"), 0, false);
        focaCracha(false);
        return;
    }
    // 5. F9 before a completed read, or with another label typed over the
    // loaded one: the record of the box's label is looked up (the loaded
    // carcass is never saved under another label's code)
    const QString chave = etiqueta ? etiqueta->sequencia : lido;
    const bool outraEtiqueta = r.emEdicao && !lido.isEmpty() && (banda != vBanda || chave != chaveCarregada_);
    if (!r.emEdicao || outraEtiqueta) {
        if (!carregaRegistro(chave, banda)) {
            Aviso(kNaoEncontrado);
            focaCracha(true);
            return;
        }
    }
    vBanda = banda;
    // 6. audit
    auditoria();
    // 7.-8. badge key and label date
    if (etiqueta) {
        vCracha = etiqueta->sequencia;
        if (!etiqueta->data.isValid()) {
            ExibeMensagemGrande(QStringLiteral("Data inválida"), 18);
            return;
        }
        if (etiqueta->data != dataAbate()) {
            Aviso(QStringLiteral("Data Etiqueta Inválida :") + etiqueta->dataTexto);
            focaCracha(true);
            return;
        }
    } else
        vCracha = lido.isEmpty() ? chaveCarregada_ : lido;
    // 9. automatic quality taken from the stored classifications
    if (parametros_.qualidadeAutomatica == QualidadeAutomatica::Armazenada) {
        const bool bandaB = banda == QLatin1String("B");
        const QVariant automatica = r.valor(bandaB ? "ID_CLASSIFICACAO_AUTO_B" : "ID_CLASSIFICACAO_AUTO");
        if (nulo(automatica) || inteiro(automatica) == 0) {
            Aviso(bandaB ? QStringLiteral("Classificação automática da banda B não informada !")
                         : QStringLiteral("Classificação automática da banda A não informada !"),
                15, false);
            return;
        }
    }
    // 11. the storage address's checks (the picker's own id)
    DadosGravacao dados = dadosGravacao(banda);
    if (!nulo(dados.endereco)) {
        if (!F_ValidaEnderecamentoBloqueado(dados.endereco))
            return;
        // (the free positions are counted inside the save, under the
        // chamber's lock; a refusal there is shown after its rollback)
        if (!nulo(dados.especie) && !F_ValidaEndereco(dados.especie, dados.endereco))
            return;
    }
    // 12. species of a band already classified
    if (PermiteInformarGenero() && parametros_.confirmarGenero) {
        if (const auto recusa = gravacao.ValidaAlteracaoEspecie(dados.especie, r.valor("ID_REGISTRO_ABATE"))) {
            Aviso(*recusa, 12);
            return;
        }
    }
    // No species chosen: the record's own, and the first age band of it.
    if (nulo(dados.especie)) {
        abreEspecies(r.valor("ID_LOTE_ABATE"), parametros_.confirmarGenero ? 1 : 0, texto(r.valor("SEXO")));
        DBLookupComboBox1->setChave(r.valor("ID_ESPECIE"));
        abreIdades();
        if (cmbIdade->count() > 0)
            cmbIdade->setCurrentIndex(0);
        dados.especie = DBLookupComboBox1->chave();
        if (dados.idadeVisivel)
            dados.idade = cmbIdade->chave();
    }

    // The chamber of another destination is asked about, and the reasons
    // named, before the transaction: nothing waits for the operator with
    // rows locked. The same check runs again inside it.
    dados.validaCamara = parametros_.validaDestinoCamara && dados.enderecoVisivel && !nulo(dados.endereco);
    if (dados.validaCamara) {
        if (!gravacao.camaraNaoLiberada(dados).isEmpty())
            Aviso(QStringLiteral("Atenção! Câmara não esta liberada no Sistema"), 0, false);
        dados.camara = gravacao.verificaCamara(dados);
        if (!dados.camara.pergunta.isEmpty()) {
            std::optional<QList<AnomaliaMotivo>> motivos;
            if (Pergunta(dados.camara.pergunta))
                motivos = PerguntaMotivosDesclassificacao(this, dados.camara.prioridade - 1, dados.camara.siglaDestino,
                    dados.camara.idDestino, { dataAbate(), dados.endereco, r.valor("ID_REGISTRO_ABATE"), banda });
            if (!motivos) {
                voltaAoInicio(true);
                return;
            }
            dados.motivos = *motivos;
        }
    }

    // 13.-16. the transaction; its messages once it has ended. A save whose
    // answer to COMMIT was lost is looked up: found made it is finished as
    // any save; unknown, it is kept with what must follow it, for the next
    // look-up.
    const Conclusao conclusao { banda, vCracha, r.valor("ID_REGISTRO_ABATE"), r.valor("ID_LOTE_ABATE"), {},
        dataAbate() };
    const ResultadoGravacao resultado = gravacao.grava(dados, &desfechoIncerto, conclusao.dados());
    if (resultado.erro)
        atualizaCamara();
    for (const MensagemGravacao& m : resultado.mensagens)
        mostra(m);
    if (!resultado.gravado) {
        if (resultado.camaraEsgotada) {
            abreEnderecos();
            DBLookupComboBox5->setChave(dados.endereco);
            if (!DBEditEnderecamento->text().isEmpty())
                atualizaCamara();
        }
        if (resultado.fechaRegistro)
            cds_Registro.limpa();
        voltaAoInicio(!resultado.fechaRegistro);
        if (resultado.camaraEsgotada)
            DBEditEnderecamento->setFocus();
        return;
    }
    avisaApurado(resultado.apurado);
    Conclusao c = conclusao;
    c.endereco = resultado.endereco;
    if (!concluiGravacao(c))
        return;
    // 17. back to idle with the next carcass
    voltaAoInicio(false);
}

QVariantMap TF_ClassificacaoFinal::Conclusao::dados() const
{
    return { { QStringLiteral("banda"), banda }, { QStringLiteral("cracha"), cracha },
        { QStringLiteral("idRegistro"), texto(idRegistro) }, { QStringLiteral("idLote"), texto(idLote) },
        { QStringLiteral("endereco"), texto(endereco) } };
}

TF_ClassificacaoFinal::Conclusao TF_ClassificacaoFinal::Conclusao::de(const QVariantMap& d)
{
    const auto numero = [&d](const char* chave) {
        const QString t = d.value(QString::fromLatin1(chave)).toString();
        return t.isEmpty() ? QVariant() : QVariant(t.toLongLong());
    };
    return { d.value(QStringLiteral("banda")).toString(), d.value(QStringLiteral("cracha")).toString(),
        numero("idRegistro"), numero("idLote"), numero("endereco"), {} };
}

TF_ClassificacaoFinal::Anterior TF_ClassificacaoFinal::apuraAntes(const QString& cracha, const QString& banda)
{
    const std::optional<Apuracao> a = apuraPendente();
    if (!a || a->desfecho == Apuracao::NaoGravado)
        return Anterior::Segue;
    const Conclusao c = Conclusao::de(a->pendencia.dados);
    const bool propria = a->naTela || (!cracha.isEmpty() && cracha == c.cracha && banda == c.banda);
    return propria && a->feita() ? Anterior::Feita : Anterior::Deixa;
}

void TF_ClassificacaoFinal::mostraPendente(const Apuracao& a)
{
    ExibeMensagemGrande(a.mensagem, 12);
}

void TF_ClassificacaoFinal::concluiPendente(const Apuracao& a)
{
    // Found on another day, perhaps: its labels are its own record's, on
    // that record's slaughter date, whatever carcass carries its badge on
    // the screen's date. A record gone since has nothing left to finish.
    Conclusao c = Conclusao::de(a.pendencia.dados);
    try {
        c.dataAbate = dataDaCarcacaGravada(conexao(), c.idRegistro, c.cracha);
    } catch (const Error& e) {
        ExibeMensagemGrande(e.message(), 12);
        return;
    }
    concluiGravacao(c);
}

bool TF_ClassificacaoFinal::concluiGravacao(const Conclusao& c)
{
    // 15. committed: the lists, the service, the chamber, the labels
    vEndereco = c.endereco;
    vCracha = c.cracha;
    if (pnlEnderecamento->isVisible()) {
        abreEnderecos();
        if (!nulo(vEndereco))
            DBLookupComboBox5->setChave(vEndereco);
        DBEditEnderecamento->setText(DBLookupComboBox5->texto());
    }
    if (servicos().atualizaListas)
        servicos().atualizaListas(*this);
    if (servicos().enviaServico)
        servicos().enviaServico(*this, c.banda, c.idRegistro, c.idLote);
    atualizaCamara();
    if (parametros_.modo != ModoClassificacaoFinal::AntesDaPesagem || parametros_.imprimeNaClassificacao) {
        if (servicos().validaLayoutEtiqueta && !servicos().validaLayoutEtiqueta(*this))
            return false;
        int escritas = -1;
        try {
            if (servicos().imprimeEtiquetas)
                escritas = servicos().imprimeEtiquetas(*this, vCracha, c.banda, c.idRegistro, c.dataAbate);
        } catch (const std::exception& e) {
            const auto* erro = dynamic_cast<const Error*>(&e);
            ExibeMensagemGrande(erro ? erro->message() : QString::fromLocal8Bit(e.what()), 12);
        }
        // a print that wrote nothing is a failure the operator must see (the
        // carcass is classified; its labels are reprinted by "Segunda Via")
        if (escritas == 0) {
            ExibeMensagemGrande(QStringLiteral("Atenção! Nenhuma etiqueta foi impressa para a Sequência ") + vCracha
                    + QStringLiteral(" Banda ") + c.banda + QStringLiteral("! Verifique o layout e as impressoras."),
                12);
            voltaAoInicio(false, false);
            return false;
        }
    }
    return true;
}

} // namespace pistagem::stations::classificacaofinal
