#pragma once
// The company's parameters of the two classification stations, read once
// at show into typed values: a flag is a bool, a choice an enum, a number an
// int with its default. Nothing else in the stations reads a parameter
// column by its name.
#include "stations/kit/Parametros.h"

#include <QString>
#include <QVariant>

namespace pistagem::db {
class Connection;
}

namespace pistagem::stations::classificacaofinal {

// MODO_CLASSIFICACAO_FINAL: 0 (also when not set) the carcass is classified
// before it is weighed (the classified-carcasses panel and the reversal
// show, labels print only where LOCAL_IMP_ETQ_PISTAGEM is 0); 2 a weighing
// must exist before the save; any other value classifies after weighing.
enum class ModoClassificacaoFinal { AntesDaPesagem, AposPesagem, ExigePesagem };

// UTILIZA_CLASS_AUTO_CARCACA: 0 (or not set) the operator picks the quality;
// 1 the record's stored automatic classification; 2 asked from the grading
// service at each load.
enum class QualidadeAutomatica { Manual, Armazenada, Servico };

struct ParametrosClassificacao {
    // Labels
    QVariant layoutEtiqueta; // LAYOUT_ETIQUETA_CLASSIFICACAO (null: none)
    QVariant layoutAtivo; // the layout's ATIVO (null: no such layout)
    int quantidadeEtiquetas = 1;
    bool etiquetasSimultaneas = false;
    // The piece codes ("1,2,3") each printer takes with simultaneous labels.
    QString pecasImpressora1, pecasImpressora2;
    // LOCAL_IMP_ETQ_PISTAGEM = 0: the labels are printed at this station
    // even when classifying before the weighing.
    bool imprimeNaClassificacao = false;

    ModoClassificacaoFinal modo = ModoClassificacaoFinal::AntesDaPesagem;
    kit::MetodoIdentificacao metodoIdentificacao = kit::MetodoIdentificacao::Indefinido;
    bool porCracha() const { return metodoIdentificacao == kit::MetodoIdentificacao::Cracha; }

    bool enderecamento = false; // UTILIZA_END_CLASS_FINAL: the address is chosen here
    bool informaIdade = false; // INFORMAR_IDADE_CLASSIF_FINAL: the age panel shows
    bool porBanda = false; // UTILIZA_DESCLASSIFICACAO_BANDA: halves saved one by one
    bool validaSequenciaBanda = false; // VALIDA_CLASSIF_FINAL_BANDA
    bool validaDestinoCamara = false; // VALIDA_DESTINO_CAMARA
    bool apontamentoOcorrencia = false; // UTILIZA_APONTAMENTO_OCORRENCIA
    bool solicitaSenha = true; // SOLICITA_SENHA_CLASS_FINAL 1 or not set
    bool manterFoco = true; // MANTER_FOCO_CLASS_FINAL 1 or not set

    // INFORMA_GENERO_PRIMEIRO_PONTO (0, 1, or another value that lets the
    // gender be chosen here whatever the confirmation says).
    int informaGeneroPrimeiroPonto = 0;
    bool confirmarGenero = false; // CONFIRMAR_GENERO_CLAS_FINAL = 1
    int abateGeneroNaoNegociado = 0;

    // Age checks
    bool toleranciaIdade = false; // UTILIZA_TOLERANCIA_DESCL_IDADE set and not 0
    int toleranciaMes = 0;
    QString pontoDesclassCronologia;

    // Automatic quality
    QualidadeAutomatica qualidadeAutomatica = QualidadeAutomatica::Manual;
    int idApiClassificacao = 0;
    QString descricaoApiClassificacao;
    QVariant idQualidadePadrao; // ID_QUALIDADE_CARCACA_IA
    QString descricaoQualidadePadrao;

    // The suite's ATIVA_LOG_AUDITORIA is 0: each save attempt leaves an
    // audit row (read with the row, not at every save).
    bool logAuditoria = false;

    // The gender may be chosen at this station.
    bool permiteInformarGenero() const
    {
        return informaGeneroPrimeiroPonto != 0 && (informaGeneroPrimeiroPonto != 1 || confirmarGenero);
    }

    // The typed values of a parameter row (its columns by upper-case name;
    // a missing column keeps its default).
    static ParametrosClassificacao de(const kit::LinhaParametros& linha);
    // The final classification station's row of the company.
    static ParametrosClassificacao le(db::Connection& conexao, const QVariant& empresa);
};

} // namespace pistagem::stations::classificacaofinal
