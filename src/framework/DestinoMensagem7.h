#pragma once
// The screens that TF_Mensagem7 hands a choice back to. A screen implements
// IDestinoMensagem7 for its public fields and its unit registers how to
// reach the newest instance (its F_ variable, a QPointer), so a screen that
// is gone is skipped instead of written:
//
//   PISTAGEM_UNIT_INIT(50, [] {
//       RegistraDestinoMensagem7(DestinoMensagem7::ClassificacaoFinal, F_ClassificacaoFinal);
//   })
#include <QPointer>
#include <QString>
#include <functional>

namespace pistagem::framework {

class IDestinoMensagem7 {
public:
    virtual ~IDestinoMensagem7() = default;
    // The screen's public `porta` (the chosen label-printer port).
    virtual void definePorta(const QString& porta) { (void)porta; }
    // The screen's public `vSeqInformada` (the typed sequence).
    virtual void defineSeqInformada(double seq) { (void)seq; }
};

enum class DestinoMensagem7 {
    ManutencaoBrincosDetalhe, // F_ManutencaoBrincosDetalhe.porta (maintenance mode)
    ClassificacaoFinalPesagem, // F_ClassificacaoFinalPesagem.porta (after weighing)
    ClassificacaoFinal, // F_ClassificacaoFinal.porta
    IdentificacaoAnimal, // F_IdentificacaoAnimal.vSeqInformada
};

void RegistraDestinoMensagem7(DestinoMensagem7 destino, std::function<IDestinoMensagem7*()> busca);
template <class Form> void RegistraDestinoMensagem7(DestinoMensagem7 destino, QPointer<Form>& variavel)
{
    RegistraDestinoMensagem7(destino, [&variavel]() -> IDestinoMensagem7* { return variavel.data(); });
}
// The screen now, or null when none is registered or its form is gone.
IDestinoMensagem7* DestinoAtualMensagem7(DestinoMensagem7 destino);

} // namespace pistagem::framework
