// A report statement's parameters: a value for a name the completed
// statement does not hold, or a parameter left without a value, stops the
// request with a message that names it, instead of being skipped or sent
// as NULL.
#include "platform/base/Error.h"
#include "reports/common/ReportSql.h"
#include "testkit/TestDatabase.h"

#include <gtest/gtest.h>

using namespace pistagem;
using pistagem::reports::ReportQuery;

namespace {

constexpr char kSql[] = "SELECT COUNT(*) AS N FROM generate_series(1, 5) G\n"
                        " WHERE G >= :INICIO\n"
                        "   /*LIMITE(I)*/AND G <= :FIM/*LIMITE(F)*/";

QString messageOf(const std::function<void()>& f)
{
    try {
        f();
    } catch (const Error& e) {
        return e.message();
    }
    return QStringLiteral("(no error)");
}

TEST(ReportQuery, UnknownOrUnsetParameterIsAnErrorThatNamesIt)
{
    testkit::TestDatabase db;
    auto c = db.connect();
    ReportQuery q(QStringLiteral("Q_Relatorio"), kSql);
    q.setConnection(c.get());

    // a misspelt name
    q.restore();
    EXPECT_EQ(messageOf([&] {
        q.bind({ { QStringLiteral("INICI"), 2 } });
    }),
        QStringLiteral("Parâmetro 'INICI' não existe na consulta Q_Relatorio."));
    // a parameter of a block switched off is not in the statement any more
    q.restore();
    q.setBlocks({ QStringLiteral("LIMITE") }, false);
    EXPECT_EQ(messageOf([&] {
        q.bind({ { QStringLiteral("INICIO"), 2 }, { QStringLiteral("FIM"), 3 } });
    }),
        QStringLiteral("Parâmetro 'FIM' não existe na consulta Q_Relatorio."));
    // a parameter never given
    q.restore();
    q.bind({ { QStringLiteral("INICIO"), 2 } });
    EXPECT_EQ(messageOf([&] { q.open(); }), QStringLiteral("Parâmetro 'FIM' da consulta Q_Relatorio sem valor."));
    // every value given: the statement runs (a NULL given on purpose is a value)
    q.bind({ { QStringLiteral("FIM"), 4 } });
    EXPECT_EQ(q.open().value(QStringLiteral("N")).toInt(), 3);
    // values of one request do not count as given for the next
    q.restore();
    q.bind({ { QStringLiteral("INICIO"), 2 } });
    EXPECT_EQ(messageOf([&] { q.open(); }), QStringLiteral("Parâmetro 'FIM' da consulta Q_Relatorio sem valor."));
    q.bind({ { QStringLiteral("FIM"), QVariant() } });
    EXPECT_EQ(q.open().value(QStringLiteral("N")).toInt(), 0);
}

TEST(ReportQuery, OneSetOfValuesForSeveralStatements)
{
    ReportQuery a(QStringLiteral("Q_Relatorio"), "SELECT :LINHA, :DATA");
    ReportQuery b(QStringLiteral("Q_Legenda"), "SELECT :LINHA");
    // each statement takes the names it holds
    ReportQuery::bind({ &a, &b }, { { QStringLiteral("LINHA"), 7501 }, { QStringLiteral("DATA"), 1 } });
    EXPECT_EQ(a.param(QStringLiteral("DATA")).value().toInt(), 1);
    EXPECT_EQ(b.param(QStringLiteral("LINHA")).value().toInt(), 7501);
    // a name none of them holds
    EXPECT_EQ(messageOf([&] {
        ReportQuery::bind({ &a, &b }, { { QStringLiteral("LOTE"), 1 } });
    }),
        QStringLiteral("Parâmetro 'LOTE' não existe nas consultas do relatório."));
}

} // namespace
