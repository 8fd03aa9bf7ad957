#pragma once
// The corral reading point's records: its parameters, the animal being
// read (with its document and the findings of the comparison) and the
// state of the screen. Values are nullable (kit/Nulavel.h).
#include <QString>
#include <QVariant>

namespace pistagem::stations::pontocurral {

// The screen's states: a function key's virtual-key code is the field it
// opens; the others are these.
enum AtalhoCurral : int {
    AtalhoSemLote = 0,
    AtalhoProximoAnimal = 1,
    AtalhoNenhum = -1,
    AtalhoBrinco = 113, // F2
    AtalhoLote = 114, // F3
    AtalhoSexo = 116, // F5
    AtalhoIdade = 117, // F6
    AtalhoRaca = 118, // F7
    AtalhoData = 119, // F8
    AtalhoConfirma = 123, // F12
};

// This screen reads only the company and BUSCAR_SEQ_PISTAGEM (the lot's
// block of the day's numbers, else the date's highest + 1).
struct TParametrosCurral {
    QVariant defaultCompany;
    bool buscaSequenciaPistagem = false;
};

struct TItemAnomalia {
    QString siglaMotivo;
    bool validar = false; // the destination's rule disqualifies by it
    bool desclassificado = false; // the finding holds for this animal
};

struct TAnomaliaCurral {
    TItemAnomalia preAbate, DIA, sexo, idade, raca;
};

struct TIdade {
    QVariant idFaixa, codigoFaixa, meses;
};
struct TRaca {
    QVariant idRaca, descricao;
};
struct TDia {
    QVariant idDIA, sexo;
    TIdade idade;
    TRaca Raca;
};

struct TRegistroCurral {
    QVariant idRegistroCurral, idOrdemCompraGado, idLoteAbate, siglaDestinoAbate, numeroLoteAbate;
    QVariant quantidadeCbLote, quantidadeCbAbatidaLote, sequenciaLote, sequenciaCurral;
    QVariant numeroBrinco, resultadoClassificacao;
    QVariant sexo;
    TIdade idade;
    TRaca raca;
    TDia DIA;
    TAnomaliaCurral anomalias;
};

struct TOperacaoCurral {
    int atalhoAcionado = AtalhoSemLote;
    bool selecionouLoteAbate = false;
    bool leuBrinco = false;
};

} // namespace pistagem::stations::pontocurral
