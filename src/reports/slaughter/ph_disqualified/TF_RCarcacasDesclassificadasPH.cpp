/*
 * Registers the first version of the pH-disqualified report and builds the column list it shares
 * with the second version. The form reads kRelatorioPrimeira and kLegendaPrimeira and keeps the
 * base's default lot grouping, with a count per lot and a total. Its legend is keyed by
 * CLASSIFICACAO_PISTAGEM, the class column the first legend statement selects.
 */
#include "reports/slaughter/ph_disqualified/TF_RCarcacasDesclassificadasPH.h"

#include "reports/slaughter/ph_disqualified/PhDisqualifiedSql.h"

namespace pistagem::reports {

PISTAGEM_FORM_ENTRY(RCarcacasDesclassificadasPH)

QList<Column> primeirasColunas(bool comLote)
{
    QList<Column> c { { .caption = QStringLiteral("Câmara"), .field = QStringLiteral("CAMARA"), .width = 12 },
        { .caption = QStringLiteral("Descrição Câmara"), .field = QStringLiteral("DESCRICAO"), .width = 0 } };
    // These three fields stand in for the lot group header's lines, reading NOME_PROPRIETARIO and
    // PROCEDENCIA, which only the first statement selects.
    if (comLote)
        c << Column { .caption = QStringLiteral("Lote"),
            .field = QStringLiteral("LOTE"),
            .width = 10,
            .align = Qt::AlignRight }
          << Column { .caption = QStringLiteral("Pecuarista"),
                 .field = QStringLiteral("NOME_PROPRIETARIO"),
                 .width = 32 }
          << Column { .caption = QStringLiteral("Procedência"), .field = QStringLiteral("PROCEDENCIA"), .width = 24 };
    c << Column { .caption = QStringLiteral("Seq."),
        .field = QStringLiteral("SEQUENCIA_ABATE"),
        .width = 10,
        .align = Qt::AlignRight }
      << Column { .caption = QStringLiteral("Banda"),
             .field = QStringLiteral("BANDA"),
             .width = 10,
             .align = Qt::AlignHCenter }
      << Column { .caption = QStringLiteral("SISBOV"), .field = QStringLiteral("PISTAGEM"), .width = 30 };
    // The class column prints only in the grouped layout, where the legend explains its codes.
    if (!comLote)
        c << Column { .caption = QStringLiteral("CL."),
            .field = QStringLiteral("CLASSIFICACAO_PISTAGEM"),
            .width = 12,
            .align = Qt::AlignHCenter };
    // In the list layout the date column shrinks from 26 to 18 and its caption breaks over two
    // lines, giving back width to the added columns.
    c << Column { .caption = comLote ? QStringLiteral("Data\nVerificação") : QStringLiteral("Data Verificação"),
        .field = QStringLiteral("DATA_ABERTURA_CAMARA"),
        .width = comLote ? 18.0 : 26.0,
        .mask = QStringLiteral("dd/mm/yyyy"),
        .align = Qt::AlignHCenter }
      << Column { .caption = QStringLiteral("Motivo"),
             .field = QStringLiteral("MOTIVO"),
             .width = 12,
             .align = Qt::AlignHCenter };
    return c;
}

// No code box prints, since code is left empty. chamberCount is unused because chamberGroup stays
// false.
TF_RCarcacasDesclassificadasPH::TF_RCarcacasDesclassificadasPH(QWidget* owner)
    : PhDisqualifiedForm(owner, ph_disqualified::sql::kRelatorioPrimeira, ph_disqualified::sql::kLegendaPrimeira,
        { .columns = primeirasColunas(false),
            .lotCount = QStringLiteral("Desclassificados por PH"),
            .totalCount = QStringLiteral("Total Desclassificados por PH"),
            .legendCode = QStringLiteral("CLASSIFICACAO_PISTAGEM"),
            .maker = QStringLiteral("Vanto - Sistemas Corporativos") })
{
    setObjectName(QStringLiteral("F_RCarcacasDesclassificadasPH"));
    setWindowTitle(QStringLiteral("Carcaças Desclassificadas - pH"));
}

} // namespace pistagem::reports
