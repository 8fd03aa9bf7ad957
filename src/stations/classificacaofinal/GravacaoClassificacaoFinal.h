#pragma once
// The save of the final classification, widget-free: it takes what the
// screen loaded, read and chose (a value), works in one transaction on the
// connection it is given, and returns what happened with the messages the
// screen is to show. Nothing here opens a window or waits for the operator:
// a refusal decided inside the transaction is rolled back first and only
// then shown, so no other station waits on this record's row or this
// chamber while a box is open.
//
// In the transaction: the band order, the record locked while its band is
// still unclassified (its weighing link and both bands' flags read again
// under that lock, so a band saved meanwhile by another station is seen),
// the address's chamber serialised and its free positions checked, the
// record's checks and fields, its weighing paired and updated, the age and
// chronology anomalies, the occurrences and the reasons' anomaly rows.
//
// Concurrent stations: the weighing is taken with FOR UPDATE SKIP LOCKED (a
// unique index keeps one record per weighing); a record whose other band is
// already paired keeps that weighing; the placements in one chamber wait
// for each other from the capacity check to the commit.
#include "stations/classificacaofinal/AnomaliasMotivo.h"
#include "stations/classificacaofinal/ParametrosClassificacao.h"
#include "stations/kit/DesfechoIncerto.h"

#include <QDate>
#include <QList>
#include <QMap>
#include <QString>
#include <QVariant>
#include <QVariantMap>
#include <QVector>
#include <optional>

namespace pistagem::db {
class Connection;
}

namespace pistagem::stations::classificacaofinal {

// The station's name (its screen's), which its saves' marks carry.
inline const QString kEstacaoClassificacaoFinal = QStringLiteral("F_ClassificacaoFinal");

// What a badge with no carcass to classify answers, at the read and at the save.
inline const QString kNaoEncontrado = QStringLiteral("Crachá inexistente ou Já foi Lido ! ");

// A quality occurrence noted for the carcass (its band as noted).
struct OcorrenciaNotada {
    qint64 id = 0; // ID_OCORRENCIA_QUALIDADE
    QString banda;
};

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

// What the screen hands to the save.
struct DadosGravacao {
    QVariantMap registro; // the record's columns as the read loaded them (upper case)
    QString banda = QStringLiteral("AB"); // "A", "B" or "AB"
    // The pickers' ids (null: nothing chosen). `idade` only where the age
    // panel shows: otherwise the record keeps its own band.
    QVariant especie, tipificacao, tipificacaoCarcaca, qualidade, idade, endereco;
    bool idadeVisivel = false;
    bool enderecoVisivel = false;
    QVector<OcorrenciaNotada> ocorrencias; // empty when the panel is hidden
    // The chamber of another destination, asked before the transaction: the
    // check made then (run again inside) and the reasons the operator named.
    bool validaCamara = false;
    VerificacaoCamara camara;
    QList<AnomaliaMotivo> motivos;
    // The station
    QDate dataAbate;
    QVariant empresa;
    QString estacao;
    bool terminalDIF = false;
    bool planoArmazenagem = false; // the production line stores by its plan
};

// A message for the screen, shown after the transaction ended.
struct MensagemGravacao {
    enum class Tipo {
        Aviso, // the station's notice (closes by itself unless told not to)
        Grande, // the large message
        Endereco, // a storage-address check's refusal (its own layout)
    };
    Tipo tipo = Tipo::Aviso;
    QString texto;
    int fonte = 0;
    bool autoFecha = true;
    bool painelPrincipal = false; // Endereco: in the box's main panel
    bool operator==(const MensagemGravacao& o) const
    {
        return tipo == o.tipo && texto == o.texto && fonte == o.fonte && autoFecha == o.autoFecha;
    }
};

struct ResultadoGravacao {
    bool gravado = false; // committed
    QVector<MensagemGravacao> mensagens; // in order
    bool fechaRegistro = false; // the carcass must be read again
    bool camaraEsgotada = false; // the chamber is full: the address is chosen again
    bool erro = false; // the transaction failed (the chamber box is read again)
    QVariant endereco; // the address stored (chosen, or the weighing's)
    // The answer to COMMIT was lost and the save was then found made: what
    // was found, for the screen (the save counts as committed).
    QString apurado;
};

class GravacaoClassificacaoFinal {
public:
    GravacaoClassificacaoFinal(db::Connection& conexao, const ParametrosClassificacao& parametros)
        : conn_(conexao)
        , p_(parametros)
    {
    }

    // The transaction. Never shows anything and never raises: a failure is
    // rolled back and described in the result. A lost answer to its COMMIT
    // is asked of the server through `incerto` (the screen's), which keeps
    // it pending for the workstation with `aposGravar`, what must follow the
    // save (its labels, service report, printed mark), while it is not
    // known; the screen asks that before it records again.
    ResultadoGravacao grava(
        const DadosGravacao& dados, kit::DesfechoIncerto* incerto = nullptr, const QVariantMap& aposGravar = {});

    // Species-change guard: the notice's text when a band of the record is
    // already classified with another species in band mode.
    std::optional<QString> ValidaAlteracaoEspecie(const QVariant& idEspecie, const QVariant& idRegistro);
    // One audit row when the suite keeps them (ATIVA_LOG_AUDITORIA 0),
    // never inside a transaction; never fails the caller.
    void GravaLogAuditoria(const QString& cracha, const QString& idLote, const QString& idRegistro);
    // The chamber-destination check of the placement.
    VerificacaoCamara verificaCamara(const DadosGravacao& dados);
    // The chamber's release: its description when it is not released.
    QString camaraNaoLiberada(const DadosGravacao& dados);

private:
    // Band order (band mode with the check on): raises the message when the
    // band cannot follow the last classified one.
    void ValidaSequenciaBanda();
    // The record's before-post: checks, anomalies, weighing, fields.
    void cds_RegistroBeforePost();
    void aplicaRegistro();
    void gravaOcorrencias();
    void validaIdadeDocumento();
    void validaCronologia();
    void pareiaPesagem();
    void atualizaPesagem();
    // Locks the record while the band being saved is still unclassified and
    // reads its weighing link and both bands' flags again.
    bool bloqueiaRegistro();
    // Serialises the placements in the address's chamber until the commit.
    void bloqueiaEndereco(const QVariant& idEndereco);
    bool regraDesclassifica(const QString& motivo, bool* existe = nullptr);
    void insereAnomalia(const QString& motivo);
    // Ends the transaction (rolled back) with the message; `fecha` also
    // drops the carcass.
    [[noreturn]] void recusa(const MensagemGravacao& mensagem, bool fecha = false);
    [[noreturn]] void aborta(const QString& mensagem, bool fecha, int fonte = 0, bool autoFecha = true);
    QVariant campo(const char* nome) const;
    void altera(const char* nome, const QVariant& valor);

    db::Connection& conn_;
    const ParametrosClassificacao& p_;
    DadosGravacao d_;
    QVariant classePesagem_;
    QVariant endereco_;
    QVariantMap alteracoes_; // the record's changed columns
    QMap<QString, QString> expressoes_; // and those the database computes
    ResultadoGravacao r_;
};

} // namespace pistagem::stations::classificacaofinal
