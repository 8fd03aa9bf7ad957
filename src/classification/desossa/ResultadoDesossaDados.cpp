/*
 * Loads a day's deboning raw material and products for one unit and production family into two
 * client datasets, each fed by its own query through a provider. The datasets also get calculated
 * columns that depend on totals summed over both. Abre binds the parameters, reads the general
 * cost, opens both datasets, sums the totals into totais_ and then recalculates every row, in that
 * order, because each row's calculated values read totais_. A posted price is applied to the price
 * table at once. One deferred recalculation then refreshes the totals and every calculated column.
 */
#include "classification/desossa/ResultadoDesossaDados.h"

#include "framework/TReconcileErrorForm.h"
#include "platform/base/Error.h"
#include "platform/db/ClientDataSet.h"
#include "platform/db/Connection.h"
#include "platform/db/DataSetProvider.h"

#include <QTimer>
#include <array>

namespace pistagem::classification {
namespace {

// The raw material of the day's runs of the family: one row per product
// and price row.
const char* const kMateriaPrima = R"SQL(SELECT CASE p.tipo_classificacao WHEN 'CCO' THEN 'QUARTOS'
                               WHEN 'CSO' THEN 'CORTES MENORES'
                               ELSE 'MIÚDOS' END::varchar(20) AS tipo_produto,
       pr.id_desossa_preco,
       p.codigo_produto,
       p.descricao AS descricao_produto,
       sum(mp.quantidade)::numeric(10) AS quantidade,
       sum(mp.peso)::numeric(14,3) AS peso,
       CASE WHEN sum(mp.quantidade) = 0 OR sum(mp.peso) = 0 THEN 0
            ELSE round(sum(mp.peso) / sum(mp.quantidade), 3) END::numeric(14,3) AS peso_medio,
       CASE WHEN sum(mp.peso) = 0 OR sum(sum(mp.peso)) OVER () = 0 THEN 0
            ELSE round(sum(mp.peso) * 100 / sum(sum(mp.peso)) OVER (), 4) END::numeric(9,4) AS rendimento,
       pr.preco
  FROM vanto_cst.desossa d
  JOIN vanto_cst.desossa_materia_prima mp ON mp.id_desossa = d.id_desossa
  JOIN vanto_pcp.tabela_pcp t ON t.id_tabela_pcp = mp.id_ordem_producao
  JOIN vanto_ven.produto p ON p.sequencial_produto = mp.id_produto_acabado
  LEFT JOIN vanto_cst.desossa_preco pr ON pr.id_desossa = d.id_desossa
                                      AND pr.id_produto_acabado = mp.id_produto_acabado
 WHERE d.data = :data_movimento
   AND d.id_unidade = :codigo_empresa
   AND t.id_familia = :codigo_familia
 GROUP BY p.tipo_classificacao, p.codigo_produto, p.descricao, pr.id_desossa_preco, pr.preco
 ORDER BY 1, p.codigo_produto, pr.id_desossa_preco)SQL";

// The products the day's runs of the family made: one row per product and
// price row. The input weight of a product in an order is what the order's
// weighings took in of the raw materials of the product's group (of every
// raw material when the group lists none that was weighed).
const char* const kResultado = R"SQL(WITH linha AS (
  SELECT pr.id_desossa_preco, pr.preco, dp.id_produto, dp.id_ordem_producao,
         sum(dp.caixas) AS caixas, sum(dp.pecas) AS pecas, sum(dp.peso) AS peso
    FROM vanto_cst.desossa d
    JOIN vanto_cst.desossa_produto dp ON dp.id_desossa = d.id_desossa
    JOIN vanto_pcp.tabela_pcp t ON t.id_tabela_pcp = dp.id_ordem_producao
    LEFT JOIN vanto_cst.desossa_preco pr ON pr.id_desossa = d.id_desossa
                                        AND pr.id_produto_acabado = dp.id_produto
   WHERE d.data = :data_movimento
     AND d.id_unidade = :codigo_empresa
     AND t.id_familia = :codigo_familia
   GROUP BY pr.id_desossa_preco, pr.preco, dp.id_produto, dp.id_ordem_producao
), pesagem AS (
  SELECT op.id_tabela_pcp, pd.sequencial_produto, sum(pd.peso) AS peso
    FROM vanto_pcp.ordem_producao op
    JOIN vanto_pec.pesagem_desossa pd ON pd.id_ordem_producao = op.id_ordem_producao
   WHERE op.id_tabela_pcp IN (SELECT l.id_ordem_producao FROM linha l)
   GROUP BY op.id_tabela_pcp, pd.sequencial_produto
), entrada_grupo AS (
  SELECT w.id_tabela_pcp, gm.id_grupo, sum(w.peso) AS peso
    FROM pesagem w
    JOIN vanto_pcp.grupo_materia_prima gm ON gm.sequencial_produto = w.sequencial_produto
   GROUP BY w.id_tabela_pcp, gm.id_grupo
), entrada_ordem AS (
  SELECT w.id_tabela_pcp, sum(w.peso) AS peso
    FROM pesagem w
   GROUP BY w.id_tabela_pcp
), entrada AS (
  SELECT l.*, coalesce(eg.peso, eo.peso, 0) AS peso_entrada
    FROM linha l
    JOIN vanto_ven.produto p ON p.sequencial_produto = l.id_produto
    LEFT JOIN entrada_grupo eg ON eg.id_tabela_pcp = l.id_ordem_producao AND eg.id_grupo = p.id_grupo
    LEFT JOIN entrada_ordem eo ON eo.id_tabela_pcp = l.id_ordem_producao
), produto AS (
  SELECT e.id_desossa_preco, e.preco, e.id_produto,
         sum(e.caixas) AS caixas, sum(e.pecas) AS pecas, sum(e.peso) AS peso,
         sum(e.peso_entrada) AS peso_entrada
    FROM entrada e
   GROUP BY e.id_desossa_preco, e.preco, e.id_produto
)
SELECT CASE WHEN gp.id_grupo IS NULL THEN '999 - (SEM GRUPO)'
            ELSE concat(to_char(gp.codigo_grupo, 'FM000'), ' - ', gp.descricao) END::varchar(80) AS descricao_grupo,
       CASE WHEN g.id_grupo IS NULL THEN '999 - (SEM SUBGRUPO)'
            ELSE concat(to_char(g.codigo_grupo, 'FM000.0'), ' - ', g.descricao) END::varchar(80) AS descricao_subgrupo,
       x.id_desossa_preco,
       p.sequencial_produto,
       p.codigo_produto,
       p.descricao AS descricao_produto,
       x.caixas::numeric(10) AS caixas,
       x.pecas::numeric(10) AS pecas,
       x.peso::numeric(14,3) AS peso,
       x.preco,
       x.peso_entrada::numeric(14,3) AS peso_entrada,
       CASE WHEN x.peso = 0 OR sum(x.peso) OVER () = 0 THEN 0
            ELSE round(x.peso * 100 / sum(x.peso) OVER (), 4) END::numeric(9,4) AS rendimento_sem_osso,
       CASE WHEN x.peso = 0 OR x.peso_entrada = 0 THEN 0
            ELSE round(x.peso * 100 / x.peso_entrada, 4) END::numeric(9,4) AS rendimento,
       p.rendimento_padrao::numeric(9,4) AS rendimento_padrao_produto,
       CASE WHEN x.peso = 0 OR sum(x.peso) OVER (PARTITION BY p.id_grupo) = 0 THEN 0
            ELSE nvl(p.rendimento_padrao, 0) * x.peso / sum(x.peso) OVER (PARTITION BY p.id_grupo)
       END::numeric(9,4) AS rendimento_padrao_ponderado
  FROM produto x
  JOIN vanto_ven.produto p ON p.sequencial_produto = x.id_produto
  LEFT JOIN vanto_pcp.grupo g ON g.id_grupo = p.id_grupo
  LEFT JOIN vanto_pcp.grupo gp ON gp.codigo_grupo = trunc(g.codigo_grupo)
 ORDER BY nvl(gp.codigo_grupo, 999), nvl(g.codigo_grupo, 999), p.codigo_produto, x.id_desossa_preco)SQL";

