#pragma once
// The records the dentition-age point keeps its state in (every QVariant a
// nullable value, stations/kit/Nulavel.h).
#include "stations/kit/LoteAbate.h"
#include "stations/kit/Parametros.h"
#include "stations/kit/RegistroPistagem.h"

#include <QString>
#include <QVariant>

namespace pistagem::stations::cronologia {

struct TParametros {
    QVariant defaultCompany;
    kit::MetodoIdentificacao metodoIdentificaAnimalAbate = kit::MetodoIdentificacao::Indefinido;
    QVariant idLayoutEtqIdentificaAbate; // read, not used
    bool modoDesclassificacaoPistagem = false; // 2: the band is compared with the document
    bool utiliza_tolerancia_descl_idade = false; // set and not 0
    int tolerancia_mes = 0;
    QString ponto_desclass_cronologia; // "CRO": the chronology is decided here
    QString portaImpressora = QStringLiteral("TSPRN"); // not used

    bool porCracha() const { return metodoIdentificaAnimalAbate == kit::MetodoIdentificacao::Cracha; }
};

// A finding counts when the origin's rule disqualifies by it (validar) and
// the animal has it (desclassificado).
struct TAnomaliaItem {
    QString siglaMotivo;
    bool validar = false;
    bool desclassificado = false;
};
struct TAnomalia {
    QString formaClassificacao;
    TAnomaliaItem preAbate, DIA, sexo, idade, cronologia, raca, desclassificacaoCanaleta;
};

using TDestino = kit::DestinoPistagem;
using TIdade = kit::IdadePistagem;

// The document: its band (the band of its months) and months.
struct TDia {
    QVariant idDIA;
    kit::IdadePistagem idade;
};

struct TEspecieGado {
    QVariant idEspecieGado, descricao;
};

struct TRegistroAbate : kit::RegistroPistagem {
    TDia DIA;
    TAnomalia anomalias;
    TEspecieGado especie;
};

// This point's field besides those of every point on the day's records
// (kit::TelaRegistroDia: badge F4, band F6, confirm F12).
enum Atalho : int {
    AtalhoGenero = 120, // F9
};

} // namespace pistagem::stations::cronologia
