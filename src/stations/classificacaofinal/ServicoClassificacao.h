#pragma once
// The station's calls to the outside services: after a committed save the
// classification of each band (and, at a final-inspection terminal in
// final-classification mode 2, the rescue weight) to the traceability
// service; after each load of a record, the automatic quality (stored on the
// record, or asked from the grading service).
//
// Every call blocks the station while the service answers (up to three
// attempts, each bounded by the client's time-outs): no events are pumped
// meanwhile; keys typed during the call are dropped and reader packets are
// read after it. None is made while the save's transaction is open.
#include "stations/classificacaofinal/ParametrosClassificacao.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantMap>

namespace pistagem::db {
class Connection;
}

namespace pistagem::stations::classificacaofinal {

class ServicoClassificacao {
public:
    ServicoClassificacao(
        db::Connection& conexao, const ParametrosClassificacao& parametros, const QVariant& empresa, bool terminalDIF);

    // After the commit (the caller knows the traceability service is
    // configured): the band's classification, then the rescue weight. A
    // failure is logged; the texts to show are returned, and the save and
    // its labels go on.
    QStringList enviaAposGravar(const QString& banda, const QVariant& idRegistro, const QVariant& idLote);

    // The automatic quality of a loaded band, for the quality picker: its
    // id, or the grading service's classification (ID_CLASSIFICACAO of the
    // list), with the text to show when the list holds neither; `aviso`
    // alone when the grading service is not set up. Raises the message when
    // the service gives no usable quality (the read is then refused).
    struct Qualidade {
        enum class Tipo { Nenhuma, Chave, Classificacao };
        Tipo tipo = Tipo::Nenhuma;
        QVariant valor;
        QString naoLocalizada {};
        QString aviso {};
    };
    Qualidade qualidadeAutomatica(
        const QString& banda, const QVariantMap& registro, const QString& lido, const QDate& data);

private:
    void EnviaClassificacaoServico(const QString& banda, const QVariant& idRegistro, const QVariant& idLote);
    void EnviaPesoResgateServico(const QVariant& idRegistro, const QVariant& idLote);
    Qualidade ConsultaClassificacaoAutomatica(const QString& sequencia, int banda, const QDate& data);

    db::Connection& conn_;
    const ParametrosClassificacao& p_;
    int empresa_;
    bool terminalDIF_;
};

} // namespace pistagem::stations::classificacaofinal
