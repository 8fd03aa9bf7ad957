/*
 * Lists a line day's carcasses and builds seven memory summaries, one per entry of
 * kResumosCaracteristicas. Each summary groups the listed rows by one or two fields, counting them
 * and summing PESO_CARCACA. buildBody lays out the list's columns itself and puts the seven tables
 * on a new summary page, four on a top row and three under them. The array index t ties each
 * definition to its resumos_ table and to its place on the page, so the two must keep the same
 * order.
 */
#include "reports/slaughter/bleeding_rail/TF_RPistagemCaracterisitcasAbate.h"

#include "reports/common/ReportHelpers.h"
#include "reports/slaughter/bleeding_rail/CalhaSangriaFamilySql.h"

#include <QMap>

namespace pistagem::reports {

PISTAGEM_FORM_ENTRY(RPistagemCaracterisitcasAbate)

namespace {

// One summary table: its element name, printed title and the row fields it groups by.
struct ResumoCaracteristica {
    const char* name;
    const char* title;
    QStringList fields; // grouped by, in the rows' columns
};

// Order matters: index t picks resumos_[t], and t < 4 puts a table on the top row.
const ResumoCaracteristica kResumosCaracteristicas[] = {
    { "Especie", "Espécie", { QStringLiteral("ESPECIE") } },
    { "Qualidade", "Qualidade", { QStringLiteral("QUALIDADE") } },
    { "EspecieQualidade", "Espécie / Qualidade", { QStringLiteral("ESPECIE"), QStringLiteral("QUALIDADE") } },
    { "Raca", "Raça", { QStringLiteral("RACA") } },
    { "Idade", "Idade", { QStringLiteral("IDADE") } },
    { "Camara", "Câmara", { QStringLiteral("CAMARA") } },
    { "Habilitacao", "Habilitação", { QStringLiteral("HABILITACAO") } },
};

// A breed left blank reads so in its table.
const QString kSemRaca = QStringLiteral("Não Especificada");

} // namespace

TF_RPistagemCaracterisitcasAbate::TF_RPistagemCaracterisitcasAbate(QWidget* owner)
    : CalhaSangriaFamilyForm(
        { .formName = QStringLiteral("F_RPistagemCaracterisitcasAbate"),
            .caption = QStringLiteral("R214 - Pistagem Características do Abate"),
            .title = QStringLiteral("Caracteríticas do Abate"),
            .code = QStringLiteral("R214"),
            .destinations = bleeding_rail::DestinationMemo::Habilitacao,
            .situation = false,
            .columns = {
                { .caption = QStringLiteral("Seq."), .field = QStringLiteral("SEQUENCIA_ABATE"), .width = 14,
                    .align = Qt::AlignHCenter },
                { .caption = QStringLiteral("Espécie"), .field = QStringLiteral("ESPECIE"), .width = 32 },
                { .caption = QStringLiteral("Raça"), .field = QStringLiteral("RACA"), .width = 32 },
                { .caption = QStringLiteral("Qualidade"), .field = QStringLiteral("QUALIDADE"), .width = 32 },
                { .caption = QStringLiteral("Tipificação"), .field = QStringLiteral("TIPIFICACAO"), .width = 32 },
                { .caption = QStringLiteral("Idade"), .field = QStringLiteral("IDADE"), .width = 40 },
                { .caption = QStringLiteral("Hora"), .field = QStringLiteral("HORARIO_REGISTRO"), .width = 22,
                    .align = Qt::AlignHCenter },
                { .caption = QStringLiteral("Habilitação"), .field = QStringLiteral("HABILITACAO"), .width = 26,
                    .align = Qt::AlignHCenter },
                { .caption = QStringLiteral("Peso"), .field = QStringLiteral("PESO_CARCACA"), .mask = masks::weight,
                    .align = Qt::AlignRight },
            },
            .legend = bleeding_rail::LotLegend::None,
            .maker = QStringLiteral("MELQUIOR Software"),
            .emissionByFlag = true },
        bleeding_rail::sql::kCaracteristicas, owner)
{
}

void TF_RPistagemCaracterisitcasAbate::openData()
{
    CalhaSangriaFamilyForm::openData();
    report::MemoryRows& rows = relatorio().rows();
    const int peso = rows.fieldIndex(QStringLiteral("PESO_CARCACA"));
    // resumos_ has seven tables, the same count as the definitions.
    for (size_t t = 0; t < resumos_.size(); ++t) {
        const ResumoCaracteristica& r = kResumosCaracteristicas[t];
        // A one-field table prints its value as DESCRICAO; the two-field table keeps ESPECIE and
        // QUALIDADE as columns. So ESPECIE gives DESCRICAO, QUANTIDADE, PESO.
        QStringList fields = r.fields.size() == 1 ? QStringList { QStringLiteral("DESCRICAO") } : r.fields;
        fields << QStringLiteral("QUANTIDADE") << QStringLiteral("PESO");
        report::MemoryRows& out = resumos_[t];
        out.clear();
        out.setFields(fields);
        QList<int> idx;
        for (const QString& f : r.fields)
            idx << rows.fieldIndex(f);
        // by the characteristic, its text as the table prints it
        QMap<QStringList, QPair<qint64, double>> grupos;
        for (rows.first(); !rows.eof(); rows.next()) {
            QStringList chave;
            for (int i : idx) {
                QString v = rows.value(i).toString();
                // Only the breed table renames blanks, so all blank breeds fall into one "Não
                // Especificada" group.
                if (v.isEmpty() && r.fields.first() == QLatin1String("RACA"))
                    v = kSemRaca;
                chave << v;
            }
            // A key seen for the first time gets a zero count and zero weight.
            auto& g = grupos[chave];
            ++g.first;
            g.second += rows.value(peso).toDouble();
        }
        for (auto it = grupos.constBegin(); it != grupos.constEnd(); ++it) {
            QVariantList linha;
            for (const QString& v : it.key())
                linha << v;
            // Key texts, then count, then weight, in the order setFields gave.
            linha << it->first << it->second;
            out.append(linha);
        }
    }
    // Rewinds so the list prints from its first row.
    rows.first();
}

// Does not call the base body; lays out the list columns 1 mm under the header.
void TF_RPistagemCaracterisitcasAbate::buildBody(report::Report& r, double headerBottom)
{
    ColumnTable colunas(version().columns);
    colunas.build(r.pageHeader, headerBottom + 1, r.detail);
    // The page header reaches at least 6 mm below headerBottom, enough for the 4 mm captions
    // placed 1 mm down.
    r.pageHeader.height = qMax(r.pageHeader.height, headerBottom + 6);
    r.detail.height = 4;
    colunas.layout(r);

    report::Band& s = r.summary;
    s.newPage = true;
    const QList<Column> quantidades {
        { .caption = QStringLiteral("Qtde"),
            .field = QStringLiteral("QUANTIDADE"),
            .width = 12,
            .mask = masks::whole,
            .align = Qt::AlignRight,
            .sum = true },
        { .caption = QStringLiteral("Peso Total"),
            .field = QStringLiteral("PESO"),
            .width = 22,
            .mask = masks::weight,
            .align = Qt::AlignRight,
            .sum = true },
    };
    constexpr double kPasso = 0.5; // between two columns of a table
    double x = 0;
    for (size_t t = 0; t < resumos_.size(); ++t) {
        const ResumoCaracteristica& d = kResumosCaracteristicas[t];
        QList<Column> colunasResumo;
        if (d.fields.size() == 1) {
            colunasResumo << Column {
                .caption = QStringLiteral("Descrição"), .field = QStringLiteral("DESCRICAO"), .width = 32
            };
        } else {
            colunasResumo << Column {
                .caption = QStringLiteral("Espécie"), .field = QStringLiteral("ESPECIE"), .width = 18
            } << Column { .caption = QStringLiteral("Qualidade"), .field = QStringLiteral("QUALIDADE"), .width = 18 };
        }
        colunasResumo << quantidades;
        auto tabela = legendTable({ .name = QString::fromLatin1(d.name),
                                      .title = QString::fromUtf8(d.title),
                                      .columns = colunasResumo,
                                      .step = kPasso },
            &resumos_[t]);
        // four side by side, the other three under them, each as wide as
        // its columns and 2 mm clear of the one before
        double largura = (colunasResumo.size() - 1) * kPasso;
        for (const Column& c : colunasResumo)
            largura += c.width;
        // Top row x: Espécie 0, Qualidade 69, Espécie / Qualidade 138, Raça 211.5; the x reset at
        // t 4 starts the lower row at 0.
        const bool cima = t < 4;
        if (t == 4)
            x = 0;
        s.subReport(
            QStringLiteral("ppSubReport") + QString::fromLatin1(d.name), QRectF(x, cima ? 2 : 12, largura, 5), tabela);
        x += largura + 2;
    }
    // Fixed at 18 so the lower row, at 12 with height 5, fits.
    s.height = 18;
}

} // namespace pistagem::reports
