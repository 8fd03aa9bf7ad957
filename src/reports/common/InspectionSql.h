#pragma once
// The inspection text of a report header (SIF): "Serviço de Inspeção
// Federal - " with the line's inspection number and production place when
// the line has both, else the company's number with the line's place or,
// failing that, the company's city and state.
//
// The frame reads it by kInspectionTextSql for the chosen line when a report
// is generated; REPORT_SIF_SQL is the same expression over the production
// line (alias LP) and its company (alias EMP) for statements that still
// carry it per row.
// clang-format off
#define REPORT_SIF_SQL \
    " 'Serviço de Inspeção Federal - ' ||" \
    "   CASE WHEN LP.SIF IS NOT NULL AND LP.LOCAL_PRODUCAO IS NOT NULL" \
    "        THEN LP.SIF || ' - ' || LP.LOCAL_PRODUCAO" \
    "        ELSE EMP.SIF || ' - ' || COALESCE(LP.LOCAL_PRODUCAO, EMP.CIDADE || '-' || EMP.UF)" \
    "   END"

namespace pistagem::reports {
inline constexpr char kInspectionTextSql[]
    = "SELECT" REPORT_SIF_SQL " AS SIF"
      "  FROM VANTO_PCP.LINHA_PRODUCAO LP"
      "  JOIN VANTO_FIS.EMPRESA EMP ON EMP.CODIGO_EMPRESA = LP.CODIGO_EMPRESA"
      " WHERE LP.ID_LINHA_PRODUCAO = :ID_LINHA_PRODUCAO";
} // namespace pistagem::reports
// clang-format on
