// What a read means at control point 1, over any text a reader or a person
// can send: no crash, no undefined behaviour, and the results stay within
// what the interpreter promises.
#include "FuzzCheck.h"
#include "stations/pontocontrole1/InterpretaLeitura.h"

using namespace pistagem::stations::pontocontrole1;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QString text = QString::fromUtf8(reinterpret_cast<const char*>(data), qsizetype(size));
    const Leitura l = interpretaLeitura(text);
    FUZZ_CHECK(interpretaLeitura(text) == l);
    if (l.tipo == TipoLeitura::Atalho || l.tipo == TipoLeitura::Confirma)
        FUZZ_CHECK(l.atalho >= VK_F1 && l.atalho <= vkDaTecla(12));
    if (l.tipo == TipoLeitura::Valor)
        FUZZ_CHECK(l.texto == text.trimmed());

    const SiglasPistagem siglas;
    const BrincoNormalizado b = normalizaBrinco(text, siglas);
    if (b.especial)
        FUZZ_CHECK(siglas.especial(b.texto));
    FUZZ_CHECK(normalizaIdentificadorRFID(text).size() <= 15);
    return 0;
}