// The general costs of the day's runs that hold rows of the family.
const char* const kCustoGeral = R"SQL(SELECT nvl(sum(d.custo_geral), 0) AS custo_geral
  FROM vanto_cst.desossa d
 WHERE d.data = :data_movimento
   AND d.id_unidade = :codigo_empresa
   AND (EXISTS (SELECT 1 FROM vanto_cst.desossa_produto dp
                  JOIN vanto_pcp.tabela_pcp t ON t.id_tabela_pcp = dp.id_ordem_producao
                 WHERE dp.id_desossa = d.id_desossa AND t.id_familia = :codigo_familia)
        OR EXISTS (SELECT 1 FROM vanto_cst.desossa_materia_prima mp
                     JOIN vanto_pcp.tabela_pcp t ON t.id_tabela_pcp = mp.id_ordem_producao
                    WHERE mp.id_desossa = d.id_desossa AND t.id_familia = :codigo_familia)))SQL";

// calculaMateriaPrima fills these columns by name.
const QStringList kCalculadosMateriaPrima { "VALOR_TOTAL", "VALOR_TOTAL_GERAL" };
// calculaResultado caches these fields into calc_ in this order and writes its valores array by
// position, so a name moved here must move in valores too, and the count must stay 19 to fit
// calc_.
const QStringList kCalculadosResultado { "PRECO_TOTAL", "CUSTO_ITEM_KG", "CUSTO_ITEM", "RESULTADO_PORCENTAGEM",
    "RESULTADO_KG", "VARIACAO_PORCENTAGEM", "VARIACAO_KG", "PESO_MEDIO_CAIXA", "PESO_MEDIO_PECA", "PRECO_TOTAL_GERAL",
    "CUSTO_GERAL", "CUSTO_TOTAL", "RESULTADO_TOTAL", "MATERIA_PRIMA_KG_OSSO", "MATERIA_PRIMA_KG_DESOSSADO",
    "CUSTO_KG_OSSO", "CUSTO_KG_DESOSSADO", "RESULTADO_KG_OSSO", "RESULTADO_KG_DESOSSADO" };

