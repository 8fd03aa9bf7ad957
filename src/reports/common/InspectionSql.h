#pragma once
// The inspection text of a report header (SIF) as a SQL expression over the
// production line (alias LP) and its company (alias EMP): "Serviço de
// Inspeção Federal - " with the line's inspection number and production
// place when the line has both, else the company's number with the line's
// place or, failing that, the company's city and state.
// clang-format off
#define REPORT_SIF_SQL \
    " 'Serviço de Inspeção Federal - ' ||" \
    "   CASE WHEN LP.SIF IS NOT NULL AND LP.LOCAL_PRODUCAO IS NOT NULL" \
    "        THEN LP.SIF || ' - ' || LP.LOCAL_PRODUCAO" \
    "        ELSE EMP.SIF || ' - ' || COALESCE(LP.LOCAL_PRODUCAO, EMP.CIDADE || '-' || EMP.UF)" \
    "   END"
// clang-format on
