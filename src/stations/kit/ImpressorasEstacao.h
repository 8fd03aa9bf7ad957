#pragma once
// The workstation's label printers at a classification station: its row of
// VANTO_PCP.PARAMETRO_BALANCA (by station name and company) shown in the
// two port boxes (`cmbPorta1`, `cmbPorta2`, the second one only when the
// row names a second port). A row without a first port asks the operator
// for one and stores it at once (and one printer when the count is not
// set). A stored port outside the box's list (a file, another device) is
// shown as it is.
#include <QString>
#include <QVariant>
#include <functional>

class QComboBox;

namespace pistagem::db {
class Connection;
}

namespace pistagem::stations::kit {

// The boxes' items: "PRN", "TSPRN", "LPT1" ... "COM3" and an empty one
// (chosen: no port).
void itensPortas(QComboBox* caixa);

// False when the workstation has no row. `perguntaPorta` asks for the first
// port (empty: none chosen, nothing stored).
bool carregaImpressorasEstacao(db::Connection& conexao, const QString& estacao, const QVariant& empresa,
    QComboBox* porta1, QComboBox* porta2, const std::function<QString()>& perguntaPorta);

} // namespace pistagem::stations::kit
