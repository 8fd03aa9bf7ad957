// The quality-occurrence analysis (R107) on the plant days' line 7610 of
// company 1, whose occurrences are planted for it: the halves counted per
// lot, type and place compared with the plan, the day's summary with the
// lots' sum, and the filters' messages.
#include "testkit/reports/PlantReportTest.h"

#include "reports/postslaughter/traced_stock/TF_RAnaliseOcorrenciaAbateClassificacaoQualidade.h"
#include "testkit/PlantDays.h"

#include "framework/search/TF_PesquisaGlobal7Report.h"
#include "platform/db/ClientDataSet.h"
#include "platform/ui/Prompter.h"
#include "platform/ui/TNumEdit.h"

#include <QLabel>
#include <QTest>
#include <QToolButton>
#include <algorithm>

using namespace pistagem;
using namespace pistagem::reports;
using namespace framekit;

namespace {

const QDate kDiaOcorrencias = testkit::kPlantDaysBase.addDays(-1);
constexpr int kLinhaOcorrencias = 7610;

// The printed counts: per lot ("61", the summary "0"), type and place id,
// and the totals under "TOTAL" and per type.
struct Contagem {
    QMap<QString, double> porLocal; // "61_7610_7610"
    QMap<QString, double> porTipo; // "61_7610"
    QMap<QString, double> totais; // "61", and "0" for the day's TOTAL and "RESUMO" for the summary's
};

Contagem contar(const QStringList& linhas)
{
    static const QMap<QString, QString> tipos { { "K1 HEMATOMA", "7610" }, { "K1 CONTUSÃO", "7611" } };
    static const QMap<QString, QString> locais { { "K1 PALETA", "7610" }, { "K1 COSTELA", "7611" } };
    Contagem c;
    QString lote, tipo;
    bool resumo = false;
    bool totalDoDia = false;
    for (const QString& l : linhas) {
        const QStringList cel = l.section(QStringLiteral(": "), 1).split(QStringLiteral(" | "));
        if (cel.first() == QLatin1String("Lote:")) {
            lote = cel.value(1);
            continue;
        }
        if (cel.first() == QStringLiteral("RESUMO DAS OCORRÊNCIAS")) {
            resumo = true;
            lote = QStringLiteral("0");
            continue;
        }
        bool numero = false;
        const double n = cel.last().toDouble(&numero);
        if (!numero)
            continue;
        if (cel.size() == 2 && cel.first() == QLatin1String("TOTAL")) {
            if (resumo)
                c.totais.insert(QStringLiteral("RESUMO"), n);
            else if (totalDoDia || lote.isEmpty())
                c.totais.insert(QStringLiteral("0"), n);
            else
                c.totais.insert(lote, n);
            // the lot's TOTAL closes it: the next TOTAL outside a lot is the day's
            totalDoDia = !resumo;
            continue;
        }
        if (cel.size() == 1) {
            c.porTipo.insert(lote + '_' + tipo, n);
            continue;
        }
        if (cel.size() == 3 && tipos.contains(cel[0]) && locais.contains(cel[1])) {
            tipo = tipos.value(cel[0]);
            c.porLocal.insert(lote + '_' + tipo + '_' + locais.value(cel[1]), n);
            totalDoDia = false;
        } else if (cel.size() == 2 && locais.contains(cel[0])) {
            c.porLocal.insert(lote + '_' + tipo + '_' + locais.value(cel[0]), n);
            totalDoDia = false;
        }
    }
    return c;
}

class AnaliseOcorrencias : public PlantReportTest {
protected:
    std::unique_ptr<TF_RAnaliseOcorrenciaAbateClassificacaoQualidade> abre()
    {
        return openReport<TF_RAnaliseOcorrenciaAbateClassificacaoQualidade>(kDiaOcorrencias, kLinhaOcorrencias);
    }
    QMap<QString, double> plano() { return plannedItems(kDiaOcorrencias, kLinhaOcorrencias, "^R107_"); }
};

// Each lot's halves per type and place are the plan's (the whole-carcass
// and the half occurrence of one type and place on one carcass: 3; the
// record without a typification and the lot without a destination count
// nowhere); each type's and each lot's total is the sum of its rows; the
// day's TOTAL and the summary per type and place are the lots' sum.
TEST_F(AnaliseOcorrencias, MeiasPorLoteTipoELocalSaoAsDoPlano)
{
    auto f = abre();
    takeTrace();
    previewDump(*f, QStringLiteral("r107"));
    const QStringList trace = takeTrace();
    ASSERT_EQ(previews, 1) << messages.join('\n').toStdString();
    const QStringList linhas = linhasImpressas(f->lastDocument());
    const Contagem c = contar(linhas);

    QMap<QString, double> esperado;
    QMap<QString, double> porTipo, porLote;
    const QMap<QString, double> p = plano();
    for (auto it = p.constBegin(); it != p.constEnd(); ++it) {
        const QString k = it.key().mid(5);
        esperado.insert(k, it.value());
        const QStringList partes = k.split('_');
        porTipo[partes[0] + '_' + partes[1]] += it.value();
        porLote[partes[0]] += it.value();
    }
    ASSERT_EQ(esperado.value("61_7610_7610"), 3);
    EXPECT_EQ(c.porLocal, esperado) << linhas.join('\n').toStdString();
    EXPECT_EQ(c.porTipo, porTipo) << linhas.join('\n').toStdString();
    EXPECT_EQ(c.totais.value("61"), porLote.value("61"));
    EXPECT_EQ(c.totais.value("62"), porLote.value("62"));
    EXPECT_FALSE(c.totais.contains("63"));
    EXPECT_EQ(c.totais.value("0"), porLote.value("0"));
    EXPECT_EQ(c.totais.value("RESUMO"), porLote.value("61") + porLote.value("62"));
    EXPECT_EQ(porLote.value("0"), porLote.value("61") + porLote.value("62"));
    // the header echoes every filter
    EXPECT_EQ(linhasCom(linhas, { "p1: ", "Tipo Ocorrência:", "<Todas>" }).size(), 1);
    EXPECT_EQ(linhasCom(linhas, { "p1: ", "Local Ocorrência:", "<Todas>" }).size(), 1);
    EXPECT_EQ(linhasCom(linhas, { "p1: ", "7610 - ABATE K1 CONDENAÇÃO" }).size(), 1);
    // values bound, never pasted
    EXPECT_EQ(trace.filter(QString::number(kLinhaOcorrencias)).size(), 0);
    EXPECT_EQ(trace.filter(kDiaOcorrencias.toString(Qt::ISODate)).size(), 0);

    // the printed page says the same
    const QString pdf = printPdf(*f, QStringLiteral("r107"));
    EXPECT_TRUE(pdf.contains(QStringLiteral("RESUMO DAS OCORRÊNCIAS")));
    EXPECT_TRUE(pdf.contains(QStringLiteral("Análise de Ocorrências Abate por Classificação e Qualidade")));
    EXPECT_TRUE(pdf.contains(QStringLiteral("R107")));
}

// Every code filter: an unknown code gives its message and stands at 0;
// a known one keeps only its rows and is echoed as "id - description".
TEST_F(AnaliseOcorrencias, CadaFiltroComSuaMensagemESuasLinhas)
{
    struct Caso {
        const char* campo;
        const char* mensagem;
        const char* conhecido;
        const char* eco;
        const char* fica; // a row kept
        const char* sai; // a row dropped
    };
    const Caso casos[] = {
        { "edtTipoOcorrencia", "Tipo de Ocorrência não cadastrada no Sistema!", "7611", "7611 - K1 CONTUSÃO",
            "K1 CONTUSÃO", "K1 HEMATOMA" },
        { "edtLocalOcorrencia", "Local de Ocorrência não cadastrada no Sistema!", "7611", "7611 - K1 COSTELA",
            "K1 COSTELA", "K1 PALETA" },
        { "edtClassificacao", "Classificação Abate não cadastrada no Sistema!", "7611", "7611 - K1 VACA", "K1 COSTELA",
            "K1 HEMATOMA | K1 PALETA" },
        { "edtQualidade", "Qualidade Carcaça não cadastrada no Sistema!", "7002", "7002 - ESPECIAL",
            "K1 CONTUSÃO | K1 PALETA", "K1 COSTELA" },
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.campo);
        auto f = abre();
        messages.clear();
        setFilter(*f, QString::fromLatin1(c.campo), QStringLiteral("9999"));
        ASSERT_FALSE(messages.isEmpty());
        EXPECT_EQ(messages.last(), QString::fromUtf8(c.mensagem));
        messages.clear();
        setFilter(*f, QString::fromLatin1(c.campo), QString::fromLatin1(c.conhecido));
        EXPECT_TRUE(messages.isEmpty()) << messages.join('\n').toStdString();
        const QStringList linhas = visualiza(*f);
        EXPECT_EQ(linhasCom(linhas, { "p1: ", QString::fromUtf8(c.eco) }).size(), 1) << linhas.join('\n').toStdString();
        EXPECT_GT(linhasCom(linhas, { QString::fromUtf8(c.fica) }).size(), 0) << linhas.join('\n').toStdString();
        EXPECT_EQ(linhasCom(linhas, { QString::fromUtf8(c.sai) }).size(), 0) << linhas.join('\n').toStdString();
    }
}

