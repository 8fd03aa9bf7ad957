#pragma once
// The reads of control point 1's screen besides the lot (stations/kit), the
// ear-tag check (VerificacaoBrinco) and the confirmation: the lookup lists,
// the age legend and bands, the genus rules, and whether a badge or an RFID
// tag was read already. Widget-free; every value is bound.
#include <QDate>
#include <QPair>
#include <QString>
#include <QVariant>
#include <QVector>
#include <memory>
#include <optional>

namespace pistagem::db {
class Connection;
class Query;
} // namespace pistagem::db

namespace pistagem::stations::pontocontrole1 {

class ConsultasPonto1 {
public:
    explicit ConsultasPonto1(db::Connection& conexao)
        : conn_(conexao)
    {
    }

    // The traceability service's integration row ("ECOTRACE") exists; false
    // when it cannot be read.
    bool integracaoConfigurada() const;

    // Lookup lists, opened (key column, shown column).
    std::unique_ptr<db::Query> racas() const; // ID_RACA (and CODIGO_RACA), DESCRICAO
    std::unique_ptr<db::Query> tipificacoes() const; // ID_TIPIFICACAO_CARCACA, DESCRICAO
    std::unique_ptr<db::Query> qualidades() const; // ID_QUALIDADE_CARCACA, DESCRICAO
    // Active genera allowed for the age band (temporary key 10) and the sex
    // (blank: any), of the lot's order unless the company slaughters genera
    // it did not buy: ID_ESPECIE_GADO, DESCRICAO.
    std::unique_ptr<db::Query> generos(const QString& sexo, const QVariant& empresa, const QVariant& idLote) const;
    // The lot's reception stamps: ID_RECEBIMENTO_GADO, CARIMBO_RECEPCAO.
    std::unique_ptr<db::Query> carimbos(const QVariant& idLote) const;
    // The day's records of the company, newest first.
    std::unique_ptr<db::Query> sequenciasGeradas(const QDate& dataAbate, const QVariant& empresa) const;

    // The chute's reasons (SIGLA, DESCRICAO).
    QVector<QPair<QString, QString>> motivosCalha() const;
    // Every age band as "code - description", one a line.
    QString legendaIdade() const;
    // The layout's graphics packages can be read (the "Carregar GRF" button
    // shows only then).
    bool pacotesGrfLegiveis(double idLayout) const;

    // The band of an age code.
    struct Faixa {
        QVariant idFaixa, faixaInicial, faixaFinal;
    };
    std::optional<Faixa> faixaDoCodigo(qint64 codigo) const;
    // The code (typed text) is an age band.
    bool existeIdade(const QString& codigo) const;
    // The genera an age band admits (a genus without bands admits all).
    QVector<double> generosDaIdade(const QVariant& idIdade) const;
    // The genus of the species admits the age band (null band: any).
    bool generoAdmiteIdade(const QVariant& idEspecieGado, const QVariant& idIdade) const;
    // The slaughter line of the breed, else the default line; null for none.
    QVariant linhaAbate(const QVariant& idRaca) const;

    // The badge has a record on the date.
    bool crachaLido(const QString& cracha, const QDate& dataAbate) const;
    // The RFID tag has a record in the lot.
    bool tagRfidLida(const QVariant& idLote, const QVariant& tag) const;
    // The destination disqualifies with the reason.
    bool motivoDesclassifica(const QString& motivo, const QString& siglaDestino) const;
    // The lot's records of the sex.
    qint64 registrosDoSexo(const QVariant& idLote, const QVariant& sexo) const;

private:
    std::unique_ptr<db::Query> abre(const QString& sql) const;
    db::Connection& conn_;
};

} // namespace pistagem::stations::pontocontrole1
