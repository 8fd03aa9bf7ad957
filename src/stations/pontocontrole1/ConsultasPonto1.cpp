#include "stations/pontocontrole1/ConsultasPonto1.h"

#include "platform/db/Query.h"
#include "stations/kit/Nulavel.h"
#include "stations/pontocontrole1/SqlPonto1.h"

#include <QDateTime>

namespace pistagem::stations::pontocontrole1 {

using kit::nulo;

namespace {
QVariant meiaNoite(const QDate& d)
{
    return QDateTime(d, QTime(0, 0));
}
QVariant ouZero(const QVariant& v)
{
    return nulo(v) ? QVariant(0) : v;
}
} // namespace

std::unique_ptr<db::Query> ConsultasPonto1::abre(const QString& sql) const
{
    auto q = std::make_unique<db::Query>(&conn_);
    q->setSql(sql);
    return q;
}

bool ConsultasPonto1::integracaoConfigurada() const
{
    try {
        auto q = abre(QStringLiteral("select id_integracao_api from vanto_mat.integracao_api where nome = 'ECOTRACE'"));
        q->open();
        return !q->isEmpty();
    } catch (const std::exception&) {
        return false;
    }
}

std::unique_ptr<db::Query> ConsultasPonto1::racas() const
{
    auto q = abre(sql::Racas);
    q->open();
    return q;
}

std::unique_ptr<db::Query> ConsultasPonto1::tipificacoes() const
{
    auto q = abre(sql::Tipificacoes);
    q->open();
    return q;
}

std::unique_ptr<db::Query> ConsultasPonto1::qualidades() const
{
    auto q = abre(sql::Qualidades);
    q->open();
    return q;
}

std::unique_ptr<db::Query> ConsultasPonto1::generos(
    const QString& sexo, const QVariant& empresa, const QVariant& idLote) const
{
    auto q = abre(sql::Generos);
    q->param(QStringLiteral("SEXO")).setValue(sexo.trimmed().isEmpty() ? QStringLiteral("X") : sexo.trimmed());
    q->param(QStringLiteral("EMPRESA")).setValue(empresa);
    q->param(QStringLiteral("ID_LOTE_ABATE")).setValue(ouZero(idLote));
    q->open();
    return q;
}

std::unique_ptr<db::Query> ConsultasPonto1::carimbos(const QVariant& idLote) const
{
    auto q = abre(sql::Carimbos);
    q->param(QStringLiteral("id_lote_abate")).setValue(idLote);
    q->open();
    return q;
}

std::unique_ptr<db::Query> ConsultasPonto1::sequenciasGeradas(const QDate& dataAbate, const QVariant& empresa) const
{
    auto q = abre(sql::SequenciasGeradas);
    q->param(QStringLiteral("DATA_ABATE")).setValue(meiaNoite(dataAbate));
    q->param(QStringLiteral("CODIGO_EMPRESA")).setValue(empresa);
    q->open();
    return q;
}

QVector<QPair<QString, QString>> ConsultasPonto1::motivosCalha() const
{
    auto q = abre(sql::MotivosCalha);
    q->open();
    QVector<QPair<QString, QString>> r;
    for (q->first(); !q->eof(); q->next())
        r.append({ q->value(QStringLiteral("SIGLA")).toString(), q->value(QStringLiteral("DESCRICAO")).toString() });
    return r;
}

QString ConsultasPonto1::legendaIdade() const
{
    auto q = abre(sql::LegendaIdade);
    q->open();
    QStringList linhas;
    for (q->first(); !q->eof(); q->next())
        linhas << q->value(QStringLiteral("CODIGO_IDADE")).toString() + QStringLiteral(" - ")
                + q->value(QStringLiteral("DESCRICAO")).toString();
    return linhas.join('\n');
}

bool ConsultasPonto1::pacotesGrfLegiveis(double idLayout) const
{
    try {
        auto q = abre(sql::PacotesGrf);
        q->param(QStringLiteral("ID_LAYOUT_EXP")).setValue(idLayout);
        q->open();
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

std::optional<ConsultasPonto1::Faixa> ConsultasPonto1::faixaDoCodigo(qint64 codigo) const
{
    auto q = abre(sql::FaixaIdade);
    q->param(QStringLiteral("MES")).setValue(0);
    q->param(QStringLiteral("MESES")).setValue(0);
    q->param(QStringLiteral("CODIGO")).setValue(codigo);
    q->open();
    if (q->isEmpty())
        return std::nullopt;
    return Faixa { q->value(QStringLiteral("ID_IDADE")), q->value(QStringLiteral("MESES_INICIO")),
        q->value(QStringLiteral("MESES_FIM")) };
}

bool ConsultasPonto1::existeIdade(const QString& codigo) const
{
    bool ok = false;
    const qint64 c = codigo.trimmed().toLongLong(&ok);
    if (!ok)
        return false;
    auto q = abre(sql::ExisteIdade);
    q->param(QStringLiteral("CODIGO")).setValue(c);
    q->open();
    return !q->isEmpty();
}

QVector<double> ConsultasPonto1::generosDaIdade(const QVariant& idIdade) const
{
    auto q = abre(sql::GenerosIdade);
    q->param(QStringLiteral("ID_IDADE")).setValue(idIdade);
    q->open();
    QVector<double> r;
    for (q->first(); !q->eof(); q->next())
        r.append(q->value(QStringLiteral("ID_GENERO")).toDouble());
    return r;
}

bool ConsultasPonto1::generoAdmiteIdade(const QVariant& idEspecieGado, const QVariant& idIdade) const
{
    auto q = abre(sql::GeneroAdmiteIdade);
    q->param(QStringLiteral("ID_ESPECIE_GADO")).setValue(idEspecieGado);
    q->param(QStringLiteral("ID_IDADE")).setValue(ouZero(idIdade));
    q->open();
    return !q->isEmpty();
}

QVariant ConsultasPonto1::linhaAbate(const QVariant& idRaca) const
{
    auto q = abre(sql::LinhaAbate);
    q->param(QStringLiteral("ID_RACA")).setValue(ouZero(idRaca));
    q->open();
    return q->isEmpty() ? QVariant() : q->value(QStringLiteral("ID_LINHA_ABATE"));
}

bool ConsultasPonto1::crachaLido(const QString& cracha, const QDate& dataAbate) const
{
    auto q = abre(sql::Cracha);
    q->param(QStringLiteral("BRINCO")).setValue(cracha);
    q->param(QStringLiteral("DATA")).setValue(meiaNoite(dataAbate));
    q->open();
    return !q->isEmpty();
}

bool ConsultasPonto1::tagRfidLida(const QVariant& idLote, const QVariant& tag) const
{
    auto q = abre(sql::TagRfid);
    q->param(QStringLiteral("ID_LOTE_ABATE")).setValue(idLote);
    q->param(QStringLiteral("TAG_RFID")).setValue(tag);
    q->open();
    return !q->isEmpty();
}

bool ConsultasPonto1::motivoDesclassifica(const QString& motivo, const QString& siglaDestino) const
{
    auto q = abre(sql::MotivoDestino);
    q->param(QStringLiteral("sigla_motivo")).setValue(motivo);
    q->param(QStringLiteral("sigla_destino")).setValue(siglaDestino);
    q->open();
    return !q->isEmpty() && kit::igual(q->value(QStringLiteral("DESCLASSIFICA")), 1);
}

qint64 ConsultasPonto1::registrosDoSexo(const QVariant& idLote, const QVariant& sexo) const
{
    auto q = abre(sql::RegistrosSexo);
    q->param(QStringLiteral("ID_LOTE_ABATE")).setValue(idLote);
    q->param(QStringLiteral("SEXO")).setValue(sexo);
    q->open();
    return q->value(QStringLiteral("QTDE")).toLongLong();
}

} // namespace pistagem::stations::pontocontrole1