// Binds the three parameters that all three statements share. A null unit is bound as a typed
// Int32 null, and the SQL comparison d.id_unidade = null then matches no row.
void bindParametros(db::Query& q, const QDate& data, const QVariant& empresa, int familia)
{
    q.param(QStringLiteral("data_movimento")).setValue(data);
    if (empresa.isNull())
        q.param(QStringLiteral("codigo_empresa")).clear(db::FieldType::Int32);
    else
        q.param(QStringLiteral("codigo_empresa")).setAsInteger(empresa.toLongLong());
    q.param(QStringLiteral("codigo_familia")).setAsInteger(familia);
}

double soma(const db::ClientDataSet& ds, const QString& campo, const QString& vezes = QString())
{
    const int f = ds.FieldByName(campo)->Index();
    const int g = vezes.isEmpty() ? -1 : ds.FieldByName(vezes)->Index();
    double total = 0;
    for (int r = 0; r < ds.RecordCount(); ++r)
        total += ds.valueAt(r, f).toDouble() * (g < 0 ? 1.0 : ds.valueAt(r, g).toDouble());
    return total;
}

} // namespace

ResultadoDesossaDados::ResultadoDesossaDados(db::Connection* conexao, QObject* parent)
    : QObject(parent)
    , Q_MateriaPrima(conexao)
    , Q_Resultado(conexao)
    , DSP_MateriaPrima(new db::DataSetProvider(this))
    , DSP_Resultado(new db::DataSetProvider(this))
    , CDS_MateriaPrima(new db::ClientDataSet(this))
    , CDS_Resultado(new db::ClientDataSet(this))
    , conexao_(conexao)
{
    // Each side is a chain of query, provider and client dataset, so a refresh goes through the
    // provider to the query bound in Abre.
    Q_MateriaPrima.setSql(QString::fromUtf8(kMateriaPrima));
    Q_Resultado.setSql(QString::fromUtf8(kResultado));
    DSP_MateriaPrima->setObjectName(QStringLiteral("DSP_MateriaPrima"));
    DSP_Resultado->setObjectName(QStringLiteral("DSP_Resultado"));
    DSP_MateriaPrima->SetDataSet(&Q_MateriaPrima);
    DSP_Resultado->SetDataSet(&Q_Resultado);
    CDS_MateriaPrima->setObjectName(QStringLiteral("CDS_MateriaPrima"));
    CDS_Resultado->setObjectName(QStringLiteral("CDS_Resultado"));
    CDS_MateriaPrima->SetProvider(DSP_MateriaPrima);
    CDS_Resultado->SetProvider(DSP_Resultado);
    // Adds the calculated fields and the post, reconcile and open handlers before anything is
    // opened.
    preparaDataSet(*CDS_MateriaPrima, kCalculadosMateriaPrima);
    preparaDataSet(*CDS_Resultado, kCalculadosResultado);
    CDS_MateriaPrima->OnCalcFields = [this](db::ClientDataSet& ds) { calculaMateriaPrima(ds); };
    CDS_Resultado->OnCalcFields = [this](db::ClientDataSet& ds) { calculaResultado(ds); };
    // Both providers write to the same price table. In WhereAll mode the WHERE clause takes every
    // field flagged pfInWhere, and AfterOpen leaves that flag only on the key and the price.
    for (db::DataSetProvider* dsp : { DSP_MateriaPrima, DSP_Resultado }) {
        dsp->SetUpdateTableName(QStringLiteral("vanto_cst.desossa_preco"));
        dsp->SetUpdateMode(db::UpdateMode::WhereAll);
    }
    // Starts read-only, so both datasets refuse edits until setPodeAlterarPreco(true).
    setPodeAlterarPreco(false);
}

