#pragma once
// The records control point 2 keeps its state in (every QVariant a
// nullable value, stations/kit/Nulavel.h).
#include "stations/kit/LoteAbate.h"
#include "stations/kit/Parametros.h"
#include "stations/kit/RegistroPistagem.h"

#include <QString>
#include <QVariant>

namespace pistagem::stations::pontocontrole2 {

// The company's parameters (VANTO_PEC.PARAMETROS and its label layout).
struct TParametros {
    QVariant defaultCompany;
    kit::MetodoIdentificacao metodoIdentificaAnimalAbate = kit::MetodoIdentificacao::Indefinido;
    QVariant idLayoutEtqIdentificaAbate;
    QVariant layout_etiqueta_ativo;
    QString ponto_desclass_cronologia;
    int tolerancia_mes = 0;
    QVariant modoDesclassificacaoPistagem; // read, not used here
    QString portaImpressora = QStringLiteral("TSPRN");

    bool porCracha() const { return metodoIdentificaAnimalAbate == kit::MetodoIdentificacao::Cracha; }
    bool porEtiqueta() const { return metodoIdentificaAnimalAbate == kit::MetodoIdentificacao::Etiqueta; }
};

// The record on screen (and the last one confirmed here).
using TDestino = kit::DestinoPistagem;
using TSexo = kit::SexoPistagem;
using TIdade = kit::IdadePistagem;
using TRaca = kit::RacaPistagem;
using TRegistroAbate = kit::RegistroPistagem;

// This point's fields besides those of every point on the day's records
// (kit::TelaRegistroDia: badge F4, band F6, confirm F12).
enum Atalho : int {
    AtalhoSexo = 116, // F5
    AtalhoRaca = 118, // F7
};

} // namespace pistagem::stations::pontocontrole2
