#pragma once
// The reads the capture stations share, besides the lot (LoteAbate.h): the
// breed list, the age bands and their legend, the genera an age band admits
// and the genus list of a lot, whether a badge was read on a date, a
// record's own slaughter date, and what an origin's rule says of a reason.
// Widget-free; every value is bound.
#include <QDate>
#include <QString>
#include <QVariant>
#include <QVector>
#include <memory>
#include <optional>

namespace pistagem::db {
class Connection;
class Query;
} // namespace pistagem::db

namespace pistagem::stations::kit {

// The age bands: :MES = 1 the band holding :MESES (a band without end month
// is open), :MES = 0 the band of code :CODIGO.
extern const QString sqlFaixaIdade;

class ConsultasEstacao {
public:
    explicit ConsultasEstacao(db::Connection& conexao)
        : conn_(conexao)
    {
    }

    // The breed list, opened: ID_RACA, CODIGO_RACA, DESCRICAO.
    std::unique_ptr<db::Query> racas() const;
    // Active genera allowed for the age band (temporary key 10) and the sex
    // (blank or "X": any), of the lot's order unless the company slaughters
    // genera it did not buy: ID_ESPECIE_GADO, DESCRICAO.
    std::unique_ptr<db::Query> generos(const QString& sexo, const QVariant& empresa, const QVariant& idLote) const;

    // The age bands as "code - description", one a line, by their first
    // month; `limite` > 0 keeps only that many.
    QString legendaIdade(int limite = 0) const;

    // The band of an age code.
    struct Faixa {
        QVariant idFaixa, faixaInicial, faixaFinal;
    };
    std::optional<Faixa> faixaDoCodigo(qint64 codigo) const;
    // The code (typed text) is an age band.
    bool existeIdade(const QString& codigo) const;
    // The genera an age band admits (a genus without bands admits all).
    QVector<double> generosDaIdade(const QVariant& idIdade) const;
    // Temporary key 10 := the genera the band admits (empty for no band).
    void carregaGenerosIdade(const QVariant& idIdade) const;
    // The genus of the species admits the age band (null band: any).
    bool generoAdmiteIdade(const QVariant& idEspecieGado, const QVariant& idIdade) const;

    // The badge has a record on the date: of any company, or of `empresa`
    // alone when one is given.
    bool crachaLido(const QString& cracha, const QDate& dataAbate, const QVariant& empresa = {}) const;
    // A record's own slaughter date, by its id; none when the record is
    // gone. A save finished later (its answer to COMMIT lost) prints its
    // labels on it, whatever day the screen shows by then.
    std::optional<QDate> dataAbateDoRegistro(const QVariant& idRegistro) const;
    // The origin (by its code) has an active rule for the reason that
    // disqualifies; `regra` says whether it has an active rule at all.
    bool motivoDesclassifica(const QString& motivo, const QString& siglaDestino, bool* regra = nullptr) const;

    // The company's country (VANTO.CONFIG_VANTO) is "5860": there the slaughter
    // sequence is the animal's ear tag, and the final classification shows
    // its lists of carcasses to classify and classified.
    bool paisSequenciaComoBrinco() const;

protected:
    std::unique_ptr<db::Query> abre(const QString& sql) const;
    db::Connection& conn_;
};

} // namespace pistagem::stations::kit
