// The services the station starts with: each part of the station fills its
// own.
#include "stations/classificacaofinal/EtiquetasClassificacaoFinal.h"
#include "stations/classificacaofinal/ServicoClassificacao.h"
#include "stations/classificacaofinal/TF_ClassificacaoFinal.h"

namespace pistagem::stations::classificacaofinal {

ServicosClassificacaoFinal TF_ClassificacaoFinal::servicosPadrao()
{
    ServicosClassificacaoFinal s;
    EtiquetasClassificacaoFinal::instala(s);
    ServicoClassificacao::instala(s);
    return s;
}

} // namespace pistagem::stations::classificacaofinal
