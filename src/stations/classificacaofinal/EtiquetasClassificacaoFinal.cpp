#include "stations/classificacaofinal/EtiquetasClassificacaoFinal.h"

#include "common/EtiquetaRegistro.h"
#include "common/TImprimeEtqClass.h"
#include "common/U_VANTO7.h"
#include "framework/TF_ImpressaoGRF7.h"
#include "platform/base/Error.h"
#include "platform/db/Query.h"
#include "platform/print/Pause.h"
#include "platform/ui/Prompter.h"
#include "platform/ui/TNumEdit.h"
#include "shell/TGlobal_Library.h"
#include "stations/classificacaofinal/EtiquetaClassificacao.h"
#include "stations/classificacaofinal/PainelPortas.h"
#include "stations/classificacaofinal/TF_ClassificacaoFinal.h"
#include "stations/classificacaofinal/TF_ClassificacaoFinalLayout.h"
#include "stations/classificacaofinal/TF_ClassificacaoFinalPortasImpressoras.h"
#include "stations/classificacaofinal/TF_ClassificacaoFinalSegundaVia.h"
#include "stations/kit/Nulavel.h"

#include <QComboBox>
#include <QLabel>
#include <QProgressBar>
#include <QSpinBox>

namespace pistagem::stations::classificacaofinal {

namespace {

QString textoErro(const std::exception& e)
{
    const auto* erro = dynamic_cast<const Error*>(&e);
    return erro ? erro->message() : QString::fromLocal8Bit(e.what());
}

common::TImprimeEtqClass& impressora(TF_ClassificacaoFinal& f)
{
    if (!f.vImpressaoEtq)
        EtiquetasClassificacaoFinal::ConfiguraImpressaoEtiqueta(f);
    return *f.vImpressaoEtq;
}

} // namespace

void EtiquetasClassificacaoFinal::instala(ServicosClassificacaoFinal& s)
{
    s.configuraImpressaoEtiqueta = &ConfiguraImpressaoEtiqueta;
    s.validaLayoutEtiqueta = &ValidaLayoutEtiqueta;
    s.imprimeEtiquetas = &imprimeAposGravar;
    s.etiqueta = [](TF_ClassificacaoFinal& f, const QString& qual) {
        if (qual == QLatin1String("UltimaEtiqueta"))
            b_UltimaEtiquetaClick(f);
        else if (qual == QLatin1String("SegundaVia"))
            b_SegundaViaClick(f);
        else if (qual == QLatin1String("CarregarGRF"))
            B_CarregarGRFClick(f);
        else if (qual == QLatin1String("EtiquetaBranco"))
            b_EtiquetaBrancoClick(f);
    };
}

void EtiquetasClassificacaoFinal::ConfiguraImpressaoEtiqueta(TF_ClassificacaoFinal& f)
{
    if (!f.vImpressaoEtq)
        f.vImpressaoEtq = std::make_unique<common::TImprimeEtqClass>();
    classificacaofinal::ConfiguraImpressaoEtiqueta(
        *f.vImpressaoEtq, f.parametros(), f.dataAbate(), f.cmbPorta1->currentText(), f.cmbPorta2->currentText(), true);
}

bool EtiquetasClassificacaoFinal::ValidaLayoutEtiqueta(TF_ClassificacaoFinal& f)
{
    const auto aviso = classificacaofinal::ValidaLayoutEtiqueta(f.parametros());
    if (!aviso)
        return true;
    f.ExibeMensagemGrande(aviso->texto, aviso->fonte);
    return false;
}

QVariant EtiquetasClassificacaoFinal::registroDoCracha(TF_ClassificacaoFinal& f, const QString& cracha)
{
    db::Query q(&shell::mainConnection());
    q.setSql(QStringLiteral("SELECT id_registro_abate FROM vanto_pec.registro_abate WHERE data_abate = :data_abate"
                            " AND codigo_empresa = :codigo_empresa AND cracha = :cracha"));
    q.param(QStringLiteral("data_abate")).setValue(f.dataAbate());
    q.param(QStringLiteral("codigo_empresa")).setValue(f.empresa());
    q.param(QStringLiteral("cracha")).setAsString(cracha.trimmed());
    q.open();
    return q.recordCount() == 1 ? q.value(QStringLiteral("id_registro_abate")) : QVariant();
}

int EtiquetasClassificacaoFinal::imprime(TF_ClassificacaoFinal& f, const QString& codigo, common::ViaEtiqueta via,
    const QString& porta, const QString& banda, const QVariant& idRegistro)
{
    common::TImprimeEtqClass& etq = impressora(f);
    // The print marks the record it is of; without one, the day's sequence
    // of a label (never the first characters of a badge, which may begin
    // other badges).
    const bool registra = etq.ExecRegistraImpressao;
    if (kit::nulo(idRegistro) && f.parametros().porCracha())
        etq.ExecRegistraImpressao = false;
    etq.IdRegistroAbate = idRegistro;
    int escritas = -1;
    try {
        escritas = etq.imprimirEtiquetas(f.pbEtiquetas, f.lblGerandoEtiquetas, codigo, via, porta, banda);
    } catch (const std::exception& e) {
        f.ExibeMensagemGrande(textoErro(e), 12);
    }
    etq.ExecRegistraImpressao = registra;
    etq.IdRegistroAbate = QVariant();
    return escritas;
}

int EtiquetasClassificacaoFinal::imprimeAposGravar(
    TF_ClassificacaoFinal& f, const QString& cracha, const QString& banda)
{
    QVariant id = f.registro().valor("ID_REGISTRO_ABATE");
    if (kit::nulo(id))
        id = registroDoCracha(f, cracha);
    return imprime(f, cracha, common::ViaEtiqueta::Nova, QString(), banda, id);
}

void EtiquetasClassificacaoFinal::b_UltimaEtiquetaClick(TF_ClassificacaoFinal& f)
{
    common::TImprimeEtqClass& etq = impressora(f);
    QString porta;
    if (etq.ImpressaoSimultanea) {
        TF_ClassificacaoFinalPortasImpressoras d(&f);
        d.formCreate();
        d.pnlPortas->portas({ etq.Config[0].Porta, etq.Config[1].Porta });
        TF_ClassificacaoFinal::BoxOpen aberta(&f);
        if (ui::Prompter::exec(d) != ui::mrOk)
            return;
        porta = d.pnlPortas->porta();
    }
    if (!ValidaLayoutEtiqueta(f))
        return;
    imprime(f, f.vCracha, common::ViaEtiqueta::Ultima, porta, f.vBanda, registroDoCracha(f, f.vCracha));
}

void EtiquetasClassificacaoFinal::b_SegundaViaClick(TF_ClassificacaoFinal& f)
{
    ConfiguraImpressaoEtiqueta(f);
    TF_ClassificacaoFinalSegundaVia d(&f);
    d.formCreate();
    d.Form = QStringLiteral("F_ClassificacaoFinal");
    d.modoCracha = f.parametros().porCracha();
    d.dataAbate = [&f] { return f.dataAbate(); };
    d.SegundaVia = [&f](const QString& c, const QString& p, const QString& b, const QVariant& id) {
        SegundaVia(f, c, p, b, id);
    };
    if (f.vImpressaoEtq->ImpressaoSimultanea)
        d.mostraPortas({ f.vImpressaoEtq->Config[0].Porta, f.vImpressaoEtq->Config[1].Porta });
    TF_ClassificacaoFinal::BoxOpen aberta(&f);
    ui::Prompter::exec(d);
}

void EtiquetasClassificacaoFinal::SegundaVia(TF_ClassificacaoFinal& f, const QString& codigo, const QString& porta,
    const QString& banda, const QVariant& idRegistro)
{
    f.nImprimiu = 1;
    if (!ValidaLayoutEtiqueta(f))
        return;
    impressora(f).ExecRegistraImpressao = true;
    imprime(f, codigo, common::ViaEtiqueta::SegundaVia, porta, banda, idRegistro);
}

void EtiquetasClassificacaoFinal::B_CarregarGRFClick(TF_ClassificacaoFinal& f)
{
    common::LimpaClausulaIn(99);
    common::InsereClausulaIn(99, f.parametros().layoutEtiqueta);
    TF_ClassificacaoFinal::BoxOpen aberta(&f);
    auto* d = new framework::TF_ImpressaoGRF7(&f);
    d->formCreate();
    framework::F_ImpressaoGRF7 = d;
    try {
        ui::Prompter::exec(*d);
    } catch (...) {
        framework::F_ImpressaoGRF7 = nullptr;
        delete d;
        throw;
    }
    framework::F_ImpressaoGRF7 = nullptr;
    delete d;
}

void EtiquetasClassificacaoFinal::b_EtiquetaBrancoClick(TF_ClassificacaoFinal& f)
{
    TF_ClassificacaoFinalLayout d;
    d.formCreate();
    d.defineLayout(f.parametros().layoutEtiqueta);
    const bool simultaneas = f.parametros().etiquetasSimultaneas;
    if (simultaneas) {
        QStringList portas;
        for (QComboBox* c : { f.cmbPorta1, f.cmbPorta2 })
            if (c->currentIndex() >= 0)
                portas << c->currentText();
        d.adicionaPortas(portas);
    }
    TF_ClassificacaoFinal::BoxOpen aberta(&f);
    const int r = ui::Prompter::exec(d);
    f.porta = simultaneas ? d.cmbPorta->currentText() : f.cmbPorta1->currentText();
    if (r != ui::mrOk)
        return;
    const qint64 layout = qRound64(d.NumEdit1->Value());
    if (layout == 0) {
        f.ExibeMensagemGrande(QStringLiteral("É necessário informar o layout!"), 18);
        throw Abort();
    }
    f.layout_impressao = layout;
    GeraEtiquetaBranco(f, d.ed_quantidade->value());
}

void EtiquetasClassificacaoFinal::GeraEtiquetaBranco(TF_ClassificacaoFinal& f, int quantidade)
{
    common::LayoutEtiqueta layout;
    layout.id = f.layout_impressao;
    layout.zpl = false; // a template layout is written as text too
    common::OpcoesEtiqueta opcoes;
    opcoes.copias = qMax(1, quantidade);
    opcoes.marcaUso = true;
    f.lblGerandoEtiquetas->show();
    f.pbEtiquetas->show();
    f.pbEtiquetas->setMaximum(opcoes.copias);
    struct Esconde {
        TF_ClassificacaoFinal& f;
        ~Esconde()
        {
            f.lblGerandoEtiquetas->hide();
            f.pbEtiquetas->hide();
        }
    } esconde { f };
    // the printer gets a moment before the first copy
    print::pause(1500);
    common::EtiquetaRegistro(shell::mainConnection(), f.dataAbate(), f.empresa())
        .imprime(layout, {}, common::ViaEtiqueta::EmBranco, f.porta, opcoes);
    f.pbEtiquetas->setValue(opcoes.copias);
}

} // namespace pistagem::stations::classificacaofinal
