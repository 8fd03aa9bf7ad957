#pragma once
// Small helpers the slaughter-record detail's source files share.
#include "platform/db/ClientDataSet.h"
#include "platform/db/Connection.h"
#include "platform/db/DataSetProvider.h"
#include "platform/db/Query.h"
#include "shell/TGlobal_Library.h"
#include "stations/kit/Transacao.h"

#include <QVariant>

namespace pistagem::stations::manutencao::detalhe {

// The detail's name (its screen's), which its saves' marks carry.
inline const QString kEstacaoDetalhe = QStringLiteral("F_ManutencaoBrincosDetalhe");

// Runs `trabalho` on the main connection as one unit of work
// (kit::emTransacao): read committed, committed at the end unless the work
// ended it, any failure rolled back.
template <class F> void emTransacao(F&& trabalho)
{
    db::Connection& c = shell::mainConnection();
    kit::emTransacao(c, kEstacaoDetalhe, [&] { trabalho(c); });
}

// A list the detail only reads (documents of the day, bands, breeds ...):
// `q` holds `sql` on `conexao`, behind a provider, as the client data set
// named `nome`; `dono` owns the provider and the data set.
inline db::ClientDataSet* criaLista(
    QObject* dono, db::Connection* conexao, db::Query& q, const char* nome, const QString& sql)
{
    q.setConnection(conexao);
    q.setSql(sql);
    auto* dsp = new db::DataSetProvider(dono);
    dsp->SetDataSet(&q);
    auto* cds = new db::ClientDataSet(dono);
    cds->setObjectName(QString::fromLatin1(nome));
    cds->SetProvider(dsp);
    return cds;
}

// A refusal met inside a write: thrown there, so that the transaction is
// rolled back (and its locks let go) before the user is told.
struct Recusa {
    QString texto;
    QString titulo = {}; // the box's caption; empty for the warning's own
};

inline bool ehUm(const QVariant& v)
{
    return !v.isNull() && v.toDouble() == 1;
}

inline bool vazio(const QVariant& v)
{
    return v.isNull() || v.toString().trimmed().isEmpty();
}

inline QString texto(const QVariant& v)
{
    return v.isNull() ? QString() : v.toString();
}

} // namespace pistagem::stations::manutencao::detalhe
