/*
 * Serves the grid search's paged mode by running each packet as its own statement. FontePaginada
 * copies the query's lines and parameters, adds a LIMIT/OFFSET line, and reads each page through a
 * new Query on the same connection. The constructor reads the first page, so the field definitions
 * are known before any fetch. fetch hands that page out first, then asks for more pages until one
 * comes back short. openSource uses this source only for a positive packet size with no command
 * text, and switches off synchronised sequential scans once per connect.
 */
#include "framework/search/ProvedorPaginado.h"

#include "platform/base/Error.h"
#include "platform/db/Query.h"

namespace pistagem::framework {

namespace {
const QString kLimite = QStringLiteral("PAGINA_LIMITE");
const QString kInicio = QStringLiteral("PAGINA_INICIO");

class FontePaginada : public db::RowSource {
public:
    FontePaginada(const db::Query& origem, int pacote)
        : conn_(origem.connection())
        , pacote_(pacote)
    {
        texto_ = origem.sql();
        // The OFFSET is bound to lidas_, the count of rows read so far, so each page starts where
        // the last one ended.
        texto_ << QStringLiteral("LIMIT :%1 OFFSET :%2").arg(kLimite, kInicio);
        for (const db::Param& p : const_cast<db::Query&>(origem).params())
            params_ << p;
        primeira_ = pagina(pacote_);
        fields_ = primeira_->fields();
    }
    const QVector<db::FieldDef>& fields() const override { return fields_; }
    // The source ends only when the server has returned a short page and the held first page has
    // been handed out.
    bool atEnd() const override { return fim_ && !primeira_; }
    int fetch(int maxRows, std::vector<QVector<QVariant>>& out) override
    {
        int n = 0;
        if (primeira_) {
            n = toma(*primeira_, out);
            primeira_.reset();
            if (maxRows >= 0 && n >= maxRows)
                return n;
            if (maxRows >= 0)
                maxRows -= n;
        }
        while (!fim_ && (maxRows < 0 || maxRows > 0)) {
            // With no row limit (maxRows negative), each page asks for at least 1000 rows until
            // one comes back short; for example, pacote_ 200 asks for 1000 per page.
            const int quer = maxRows < 0 ? std::max(pacote_, 1000) : maxRows;
            auto r = pagina(quer);
            const int got = toma(*r, out);
            n += got;
            if (maxRows >= 0)
                maxRows -= got;
        }
        return n;
    }

private:
    std::shared_ptr<db::Result> pagina(int linhas)
    {
        db::Query q(conn_);
        q.sql() = texto_;
        for (const db::Param& p : params_)
            if (q.hasParam(p.name()))
                q.param(p.name()) = p;
        q.param(kLimite).setAsInteger(linhas);
        q.param(kInicio).setAsInteger(lidas_);
        q.open();
        auto r = q.result();
        lidas_ += r->rowCount();
        // A page shorter than asked marks the end; a page that is exactly full costs one more
        // query, which comes back empty.
        if (r->rowCount() < linhas)
            fim_ = true;
        return r;
    }
    int toma(const db::Result& r, std::vector<QVector<QVariant>>& out) { return appendRows(r, fields_.size(), out); }

    db::Connection* conn_;
    int pacote_;
    QStringList texto_;
    QList<db::Param> params_;
    std::shared_ptr<db::Result> primeira_;
    QVector<db::FieldDef> fields_;
    qint64 lidas_ = 0;
    bool fim_ = false;
};
} // namespace

ProvedorPaginado::ProvedorPaginado(QObject* parent)
    : db::DataSetProvider(parent)
{
}

std::unique_ptr<db::RowSource> ProvedorPaginado::openSource(const QString& commandText, int packetRecords)
{
    if (packetRecords <= 0 || !commandText.isEmpty())
        return db::DataSetProvider::openSource(commandText, packetRecords);
    db::Query* q = DataSet();
    if (!q || !q->connection())
        throw Error(QStringLiteral("O provedor '%1' não tem consulta").arg(objectName()));
    // once per connection (a reconnect starts a new session)
    db::Connection* conn = q->connection();
    const char* marca = "pistagem_pagina_sessao";
    // The property holds the connectCount at which the setting was made; after a reconnect the
    // count differs, so the SET runs again in the new session.
    if (conn->property(marca).toInt() != conn->connectCount() || !conn->isOpen()) {
        conn->executeDirect(QStringLiteral("SET synchronize_seqscans = off"));
        conn->setProperty(marca, conn->connectCount());
    }
    return std::make_unique<FontePaginada>(*q, packetRecords);
}

} // namespace pistagem::framework
