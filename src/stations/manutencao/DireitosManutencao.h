#pragma once
// The office user's rights in the slaughter-record maintenance, from the
// employee row of the session's database login (compared ignoring case).
// A login without a row has none. The screens read them when shown and
// again before every write, so that a right revoked meanwhile stops the
// write.
#include <QString>

namespace pistagem::db {
class Connection;
class Query;
}

namespace pistagem::stations::manutencao {

struct DireitosManutencao {
    bool visualiza = false; // VISUALIZA_PISTAGEM = 1: edits records
    bool reimprime = false; // PERMITE_IMP_ETQ_MAN_BRINCO <> 0: reprints labels
    bool reorganiza = false; // PERMITE_REORGANIZAR_SEQ_ABATE = 1: reorganises and moves sequences
};

// The statement: the row of the session's login, read in one statement.
extern const char* const kSqlVerificaPermissao;

// Runs `q` (holding kSqlVerificaPermissao) for the session's login and
// reads its row; `q` stays open.
DireitosManutencao LeDireitosManutencao(db::Query& q);
// The same through a statement of its own.
DireitosManutencao LeDireitosManutencao(db::Connection& conexao);

// Throws a message box error when the right is no longer there. `oque`
// names the action in the message.
void ExigeDireito(bool temDireito, const QString& oque);

} // namespace pistagem::stations::manutencao