ResultadoDesossaDados::~ResultadoDesossaDados() = default;

void ResultadoDesossaDados::preparaDataSet(db::ClientDataSet& ds, const QStringList& calculados)
{
    for (const QString& nome : calculados)
        ds.AddField(nome, db::FieldType::Float, db::FieldKind::Calculated);
    // Only the price is written, by the price row's key and where it is
    // still the price read.
    ds.AfterOpen = [](db::ClientDataSet& d) {
        // Clears every field's flags first, so no read or computed column other than the two below
        // goes into the UPDATE or its WHERE clause.
        for (int i = 0; i < d.FieldCount(); ++i)
            d.Fields(i)->SetProviderFlags({});
        d.FieldByName(QStringLiteral("ID_DESOSSA_PRECO"))->SetProviderFlags(db::pfInWhere | db::pfInKey);
        d.FieldByName(QStringLiteral("PRECO"))->SetProviderFlags(db::pfInUpdate | db::pfInWhere);
    };
    // Either refusal is raised before the row is posted, so aplicaPreco does not run for it.
    ds.BeforePost = [this](db::ClientDataSet& d) {
        if (!podeAlterarPreco_)
            throw Error(QStringLiteral("Usuário sem permissão para alterar preços."));
        // Rows whose LEFT JOIN found no price row have a null key, and there is no row to update.
        if (d.FieldByName(QStringLiteral("ID_DESOSSA_PRECO"))->Value().isNull())
            throw Error(QStringLiteral("Não há preço desta desossa para o produto %1.")
                            .arg(d.FieldByName(QStringLiteral("CODIGO_PRODUTO"))->AsString()));
    };
    ds.AfterPost = [this](db::ClientDataSet& d) { aplicaPreco(d); };
    // A price that someone else changed since it was read fails the WHERE match and is handed to
    // the reconcile form.
    ds.OnReconcileError = [](db::ClientDataSet& d, const db::ReconcileError& e) {
        return framework::TReconcileErrorForm::HandleReconcileError(d, e);
    };
}

// Keeps the flag checked in BeforePost in step with the read-only state of both datasets.
void ResultadoDesossaDados::setPodeAlterarPreco(bool pode)
{
    podeAlterarPreco_ = pode;
    CDS_MateriaPrima->SetReadOnly(!pode);
    CDS_Resultado->SetReadOnly(!pode);
}

