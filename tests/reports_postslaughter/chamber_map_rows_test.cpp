// Each older chamber map is its base form with a row of differences: run on
// the same line and day, its page model differs from the base's only in the
// lines its row names.
#include "testkit/reports/PlantReportTest.h"

#include "reports/postslaughter/chamber_map/TF_RMapeamentoCamaraResfriamento.h"
#include "reports/postslaughter/chamber_map/TF_RMapeamentoCamaraResfriamento2.h"
#include "reports/postslaughter/chamber_map/TF_RMapeamentoCamaraResfriamento3.h"
#include "reports/postslaughter/chamber_map/TF_RMapeamentoCamaraResfriamento4.h"
#include "reports/postslaughter/chamber_map/TF_RMapeamentoCamaraResfriamentoPesoAbate.h"
#include "reports/postslaughter/chamber_map/TF_RMapeamentoCamaraResfriamentoSuinos.h"
#include "reports/postslaughter/chamber_map/TF_RMapeamentoCamaraResfriamentoV2.h"
#include "reports/postslaughter/chamber_map/TF_RMapeamentoCamaraResfriamentoV5.h"
#include "reports/postslaughter/chamber_map/TF_RMapeamentoCamaraResfriamentoV6.h"
#include "reports/postslaughter/chamber_map/TF_RMapeamentoCamaraResfriamentoV7.h"
#include "reports/postslaughter/chamber_map/TF_RMapeamentoCamaraResfriamentoV8.h"

#include <QRegularExpression>
#include <QSet>

using namespace pistagem;
using namespace pistagem::reports;

