#pragma once
// The weighing station's statements, as GravacaoPesagem sends them (and as
// the benchmark's floor sends them bare, so both measure the same work).
#include <QString>

namespace pistagem::stations::classificacaopesagem::sql {

inline const QString kRegistro = QStringLiteral(
    "SELECT /*PRG#7796*/ R.ID_REGISTRO_ABATE, R.ID_LOTE_ABATE, L.NUMERO_LOTE, L.SEQUENCIA, R.SEQUENCIA_ABATE,"
    " R.DATA_ABATE, R.CRACHA, R.ID_ESPECIE, R.ID_TIPIFICACAO, R.ID_QUALIDADE, R.CLASSIFICADO,"
    " R.ID_TIPIFICACAO_CARCACA, R.SEQUENCIA_CLASSIFICACAO, R.ID_ENDERECO_ALMOXARIFADO, R.ID_CARCACA_PESAGEM,"
    " R.IMPRIMIU , R.ULTIMO_PONTO_ATUALIZADO FROM VANTO_PEC.REGISTRO_ABATE R, VANTO_PEC.LOTE_ABATE L"
    " WHERE R.DATA_ABATE = :DATA_ABATE AND R.ID_LOTE_ABATE = L.ID_LOTE_ABATE AND R.CRACHA = :CRACHA"
    " AND R.CODIGO_EMPRESA = :CODIGO_EMPRESA AND R.DATA_CLASSIFICACAO IS NULL");

inline const QString kUltimaSequenciaImpressa
    = QStringLiteral("SELECT /*PRG#7796*/ MAX(R.SEQUENCIA_ABATE) SEQUENCIA_ABATE FROM VANTO_PEC.REGISTRO_ABATE R"
                     " WHERE R.CODIGO_EMPRESA = DECODE(:CODIGO_EMPRESA,0,R.CODIGO_EMPRESA,:CODIGO_EMPRESA)"
                     " AND R.DATA_ABATE = :DATA_ABATE AND NVL(R.IMPRIMIU,0) = 1");

// The record again, locked, while it is still unclassified, with the
// weighing it may hold already (its band B classified at the final
// station pairs it).
inline const QString kTravaRegistro = QStringLiteral(
    "SELECT R.ID_REGISTRO_ABATE, R.ID_LOTE_ABATE, R.ID_ESPECIE, R.ID_CARCACA_PESAGEM FROM VANTO_PEC.REGISTRO_ABATE R"
    " WHERE R.ID_REGISTRO_ABATE = :ID_REGISTRO_ABATE AND R.DATA_CLASSIFICACAO IS NULL FOR UPDATE");

// The next complete weighing of the lot from a scale of this workstation's
// group (a workstation and scales without a group are one group), locked;
// one another save holds is skipped. A record holding 0 links no weighing;
// saying so lets the link index answer "already linked" for each weighing
// instead of a scan of the records per weighing as the lot fills up.
inline const QString kPesagem = QStringLiteral(
    "SELECT /*PRG#7796*/ C.ID_QUALIDADE_CARCACA, C.ID_TIPIFICACAO_GADO, C.ID_ENDERECO_ALMOXARIFADO,"
    " C.ID_ESPECIE_GADO, C.ID_TIPIFICACAO_CARCACA, C.ID_CARCACA_PESAGEM"
    " FROM VANTO_PEC.CARCACA_PESAGEM C , VANTO_PCP.PARAMETRO_BALANCA P, VANTO_PEC.ESPECIE_GADO E"
    " WHERE C.ID_LOTE_ABATE = :ID_LOTE_ABATE AND C.NOME_TERMINAL = P.ESTACAO AND P.CODIGO_EMPRESA = :CODIGO_EMPRESA"
    " AND C.ID_ESPECIE_GADO = E.ID_ESPECIE_GADO AND (((E.PESAGEM = 'U') AND (C.PESO1 > 0))"
    " OR ((E.PESAGEM <> 'U') AND (C.PESO1 > 0) AND (C.PESO2 > 0)))"
    " AND EXISTS (SELECT 1 FROM VANTO_PCP.PARAMETRO_BALANCA P1 WHERE P1.ESTACAO = :NOME_COMPUTADOR"
    " AND P1.CODIGO_EMPRESA = :CODIGO_EMPRESA AND NVL(P1.TERMINAL_DIF, 0) = NVL(P.TERMINAL_DIF, 0) )"
    " AND NOT EXISTS (SELECT 1 FROM VANTO_PEC.REGISTRO_ABATE R WHERE R.ID_CARCACA_PESAGEM = C.ID_CARCACA_PESAGEM"
    " AND R.ID_CARCACA_PESAGEM <> 0)"
    " ORDER BY C.ID_CARCACA_PESAGEM LIMIT 1 FOR UPDATE OF C SKIP LOCKED");

// The weighing a record holds already, locked: it keeps it.
inline const QString kPesagemPropria = QStringLiteral(
    "SELECT /*PRG#7796*/ C.ID_QUALIDADE_CARCACA, C.ID_TIPIFICACAO_GADO, C.ID_ENDERECO_ALMOXARIFADO,"
    " C.ID_ESPECIE_GADO, C.ID_TIPIFICACAO_CARCACA, C.ID_CARCACA_PESAGEM"
    " FROM VANTO_PEC.CARCACA_PESAGEM C WHERE C.ID_CARCACA_PESAGEM = :ID_CARCACA_PESAGEM FOR UPDATE OF C");

inline const QString kClassifica = QStringLiteral(
    "UPDATE VANTO_PEC.REGISTRO_ABATE SET ULTIMO_PONTO_ATUALIZADO = 'FIN', ID_ESPECIE = :ID_ESPECIE,"
    " ID_TIPIFICACAO = :ID_TIPIFICACAO, ID_QUALIDADE = :ID_QUALIDADE, ID_CARCACA_PESAGEM = :ID_CARCACA_PESAGEM,"
    " ID_TIPIFICACAO_CARCACA = :ID_TIPIFICACAO_CARCACA, ID_ENDERECO_ALMOXARIFADO = :ID_ENDERECO_ALMOXARIFADO,"
    " CLASSIFICADO = 1, DATA_CLASSIFICACAO = SYSDATE(), USUARIO_CLASSIFICACAO = UPPER(TRIM(session_user))"
    " WHERE ID_REGISTRO_ABATE = :ID_REGISTRO_ABATE");

// A record whose band B alone was classified at the final station, on a
// weighing that holds no destination for band A: the weighing classified
// no band, so band A stays unclassified (and open to the final station),
// with no destination and no classification stamp.
inline const QString kVinculaSemClassificar
    = QStringLiteral("UPDATE VANTO_PEC.REGISTRO_ABATE SET ULTIMO_PONTO_ATUALIZADO = 'FIN', ID_ESPECIE = :ID_ESPECIE,"
                     " ID_TIPIFICACAO_CARCACA = :ID_TIPIFICACAO_CARCACA WHERE ID_REGISTRO_ABATE = :ID_REGISTRO_ABATE");

inline const QString kOcorrencia
    = QStringLiteral("INSERT INTO VANTO_PEC.REGISTRO_ABATE_OCORRENCIA (ID_REGISTRO_ABATE_OCORRENCIA, ID_REGISTRO_ABATE,"
                     " ID_OCORRENCIA_QUALIDADE, BANDA) VALUES (nextval('VANTO_PEC.SQ_REGISTRO_ABATE_OCORRENCIA'),"
                     " :ID_REGISTRO_ABATE, :ID_OCORRENCIA_QUALIDADE, :BANDA)");

inline const QString kMarcaImpresso
    = QStringLiteral("UPDATE VANTO_PEC.REGISTRO_ABATE SET IMPRIMIU = 1 WHERE ID_REGISTRO_ABATE = :ID");

} // namespace pistagem::stations::classificacaopesagem::sql
