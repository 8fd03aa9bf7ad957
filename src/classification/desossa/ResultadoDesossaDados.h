#pragma once
// A day's deboning result as two client datasets, defined as the
// deboning-result query screen defines them: the raw material that went
// into the day's deboning runs (CDS_MateriaPrima) and the products that
// came out (CDS_Resultado), for one unit and one production family.
//
// Columns read from the database: see the statements in the .cpp. The
// calculated columns (every money column counts the price per kg):
//   raw material  VALOR_TOTAL = PRECO x PESO; VALOR_TOTAL_GERAL = the sum of
//                 VALOR_TOTAL (the raw material's cost);
//   result        PRECO_TOTAL = PRECO x PESO; PRECO_TOTAL_GERAL = its sum
//                 (the sales); CUSTO_GERAL = the general costs of the day's
//                 runs (VANTO_CST.DESOSSA.CUSTO_GERAL); CUSTO_TOTAL = raw
//                 material + general costs; RESULTADO_TOTAL = sales -
//                 CUSTO_TOTAL; MATERIA_PRIMA_, CUSTO_ and RESULTADO_KG_OSSO /
//                 _KG_DESOSSADO = raw material, CUSTO_TOTAL and
//                 RESULTADO_TOTAL per kg of raw material (with bone) / per
//                 kg of products (boneless); per row, the cost is shared by
//                 weight: CUSTO_ITEM_KG = CUSTO_KG_DESOSSADO, CUSTO_ITEM =
//                 CUSTO_ITEM_KG x PESO, RESULTADO_KG = PRECO - CUSTO_ITEM_KG,
//                 RESULTADO_PORCENTAGEM = (PRECO_TOTAL - CUSTO_ITEM) x 100 /
//                 PRECO_TOTAL; VARIACAO_PORCENTAGEM = RENDIMENTO -
//                 RENDIMENTO_PADRAO_PONDERADO, VARIACAO_KG = the input weight
//                 x VARIACAO_PORCENTAGEM / 100; PESO_MEDIO_CAIXA and
//                 PESO_MEDIO_PECA = PESO / CAIXAS and / PECAS.
// Every division by zero gives 0.
//
// PRECO is the one column written back: a posted price is applied at once,
// in a transaction of its own, to VANTO_CST.DESOSSA_PRECO by
// ID_DESOSSA_PRECO where the price is still the one read (a price changed
// meanwhile by someone else is refused and goes to the reconcile dialog);
// then every calculated column is worked out again. Without the right to
// change prices (setPodeAlterarPreco(false)) both datasets are read-only.
#include "platform/db/Query.h"

#include <QDate>
#include <QObject>
#include <QVariant>
#include <array>

namespace pistagem::db {
class ClientDataSet;
class Connection;
class DataSetProvider;
class Field;
}

namespace pistagem::classification {

class ResultadoDesossaDados : public QObject {
    Q_OBJECT
public:
    explicit ResultadoDesossaDados(db::Connection* conexao, QObject* parent = nullptr);
    ~ResultadoDesossaDados() override;

    // The day, unit and production family read by Abre().
    QDate data_movimento;
    QVariant codigo_empresa;
    int codigo_familia = 2;

    // Opens (or reopens) both datasets for the parameters.
    void Abre();
    void Fecha();
    void setPodeAlterarPreco(bool pode);
    bool podeAlterarPreco() const { return podeAlterarPreco_; }

    db::Query Q_MateriaPrima;
    db::Query Q_Resultado;
    db::DataSetProvider* DSP_MateriaPrima = nullptr;
    db::DataSetProvider* DSP_Resultado = nullptr;
    db::ClientDataSet* CDS_MateriaPrima = nullptr;
    db::ClientDataSet* CDS_Resultado = nullptr;

    struct Totais {
        double pesoMateriaPrima = 0; // kg with bone
        double valorMateriaPrima = 0;
        double pesoProduzido = 0; // kg boneless
        double vendas = 0;
        double custoGeral = 0;
        double custoTotal = 0;
        double resultado = 0;
    };
    const Totais& totais() const { return totais_; }

    // a / b, and 0 when either is 0.
    static double divide(double a, double b) { return a == 0 || b == 0 ? 0 : a / b; }

private:
    void preparaDataSet(db::ClientDataSet& ds, const QStringList& calculados);
    void calculaTotais();
    void recalcula();
    void calculaMateriaPrima(db::ClientDataSet& ds);
    void calculaResultado(db::ClientDataSet& ds);
    void aplicaPreco(db::ClientDataSet& ds);

    db::Connection* conexao_;
    Totais totais_;
    bool podeAlterarPreco_ = false;
    bool recalculoPendente_ = false;
    // CDS_Resultado's fields, as found for the open that made this first field
    const db::Field* camposDe_ = nullptr;
    std::array<db::Field*, 7> lidos_ {};
    std::array<db::Field*, 19> calc_ {};
};

} // namespace pistagem::classification