void ResultadoDesossaDados::Abre()
{
    // Closing first lets Abre also serve as a reopen; the totals are zeroed so no stale figures
    // are used.
    Fecha();
    totais_ = Totais();
    // Forces calculaResultado to look up its fields again, even if a new first field reuses a
    // freed address.
    camposDe_ = nullptr;
    for (db::Query* q : { &Q_MateriaPrima, &Q_Resultado })
        bindParametros(*q, data_movimento, codigo_empresa, codigo_familia);
    {
        // Uses a short-lived query for the general cost; nvl makes it 0 when no run of the day
        // holds rows of the family.
        db::Query q(conexao_);
        q.setSql(QString::fromUtf8(kCustoGeral));
        bindParametros(q, data_movimento, codigo_empresa, codigo_familia);
        q.open();
        totais_.custoGeral = q.value(QStringLiteral("CUSTO_GERAL")).toDouble();
    }
    // The calculated columns need the totals of both: the views are told
    // once, when every column is known.
    CDS_MateriaPrima->DisableControls();
    CDS_Resultado->DisableControls();
    try {
        CDS_MateriaPrima->Open();
        CDS_Resultado->Open();
        // Totals are summed after both datasets are open and before RecalcFields. Rows calculated
        // during Open saw totals that were still zero, apart from the general cost.
        calculaTotais();
        CDS_MateriaPrima->RecalcFields();
        CDS_Resultado->RecalcFields();
    } catch (...) {
        CDS_MateriaPrima->EnableControls();
        CDS_Resultado->EnableControls();
        throw;
    }
    CDS_MateriaPrima->EnableControls();
    CDS_Resultado->EnableControls();
}

void ResultadoDesossaDados::Fecha()
{
    CDS_MateriaPrima->Close();
    CDS_Resultado->Close();
}

// Example: 1000 kg of raw material at 12 gives a value of 12000; with a general cost of 500, the
// total cost is 12500. With 700 kg of products selling for 20000, the result is 7500. custoGeral
// is not reset here, since only Abre reads it.
void ResultadoDesossaDados::calculaTotais()
{
    Totais& t = totais_;
    t.pesoMateriaPrima = t.valorMateriaPrima = t.pesoProduzido = t.vendas = 0;
    // A closed dataset contributes zero to its totals.
    if (CDS_MateriaPrima->Active()) {
        t.pesoMateriaPrima = soma(*CDS_MateriaPrima, QStringLiteral("PESO"));
        t.valorMateriaPrima = soma(*CDS_MateriaPrima, QStringLiteral("PRECO"), QStringLiteral("PESO"));
    }
    if (CDS_Resultado->Active()) {
        t.pesoProduzido = soma(*CDS_Resultado, QStringLiteral("PESO"));
        t.vendas = soma(*CDS_Resultado, QStringLiteral("PRECO"), QStringLiteral("PESO"));
    }
    t.custoTotal = t.valorMateriaPrima + t.custoGeral;
    t.resultado = t.vendas - t.custoTotal;
}

void ResultadoDesossaDados::calculaMateriaPrima(db::ClientDataSet& ds)
{
    const double peso = ds.FieldByName(QStringLiteral("PESO"))->AsFloat();
    ds.FieldByName(QStringLiteral("VALOR_TOTAL"))
        ->SetAsFloat(ds.FieldByName(QStringLiteral("PRECO"))->AsFloat() * peso);
    // Every row carries the same total, which is refreshed by recalcula after a price changes.
    ds.FieldByName(QStringLiteral("VALOR_TOTAL_GERAL"))->SetAsFloat(totais_.valorMateriaPrima);
}

