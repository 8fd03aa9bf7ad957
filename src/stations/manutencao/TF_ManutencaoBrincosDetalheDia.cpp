// A saved record, or one that has just got an anomaly, against its animal
// document (D.I.A.), when the suite runs the second version of its
// traceability logic: the document or ear tag another record of the day
// already has is refused, and the four consistency anomalies (ear tag, sex,
// age band, breed) are put on or taken off as the lot's destination rules
// say. Runs inside the save's (or the anomaly's) transaction, under the
// day's lock, so that two users cannot give one document to two records.
#include "platform/db/ClientDataSet.h"
#include "stations/manutencao/AnomaliasRegistro.h"
#include "stations/manutencao/DetalheComum.h"
#include "stations/manutencao/TF_ManutencaoBrincosDetalhe.h"

namespace pistagem::stations::manutencao {

using namespace detalhe;

namespace {

// Finds the lot's documents whose full number, or the six characters from position 10, equal the
// typed number. Only documents whose GTA belongs to a receipt with an item penned in the lot
// count. Age in months is the stored value, or else the whole months since birth. IDADE is the
// highest age-band id whose range holds that age. Rows come by ascending ID_DIA, so the first row
// read is the lowest id.
const char* const kSqlVerificaDia
    = "SELECT D.ID_DIA, D.SEXO, D.ID_RACA, D.NUMERO_DIA, R.DESCRICAO DESCRICAO_RACA, X.IDADE_MESES,\n"
      "       (SELECT MAX(I.ID_IDADE) FROM VANTO_PEC.IDADE I\n"
      "         WHERE X.IDADE_MESES BETWEEN I.MESES_INICIO AND I.MESES_FIM) IDADE\n"
      "  FROM VANTO_PEC.DIA D\n"
      "  JOIN VANTO_PEC.GTA G ON G.ID_GTA = D.ID_GTA\n"
      "  LEFT JOIN VANTO_PEC.RACA R ON R.ID_RACA = D.ID_RACA\n"
      "  CROSS JOIN LATERAL (SELECT NVL(D.IDADE_MESES,\n"
      "         TRUNC(MONTHS_BETWEEN(SYSDATE(), D.DATA_NASCIMENTO))) IDADE_MESES) X\n"
      " WHERE (D.NUMERO_DIA = :DIA OR SUBSTR(D.NUMERO_DIA, 10, 6) = :DIA)\n"
      "   AND EXISTS (SELECT 1 FROM VANTO_PEC.ITEM_RECEBIMENTO_GADO IT\n"
      "                 JOIN VANTO_PEC.LOTE_ABATE_CURRAL LC ON LC.ID_ITEM_RECEBIMENTO_GADO = "
      "IT.ID_ITEM_RECEBIMENTO_GADO\n"
      "                WHERE IT.ID_RECEBIMENTO_GADO = G.ID_RECEBIMENTO_GADO AND LC.ID_LOTE_ABATE = :LOTE)\n"
      " ORDER BY D.ID_DIA";

// Other records of the date with the ear tag (a special value of the
// record's lot destination never counts) or with the document.
const char* const kSqlRegistroAbate
    = "SELECT R.ID_REGISTRO_ABATE, COUNT(*) OVER () QUANTIDADE\n"
      "  FROM VANTO_PEC.REGISTRO_ABATE R\n"
      " WHERE R.DATA_ABATE = :DATA_ABATE AND R.ID_REGISTRO_ABATE <> :ID_REGISTRO_ABATE\n"
      "   AND ((:TIPO = 'BRINCO' AND R.NUMERO_BRINCO = :NUMERO_BRINCO\n"
      "         AND NOT EXISTS (SELECT 1 FROM VANTO_PEC.V_SIGLA_IDENT_PISTAGEM S\n"
      "                           JOIN VANTO_PEC.LOTE_ABATE L ON L.ID_DESTINO_ABATE = S.ID_DESTINO_PROCEDENCIA\n"
      "                          WHERE L.ID_LOTE_ABATE = :ID_LOTE_ABATE\n"
      "                            AND S.IDENTIFICACAO_SIGLA = :NUMERO_BRINCO))\n"
      "        OR (:TIPO = 'DIA' AND R.ID_DIA = :ID_DIA))";

// Totals the per-band and per-sex head counts over every GTA of the lot's receipt items. The IN
// makes a GTA shared by several items count once. NVL turns a lot with no GTA into zeros instead
// of nulls.
const char* const kSqlGta
    = "SELECT NVL(SUM(G.FAIXA1_M), 0) FAIXA1_M, NVL(SUM(G.FAIXA2_M), 0) FAIXA2_M, NVL(SUM(G.FAIXA3_M), 0) FAIXA3_M,\n"
      "       NVL(SUM(G.FAIXA4_M), 0) FAIXA4_M, NVL(SUM(G.FAIXA5_M), 0) FAIXA5_M,\n"
      "       NVL(SUM(G.FAIXA1_F), 0) FAIXA1_F, NVL(SUM(G.FAIXA2_F), 0) FAIXA2_F, NVL(SUM(G.FAIXA3_F), 0) FAIXA3_F,\n"
      "       NVL(SUM(G.FAIXA4_F), 0) FAIXA4_F, NVL(SUM(G.FAIXA5_F), 0) FAIXA5_F,\n"
      "       NVL(SUM(G.QTD_MACHO), 0) QTD_MACHO, NVL(SUM(G.QTD_FEMEA), 0) QTD_FEMEA\n"
      "  FROM VANTO_PEC.GTA G\n"
      " WHERE G.ID_GTA IN (SELECT IT.ID_GTA FROM VANTO_PEC.ITEM_RECEBIMENTO_GADO IT\n"
      "                      JOIN VANTO_PEC.LOTE_ABATE_CURRAL LC\n"
      "                        ON LC.ID_ITEM_RECEBIMENTO_GADO = IT.ID_ITEM_RECEBIMENTO_GADO\n"
      "                     WHERE LC.ID_LOTE_ABATE = :ID_LOTE_ABATE)";

// Counts the lot's records that are already in the table, by sex. A record whose sex is neither
// 'M' nor 'F' goes into neither count.
const char* const kSqlFaixaAnimaisAbatidos
    = "SELECT COUNT(CASE WHEN R.SEXO = 'M' THEN 1 END) QTD_MACHO, COUNT(CASE WHEN R.SEXO = 'F' THEN 1 END) QTD_FEMEA\n"
      "  FROM VANTO_PEC.REGISTRO_ABATE R WHERE R.ID_LOTE_ABATE = :ID_LOTE_ABATE";

using RegistroDia = TF_ManutencaoBrincosDetalhe::RegistroDia;

// The fields copied into a RegistroDia. The query in registroDiaGravado must return columns with
// exactly these names.
const char* const kCamposDia[]
    = { "ID_REGISTRO_ABATE", "NUMERO_DIA", "NUMERO_BRINCO", "SEXO", "ID_IDADE", "ID_RACA", "ID_DIA" };

QVariant valor(const RegistroDia& r, const char* campo)
{
    // Current value of the field.
    return r.atual.value(QString::fromLatin1(campo));
}

QVariant antigo(const RegistroDia& r, const char* campo)
{
    // Value before the edit. For a record read back from the table it equals the current value.
    return r.antes.value(QString::fromLatin1(campo));
}

bool mudou(const RegistroDia& r, const char* campo)
{
    // Any difference that db::compareValues reports counts, including between empty and filled.
    return db::compareValues(valor(r, campo), antigo(r, campo)) != 0;
}

// Changed from a value that was there.
bool mudouDeValor(const RegistroDia& r, const char* campo)
{
    // A field filled for the first time does not count. For example, SEXO going from empty to "M"
    // gives false.
    return !vazio(antigo(r, campo)) && mudou(r, campo);
}

// Numeric equality for ids. Two empties are equal, and one empty against a value differs.
// Otherwise the values are compared as doubles, so "3" and 3.0 match.
bool mesmoNumero(const QVariant& a, const QVariant& b)
{
    if (vazio(a) || vazio(b))
        return vazio(a) && vazio(b);
    return a.toDouble() == b.toDouble();
}

} // namespace

// Snapshots the dataset's current row. Value and OldValue of each field go into atual and antes.
TF_ManutencaoBrincosDetalhe::RegistroDia TF_ManutencaoBrincosDetalhe::registroDia(db::ClientDataSet& ds)
{
    RegistroDia r;
    for (const char* campo : kCamposDia) {
        const db::Field* f = ds.FieldByName(QString::fromLatin1(campo));
        r.atual.insert(QString::fromLatin1(campo), f->Value());
        r.antes.insert(QString::fromLatin1(campo), f->OldValue());
    }
    // Only a row being inserted counts as new. An edited row keeps its old values for the change
    // tests.
    r.novo = ds.State() == db::DataSetState::Insert;
    return r;
}

// Rebuilds the snapshot from the saved row, for validation after an anomaly rather than during an
// edit. NUMERO_DIA comes through a left join, so it is empty when the record has no document.
TF_ManutencaoBrincosDetalhe::RegistroDia TF_ManutencaoBrincosDetalhe::registroDiaGravado(
    db::Connection& c, const QVariant& idRegistroAbate)
{
    db::Query q(&c);
    q.setSql(
        QStringLiteral("SELECT R.ID_REGISTRO_ABATE, D.NUMERO_DIA, R.NUMERO_BRINCO, R.SEXO, R.ID_IDADE, R.ID_RACA,\n"
                       "       R.ID_DIA\n"
                       "  FROM VANTO_PEC.REGISTRO_ABATE R\n"
                       "  LEFT JOIN VANTO_PEC.DIA D ON D.ID_DIA = R.ID_DIA\n"
                       " WHERE R.ID_REGISTRO_ABATE = :ID_REGISTRO_ABATE"));
    q.param(QStringLiteral("ID_REGISTRO_ABATE")).setAsFloat(idRegistroAbate.toDouble());
    q.open();
    RegistroDia r;
    for (const char* campo : kCamposDia)
        r.atual.insert(QString::fromLatin1(campo), q.isEmpty() ? QVariant() : q.value(QString::fromLatin1(campo)));
    // With antes equal to atual, mudou is false for every field. So a field changes only through
    // diaVazioMudou, and only when the saved record has no document number.
    r.antes = r.atual;
    r.diaVazioMudou = true;
    return r;
}

// Reads the lot's destination rule for one motive: whether it disqualifies, and the classification
// result to record. Returns false when the destination has no row for the motive, and then the
// output arguments are left as they were.
bool TF_ManutencaoBrincosDetalhe::regraDestino(const QString& motivo, bool& desclassifica, QString& resultado)
{
    db::Query q(&shell::mainConnection());
    q.setSql(QStringLiteral("SELECT dm.desclassifica, dm.resultado_classificacao\n"
                            "  FROM vanto_pec.destino_abate_motivo dm\n"
                            "  JOIN vanto_pec.destino_abate d ON d.id_destino_abate = dm.id_destino_abate\n"
                            "  JOIN vanto_pec.lote_abate l ON l.id_destino_abate = d.id_destino_abate\n"
                            " WHERE dm.motivo_desclassificacao = :sigla_motivo AND l.id_lote_abate = :lote"));
    q.param(QStringLiteral("sigla_motivo")).setAsString(motivo);
    q.param(QStringLiteral("lote")).setValue(contexto_.idLoteAbate);
    q.open();
    if (q.isEmpty())
        return false;
    desclassifica = ehUm(q.value(QStringLiteral("desclassifica")));
    resultado = texto(q.value(QStringLiteral("resultado_classificacao")));
    return true;
}

// Decides which of the four anomalies must be checked, and with which result text. The check
// happens only when the relevant field changed from a former value, or the document changed.
void TF_ManutencaoBrincosDetalhe::CarregaValidacaoDia(const RegistroDia& ds)
{
    validaAnomaliaDIA = validaAnomaliaSEXO = validaAnomaliaIDADE = validaAnomaliaRACA = false;
    resultadoDesclassificacaoDIA.clear();
    resultadoDesclassificacaoSexo.clear();
    resultadoDesclassificacaoIdade.clear();
    resultadoDesclassificacaoRaca.clear();
    // an empty former number always differs from the text now
    const bool diaMudou = mudou(ds, "NUMERO_DIA") || (ds.diaVazioMudou && vazio(antigo(ds, "NUMERO_DIA")));
    bool desclassifica = false;
    QString resultado;
    if ((mudouDeValor(ds, "NUMERO_BRINCO") || diaMudou)
        && regraDestino(QStringLiteral("B#D.I.A."), desclassifica, resultado)) {
        validaAnomaliaDIA = desclassifica;
        resultadoDesclassificacaoDIA = resultado;
        // The tag/document motive turns on all three consistency checks. A later block whose own
        // rule exists and fires overwrites its flag with that rule's value. If there is no rule,
        // the flag stays true with an empty result.
        validaAnomaliaSEXO = validaAnomaliaIDADE = validaAnomaliaRACA = true;
    }
    if ((mudouDeValor(ds, "SEXO") || diaMudou) && regraDestino(QStringLiteral("S#D.I.A."), desclassifica, resultado)) {
        validaAnomaliaSEXO = desclassifica;
        resultadoDesclassificacaoSexo = resultado;
    }
    const bool idadeMudou
        = !vazio(antigo(ds, "ID_IDADE")) && !mesmoNumero(valor(ds, "ID_IDADE"), antigo(ds, "ID_IDADE"));
    if ((idadeMudou || diaMudou) && regraDestino(QStringLiteral("I#D.I.A."), desclassifica, resultado)) {
        validaAnomaliaIDADE = desclassifica;
        resultadoDesclassificacaoIdade = resultado;
    }
    if ((mudouDeValor(ds, "ID_RACA") || diaMudou)
        && regraDestino(QStringLiteral("R#D.I.A."), desclassifica, resultado)) {
        validaAnomaliaRACA = desclassifica;
        resultadoDesclassificacaoRaca = resultado;
    }
    // Decides where the expected sex comes from in ValidaAnomaliasDia. With the document check on,
    // it is the document; otherwise it is the GTA head counts.
    formaClassificacao = validaAnomaliaDIA ? QStringLiteral("DIA") : QStringLiteral("GTA");
}

// Only the sex test has a GTA limit. It asks whether this record would push the lot's count for
// its sex above the GTA total.
bool TF_ManutencaoBrincosDetalhe::ExcedeQuantidadeGta(const RegistroDia& ds, const QString& tipo)
{
    if (tipo != QLatin1String("SEXO"))
        return false;
    db::Connection& c = shell::mainConnection();
    db::Query gta(&c), abatidos(&c);
    gta.setSql(QString::fromUtf8(kSqlGta));
    abatidos.setSql(QString::fromUtf8(kSqlFaixaAnimaisAbatidos));
    for (db::Query* q : { &gta, &abatidos }) {
        q->param(QStringLiteral("ID_LOTE_ABATE")).setValue(contexto_.idLoteAbate);
        q->open();
    }
    // A new record has no earlier sex in the table. An edited record that was already counted
    // under the same sex is not counted twice.
    const QString antes = ds.novo ? QString() : texto(antigo(ds, "SEXO"));
    const QString sexo = texto(valor(ds, "SEXO"));
    // Example: the GTA gives 10 males and the lot already holds 10. A new "M" gives 10+1 > 10, so
    // the count is exceeded. Re-saving a record that was already "M" gives 10+1-1 = 10, which is
    // not exceeded.
    if (sexo == QLatin1String("M"))
        return abatidos.value(QStringLiteral("QTD_MACHO")).toDouble() + 1 - (antes == QLatin1String("M") ? 1 : 0)
            > gta.value(QStringLiteral("QTD_MACHO")).toDouble();
    if (sexo == QLatin1String("F"))
        return abatidos.value(QStringLiteral("QTD_FEMEA")).toDouble() + 1 - (antes == QLatin1String("F") ? 1 : 0)
            > gta.value(QStringLiteral("QTD_FEMEA")).toDouble();
    // Any sex other than "M" or "F" never exceeds the limit.
    return false;
}

// Works out the four disqualifications and then puts on or takes off each anomaly. Which anomalies
// are handled depends on the flags CarregaValidacaoDia set, so that method must run first.
void TF_ManutencaoBrincosDetalhe::ValidaAnomaliasDia(RegistroDia& ds)
{
    db::Connection& c = shell::mainConnection();
    desclassificaDIA = desclassificaSEXO = desclassificaIDADE = desclassificaRACA = false;
    const QVariant registro = valor(ds, "ID_REGISTRO_ABATE");
    const QString numeroDia = texto(valor(ds, "NUMERO_DIA"));
    const QString brinco = texto(valor(ds, "NUMERO_BRINCO"));
    db::Query dia(&c);
    dia.setSql(QString::fromUtf8(kSqlVerificaDia));
    dia.param(QStringLiteral("DIA")).setAsString(numeroDia);
    dia.param(QStringLiteral("LOTE")).setValue(contexto_.idLoteAbate);
    dia.open();
    // Duplicate checks run only when the number matches a document of the lot.
    const bool achou = !dia.isEmpty();
    if (achou) {
        // the day's lock: no other save gives the document or tag meanwhile
        db::Query trava(&c);
        trava.setSql(QStringLiteral("SELECT vanto_pec_pkg_registro_abate.bloqueia_sequencia_empresa(:EMPRESA, :DATA)"));
        trava.param(QStringLiteral("EMPRESA")).setValue(contexto_.empresa);
        trava.param(QStringLiteral("DATA")).setValue(contexto_.data);
        trava.open();
        // Binds every parameter whatever the type, because the SQL names them all. ID_DIA is the
        // first row's document, which has the lowest id.
        auto outro = [&](const QString& tipo) {
            db::Query q(&c);
            q.setSql(QString::fromUtf8(kSqlRegistroAbate));
            q.param(QStringLiteral("TIPO")).setAsString(tipo);
            q.param(QStringLiteral("DATA_ABATE")).setValue(contexto_.data);
            q.param(QStringLiteral("NUMERO_BRINCO")).setAsString(brinco);
            q.param(QStringLiteral("ID_REGISTRO_ABATE")).setAsFloat(registro.toDouble());
            q.param(QStringLiteral("ID_LOTE_ABATE")).setValue(contexto_.idLoteAbate);
            q.param(QStringLiteral("ID_DIA")).setValue(dia.value(QStringLiteral("ID_DIA")));
            // The type is forced so that an empty ID_DIA still binds as a number.
            q.param(QStringLiteral("ID_DIA")).setDataType(db::FieldType::Float);
            q.open();
            return !q.isEmpty();
        };
        // told once the save's transaction has let the day's lock go
        auto recusa = [](const QString& oque, const QString& valor) {
            // Example message: O Brinco "123" já existe!
            throw Recusa { oque + QStringLiteral(" \"") + valor + QStringLiteral("\" já existe!"),
                QStringLiteral(".:: Advertência ::.") };
        };
        // The document is checked only for a new record, or when the record's document id changed.
        // The tag is checked only when it changed.
        if ((ds.novo || mudou(ds, "ID_DIA")) && outro(QStringLiteral("DIA")))
            recusa(QStringLiteral("O DIA"), numeroDia);
        else if (mudou(ds, "NUMERO_BRINCO") && outro(QStringLiteral("BRINCO")))
            recusa(QStringLiteral("O Brinco"), brinco);
    }
    // Set even when no document was found. A tag equal to the document number, or to the SB_EX
    // marker, is consistent.
    desclassificaDIA = brinco != numeroDia && brinco != SiglaPistagem.SB_EX;
    if (validaAnomaliaSEXO) {
        if (formaClassificacao == QLatin1String("DIA"))
            desclassificaSEXO
                = texto(valor(ds, "SEXO")) != (achou ? texto(dia.value(QStringLiteral("SEXO"))) : QString());
        else
            desclassificaSEXO = ExcedeQuantidadeGta(ds, QStringLiteral("SEXO"));
    }
    if (validaAnomaliaRACA)
        desclassificaRACA
            = !mesmoNumero(valor(ds, "ID_RACA"), achou ? dia.value(QStringLiteral("ID_RACA")) : QVariant());
    // MES=1 selects the bands that contain the document's age in months. The CODIGO_IDADE branch
    // is bound to 0 and does not match here. The first row read is the lowest band id that covers
    // the age.
    if (validaAnomaliaIDADE) {
        db::Query idade(&c);
        idade.setSql(QStringLiteral(
            "SELECT I.ID_IDADE FROM VANTO_PEC.IDADE I\n"
            " WHERE (:MES = 1 AND CAST(:IDADE_MESES AS numeric) BETWEEN I.MESES_INICIO AND I.MESES_FIM)\n"
            "    OR (:MES = 0 AND I.CODIGO_IDADE = :CODIGO_IDADE)\n"
            " ORDER BY I.ID_IDADE"));
        idade.param(QStringLiteral("MES")).setAsInteger(1);
        idade.param(QStringLiteral("IDADE_MESES"))
            .setValue(achou ? dia.value(QStringLiteral("IDADE_MESES")) : QVariant());
        // Forced to a number so that an empty age still binds.
        idade.param(QStringLiteral("IDADE_MESES")).setDataType(db::FieldType::Float);
        idade.param(QStringLiteral("CODIGO_IDADE")).setAsInteger(0);
        idade.open();
        desclassificaIDADE = !mesmoNumero(
            valor(ds, "ID_IDADE"), idade.isEmpty() ? QVariant() : idade.value(QStringLiteral("ID_IDADE")));
    }
    auto motivo = [&ds](const QVariant& m) {
        ds.motivo = m;
        ds.motivoDefinido = true;
    };
    // For a disqualifying case, the anomaly is inserted once, at control point CAL and stage AB,
    // and becomes the record's motive. Otherwise, if the record has any disqualification, this
    // motive's anomaly is marked manual and deleted. The motive then becomes the first
    // disqualification that remains, or empty. With no disqualification at all, the motive is
    // cleared.
    auto aplica = [&](const QString& sigla, bool valida, bool desclassifica, const QString& resultado) {
        if (!valida)
            return;
        if (desclassifica) {
            if (!ExisteAnomalia(c, sigla, QStringLiteral("AB"), registro)) {
                InsereAnomalia(c, registro, resultado, sigla, QStringLiteral("CAL"), QStringLiteral("AB"));
                vUltimoPontoControle = QStringLiteral("CAL");
            }
            motivo(sigla);
        } else if (!VerificaDesclassificacao(c, registro).isEmpty()) {
            MarcaAnomaliaManual(c, sigla, QStringLiteral("AB"), registro);
            ExcluiAnomalia(c, sigla, QStringLiteral("AB"), registro);
            const QString primeiro = VerificaDesclassificacao(c, registro);
            motivo(primeiro.isEmpty() ? QVariant() : QVariant(primeiro));
        } else {
            motivo(QVariant());
        }
    };
    // Each call overwrites ds.motivo, so the motive left on the record comes from the last anomaly
    // applied, in the order B, S, I, R.
    aplica(QStringLiteral("B#D.I.A."), validaAnomaliaDIA, desclassificaDIA, resultadoDesclassificacaoDIA);
    // With no document linked, sex, age and breed cannot be inconsistent. Where those checks are
    // on, this takes their anomalies off.
    if (vazio(valor(ds, "ID_DIA")))
        desclassificaSEXO = desclassificaIDADE = desclassificaRACA = false;
    aplica(QStringLiteral("S#D.I.A."), validaAnomaliaSEXO, desclassificaSEXO, resultadoDesclassificacaoSexo);
    aplica(QStringLiteral("I#D.I.A."), validaAnomaliaIDADE, desclassificaIDADE, resultadoDesclassificacaoIdade);
    aplica(QStringLiteral("R#D.I.A."), validaAnomaliaRACA, desclassificaRACA, resultadoDesclassificacaoRaca);
}

} // namespace pistagem::stations::manutencao
