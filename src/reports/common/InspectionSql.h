#pragma once
// The inspection text of a report header (SIF): "Serviço de Inspeção
// Federal - " with the line's inspection number and production place when
// the line has both, else the company's number with the line's place or,
// failing that, the company's city and state.
//
// The frame reads it for the chosen line when a report is generated (and,
// where every line is listed, for the line of a page's rows): no report
// statement carries it.
namespace pistagem::reports {
// clang-format off
inline constexpr char kInspectionTextSql[] = R"(SELECT concat('Serviço de Inspeção Federal - ',
       CASE WHEN LP.SIF IS NOT NULL AND LP.LOCAL_PRODUCAO IS NOT NULL
            THEN concat(LP.SIF, ' - ', LP.LOCAL_PRODUCAO)
            ELSE concat(EMP.SIF, ' - ', COALESCE(LP.LOCAL_PRODUCAO, concat(EMP.CIDADE, '-', EMP.UF)))
       END) AS SIF
  FROM VANTO_PCP.LINHA_PRODUCAO LP
  JOIN VANTO_FIS.EMPRESA EMP ON EMP.CODIGO_EMPRESA = LP.CODIGO_EMPRESA
 WHERE LP.ID_LINHA_PRODUCAO = :ID_LINHA_PRODUCAO)";
// clang-format on
} // namespace pistagem::reports
