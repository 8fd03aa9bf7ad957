#pragma once
// The save of the final classification ("<F9> Grava e Imprime"): checks the
// read once more, runs the storage-address checks, asks about a chamber of
// another destination (and the disqualification reasons) before anything is
// written, then in one transaction on the station's connection: the band
// order, the record locked while its band is still unclassified, the
// record's checks and fields, its weighing paired and updated, the age and
// chronology anomalies, the occurrences and the reasons' anomaly rows;
// commits, reports to the traceability service and prints the labels.
//
// The screen only shows: this class reads its pickers' ids (never their
// descriptions), its parameters and its record, and answers through its
// message boxes. Anything that fails inside the transaction rolls all of it
// back; the audit rows are written before the transaction and stay.
//
// Concurrent stations: the weighing is taken with FOR UPDATE SKIP LOCKED
// (a unique index keeps one record per weighing), the record is locked
// while its band is checked still unclassified, and the capacity check and
// placement of a chamber's addresses are serialised by a transaction lock
// held until the commit.
#include <QDate>
#include <QString>
#include <QVariant>
#include <optional>

namespace pistagem::db {
class Connection;
}

namespace pistagem::stations::classificacaofinal {

class TF_ClassificacaoFinal;

class GravacaoClassificacaoFinal {
public:
    explicit GravacaoClassificacaoFinal(TF_ClassificacaoFinal& tela);

    // The station's save (its `grava` service).
    static void grava(TF_ClassificacaoFinal& tela);

    void B_GravaClick();

    // Species-change guard: false (after the notice) when a band of the
    // record is already classified with another species in band mode.
    bool ValidaAlteracaoEspecie(const QVariant& idEspecie, const QVariant& idRegistro);
    // Band order (band mode with the check on): raises the message when the
    // band cannot follow the last classified one.
    void ValidaSequenciaBanda();
    // One audit row when ATIVA_LOG_AUDITORIA is 0; never fails the caller.
    void GravaLogAuditoria(
        const QString& cracha, const QString& idLote, const QString& tipo, const QString& idRegistro);
    // Whether the breed controls its classification (the nomenclature).
    bool RacaControlaClassificacao(const QVariant& idRaca);

    // The chamber-destination check of a placement: the question to ask
    // (empty: none) and what the reason dialog needs.
    struct VerificacaoCamara {
        QString pergunta;
        double prioridade = 0; // P1
        QString siglaDestino; // S
        QVariant idDestino; // S's ID_DESTINO_ABATE
        bool operator==(const VerificacaoCamara& o) const
        {
            return pergunta == o.pergunta && prioridade == o.prioridade && siglaDestino == o.siglaDestino;
        }
    };
    VerificacaoCamara verificaCamara(const QVariant& idEndereco);

private:
    // The record's before-post: checks, anomalies, weighing, fields.
    void cds_RegistroBeforePost();
    void cds_RegistroAfterApplyUpdates();
    void aplicaRegistro();
    void validaIdadeDocumento();
    void validaCronologia();
    void pareiaPesagem();
    void atualizaPesagem();
    // Locks the record while the band being saved is still unclassified.
    bool bloqueiaRegistro();
    // Serialises the placements in the address's chamber until the commit.
    void bloqueiaEndereco(const QVariant& idEndereco);
    bool regraDesclassifica(const QString& motivo, bool* existe = nullptr);
    void insereAnomalia(const QString& motivo);
    // The notice, then a silent abort; `fecha` also drops the record.
    [[noreturn]] void aborta(const QString& mensagem, bool fecha, int fonte = 0, bool autoFecha = true);
    QVariant campo(const char* nome) const;
    void altera(const char* nome, const QVariant& valor);

    TF_ClassificacaoFinal& f_;
    db::Connection& conn_;
    QString banda_ = QStringLiteral("AB");
    QVariant especie_, tipificacao_, tipificacaoCarcaca_, qualidade_, idade_;
    QVariant classePesagem_;
    QVariantMap alteracoes_; // the record's changed columns
};

} // namespace pistagem::stations::classificacaofinal
