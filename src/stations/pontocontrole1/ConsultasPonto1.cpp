/*
 * Each method opens a statement through abre from ConsultasEstacao, with SQL from the sql
 * namespace, binds its named parameters and opens it. The lookup lists are handed back still open,
 * and the caller owns them. The other reads take what they need at once and return a plain value.
 * Only integracaoConfigurada and pacotesGrfLegiveis catch std::exception, and both then return
 * false instead of throwing.
 */
#include "stations/pontocontrole1/ConsultasPonto1.h"

#include "platform/db/Query.h"
#include "stations/kit/Nulavel.h"
#include "stations/pontocontrole1/SqlPonto1.h"

#include <QDateTime>

namespace pistagem::stations::pontocontrole1 {

using kit::nulo;

namespace {
// A null value becomes 0, so the breed parameter is never bound null; a null idRaca binds 0.
QVariant ouZero(const QVariant& v)
{
    return nulo(v) ? QVariant(0) : v;
}
} // namespace

bool ConsultasPonto1::integracaoConfigurada() const
{
    try {
        auto q = abre(QStringLiteral("select id_integracao_api from vanto_mat.integracao_api where nome = 'ECOTRACE'"));
        q->open();
        // True when any row has that name; the row's contents are not read.
        return !q->isEmpty();
    } catch (const std::exception&) {
        return false;
    }
}

std::unique_ptr<db::Query> ConsultasPonto1::tipificacoes() const
{
    // The caller gets the open query and owns it; the same holds for qualidades, carimbos and
    // sequenciasGeradas.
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
    q->param(QStringLiteral("DATA_ABATE")).setValue(dataAbate);
    q->param(QStringLiteral("CODIGO_EMPRESA")).setValue(empresa);
    q->open();
    return q;
}

QVector<QPair<QString, QString>> ConsultasPonto1::motivosCalha() const
{
    auto q = abre(sql::MotivosCalha);
    q->open();
    QVector<QPair<QString, QString>> r;
    // Pairs keep the query's row order, first to eof; an empty result gives an empty vector.
    for (q->first(); !q->eof(); q->next())
        r.append({ q->value(QStringLiteral("SIGLA")).toString(), q->value(QStringLiteral("DESCRICAO")).toString() });
    return r;
}

bool ConsultasPonto1::pacotesGrfLegiveis(double idLayout) const
{
    try {
        auto q = abre(sql::PacotesGrf);
        q->param(QStringLiteral("ID_LAYOUT_EXP")).setValue(idLayout);
        q->open();
        // True only means the statement opened for this layout; no rows are counted.
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

QVariant ConsultasPonto1::linhaAbate(const QVariant& idRaca) const
{
    auto q = abre(sql::LinhaAbate);
    q->param(QStringLiteral("ID_RACA")).setValue(ouZero(idRaca));
    q->open();
    // An empty result gives a null QVariant; otherwise the column of the current row.
    return q->isEmpty() ? QVariant() : q->value(QStringLiteral("ID_LINHA_ABATE"));
}

bool ConsultasPonto1::tagRfidLida(const QVariant& idLote, const QVariant& tag) const
{
    auto q = abre(sql::TagRfid);
    q->param(QStringLiteral("ID_LOTE_ABATE")).setValue(idLote);
    q->param(QStringLiteral("TAG_RFID")).setValue(tag);
    q->open();
    return !q->isEmpty();
}

qint64 ConsultasPonto1::registrosDoSexo(const QVariant& idLote, const QVariant& sexo) const
{
    auto q = abre(sql::RegistrosSexo);
    q->param(QStringLiteral("ID_LOTE_ABATE")).setValue(idLote);
    q->param(QStringLiteral("SEXO")).setValue(sexo);
    q->open();
    // The count comes from the QTDE column of the single row read.
    return q->value(QStringLiteral("QTDE")).toLongLong();
}

} // namespace pistagem::stations::pontocontrole1