namespace {

using testkit::kDia1;

// The lines of a dump without their page numbers, each once: a form that
// fits its lines on fewer pages repeats its page header fewer times, and
// that alone is no difference.
QSet<QString> semPagina(const QStringList& dump)
{
    static const QRegularExpression pagina(QStringLiteral("^p\\d+ "));
    QSet<QString> out;
    for (QString l : dump)
        out.insert(l.remove(pagina));
    return out;
}

// A dump line printing the text, wherever it stands.
QString texto(const char* t)
{
    return QStringLiteral("^T \\S+ [LCR] \"%1\"( clip \\S+)?$").arg(QRegularExpression::escape(QString::fromUtf8(t)));
}

// A cell of the lines, the lot list or the summary: a number, a date or a
// code in capitals. Wherever a version lays its lines out otherwise (two
// columns, another grouping, a column more) or counts them by its own rule,
// its cells stand elsewhere or read otherwise; the captions do not.
const QString kCelula
    = QStringLiteral("^T \\S+ [LCR] \"([0-9][0-9.,/: ]*|[A-ZÀ-Ý0-9][A-ZÀ-Ý0-9 ,./\\-]*)?\"( clip \\S+)?$");
// The coloured status cell behind a line: one line high, or as high as the
// lines its "Conforme Para" wraps into (every habilitation the plant holds).
const QString kFundo = QStringLiteral("^R \\S+ \\S+,(4\\.00|5\\.53|8\\.29|8\\.30|11\\.06|13\\.82|13\\.83)$");
// A legend line: "UE - União Europeia".
const QString kLegenda = QStringLiteral("^T \\S+ L \"[A-Z0-9]{1,4} - [^\"]*\"$");

class MapaCamarasLinhas : public PlantReportTest {
protected:
    using Abre = std::function<std::unique_ptr<ReportForm>(int linha)>;
    template <class F> Abre abre()
    {
        return [this](int linha) -> std::unique_ptr<ReportForm> { return openReport<F>(kDia1, linha); };
    }
};

// Each form and its base run on the same line and day (the band maps on
// company 1's line 7501, the result maps on the line planted for them,
// 7720): every line printed by one and not the other must be one its row
// declares, and each declared line must show. The cells are declared as
// cells (kCelula): the rows move them (two columns, groups by conformity
// or lot, a weight column) and some versions count otherwise (halves, the
// origin's records, untraced lots); the frame, the captions and headings
// must be the row's.
TEST_F(MapaCamarasLinhas, CadaVersaoDifereDaBaseSoNaSuaLinha)
{
    struct Caso {
        const char* nome;
        Abre forma;
        Abre base;
        int linha;
        QStringList naForma; // what only the form prints
        QStringList naBase; // what only the base prints
    };
    // the band maps' headings and lot footers over one column of lines, and
    // over two
    const QStringList umaColuna { texto("Lote"), texto("Seq."), texto("Banda"), texto("Habilitação"),
        texto("Motivo Desclassificação"), texto("Conforme Para"), texto("TOTAL:") };
    const QStringList duasColunas { texto("Lote"), texto("Seq."), texto("Banda"), texto("Habilitação"),
        texto("Motivo Des-"), texto("classificação"), texto("Conforme Para"), texto("TOTAL:") };
    // the result maps: version 4's lines and summary headings
    const QStringList versao4 { texto("Número de Carcaças na Câmara:"), texto("Lote"), texto("Seq."), texto("Clas."),
        texto("Conforme Para"), texto("Desclassificadas"), texto("Abate"), texto("Habilitadas p/"), texto("Exportação"),
        texto("Total"), texto("Legenda") };
    // the lines grouped by conformity, in columns
    const QStringList porConformidade { texto("Carcaças Conforme"), texto("Carcaças não Conforme"), texto("Lote"),
        texto("Seq.") };
    const QStringList brincoEStatus { texto("Clas."), texto("Número do Brinco"), texto("Status") };
    // a header taller than version 4's: the chamber's header further down
    const QStringList cabecalhoDaCamara { texto("Câmara"), texto("Classificação"), texto("Câmara:"),
        texto("Data Fechamento:"), texto("Identificação dos Lotes:"), QStringLiteral("^R \\S+ 197\\.30,[68]\\.00$"),
        QStringLiteral("^R \\S+ 45\\.00,6\\.00$") };
    const QString linhaV4 = texto("         7720 - H7 ABATE CAMARAS");
    const auto mais = [](QStringList a, const QStringList& b) { return a + b; };
    const Caso casos[] = {
        { "V7", abre<TF_RMapeamentoCamaraResfriamentoV7>(), abre<TF_RMapeamentoCamaraResfriamentoV8>(), 7501,
            mais(duasColunas,
                { kCelula, kFundo, QStringLiteral("\"\\d\\d/\\d\\d/\\d{4} \\d\\d:\\d\\d:\\d\\d\"$"),
                    texto("Legenda Anomalias") }),
            mais(umaColuna,
                { kCelula, kFundo, QStringLiteral("\"\\d\\d/\\d\\d/\\d{4} \\d\\d:\\d\\d\"$"),
                    texto("Legenda Conforme Para"), texto("Legenda Anomalias"), kLegenda }) },
        { "V6", abre<TF_RMapeamentoCamaraResfriamentoV6>(), abre<TF_RMapeamentoCamaraResfriamentoV8>(), 7501,
            mais(duasColunas, { kCelula, kFundo }), mais(umaColuna, { kCelula, kFundo }) },
        { "PesoAbate", abre<TF_RMapeamentoCamaraResfriamentoPesoAbate>(), abre<TF_RMapeamentoCamaraResfriamentoV8>(),
            7501, mais(duasColunas, { kCelula, kFundo, texto("Peso") }), mais(umaColuna, { kCelula, kFundo }) },
        { "V5", abre<TF_RMapeamentoCamaraResfriamentoV5>(), abre<TF_RMapeamentoCamaraResfriamento4>(), 7720,
            mais(porConformidade + brincoEStatus,
                { kCelula, kFundo, texto("Número de Meias Carcaças na Câmara:"), texto("Desclassificadas"),
                    texto("Habilitadas p/"), texto("Exportação"), texto("Total"), texto("Legenda") }),
            mais(versao4, { kCelula, kFundo }) },
        { "sem número", abre<TF_RMapeamentoCamaraResfriamento>(), abre<TF_RMapeamentoCamaraResfriamento4>(), 7720,
            mais(porConformidade + brincoEStatus,
                { kCelula, kFundo, texto("Número de Meias Carcaças na Câmara:"), texto("Desclassificadas"),
                    texto("Habilitadas p/"), texto("Exportação"), texto("Total"), texto("Legenda") }),
            mais(versao4, { kCelula, kFundo }) },
        { "3", abre<TF_RMapeamentoCamaraResfriamento3>(), abre<TF_RMapeamentoCamaraResfriamento4>(), 7720,
            mais(porConformidade + QStringList { texto("Clas.") },
                mais(cabecalhoDaCamara,
                    { kCelula, kFundo, texto(" 000000007720 - H7 ABATE CAMARAS"), texto("Exibir Legenda por Câmara:"),
                        QStringLiteral("^C \\S+ -$"), texto("Número de Carcaças na Câmara:"), texto("Desclassificadas"),
                        texto("Abate"), texto("Habilitadas p/"), texto("Exportação"), texto("Total"),
                        texto("Legenda") })),
            mais(versao4, mais(cabecalhoDaCamara, { kCelula, kFundo, linhaV4 })) },
        { "2", abre<TF_RMapeamentoCamaraResfriamento2>(), abre<TF_RMapeamentoCamaraResfriamento4>(), 7720,
            mais(cabecalhoDaCamara,
                { kCelula, kFundo, texto("Procedência:"), texto("<Todas>"), texto("Lote"), texto("Seq."),
                    texto("Clas."), texto("TOTAL:"), texto("Conforme Para"), texto("Número de Carcaças na Câmara:"),
                    texto("Desclassificadas"), texto("Abate"), texto("Habilitadas p/"), texto("Exportação"),
                    texto("Total"), texto("Legenda"), QStringLiteral("^L \\S+ 197\\.30,0\\.00$") }),
            mais(versao4,
                mais(cabecalhoDaCamara, { kCelula, kFundo, linhaV4, QStringLiteral("^L \\S+ 197\\.30,0\\.00$") })) },
        { "Suinos", abre<TF_RMapeamentoCamaraResfriamentoSuinos>(), abre<TF_RMapeamentoCamaraResfriamento4>(), 7720,
            mais(cabecalhoDaCamara,
                { kCelula, kFundo, texto("Procedência:"), texto("<Todas>"), texto("Lote"), texto("Seq."),
                    texto("Clas."), texto("Conforme Para"), texto("Total Lote:"), texto("Destino:"),
                    texto("Total Destino:"), texto("Destino"), texto("Número de Carcaças na Câmara:"),
                    texto("Desclassificadas"), texto("Abate"), texto("Habilitadas p/"), texto("Exportação"),
                    texto("Total"), texto("Legenda"), QStringLiteral("^L \\S+ 197\\.30,0\\.00$") }),
            mais(versao4,
                mais(cabecalhoDaCamara, { kCelula, kFundo, linhaV4, QStringLiteral("^L \\S+ 197\\.30,0\\.00$") })) },
        // no code box, no lot list, no legend; untraced lots counted
        { "V2", abre<TF_RMapeamentoCamaraResfriamentoV2>(), abre<TF_RMapeamentoCamaraResfriamento4>(), 7720,
            mais(porConformidade + QStringList { texto("Status") },
                { kCelula, kFundo, texto("Total"), texto("Não Rastreados"), texto("Não Exportável"),
                    texto("Rastreados"), QStringLiteral("^R \\S+ \\S+,8\\.30$") }),
            mais(versao4,
                { kCelula, kFundo, linhaV4, texto("Identificação dos Lotes:"), texto("Classificação"),
                    QStringLiteral("^R \\S+ 24\\.00,8\\.00$") }) },
    };
    const auto confere
        = [](const char* nome, const char* lado, const QSet<QString>& aMais, const QStringList& declarados) {
              QList<QRegularExpression> res;
              for (const QString& d : declarados)
                  res << QRegularExpression(d);
              QStringList fora;
              QList<int> vistos(res.size(), 0);
              for (const QString& l : aMais) {
                  bool declarado = false;
                  for (int i = 0; i < res.size(); ++i)
                      if (res[i].match(l).hasMatch()) {
                          ++vistos[i];
                          declarado = true;
                      }
                  if (!declarado)
                      fora << l;
              }
              fora.sort();
              EXPECT_TRUE(fora.isEmpty()) << nome << ", only in the " << lado << ":\n" << fora.join('\n').toStdString();
              for (int i = 0; i < res.size(); ++i)
                  EXPECT_GT(vistos[i], 0)
                      << nome << ", declared only in the " << lado << " and not shown: " << declarados[i].toStdString();
          };
    for (const Caso& c : casos) {
        const QString nome = QStringLiteral("r08-linhas-") + QString::fromUtf8(c.nome).replace(' ', '-');
        const QSet<QString> forma = semPagina(previewDump(*c.forma(c.linha), nome));
        const QSet<QString> base = semPagina(previewDump(*c.base(c.linha), nome + QStringLiteral("-base")));
        confere(c.nome, "form", forma - base, c.naForma);
        confere(c.nome, "base", base - forma, c.naBase);
    }
}

} // namespace
