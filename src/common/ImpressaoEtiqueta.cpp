/*
 * Runs two database updates on the main connection for label printing: one stamps a layout's date
 * of use through a package function, and the other marks a slaughter record's label as printed or
 * as a second copy. A record is matched by its id when one is given. Otherwise it is matched by
 * the badge's first four characters plus the slaughter date and company, so one badge can match
 * several records.
 */
#include "common/ImpressaoEtiqueta.h"

#include "platform/db/Query.h"
#include "shell/TGlobal_Library.h"

namespace pistagem::common {

void LayoutImpressaoDataUtilizacao(double IdLayoutExp)
{
    db::Query q(&shell::mainConnection());
    q.sql() << QStringLiteral(" select vanto_ven_pkg_layout_exp.setar_data_utilizacao(:id_layout_exp) ");
    q.param(QStringLiteral("ID_LAYOUT_EXP")).setAsFloat(IdLayoutExp);
    q.execSql();
}

void RegistraImpressao(const QString& Cracha, int SegundaVia, const QDateTime& DataAbate, double CodigoEmpresa,
    const QVariant& IdRegistroAbate)
{
    // Any non-null id selects the id match. Example of the other branch: badges 1234A and 1234B
    // share the prefix 1234, so on the same day and company both are updated.
    const bool porId = !IdRegistroAbate.isNull();
    const QString concerned = porId ? QStringLiteral("   AND R.ID_REGISTRO_ABATE = :ID_REGISTRO_ABATE ")
                                    : QStringLiteral("   AND SUBSTR(R.CRACHA, 1, 4) = SUBSTR(:CRACHA, 1, 4) "
                                                     "   AND R.DATA_ABATE = :DATA_ABATE "
                                                     "   AND R.CODIGO_EMPRESA = :CODIGO_EMPRESA ");
    db::Query q(&shell::mainConnection());
    // SegundaVia 0 marks the label printed and copies the final origins into the print origins,
    // whether or not the record was already printed.
    if (SegundaVia == 0) {
        q.sql() << QStringLiteral("UPDATE VANTO_PEC.REGISTRO_ABATE R ") << QStringLiteral("   SET IMPRIMIU = 1, ")
                << QStringLiteral("       PROCEDENCIA_IMPRESSAO = R.PROCEDENCIA_FINAL, ")
                << QStringLiteral("       PROCEDENCIA_IMPRESSAO_B = R.PROCEDENCIA_FINAL_B ")
                << QStringLiteral(" WHERE 1 = 1 ") << concerned;
    } else {
        // One statement: the second update runs only when the first found
        // no printed record, as the block with SQL%NOTFOUND did.
        q.sql() << QStringLiteral("WITH JA_IMPRESSOS AS ( ") << QStringLiteral("  UPDATE VANTO_PEC.REGISTRO_ABATE R ")
                << QStringLiteral("     SET SEGUNDA_VIA = 1, ")
                << QStringLiteral("         USUARIO_SEGUNDA_VIA = TRIM(session_user), ")
                << QStringLiteral("         PROCEDENCIA_IMP_SEGUNDA_VIA = R.PROCEDENCIA_FINAL, ")
                << QStringLiteral("         PROCEDENCIA_IMP_SEGUNDA_VIA_B = R.PROCEDENCIA_FINAL_B, ")
                << QStringLiteral("         DATA_IMP_SEGUNDA_VIA = SYSDATE() ")
                << QStringLiteral("   WHERE NVL(R.IMPRIMIU, 0) = 1 ") << concerned << QStringLiteral("  RETURNING 1 ) ")
                << QStringLiteral("UPDATE VANTO_PEC.REGISTRO_ABATE R ") << QStringLiteral("   SET IMPRIMIU = 1, ")
                << QStringLiteral("       PROCEDENCIA_IMPRESSAO = R.PROCEDENCIA_FINAL, ")
                << QStringLiteral("       PROCEDENCIA_IMPRESSAO_B = R.PROCEDENCIA_FINAL_B, ")
                << QStringLiteral("       SEGUNDA_VIA = 1, ")
                << QStringLiteral("       USUARIO_SEGUNDA_VIA = TRIM(session_user), ")
                << QStringLiteral("       PROCEDENCIA_IMP_SEGUNDA_VIA = R.PROCEDENCIA_FINAL, ")
                << QStringLiteral("       PROCEDENCIA_IMP_SEGUNDA_VIA_B = R.PROCEDENCIA_FINAL_B, ")
                << QStringLiteral("       DATA_IMP_SEGUNDA_VIA = SYSDATE() ")
                << QStringLiteral(" WHERE NOT EXISTS (SELECT 1 FROM JA_IMPRESSOS) ") << concerned;
    }
    // Only the parameters the chosen filter names are bound, and the slaughter date is passed
    // without its time.
    if (porId) {
        q.param(QStringLiteral("ID_REGISTRO_ABATE")).setValue(IdRegistroAbate);
    } else {
        q.param(QStringLiteral("CRACHA")).setAsString(Cracha);
        q.param(QStringLiteral("DATA_ABATE")).setValue(DataAbate.date());
        q.param(QStringLiteral("CODIGO_EMPRESA")).setAsFloat(CodigoEmpresa);
    }
    q.execSql();
}

} // namespace pistagem::common
