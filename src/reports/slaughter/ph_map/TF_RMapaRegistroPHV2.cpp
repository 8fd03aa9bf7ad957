#include "reports/slaughter/ph_map/TF_RMapaRegistroPHV2.h"

#include "reports/slaughter/ph_map/PhCheckSql.h"

namespace pistagem::reports {

PISTAGEM_FORM_ENTRY(RMapaRegistroPHNerapo)
PISTAGEM_FORM_ENTRY(RMapaRegistroPHV2)

namespace {
// "Lote", "Seq.", optionally "CL.", "SISBOV", "pH", "Status". The
// customer's status (its pH result and the record's destinations, up to a
// hundred characters) grows down its row, whole; version 2's result is a code.
// A sequence and its half ("6203-A") and a 15-digit SISBOV print whole, a
// gutter clear of the next column: the pH ("5,80") needs no more than 7 mm.
QList<Column> colunas(bool classe)
{
    QList<Column> c {
        { .caption = QStringLiteral("Lote"), .field = QStringLiteral("LOTE"), .width = 7, .align = Qt::AlignHCenter },
        { .caption = QStringLiteral("Seq."),
            .field = QStringLiteral("SEQUENCIA"),
            .width = 9.5,
            .align = Qt::AlignHCenter }
    };
    if (classe)
        c << Column { .caption = QStringLiteral("CL."),
            .field = QStringLiteral("CLASSIFICACAO_PISTAGEM"),
            .width = 7,
            .align = Qt::AlignHCenter };
    c << Column { .caption = QStringLiteral("SISBOV"), .field = QStringLiteral("NUMERO_DIA"), .width = 0 }
      << Column { .caption = QStringLiteral("pH"),
             .field = QStringLiteral("VALOR_PH"),
             .width = 7,
             .mask = masks::weight,
             .align = Qt::AlignRight }
      << Column { .caption = QStringLiteral("Status"),
             .field = QStringLiteral("STATUS"),
             .width = classe ? 11.0 : 9.0,
             .stretch = classe };
    return c;
}
} // namespace

TF_RMapaRegistroPHNerapo::TF_RMapaRegistroPHNerapo(QWidget* owner)
    : PhCheckForm(owner,
        { .relatorio = ph_check::sql::kRelatorioCliente,
            .itens = ph_check::sql::kItensCliente,
            .totais = ph_check::sql::kTotaisCliente,
            .divisor = 2,
            .columns = colunas(true),
            .alertField = QStringLiteral("STATUS1"),
            .collectionDates = true,
            .footerSignatures = { QStringLiteral("Inspetor de Qualidade"), QStringLiteral("Supervisor de Qualidade"),
                QStringLiteral("Garantia de Qualidade") } })
{
    setObjectName(QStringLiteral("F_RMapaRegistroPHNerapo"));
}

TF_RMapaRegistroPHV2::TF_RMapaRegistroPHV2(QWidget* owner)
    : PhCheckForm(owner,
        { .relatorio = ph_check::sql::kRelatorioResultado,
            .itens = ph_check::sql::kItensResultado,
            .totais = ph_check::sql::kTotaisResultado,
            .legend = false,
            .divisor = 2,
            .columns = colunas(false),
            .lotColumns = 10,
            .sector = true })
{
    setObjectName(QStringLiteral("F_RMapaRegistroPHV2"));
    emissionDate = EmissionDate::Always;
}

} // namespace pistagem::reports