// Each code's search, by its button or by F3 in the field, opens the report
// search dialog in single selection listing "Código" and "Descrição" of its
// table by description; the chosen code goes into the field, whose exit
// check then shows its description.
TEST_F(AnaliseOcorrencias, CadaPesquisaPeloDialogoDeRelatorio)
{
    struct Caso {
        const char* campo;
        const char* botao; // nullptr: F3 in the field
        const char* rotulo;
        const char* codigo;
        const char* descricao;
    };
    const Caso casos[] = {
        { "edtClassificacao", "btnClassificacao", "lblClassificacao", "7611", "K1 VACA" },
        { "edtQualidade", nullptr, "lblQualidade", "7002", "ESPECIAL" },
        { "edtTipoOcorrencia", "btnOcorrencia", "lblTipoOcorrencia", "7611", "K1 CONTUSÃO" },
        { "edtLocalOcorrencia", nullptr, "lblLocalOcorrencia", "7611", "K1 COSTELA" },
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.campo);
        auto f = abre();
        auto* campo = f->findChild<ui::TNumEdit*>(QString::fromLatin1(c.campo));
        auto* rotulo = f->findChild<QLabel*>(QString::fromLatin1(c.rotulo));
        ASSERT_NE(campo, nullptr);
        ASSERT_NE(rotulo, nullptr);
        ASSERT_EQ(rotulo->text(), QStringLiteral("<Todas>"));
        messages.clear();
        bool doRelatorio = false;
        bool multipla = true;
        QStringList colunas, codigos, descricoes;
        drive({ [&](QDialog& d) {
            auto* p = qobject_cast<framework::TF_PesquisaGlobal7Report*>(&d);
            doRelatorio = p != nullptr;
            if (!p) {
                d.done(ui::mrCancel);
                return;
            }
            multipla = p->pnlMultiplasSelecao->isVisible();
            for (int i = 0; i < p->cdsMain->FieldCount(); ++i)
                colunas << p->cdsMain->Fields(i)->FieldName();
            for (int r = 0; r < p->cdsMain->RecordCount(); ++r) {
                codigos << p->cdsMain->valueAt(r, 0).toString();
                descricoes << p->cdsMain->valueAt(r, 1).toString();
            }
            p->cdsMain->SetRecNo(int(codigos.indexOf(QString::fromLatin1(c.codigo))) + 1);
            d.done(ui::mrOk);
        } });
        if (c.botao) {
            f->findChild<QToolButton*>(QString::fromLatin1(c.botao))->click();
        } else {
            campo->setFocus();
            QTest::keyClick(campo, Qt::Key_F3);
        }
        settle();
        EXPECT_TRUE(doRelatorio);
        EXPECT_FALSE(multipla);
        EXPECT_EQ(colunas, (QStringList { QStringLiteral("Código"), QStringLiteral("Descrição") }));
        EXPECT_TRUE(codigos.contains(QString::fromLatin1(c.codigo))) << codigos.join(' ').toStdString();
        QStringList ordenadas = descricoes;
        std::sort(ordenadas.begin(), ordenadas.end(),
            [](const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) < 0; });
        EXPECT_EQ(descricoes, ordenadas);
        EXPECT_EQ(qRound64(campo->Value()), QString::fromLatin1(c.codigo).toLongLong());
        EXPECT_EQ(rotulo->text(), QString::fromUtf8(c.descricao));
        EXPECT_TRUE(messages.isEmpty()) << messages.join('\n').toStdString();
    }
}

} // namespace
