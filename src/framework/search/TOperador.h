#pragma once

namespace pistagem::framework {

// The operator a search button offers first; the dialog's operator
// position is the ordinal plus one.
enum TOperador { Iniciado, Finalizado, Contendo, Igual, Menor, MenorIgual, Maior, MaiorIgual, Diferente };

} // namespace pistagem::framework
