// The record's checks and writes before it is stored, inside the save's
// transaction: the classification chosen (by the pickers' ids), the address
// capacity, the age against the animal's document and its gender, the
// chronology, the weighing paired and updated, the weight class and the
// slaughter nomenclature, and the band's classification fields.
#include "common/U_VANTO7.h"
#include "platform/base/Error.h"
#include "platform/db/Connection.h"
#include "platform/db/Query.h"
#include "stations/classificacaofinal/EnderecamentoClassificacao.h"
#include "stations/classificacaofinal/GravacaoClassificacaoFinal.h"
#include "stations/kit/Nulavel.h"

namespace pistagem::stations::classificacaofinal {

using namespace kit;

namespace {

// Read by regraDesclassifica. It joins the record's slaughter destination to the rules of one
// reason, and only an active reason yields a row (a null ATIVO counts as active, through NVL). An
// empty result means the destination has no rule for that reason.
const QString kSqlMotivoDesclassifica = QStringLiteral(
    "SELECT dm.desclassifica, dm.motivo_desclassificacao, d.sigla FROM vanto_pec.destino_abate_motivo dm,"
    " vanto_pec.destino_abate d, vanto_pec.motivo_desclassificacao m"
    " WHERE dm.motivo_desclassificacao = :motivo_desclassificacao AND d.id_destino_abate = :id_destino_abate"
    " AND d.id_destino_abate = dm.id_destino_abate AND m.sigla = dm.motivo_desclassificacao AND NVL(M.ATIVO,1) = 1");

// Each call adds a new row with an id taken from the sequence. Nothing here removes an earlier row
// for the same reason, so validaCronologia deletes its reason's row first.
const QString kSqlInsereAnomalia = QStringLiteral(
    "INSERT INTO VANTO_PEC.HISTORICO_ANOMALIA(ID_HISTORICO_ANOMALIA, ID_REGISTRO_ABATE, RESULTADO_CLASSIFICACAO,"
    " MOTIVO_DESCLASSIFICACAO, PONTO_CONTROLE, BANDA) VALUES (nextval('VANTO_PEC.SQ_HISTORICO_ANOMALIA'),"
    " :ID_REGISTRO_ABATE, :RESULTADO_CLASSIFICACAO, :MOTIVO_DESCLASSIFICACAO, :PONTO_CONTROLE, :BANDA)");

// Any anomaly row of the record other than the document-age reason. validaIdadeDocumento uses it
// to decide whether the record's MOTIVO_DESCLASSIFICACAO may be cleared.
const QString kSqlOutraAnomalia
    = QStringLiteral("SELECT 1 FROM VANTO_PEC.HISTORICO_ANOMALIA T WHERE ID_REGISTRO_ABATE = :ID_REGISTRO_ABATE"
                     " AND MOTIVO_DESCLASSIFICACAO <> 'I#D.I.A.' LIMIT 1");

// The document's own age band and its age in months. The database computes the months from the
// birth date to its current clock, so the result depends on when the save runs.
const QString kSqlBuscaDIA
    = QStringLiteral("SELECT d.id_idade, MONTHS_BETWEEN(SYSDATE(), D.DATA_NASCIMENTO) IDADE_MESES"
                     " FROM VANTO_PEC.DIA D WHERE ID_DIA = :ID_DIA");

// The month range of an age band. Either bound may be null, and the callers treat a null bound as
// open on that side.
const QString kSqlIdade
    = QStringLiteral("SELECT meses_inicio, meses_fim FROM vanto_pec.idade WHERE id_idade = :id_idade");

// The genders (of the species, any when 0) for which the age band (any
// when 0) is allowed; a gender linked to no age band allows them all.
const QString kSqlValidaIdadeGenero
    = QStringLiteral("SELECT DISTINCT e.id_genero FROM vanto_pec.especie_gado e"
                     " WHERE (:id_especie_gado = 0 OR e.id_especie_gado = :id_especie_gado)"
                     " AND (:id_idade = 0"
                     "  OR NOT EXISTS (SELECT 1 FROM vanto_pec.genero_idade gi WHERE gi.id_genero = e.id_genero)"
                     "  OR EXISTS (SELECT 1 FROM vanto_pec.genero_idade gi WHERE gi.id_genero = e.id_genero"
                     "   AND gi.id_idade = :id_idade))");

// Removes every anomaly row of the record with the given reason, so that the insert which follows
// leaves exactly one row for that reason.
const QString kSqlApagaAnomaliaMotivo
    = QStringLiteral("DELETE FROM VANTO_PEC.HISTORICO_ANOMALIA WHERE ID_REGISTRO_ABATE = :ID_REGISTRO_ABATE"
                     " AND MOTIVO_DESCLASSIFICACAO = :MOTIVO");

// The weighing to pair: the oldest of the lot weighed at a scale of the
// same kind (DIF or not) as this workstation, not of the DIF line, paired
// with no record, and not being paired by another station right now.
const QString kColunasPesagem
    = QStringLiteral("C.ID_CARCACA_PESAGEM, C.ID_CLASSIFICACAO_PESAGEM, C.NOME_TERMINAL, C.PESO1, C.PESO2,"
                     " NVL(P.TERMINAL_DIF,0) TERMINAL_DIF, C.ID_ENDERECO_ALMOXARIFADO, C.ID_ENDERECO_ALMOXARIFADO_B");
// ID_MINIMO lets the pairing loop resume past a candidate found to be paired already. The ORDER BY
// with LIMIT 1 takes the lowest remaining id. A null LOCAL_PESAGEM_DIF counts as 'A' and so is
// accepted.
const QString kSqlPesagemLivre = QStringLiteral("SELECT /*PRG# 7415*/ ") + kColunasPesagem
    + QStringLiteral(" FROM VANTO_PEC.CARCACA_PESAGEM C, VANTO_PCP.PARAMETRO_BALANCA P"
                     " WHERE C.ID_LOTE_ABATE = :ID_LOTE_ABATE AND C.NOME_TERMINAL = P.ESTACAO"
                     " AND P.CODIGO_EMPRESA = :CODIGO_EMPRESA AND NVL(C.LOCAL_PESAGEM_DIF, 'A') NOT IN ('D', 'B')"
                     " AND EXISTS (SELECT 1 FROM VANTO_PCP.PARAMETRO_BALANCA P1 WHERE P1.ESTACAO = :NOME_COMPUTADOR"
                     " AND P1.CODIGO_EMPRESA = :CODIGO_EMPRESA AND NVL(P1.TERMINAL_DIF,0) = NVL(P.TERMINAL_DIF,0))"
                     " AND NOT EXISTS (SELECT 1 FROM VANTO_PEC.REGISTRO_ABATE R"
                     " WHERE R.ID_CARCACA_PESAGEM = C.ID_CARCACA_PESAGEM) AND C.ID_CARCACA_PESAGEM > :ID_MINIMO"
                     " ORDER BY C.ID_CARCACA_PESAGEM LIMIT 1 FOR UPDATE OF C SKIP LOCKED");
// Whether a weighing is paired, seen by a statement of its own: a pairing
// another station committed after the search began shows here.
const QString kSqlPesagemPareada
    = QStringLiteral("SELECT 1 FROM VANTO_PEC.REGISTRO_ABATE R WHERE R.ID_CARCACA_PESAGEM = :ID_CARCACA_PESAGEM");
// The weighing the record is already paired with (its other band's).
const QString kSqlPesagemPropria = QStringLiteral("SELECT ") + kColunasPesagem
    + QStringLiteral(" FROM VANTO_PEC.CARCACA_PESAGEM C LEFT JOIN VANTO_PCP.PARAMETRO_BALANCA P"
                     " ON P.ESTACAO = C.NOME_TERMINAL AND P.CODIGO_EMPRESA = :CODIGO_EMPRESA"
                     " WHERE C.ID_CARCACA_PESAGEM = :ID_CARCACA_PESAGEM FOR UPDATE OF C");

// The weight class of the weighing's total weight (no row when the total
// is 0 or less).
const QString kSqlClassePeso = QStringLiteral(R"(
SELECT (SELECT c.id_classificacao_pesagem
          FROM vanto_pec.classificacao_pesagem c
         WHERE p.peso_total BETWEEN c.peso_inicial AND c.peso_final AND c.ativo = 1
           AND c.id_especie_gado = :id_especie_gado AND c.codigo_empresa = :codigo_empresa
         ORDER BY c.id_classificacao_pesagem LIMIT 1) id_classificacao_pesagem
  FROM (SELECT c.peso1 + c.peso2 peso_total
          FROM vanto_pec.carcaca_pesagem c
         WHERE c.id_carcaca_pesagem = :id_carcaca_pesagem) p
 WHERE p.peso_total > 0)");

// Band A (or the whole carcass) writes the A columns, band B the B ones,
// and the whole carcass both.
const QString kSqlAtualizaPesagem = QStringLiteral(
    "update vanto_pec.carcaca_pesagem set ID_ESPECIE_GADO = :ID_ESPECIE_GADO,"
    " ID_TIPIFICACAO_GADO = CASE WHEN :BANDA IN ('A', 'AB') THEN :ID_TIPIFICACAO_GADO ELSE ID_TIPIFICACAO_GADO END,"
    " ID_TIPIFICACAO_CARCACA = :ID_TIPIFICACAO_CARCACA, ID_QUALIDADE_CARCACA = :ID_QUALIDADE_CARCACA,"
    " ID_ENDERECO_ALMOXARIFADO = CASE WHEN :BANDA IN ('A', 'AB') THEN :ID_ENDERECO_ALMOXARIFADO"
    "  ELSE ID_ENDERECO_ALMOXARIFADO END,"
    " ID_CLASSIFICACAO_PESAGEM = CASE WHEN :ID_CLASSIFICACAO = 0 THEN ID_CLASSIFICACAO_PESAGEM"
    "  ELSE :ID_CLASSIFICACAO END,"
    " CODIGO_ALMOXARIFADO = COALESCE((SELECT e.codigo_almoxarifado FROM vanto_mat.endereco_almoxarifado e"
    "  WHERE e.id_endereco_almoxarifado = :ID_ENDERECO_ESCOLHIDO AND e.codigo_almoxarifado > 0), CODIGO_ALMOXARIFADO),"
    " ID_IDADE = :ID_IDADE,"
    " ID_ENDERECO_ALMOXARIFADO_B = CASE :BANDA WHEN 'B' THEN :ID_ENDERECO_ALMOXARIFADO_B"
    "  WHEN 'AB' THEN :ID_ENDERECO_ALMOXARIFADO ELSE ID_ENDERECO_ALMOXARIFADO_B END,"
    " ID_TIPIFICACAO_GADO_B = CASE :BANDA WHEN 'B' THEN :ID_TIPIFICACAO_GADO_B"
    "  WHEN 'AB' THEN :ID_TIPIFICACAO_GADO ELSE ID_TIPIFICACAO_GADO_B END"
    " WHERE id_carcaca_pesagem = :id_carcaca_pesagem");

// The slaughter nomenclature, for a breed that controls its classification.
const QString kSqlNomenclatura = QStringLiteral(R"(
SELECT na.id_nomenclatura_abate
  FROM vanto_pec.raca r
  JOIN vanto_pec.nomenclatura_abate na
    ON na.codigo_empresa = :codigo_empresa AND na.id_especie_gado = :id_especie_gado AND na.id_idade = :id_idade
   AND na.id_qualidade_carcaca = :id_qualidade_carcaca AND na.id_classificacao_pesagem = :id_classificacao_pesagem
 WHERE r.id_raca = :id_raca AND r.controla_classificacao_raca = 1
 ORDER BY na.id_nomenclatura_abate LIMIT 1)");

// The quality linked to an automatic classification. When several match, the lowest id wins.
const QString kSqlQualidadeAutomatica = QStringLiteral(
    "SELECT ID_QUALIDADE_CARCACA FROM VANTO_PEC.QUALIDADE_CARCACA WHERE ID_CLASSIFICACAO = :ID_CLASSIFICACAO"
    " ORDER BY ID_QUALIDADE_CARCACA LIMIT 1");

// Null and zero are treated alike wherever ids are compared through this. For example, a null
// ID_DIA gives 0, and the age-document check is then skipped.
qint64 ouZero(const QVariant& v)
{
    return nulo(v) ? 0 : inteiro(v);
}

// A numeric id for a statement (null stays null).
void numeroOuNulo(db::Query& q, const char* nome, const QVariant& v)
{
    // A non-null value is bound as a float. A null is bound as an untyped null, so the column is
    // written as null rather than 0.
    if (nulo(v))
        q.param(QString::fromLatin1(nome)).setValue(QVariant());
    else
        q.param(QString::fromLatin1(nome)).setAsFloat(numero(v));
}

} // namespace

// Only the first rule row is read. The result is true only when a row exists and its desclassifica
// is non-zero. `existe` reports whether a row exists at all, so a rule that exists but does not
// disqualify gives false with existe true. The rule is looked up for the record's
// ID_DESTINO_ABATE.
bool GravacaoClassificacaoFinal::regraDesclassifica(const QString& motivo, bool* existe)
{
    db::Query q(&conn_);
    q.setSql(kSqlMotivoDesclassifica);
    q.param(QStringLiteral("motivo_desclassificacao")).setAsString(motivo);
    q.param(QStringLiteral("id_destino_abate")).setValue(campo("ID_DESTINO_ABATE"));
    q.open();
    if (existe)
        *existe = !q.isEmpty();
    return !q.isEmpty() && ouZero(q.value(QStringLiteral("desclassifica"))) != 0;
}

// The result and control point are fixed values. The band is the one being saved, so a
// whole-carcass save records "AB".
void GravacaoClassificacaoFinal::insereAnomalia(const QString& motivo)
{
    db::Query q(&conn_);
    q.setSql(kSqlInsereAnomalia);
    q.param(QStringLiteral("ID_REGISTRO_ABATE")).setValue(campo("ID_REGISTRO_ABATE"));
    q.param(QStringLiteral("RESULTADO_CLASSIFICACAO")).setAsString(QStringLiteral("NE"));
    q.param(QStringLiteral("MOTIVO_DESCLASSIFICACAO")).setAsString(motivo);
    q.param(QStringLiteral("PONTO_CONTROLE")).setAsString(QStringLiteral("FIN"));
    q.param(QStringLiteral("BANDA")).setAsString(d_.banda);
    q.execSql();
}

void GravacaoClassificacaoFinal::validaIdadeDocumento()
{
    // The check runs only when the age panel shows, the chosen band differs from the stored one,
    // and the record has an animal document (a non-zero ID_DIA).
    if (!d_.idadeVisivel || igual(d_.idade, campo("ID_IDADE")) || ouZero(campo("ID_DIA")) == 0)
        return;
    const QString motivo = QStringLiteral("I#D.I.A.");
    // When the destination does not disqualify for this reason, no comparison is made. The
    // record's disqualification reason is cleared only if no other anomaly row remains, so a
    // reason from another check survives.
    if (!regraDesclassifica(motivo)) {
        db::Query q(&conn_);
        q.setSql(kSqlOutraAnomalia);
        q.param(QStringLiteral("ID_REGISTRO_ABATE")).setValue(campo("ID_REGISTRO_ABATE"));
        q.open();
        if (q.isEmpty())
            altera("MOTIVO_DESCLASSIFICACAO", QVariant());
        return;
    }
    db::Query q(&conn_);
    q.setSql(kSqlBuscaDIA);
    q.param(QStringLiteral("ID_DIA")).setValue(campo("ID_DIA"));
    q.open();
    // A document id with no document row adds no anomaly.
    if (q.isEmpty())
        return;
    // With tolerance, the animal's months are compared with the chosen band widened by
    // toleranciaMes on each side. Example: a band of 24–36 months with tolerance 2 accepts 22 to
    // 38, so 37.5 passes and 39 inserts the anomaly. A null age in months skips the check, and so
    // does an unknown band.
    if (p_.toleranciaIdade) {
        const QVariant meses = q.value(QStringLiteral("IDADE_MESES"));
        if (nulo(meses))
            return;
        db::Query i(&conn_);
        i.setSql(kSqlIdade);
        i.param(QStringLiteral("id_idade")).setValue(d_.idade);
        i.open();
        if (i.isEmpty())
            return;
        const double tolerancia = p_.toleranciaMes;
        const QVariant inicio = i.value(QStringLiteral("meses_inicio"));
        const QVariant fim = i.value(QStringLiteral("meses_fim"));
        const double m = numero(meses);
        if ((!nulo(inicio) && m < numero(inicio) - tolerancia) || (!nulo(fim) && m > numero(fim) + tolerancia))
            insereAnomalia(motivo);
    } else if (difere(q.value(QStringLiteral("id_idade")), d_.idade))
        insereAnomalia(motivo);
}

void GravacaoClassificacaoFinal::validaCronologia()
{
    // The check runs only at this control point, for a record that requires chronology and has a
    // reason set, when the panel shows and a new, non-null band was chosen.
    const QString motivo = texto(campo("MOTIVO_DESCLASS_CRONOLOGIA")).trimmed();
    if (p_.pontoDesclassCronologia != QLatin1String("FIN") || ouZero(campo("EXIGENCIA_CRONOLOGIA")) != 1
        || motivo.isEmpty() || !d_.idadeVisivel || igual(d_.idade, campo("ID_IDADE")) || nulo(d_.idade))
        return;
    db::Query q(&conn_);
    q.setSql(kSqlIdade);
    q.param(QStringLiteral("id_idade")).setValue(d_.idade);
    q.open();
    if (q.isEmpty())
        return;
    const QVariant fim = q.value(QStringLiteral("meses_fim"));
    // The band is out of range when its upper month bound is below the record's minimum, or above
    // its maximum if a maximum is set. Example: meses_fim 24 with a minimum of 30 is out of range.
    const bool fora = menor(fim, campo("MES_MININO_CRONOLOGIA"))
        || (!nulo(campo("MES_MAXIMO_CRONOLOGIA")) && menor(campo("MES_MAXIMO_CRONOLOGIA"), fim));
    bool existe = false;
    // Nothing is written unless the band is out of range and the destination's rule for this
    // reason disqualifies.
    if (!fora || !regraDesclassifica(motivo, &existe))
        return;
    // The query object is reused for the delete and then the insert, so the record keeps one row
    // for the chronology reason however often it is saved.
    q.setSql(kSqlApagaAnomaliaMotivo);
    q.param(QStringLiteral("ID_REGISTRO_ABATE")).setValue(campo("ID_REGISTRO_ABATE"));
    q.param(QStringLiteral("MOTIVO")).setAsString(motivo);
    q.execSql();
    insereAnomalia(motivo);
}

// Fills ID_CARCACA_PESAGEM and classePesagem_, and sets endereco_ when addressing is off. Any
// abort here rolls back the whole save.
void GravacaoClassificacaoFinal::pareiaPesagem()
{
    db::Query q(&conn_);
    const QVariant propria = campo("ID_CARCACA_PESAGEM");
    // A record already paired (its other band) keeps its own weighing.
    if (ouZero(propria) > 0) {
        // The record's own weighing is locked with FOR UPDATE, so two stations saving its two
        // bands update that row one at a time.
        q.setSql(kSqlPesagemPropria);
        q.param(QStringLiteral("ID_CARCACA_PESAGEM")).setValue(propria);
        q.param(QStringLiteral("CODIGO_EMPRESA")).setValue(d_.empresa);
        q.open();
    } else {
        // The candidate is locked (one a station is pairing now is skipped);
        // one whose pairing was committed while the search ran is passed by.
        db::Query pareada(&conn_);
        pareada.setSql(kSqlPesagemPareada);
        // `minimo` only grows, so the loop ends. The loop stops with q empty when no candidate
        // remains, or with q on the first candidate that no record has paired. Example: if
        // candidate 101 turns out to be paired, minimo becomes 101 and the next search returns 102
        // or a later id.
        qint64 minimo = 0;
        for (;;) {
            q.setSql(kSqlPesagemLivre);
            q.param(QStringLiteral("ID_LOTE_ABATE")).setValue(campo("ID_LOTE_ABATE"));
            q.param(QStringLiteral("NOME_COMPUTADOR")).setAsString(d_.estacao);
            q.param(QStringLiteral("CODIGO_EMPRESA")).setValue(d_.empresa);
            q.param(QStringLiteral("ID_MINIMO")).setAsInteger(minimo);
            q.open();
            if (q.isEmpty())
                break;
            pareada.param(QStringLiteral("ID_CARCACA_PESAGEM")).setValue(q.value(QStringLiteral("ID_CARCACA_PESAGEM")));
            pareada.open();
            if (pareada.isEmpty())
                break;
            minimo = inteiro(q.value(QStringLiteral("ID_CARCACA_PESAGEM")));
        }
    }
    // With no weighing, a station that requires one aborts with fecha set. Any other mode saves
    // the record with no weighing paired.
    if (q.isEmpty()) {
        if (p_.modo == ModoClassificacaoFinal::ExigePesagem)
            aborta(QStringLiteral("Atenção! Aguarde a pesagem da carcaça ! "), true);
        return;
    }
    // A weighing taken at a DIF scale can only be classified from that same terminal.
    if (ouZero(q.value(QStringLiteral("TERMINAL_DIF"))) == 1
        && texto(q.value(QStringLiteral("NOME_TERMINAL"))) != d_.estacao)
        aborta(QStringLiteral("Atenção! A Classificação deve ser feita pelo DIF ! "), true);
    // A null weight counts as 0. Band A needs PESO1, band B needs PESO2, and AB needs both.
    // Example: band B with PESO2 null is refused even when PESO1 is 250.
    const double peso1 = nulo(q.value(QStringLiteral("PESO1"))) ? 0 : numero(q.value(QStringLiteral("PESO1")));
    const double peso2 = nulo(q.value(QStringLiteral("PESO2"))) ? 0 : numero(q.value(QStringLiteral("PESO2")));
    const bool pesado = d_.banda == QLatin1String("AB") ? (peso1 > 0 && peso2 > 0)
        : d_.banda == QLatin1String("A")                ? peso1 > 0
                                                        : peso2 > 0;
    if (!pesado)
        aborta(QStringLiteral("Atenção! Aguarde a pesagem da segunda banda ! "), true);
    // The weighing's stored class is a fallback, which atualizaPesagem replaces only with a
    // positive computed class.
    altera("ID_CARCACA_PESAGEM", q.value(QStringLiteral("ID_CARCACA_PESAGEM")));
    classePesagem_ = q.value(QStringLiteral("ID_CLASSIFICACAO_PESAGEM"));
    // Without addressing, the address comes from the weighing. Band A or AB prefers the A column
    // and falls back to the B one, while band B reads only the B column. If both are zero,
    // endereco_ is left as it was. The capacity check earlier in the save runs only with
    // addressing on, where this branch never applies.
    if (!p_.enderecamento) {
        const QVariant a = q.value(QStringLiteral("ID_ENDERECO_ALMOXARIFADO"));
        const QVariant b = q.value(QStringLiteral("ID_ENDERECO_ALMOXARIFADO_B"));
        if (d_.banda != QLatin1String("B") && ouZero(a) != 0)
            endereco_ = a;
        else if (ouZero(b) != 0)
            endereco_ = b;
    }
}

// A record with no weighing skips the update, the class and the nomenclature.
void GravacaoClassificacaoFinal::atualizaPesagem()
{
    const QVariant idPesagem = campo("ID_CARCACA_PESAGEM");
    if (ouZero(idPesagem) == 0)
        return;
    db::Query q(&conn_);
    q.setSql(kSqlClassePeso);
    q.param(QStringLiteral("id_carcaca_pesagem")).setValue(idPesagem);
    q.param(QStringLiteral("id_especie_gado")).setValue(campo("ID_ESPECIE"));
    q.param(QStringLiteral("codigo_empresa")).setValue(d_.empresa);
    q.open();
    // A class of 0, meaning no matching row or a total weight of 0 or less, makes the update keep
    // the weighing's stored ID_CLASSIFICACAO_PESAGEM through its CASE.
    const QVariant classe = q.isEmpty() || q.field(0).isNull() ? QVariant(0) : q.field(0).value();
    const bool bandaB = d_.banda == QLatin1String("B");
    q.setSql(kSqlAtualizaPesagem);
    q.param(QStringLiteral("BANDA")).setAsString(d_.banda);
    numeroOuNulo(q, "ID_ESPECIE_GADO", campo("ID_ESPECIE"));
    numeroOuNulo(q, "ID_TIPIFICACAO_CARCACA", campo("ID_TIPIFICACAO_CARCACA"));
    // The species, carcass type, quality and age columns of the weighing are shared by both bands.
    // The last band saved overwrites them with its own values.
    q.param(QStringLiteral("ID_QUALIDADE_CARCACA")).setValue(campo(bandaB ? "ID_QUALIDADE_B" : "ID_QUALIDADE"));
    // For band B the A parameters are sent as 0. The statement's CASE keeps the stored A columns,
    // so those zeros are never written. The reverse holds for the B parameters on A and AB.
    numeroOuNulo(q, "ID_TIPIFICACAO_GADO", bandaB ? QVariant(0) : campo("ID_TIPIFICACAO"));
    numeroOuNulo(q, "ID_ENDERECO_ALMOXARIFADO", bandaB ? QVariant(0) : campo("ID_ENDERECO_ALMOXARIFADO"));
    numeroOuNulo(q, "ID_TIPIFICACAO_GADO_B", bandaB ? campo("ID_TIPIFICACAO_B") : QVariant(0));
    numeroOuNulo(q, "ID_ENDERECO_ALMOXARIFADO_B", bandaB ? campo("ID_ENDERECO_ALMOXARIFADO_B") : QVariant(0));
    q.param(QStringLiteral("ID_CLASSIFICACAO")).setAsFloat(numero(classe));
    // The warehouse code follows the chosen address even when the storage plan leaves the record's
    // address null. A null address, or one whose code is 0 or less, keeps the stored code.
    q.param(QStringLiteral("ID_ENDERECO_ESCOLHIDO")).setValue(endereco_);
    q.param(QStringLiteral("ID_IDADE")).setValue(campo("ID_IDADE"));
    q.param(QStringLiteral("id_carcaca_pesagem")).setValue(idPesagem);
    q.execSql();
    // Only a positive class replaces the one taken at pairing, so the nomenclature lookup uses
    // either the computed class or the weighing's own.
    if (ouZero(classe) > 0)
        classePesagem_ = classe;
    // the slaughter nomenclature of breeds that control their classification
    if (!nulo(campo("ID_RACA"))) {
        // The lookup reads the record's ID_QUALIDADE column whatever the band. Only a breed that
        // controls its classification yields a row. With no row, the record keeps its current
        // nomenclature.
        q.setSql(kSqlNomenclatura);
        q.param(QStringLiteral("id_raca")).setValue(campo("ID_RACA"));
        q.param(QStringLiteral("codigo_empresa")).setValue(d_.empresa);
        q.param(QStringLiteral("id_especie_gado")).setValue(campo("ID_ESPECIE"));
        q.param(QStringLiteral("id_idade")).setValue(campo("ID_IDADE"));
        q.param(QStringLiteral("id_qualidade_carcaca")).setValue(campo("ID_QUALIDADE"));
        q.param(QStringLiteral("id_classificacao_pesagem")).setValue(classePesagem_);
        q.open();
        if (!q.isEmpty())
            altera("ID_NOMENCLATURA_ABATE", q.field(0).value());
    }
}

// Every step runs in the save's transaction, so an abort or refusal in a later step also rolls
// back the anomaly rows written by earlier ones. The chamber is locked first, which serialises
// both the capacity check and the chamber count against other placements.
void GravacaoClassificacaoFinal::cds_RegistroBeforePost()
{
    // 1. the chosen values: the pickers' own ids; the quality of the stored
    // automatic classification
    QVariant qualidade = d_.qualidade;
    // In stored-automatic mode the picker's quality is ignored. If the band's automatic
    // classification has no linked quality, the quality becomes null and the completeness check
    // then refuses the save.
    if (p_.qualidadeAutomatica == QualidadeAutomatica::Armazenada) {
        db::Query q(&conn_);
        q.setSql(kSqlQualidadeAutomatica);
        q.param(QStringLiteral("ID_CLASSIFICACAO"))
            .setValue(campo(d_.banda == QLatin1String("B") ? "ID_CLASSIFICACAO_AUTO_B" : "ID_CLASSIFICACAO_AUTO"));
        q.open();
        qualidade = q.isEmpty() ? QVariant() : q.field(0).value();
    }
    // Without the age panel the record keeps its own band: nothing on the
    // screen chose one.
    const QVariant idade = d_.idadeVisivel ? d_.idade : campo("ID_IDADE");

    // 2. free positions, checked again under the chamber's lock
    bloqueiaEndereco(endereco_);
    // Free positions are checked only with addressing on and an address present. A refusal uses
    // the address layout in font 12 and does not close by itself, and the carcass stays loaded.
    if (!nulo(endereco_) && p_.enderecamento) {
        const auto r = EnderecamentoClassificacao(conn_).capacidade(endereco_, p_.porBanda, p_.modo);
        if (!r.ok)
            recusa({ MensagemGravacao::Tipo::Endereco, r.mensagem, 12, false, r.painelPrincipal });
    }
    // 4. completeness
    if (nulo(d_.tipificacao) || nulo(d_.tipificacaoCarcaca) || nulo(qualidade) || (d_.idadeVisivel && nulo(idade))
        || (d_.enderecoVisivel && nulo(endereco_)))
        aborta(QStringLiteral("Informe Todas as Classificações !"), false, 0, false);
    // 5. the age against the animal's document
    validaIdadeDocumento();
    // 6. the age band allowed for the gender
    {
        // Null species or age ids are sent as 0, meaning any. An empty result means no gender of
        // the species allows the band, and the save aborts with fecha set. Example: species 3
        // whose genders are all linked to age bands other than the chosen one.
        db::Query q(&conn_);
        q.setSql(kSqlValidaIdadeGenero);
        q.param(QStringLiteral("id_idade")).setAsFloat(nulo(idade) ? 0.0 : numero(idade));
        q.param(QStringLiteral("id_especie_gado")).setAsFloat(nulo(d_.especie) ? 0.0 : numero(d_.especie));
        q.open();
        if (q.isEmpty())
            aborta(QStringLiteral("Idade não permitida para o Gênero Informado! "), true);
    }
    // 7. chronology
    validaCronologia();
    // 8. the weighing
    pareiaPesagem();
    // 9. the band's fields
    altera("ID_ESPECIE", d_.especie);
    // Species and carcass type are shared columns, written by whichever band is saved.
    altera("ID_TIPIFICACAO_CARCACA", d_.tipificacaoCarcaca);
    // With the storage plan, the record's address column is written as null. endereco_ is still
    // used for the chamber count and the weighing's warehouse code.
    const QVariant endereco = d_.planoArmazenagem ? QVariant() : endereco_;
    // Band B writes only its own flag and B columns, with its user and time filled in by the
    // database in the record's update. Band A and the whole carcass write the A columns.
    if (d_.banda == QLatin1String("B")) {
        altera("CLASSIFICADO_BANDA_B", 1);
        // the database's user and clock, in the record's own update
        expressoes_.insert(QStringLiteral("USUARIO_CLASS_BANDA_B"), QStringLiteral("session_user"));
        expressoes_.insert(QStringLiteral("DATA_CLASS_BANDA_B"), QStringLiteral("sysdate()"));
        altera("ID_TIPIFICACAO_B", d_.tipificacao);
        altera("ID_QUALIDADE_B", qualidade);
        altera("ID_ENDERECO_ALMOXARIFADO_B", endereco);
    } else {
        // the database stamps band A's time and user when it becomes
        // classified
        altera("CLASSIFICADO", 1);
        altera("USUARIO_CLASSIFICACAO", QVariant());
        altera("ID_TIPIFICACAO", d_.tipificacao);
        altera("ID_QUALIDADE", qualidade);
        altera("ID_ENDERECO_ALMOXARIFADO", endereco);
    }
    // The last band classified is the one saved, so a whole-carcass save stores "AB".
    altera("ULTIMO_PONTO_ATUALIZADO", QStringLiteral("FIN"));
    altera("ULTIMA_BANDA_CLASSIFICADA", d_.banda);
    // Without the age panel, or with no band chosen, the record's stored age is left untouched.
    if (d_.idadeVisivel && !nulo(idade))
        altera("ID_IDADE", idade);
    // 10. the chamber's room, counted inside the transaction
    if (d_.enderecoVisivel && !nulo(endereco_)) {
        // The chamber is counted after the record's fields are set and while the chamber lock is
        // held. A null remainder means no limit. A remainder of 0 or less, for example 0, is
        // refused. camaraEsgotada is set before the refusal because recusa does not return, and
        // the screen then has the address chosen again.
        const auto camara = EnderecamentoClassificacao(conn_).camara(endereco_, d_.dataAbate, p_.porBanda);
        if (!nulo(camara.restante) && numero(camara.restante) <= 0) {
            r_.camaraEsgotada = true;
            recusa({ MensagemGravacao::Tipo::Grande, QStringLiteral("Capacidade da Câmara Esgotada! "), 18, false });
        }
    }
    // 11. the weighing row, weight class and nomenclature
    atualizaPesagem();
}

} // namespace pistagem::stations::classificacaofinal
