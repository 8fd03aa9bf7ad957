// Every report form entry the module exports opens its form with its
// caption. The table lists all the report forms the host may open, and each
// must be exported; every form class of the report families in the source
// tree must have its entry too: a form whose export is lost (its entry line
// gone, its library left out of the module) fails here.
#include "testkit/reports/FrameFixture.h"

#include <QApplication>
#include <QDirIterator>
#include <QFile>
#include <QRegularExpression>
#include <QSet>
#include <dlfcn.h>
#include <iterator>

using namespace framekit;

namespace {

struct Entry {
    const char* exportName;
    const char* className;
    const char* caption;
};

const Entry kEntries[] = {
    { "Ex_F_RelMonitoramentoDiarioPistagem", "TF_RelMonitoramentoDiarioPistagem",
        "Monitoramento Diário de Animais Rastreados" },
    { "Ex_F_RCodigoNaoConforme", "TF_RCodigoNaoConforme", "Códigos Barra - Identificação Não Conforme e Conforme" },
    { "Ex_F_RRegistroAbate", "TF_RRegistroAbate", "Relatório de Pistagem - Abate" },
    { "Ex_F_RCarcacasDesclassificadasPH", "TF_RCarcacasDesclassificadasPH", "Carcaças Desclassificadas - pH" },
    { "Ex_F_RCarcacasDesclassificadasPHV2", "TF_RCarcacasDesclassificadasPHV2", "Carcaças Desclassificadas - pH" },
    { "Ex_F_RCarcacasHabilitadasDesclassificadas", "TF_RCarcacasHabilitadasDesclassificadas",
        "Carcaças Rastreadas Desclassificadas" },
    { "Ex_F_RCarcacasHabilitadasDesclassificadasV2", "TF_RCarcacasHabilitadasDesclassificadasV2",
        "Carcaças Rastreadas Desclassificadas" },
    { "Ex_F_REscalaAbate", "TF_REscalaAbate", "R02 - Escala Abate " },
    { "Ex_F_REscalaAbateEspecies", "TF_REscalaAbateEspecies", "Escala Abate " },
    { "Ex_F_REscalaAbateV2", "TF_REscalaAbateV2", "Escala Abate " },
    { "Ex_F_RMapaRegistroPH", "TF_RMapaRegistroPH", "Mapa Registro de pH" },
    { "Ex_F_RMapaRegistroPHNerapo", "TF_RMapaRegistroPHNerapo", "Mapa Registro de pH" },
    { "Ex_F_RMapaRegistroPHV2", "TF_RMapaRegistroPHV2", "Mapa Registro de pH" },
    { "Ex_F_RMonitoramentoDiarioPistagem", "TF_RMonitoramentoDiarioPistagem",
        "Ocorrências Pré-Abate e Monitoramento Diário de Animais" },
    { "Ex_F_RMonitoramentoDiarioPistagemV2", "TF_RMonitoramentoDiarioPistagemV2",
        "Ocorrências Pré-Abate e Monitoramento Diário de Animais" },
    { "Ex_F_RPistagem_CalhaSangria", "TF_RPistagem_CalhaSangria", "Relatório de Calha de Sangria" },
    { "Ex_F_RPistagem_CalhaSangriaClassificacao", "TF_RPistagem_CalhaSangriaClassificacao",
        "R21 - Relatório de Medulas Aptas e Inaptas" },
    { "Ex_F_RPistagemAbateAnalitico", "TF_RPistagemAbateAnalitico", "Pistagem Abate Analítico" },
    { "Ex_F_RPistagemAbateAnalitico2", "TF_RPistagemAbateAnalitico2", "Pistagem Abate Analítico" },
    { "Ex_F_RPistagemAbateAnaliticoV2", "TF_RPistagemAbateAnaliticoV2", "Pistagem Abate Analítico" },
    { "Ex_F_RPistagemCalhaSangria", "TF_RPistagemCalhaSangria", "Relatório de Calha de Sangria" },
    { "Ex_F_RPistagemCurral", "TF_RPistagemCurral", "Pistagem Curral" },
    { "Ex_F_RSinteseOcorrenciaAbate", "TF_RSinteseOcorrenciaAbate", "Síntese de Ocorrência de Abate" },
    { "Ex_F_RSinteseOcorrenciaAbate2", "TF_RSinteseOcorrenciaAbate2", "Síntese de Ocorrência de Abate" },
    { "Ex_F_RPistagemSequencialTendal", "TF_RPistagemSequencialTendal", "Pistagem e Sequencial de Abate no Tendal" },
    { "Ex_F_RPistagemSequencialTendal_V2", "TF_RPistagemSequencialTendal_V2",
        "Pistagem e Sequencial de Abate no Tendal V2" },
    { "Ex_F_RPistagemSequencialTendal_V3", "TF_RPistagemSequencialTendal_V3",
        "Pistagem e Sequencial de Abate no Tendal" },
    { "Ex_F_RSinteseOcorrenciaAbate3", "TF_RSinteseOcorrenciaAbate3", "Síntese de Ocorrência de Abate" },
    { "Ex_F_RInspecao", "TF_RInspecao", "Inspecão DIF" },
    { "Ex_F_RPistagemClassificacaoAbate", "TF_RPistagemClassificacaoAbate",
        "R105 - Relatório Pistagem por Classificação Abate - Analítico" },
    { "Ex_F_RAnaliseOcorrenciaAbateClassificacaoQualidade", "TF_RAnaliseOcorrenciaAbateClassificacaoQualidade",
        "R107 - Análise de Ocorrências Abate por Classificação e Qualidade" },
    { "Ex_F_REstoqueAbateClassificacaoQualidade", "TF_REstoqueAbateClassificacaoQualidade",
        "R106 - Estoque Abate por Classificação e Qualidade" },
    { "Ex_F_RPistagemCronologiaPonto2", "TF_RPistagemCronologiaPonto2", "Relatório Pistagem Cronologia" },
    { "Ex_F_RConferenciaDocumentacao", "TF_RConferenciaDocumentacao", "Conferência Documentação" },
    { "Ex_F_RMonitoramentoDiarioPistagemV6", "TF_RMonitoramentoDiarioPistagemV6",
        "R01 - Monitoramento Diário de Animais - Ocorrências Etapa Curral" },
    { "Ex_F_REscalaAbateV6", "TF_REscalaAbateV6", "R02 - Escala Abate " },
    { "Ex_F_RPistagem_CalhaSangriaV6", "TF_RPistagem_CalhaSangriaV6", "R03 - Monitoramento - Calha de Sangria" },
    { "Ex_F_RMapaRegistroPHV6", "TF_RMapaRegistroPHV6", "R10 - Registro de pH em Meias Carcaças" },
    { "Ex_F_RMapaRegistroPHV7", "TF_RMapaRegistroPHV7", "R10 - Registro de pH em Meias Carcaças" },
    { "Ex_F_RDesclassificacoesDIFV6", "TF_RDesclassificacoesDIFV6", "R04 - Desclassificações DIF" },
    { "Ex_F_RResumoDesclassificacoesPistagem", "TF_RResumoDesclassificacoesPistagem",
        "R101 - Resumo Desclassificações Pistagem" },
    { "Ex_F_RPistagemAbateAnaliticoV6", "TF_RPistagemAbateAnaliticoV6", "R5 - Pistagem Abate Analítico" },
    { "Ex_F_RComunicacaoEscalaAbate", "TF_RComunicacaoEscalaAbate", "R100 - Comunicação de  Abate" },
    { "Ex_F_RCarcacasHabilitadasDesclassificadasV6", "TF_RCarcacasHabilitadasDesclassificadasV6",
        "R07 - Carcaças Rastreadas Desclassificadas" },
    { "Ex_F_RCarcacasDesclassificadasPHV6", "TF_RCarcacasDesclassificadasPHV6",
        "R11 - Carcaças Desclassificadas - pH" },
    { "Ex_F_RPistagemSinteseAbateV6", "TF_RPistagemSinteseAbateV6", "R15 - Pistagem - Síntese de Produção (Miúdos)" },
    { "Ex_F_RSinteseOcorrenciaAbateV6", "TF_RSinteseOcorrenciaAbateV6", "Síntese de Ocorrência de Abate" },
    { "Ex_F_RConferenciaHabilitacaoRebaixada", "TF_RConferenciaHabilitacaoRebaixada",
        "Conferência de Habilitação Rebaixada" },
    { "Ex_F_RPistagemSinteseCondenacao", "TF_RPistagemSinteseCondenacao",
        "R150 - Pistagem - Sintese de Produção (Condenação)" },
    { "Ex_F_RMapaRegistroPHV8", "TF_RMapaRegistroPHV8", "R10 - Registro de pH em Meias Carcaças V(8)" },
    { "Ex_F_REscalaAbateV7", "TF_REscalaAbateV7", "R26 - Escala Abate" },
    { "Ex_F_RMonitoramentoDiarioPistagemV7", "TF_RMonitoramentoDiarioPistagemV7",
        "R01 - Monitoramento Diário de Animais - Ocorrências Etapa Curral" },
    { "Ex_F_RMapaRegistroPHV9", "TF_RMapaRegistroPHV9", "R10 - Registro de pH em Meias Carcaças" },
    { "Ex_F_RSustentabilidade", "TF_RSustentabilidade", "R208 - Relatório Sustentabilidade" },
    { "Ex_F_RPistagemRecallAbate", "TF_RPistagemRecallAbate", "R210 - Relatório Recall Unificado" },
    { "Ex_F_RMapaRegistroPHV10", "TF_RMapaRegistroPHV10", "Relatório de Abate por Tipificação" },
    { "Ex_F_RMonitoramentoDiarioPistagemV8", "TF_RMonitoramentoDiarioPistagemV8",
        "R01 - Monitoramento de Recebimento de Animais - Etapa Curral" },
    { "Ex_F_RMapaRegistroPHV11", "TF_RMapaRegistroPHV11", "R10 - Registro de pH em Meias Carcaças" },
    { "Ex_F_RPistagemCaracterisitcasAbate", "TF_RPistagemCaracterisitcasAbate",
        "R214 - Pistagem Características do Abate" },
    { "Ex_F_RPistagemDesossaPecuarista", "TF_RPistagemDesossaPecuarista", "Pistagem Desossa Pecuarista" },
    { "Ex_F_RConferenciaEstoqueRastreado", "TF_RConferenciaEstoqueRastreado", "Conferência Estoque Rastreado" },
    { "Ex_F_RControlePreEmbarque", "TF_RControlePreEmbarque", "Relatório Controle Pré-Embarque" },
    { "Ex_F_REstoqueRastreado", "TF_REstoqueRastreado", "Estoque Rastreado" },
    { "Ex_F_REstoqueRastreadoV2", "TF_REstoqueRastreadoV2", "Estoque Rastreado" },
    { "Ex_F_RMapeamentoCamaraResfriamento", "TF_RMapeamentoCamaraResfriamento",
        "Mapeamento de Câmaras de Resfriamento" },
    { "Ex_F_RMapeamentoCamaraResfriamentoSuinos", "TF_RMapeamentoCamaraResfriamentoSuinos",
        "Mapeamento de Câmaras de Resfriamento Suínos" },
    { "Ex_F_RMapeamentoCamaraResfriamento2", "TF_RMapeamentoCamaraResfriamento2",
        "Mapeamento de Câmaras de Resfriamento V2" },
    { "Ex_F_RMapeamentoCamaraResfriamento3", "TF_RMapeamentoCamaraResfriamento3",
        "Mapeamento de Câmaras de Resfriamento" },
    { "Ex_F_RMapeamentoCamaraResfriamentoV2", "TF_RMapeamentoCamaraResfriamentoV2",
        "Mapeamento de Câmaras de Resfriamento" },
    { "Ex_F_RMapeamentoCamaraResfriamentoV5", "TF_RMapeamentoCamaraResfriamentoV5",
        "Mapeamento de Câmaras de Resfriamento" },
    { "Ex_F_RMapeamentoDesossa", "TF_RMapeamentoDesossa", "Mapeamento Desossa" },
    { "Ex_F_RMapeamentoDesossaV2", "TF_RMapeamentoDesossaV2", "Mapeamento Desossa" },
    { "Ex_F_RMapeamentoDesossaSuinos", "TF_RMapeamentoDesossaSuinos", "Mapeamento Desossa - Suínos" },
    { "Ex_F_RMapeamentoExpedicaoQuatos", "TF_RMapeamentoExpedicaoQuatos", "Mapeamento Expedição Quartos" },
    { "Ex_F_RMapeamentoExpedicaoQuatosV2", "TF_RMapeamentoExpedicaoQuatosV2", "Mapeamento Expedição Quartos" },
    { "Ex_F_RMapeamentoMiudos", "TF_RMapeamentoMiudos", "Mapeamento de Miúdos" },
    { "Ex_F_RMapeamentoMiudosV2", "TF_RMapeamentoMiudosV2", "Mapeamento de Miúdos" },
    { "Ex_F_RMapeamentoMiudosV3", "TF_RMapeamentoMiudosV3", "Mapeamento de Miúdos" },
    { "Ex_F_RPistagemDesossa", "TF_RPistagemDesossa", "Pistagem Desossa" },
    { "Ex_F_RPistagemSinteseDesossa", "TF_RPistagemSinteseDesossa", "Pistagem Sintese da Desossa" },
    { "Ex_F_RPistagemSinteseDesossa2", "TF_RPistagemSinteseDesossa2", "Pistagem Sintese da Desossa V2" },
    { "Ex_F_RResumoExportaveisPosAbate", "TF_RResumoExportaveisPosAbate", "Resumo Exportáveis Pós-Abate" },
    { "Ex_F_RResumoExportaveisPosMaturacao", "TF_RResumoExportaveisPosMaturacao", "Resumo Exportáveis Pós Maturação" },
    { "Ex_F_RResumoExportaveisPosMaturacao2", "TF_RResumoExportaveisPosMaturacao2",
        "Resumo Exportáveis Pós Maturação" },
    { "Ex_F_RMapeamentoExpedicaoQuatos2", "TF_RMapeamentoExpedicaoQuatos2", "Mapeamento Expedição Quartos" },
    { "Ex_F_RMapeamentoDesossa2", "TF_RMapeamentoDesossa2", "Mapeamento Desossa" },
    { "Ex_F_RMapeamentoCamaraResfriamento4", "TF_RMapeamentoCamaraResfriamento4",
        "Mapeamento de Câmaras de Resfriamento V4" },
    { "Ex_F_REstoqueRastreadoV6", "TF_REstoqueRastreadoV6", "R06 - Estoque Rastreado" },
    { "Ex_F_RMapeamentoCamaraResfriamentoV6", "TF_RMapeamentoCamaraResfriamentoV6",
        "R08 - Mapeamento de Câmaras de Resfriamento" },
    { "Ex_F_RResumoExportaveisPosAbateV6", "TF_RResumoExportaveisPosAbateV6", "R09 - Resumo Exportáveis Pós-Abate" },
    { "Ex_F_RMapeamentoDesossaV6", "TF_RMapeamentoDesossaV6", "R13 - Mapeamento de Quartos Desossados" },
    { "Ex_F_RPistagemSinteseDesossaV6", "TF_RPistagemSinteseDesossaV6",
        "R20 - Pistagem - Sintese de Produção (Desossa)" },
    { "Ex_F_RDisponibilidadeQuartos", "TF_RDisponibilidadeQuartos",
        "R120 - Disponibilidade de Quartos para Desossa / Expedição" },
    { "Ex_F_RSinteseMaturacaoV6", "TF_RSinteseMaturacaoV6", "R110 - Síntese de Maturação" },
    { "Ex_F_RMapeamentoExpedicaoQuatosV6", "TF_RMapeamentoExpedicaoQuatosV6", "R14 - Mapeamento Expedição Quartos" },
    { "Ex_F_RPistagemEstoqueFisicoProduto", "TF_RPistagemEstoqueFisicoProduto",
        "R200 - Pistagem - Estoque Físico Produto" },
    { "Ex_F_RPistagemSinteseDesossaV3", "TF_RPistagemSinteseDesossaV3", "Pistagem Sintese da Desossa" },
    { "Ex_F_RPreEtiqueta", "TF_RPreEtiqueta", "Relatório de Pré Etiqueta" },
    { "Ex_F_RProducaoAutomatizada", "TF_RProducaoAutomatizada", "Relatório de Produção Automatizada" },
    { "Ex_F_RPistagemEntradaDesossa", "TF_RPistagemEntradaDesossa", "R131 - Pistagem Entrada Desossa" },
    { "Ex_F_RMapeamentoCamaraResfriamentoV7", "TF_RMapeamentoCamaraResfriamentoV7",
        "R08 - Mapeamento de Câmaras de Resfriamento" },
    { "Ex_F_RMapeamentoExpedicaoQuartosV7", "TF_RMapeamentoExpedicaoQuartosV7", "R14 - Mapeamento Expedição Quartos" },
    { "Ex_F_RPistagemExpedicao", "TF_RPistagemExpedicao", "R209 - Pistagem Expedição" },
    { "Ex_F_RMapeamentoCamaraResfriamentoPesoAbate", "TF_RMapeamentoCamaraResfriamentoPesoAbate",
        "R08 - Mapeamento de Câmaras de Resfriamento" },
    { "Ex_F_RMapeamentoRebaixamentoPHMaturacaoCamara", "TF_RMapeamentoRebaixamentoPHMaturacaoCamara",
        "R211 - Relatório Mapeamento Rebaixamento PH e Maturação" },
    { "Ex_F_RControlePreEmbarqueV2", "TF_RControlePreEmbarqueV2", "R213 - Relatório Controle Pré Embarque" },
    { "Ex_F_RMapeamentoCamaraResfriamentoV8", "TF_RMapeamentoCamaraResfriamentoV8",
        "R08 - Mapeamento de Câmaras de Resfriamento" },
    { "Ex_F_RMapeamentoDesossaV7", "TF_RMapeamentoDesossaV7", "R13 - Mapeamento de Quartos Desossados" },
    { "Ex_F_RPistagemSinteseDesossaV7", "TF_RPistagemSinteseDesossaV7",
        "R20 - Pistagem - Sintese de Produção (Desossa)" },
    { "Ex_F_RMapeamentoExpedicaoQuartosV8", "TF_RMapeamentoExpedicaoQuartosV8", "R14 - Mapeamento Expedição Quartos" },
};

// The form classes the report families declare (class TF_<Name> in the
// headers under src/reports): each is a report the module must export.
QStringList familyForms()
{
    const QString root = qEnvironmentVariable("PISTAGEM_SOURCE_DIR") + QStringLiteral("/src/reports");
    static const QRegularExpression declared(
        QStringLiteral("^class (TF_\\w+)\\s*:"), QRegularExpression::MultilineOption);
    QStringList forms;
    QDirIterator it(root, { QStringLiteral("*.h") }, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        QFile file(it.next());
        if (!file.open(QIODevice::ReadOnly))
            continue;
        const QString text = QString::fromUtf8(file.readAll());
        for (auto m = declared.globalMatch(text); m.hasNext();)
            forms << m.next().captured(1);
    }
    forms.sort();
    return forms;
}

QWidget* shownForm(const QByteArray& className)
{
    for (QWidget* w : QApplication::topLevelWidgets()) {
        const QByteArray name = w->metaObject()->className();
        if (w->isVisible() && (name == className || name.endsWith("::" + className)))
            return w;
    }
    return nullptr;
}

} // namespace

