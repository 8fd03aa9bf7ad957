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
#include <QDate>
#include <QString>
#include <QVariant>

namespace pistagem::stations::classificacaofinal {

class TF_ClassificacaoFinal;
struct ServicosClassificacaoFinal;

class ServicoClassificacao {
public:
    // Fills the service calls of the station.
    static void instala(ServicosClassificacaoFinal& s);

    // After the commit: when the traceability service is configured, the
    // band's classification, then the rescue weight. A failure is logged and
    // shown; the save and its labels go on.
    static void enviaAposGravar(
        TF_ClassificacaoFinal& f, const QString& banda, const QVariant& idRegistro, const QVariant& idLote);
    static void EnviaClassificacaoServico(
        TF_ClassificacaoFinal& f, const QString& banda, const QVariant& idRegistro, const QVariant& idLote);
    static void EnviaPesoResgateServico(TF_ClassificacaoFinal& f, const QVariant& idRegistro, const QVariant& idLote);

    // After a load: sets the quality box; aborts (after its message) when the
    // grading service gives no usable quality.
    static void AtualizaQualidadeAutomatica(TF_ClassificacaoFinal& f);
    static void ConsultaClassificacaoAutomatica(
        TF_ClassificacaoFinal& f, const QString& sequencia, int banda, const QDate& data);
};

} // namespace pistagem::stations::classificacaofinal