void ResultadoDesossaDados::calculaResultado(db::ClientDataSet& ds)
{
    // the fields looked up once per open
    static const QStringList kLidos { "PESO", "PRECO", "CAIXAS", "PECAS", "PESO_ENTRADA", "RENDIMENTO",
        "RENDIMENTO_PADRAO_PONDERADO" };
    // Fields are looked up by name only when the first field object differs from the last open.
    // kLidos' order fixes the lidos_ indexes used below: 0 PESO, 1 PRECO, 2 CAIXAS, 3 PECAS, 4
    // PESO_ENTRADA, 5 RENDIMENTO and 6 the weighted standard.
    if (camposDe_ != ds.Fields(0)) {
        for (int i = 0; i < kLidos.size(); ++i)
            lidos_[size_t(i)] = ds.FieldByName(kLidos[i]);
        for (int i = 0; i < kCalculadosResultado.size(); ++i)
            calc_[size_t(i)] = ds.FieldByName(kCalculadosResultado[i]);
        camposDe_ = ds.Fields(0);
    }
    const auto& lidos = lidos_;
    const double peso = lidos[0]->AsFloat();
    const double preco = lidos[1]->AsFloat();
    const Totais& t = totais_;
    // Example with a total cost of 12500 over 700 kg produced: the cost is 17.857 per kg. A 100 kg
    // row at 20 then gives PRECO_TOTAL 2000, CUSTO_ITEM 1785.714, RESULTADO_PORCENTAGEM 10.714 and
    // RESULTADO_KG 2.143.
    const double custoKgDesossado = divide(t.custoTotal, t.pesoProduzido);
    const double precoTotal = preco * peso;
    const double custoItem = custoKgDesossado * peso;
    // With RENDIMENTO 72 and a weighted standard of 70, the variation is 2, and an input weight of
    // 500 kg makes VARIACAO_KG 10.
    const double variacao = lidos[5]->AsFloat() - lidos[6]->AsFloat();
    const double valores[] = {
        precoTotal, // PRECO_TOTAL
        custoKgDesossado, // CUSTO_ITEM_KG
        custoItem, // CUSTO_ITEM
        divide((precoTotal - custoItem) * 100, precoTotal), // RESULTADO_PORCENTAGEM
        preco - custoKgDesossado, // RESULTADO_KG
        variacao, // VARIACAO_PORCENTAGEM
        lidos[4]->AsFloat() * variacao / 100, // VARIACAO_KG
        divide(peso, lidos[2]->AsFloat()), // PESO_MEDIO_CAIXA
        divide(peso, lidos[3]->AsFloat()), // PESO_MEDIO_PECA
        t.vendas, // PRECO_TOTAL_GERAL
        t.custoGeral, // CUSTO_GERAL
        t.custoTotal, // CUSTO_TOTAL
        t.resultado, // RESULTADO_TOTAL
        divide(t.valorMateriaPrima, t.pesoMateriaPrima), // MATERIA_PRIMA_KG_OSSO
        divide(t.valorMateriaPrima, t.pesoProduzido), // MATERIA_PRIMA_KG_DESOSSADO
        divide(t.custoTotal, t.pesoMateriaPrima), // CUSTO_KG_OSSO
        custoKgDesossado, // CUSTO_KG_DESOSSADO
        divide(t.resultado, t.pesoMateriaPrima), // RESULTADO_KG_OSSO
        divide(t.resultado, t.pesoProduzido), // RESULTADO_KG_DESOSSADO
    };
    // Checks only the array's length against the 19 slots of calc_; the order of
    // kCalculadosResultado still has to match the comments by hand.
    static_assert(std::size(valores) == 19);
    // Writes by position into the fields cached in kCalculadosResultado's order.
    for (size_t i = 0; i < std::size(valores); ++i)
        calc_[i]->SetAsFloat(valores[i]);
}

void ResultadoDesossaDados::aplicaPreco(db::ClientDataSet& ds)
{
    // Sends the posted price at once, in its own apply, when there is a pending change.
    if (ds.ChangeCount() > 0)
        ds.ApplyUpdates(0);
    // Every row's calculated columns read the totals: worked out again once
    // the edit that posted this row has finished.
    if (recalculoPendente_)
        return;
    // The flag folds several posts made before the event loop runs into one recalculation. The
    // zero-delay timer is bound to this object, so it is dropped if the object is destroyed first.
    recalculoPendente_ = true;
    QTimer::singleShot(0, this, [this] { recalcula(); });
}

void ResultadoDesossaDados::recalcula()
{
    // The flag is cleared before the work, so a post made during the recalculation schedules
    // another one.
    recalculoPendente_ = false;
    calculaTotais();
    // A closed dataset is skipped; the totals already count it as zero.
    for (db::ClientDataSet* ds : { CDS_MateriaPrima, CDS_Resultado })
        if (ds->Active())
            ds->RecalcFields();
}

} // namespace pistagem::classification