class Entries : public FrameTest { };

TEST_F(Entries, EachRegisteredReportEntryOpensItsFormWithItsCaption)
{
    using EntryPoint = void (*)(void*, bool);
    int opened = 0;
    for (const Entry& e : kEntries) {
        auto entry = reinterpret_cast<EntryPoint>(dlsym(RTLD_DEFAULT, e.exportName));
        EXPECT_NE(entry, nullptr) << e.exportName << " is not exported";
        if (!entry)
            continue;
        entry(nullptr, false);
        QWidget* form = shownForm(e.className);
        ASSERT_NE(form, nullptr) << e.exportName;
        EXPECT_EQ(form->windowTitle(), QString::fromUtf8(e.caption)) << e.exportName;
        delete form;
        ++opened;
    }
    EXPECT_EQ(opened, int(std::size(kEntries)));
}

TEST_F(Entries, EveryFormOfTheReportFamiliesIsExportedAndListed)
{
    const QStringList forms = familyForms();
    ASSERT_FALSE(forms.isEmpty()) << "no form found under src/reports";
    QSet<QString> listed;
    for (const Entry& e : kEntries)
        listed << QString::fromLatin1(e.className);
    for (const QString& form : forms) {
        const QByteArray exportName = "Ex_F_" + form.mid(3).toLatin1();
        EXPECT_NE(dlsym(RTLD_DEFAULT, exportName.constData()), nullptr)
            << form.toStdString() << " has no export " << exportName.constData();
        EXPECT_TRUE(listed.contains(form)) << form.toStdString() << " is not in the table of entries";
    }
}
