// The peripheral row a workstation gets, by the station name rules of the
// two name routines, on the module's session.
#include "common/U_Rotinas7.h"
#include "common/U_VANTO7.h"
#include "platform/base/Environment.h"
#include "shell/Exports.h"
#include "shell/TGlobal_Library.h"
#include "testkit/TestDatabase.h"

#include <gtest/gtest.h>
#include <optional>

using namespace pistagem;
using namespace pistagem::common;

namespace {

class StationName : public ::testing::Test {
protected:
    void SetUp() override
    {
        DBSyncXE(nullptr, nullptr, db.settingsText().toLocal8Bit().constData());
        db.admin(QStringLiteral("INSERT INTO vanto_pcp.parametro_balanca (codigo_empresa, estacao, tipo_leitor) VALUES "
                                "(1, 'TERMINAL07', 'S'), (1, 'PCCLASSIF', 'L'), (1, 'TERMINALCOMNOMELONGO', 'R'), "
                                "(2, 'TERMINAL07', 'X')"));
        Environment::setComputerName(QStringLiteral("PCCLASSIF"));
    }
    void TearDown() override
    {
        LibExit();
        Environment::reset();
    }
    testkit::TestDatabase db;
};

TEST_F(StationName, RowOfTheNamedWorkstation)
{
    struct Case {
        std::optional<QString> clientName;
        bool zpl; // NomeEstacaoZPL instead of NomeEstacao
        const char* tipoLeitor; // null: no row for the name
    } cases[] = {
        { QStringLiteral("terminal07"), false, "S" }, // upper case
        { QStringLiteral(" TERMINAL07"), false, nullptr }, // the name is taken as it is: no row
        { std::nullopt, false, "L" }, // no terminal session: the computer
        { QStringLiteral(""), false, "L" },
        { QStringLiteral("Console"), false, "L" },
        { QStringLiteral("MS Sans Serif"), false, "L" },
        { QStringLiteral("AB "), false, "L" }, // shorter than four
        { QStringLiteral("TERMINAL07?"), false, "L" }, // '?' only in NomeEstacao
        { QStringLiteral("TERMINALCOMNOMELONGO"), false, "R" },
        { QStringLiteral("TERMINALCOMNOMELONGO"), true, "L" }, // over 15 characters: not read by the ZPL twin
        { QStringLiteral("terminal07"), true, "S" },
        { QStringLiteral("Console"), true, "L" },
    };
    const int empresa = RetornaEmpresaAtual().toInt();
    ASSERT_EQ(empresa, 1);
    for (const Case& c : cases) {
        Environment::set(QStringLiteral("ClientName"), c.clientName);
        const QString estacao = c.zpl ? NomeEstacaoZPL() : NomeEstacao();
        const TParametrizacaoPeriferico p = RetornaParametrizacaoPeriferico(empresa, estacao);
        EXPECT_EQ(p.Parametrizado, c.tipoLeitor != nullptr)
            << c.clientName.value_or(QStringLiteral("<unset>")).toStdString();
        EXPECT_EQ(p.TipoLeitor, QString::fromLatin1(c.tipoLeitor ? c.tipoLeitor : ""))
            << c.clientName.value_or(QStringLiteral("<unset>")).toStdString() << (c.zpl ? " ZPL" : "");
    }
    // another company's row of the same name is not this one
    Environment::set(QStringLiteral("ClientName"), QStringLiteral("TERMINAL07"));
    EXPECT_EQ(RetornaParametrizacaoPeriferico(2, NomeEstacao()).TipoLeitor, QStringLiteral("X"));
    EXPECT_FALSE(RetornaParametrizacaoPeriferico(3, NomeEstacao()).Parametrizado);
}

} // namespace
