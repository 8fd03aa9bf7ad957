#pragma once
// The storage addresses of the classification stations: the addresses a
// carcass may be put in on a slaughter day, the fill of an address's
// chamber, and the three checks a save runs on the chosen address (block,
// kind and free positions, mixing of products). The checks answer whether
// the save may go on and, when not, the message to show; they only read.
#include "stations/classificacaofinal/ParametrosClassificacao.h"

#include <QDate>
#include <QString>
#include <QVariant>
#include <QVector>

namespace pistagem::db {
class Connection;
}

namespace pistagem::stations::classificacaofinal {

class EnderecamentoClassificacao {
public:
    explicit EnderecamentoClassificacao(db::Connection& conexao)
        : conexao_(conexao)
    {
    }

    struct Endereco {
        QVariant id;
        QString descricao;
        QVariant idCamara;
    };
    // Active addresses of the company's active chambers that still have room
    // on the day, of chambers released since their last opening of another
    // day (or never opened on another day), in the chambers' storage order.
    QVector<Endereco> enderecos(const QVariant& empresa, const QDate& dataAbate) const;

    struct Camara {
        QString camara; // "41 - RESFRIAMENTO 41"
        QVariant capacidade, enderecado, restante;
    };
    // In band mode the two halves of a carcass count one half each.
    Camara camara(const QVariant& idEndereco, const QDate& dataAbate, bool porBanda) const;

    struct Resultado {
        bool ok = true;
        QString mensagem;
        bool painelPrincipal = false; // shown in the box's main panel
    };
    Resultado bloqueado(const QVariant& idEndereco) const;
    Resultado capacidade(const QVariant& idEndereco, bool porBanda, ModoClassificacaoFinal modo) const;
    Resultado produto(const QVariant& idEspecie, const QVariant& idEndereco) const;

    // The statements above (named parameters), for a benchmark's floor.
    enum class Consulta { Enderecos, Camara, Bloqueio, Capacidade, ProdutoEspecie, Mistura };
    static const QString& sql(Consulta consulta);

private:
    db::Connection& conexao_;
};

} // namespace pistagem::stations::classificacaofinal
