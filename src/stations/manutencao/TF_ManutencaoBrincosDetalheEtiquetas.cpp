// The detail's label reprint: the classification label of every ticked
// record again, on the port, pieces and bands chosen in the stations'
// message box, each record with its own data and registered by its own
// id; and the layout's graphics packages sent to a printer.
#include "common/EtiquetaRegistro.h"
#include "common/U_VANTO7.h"
#include "framework/TF_ImpressaoGRF7.h"
#include "framework/TF_Mensagem7.h"
#include "platform/base/Error.h"
#include "platform/db/ClientDataSet.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/OnClick.h"
#include "platform/ui/Prompter.h"
#include "shell/Startup.h"
#include "stations/kit/TelaEstacao.h"
#include "stations/manutencao/DetalheComum.h"
#include "stations/manutencao/TF_ManutencaoBrincosDetalhe.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QToolButton>

namespace pistagem::stations::manutencao {

using namespace detalhe;

namespace {

// Ties the destination ManutencaoBrincosDetalhe of the stations' message box to the form
// F_ManutencaoBrincosDetalhe; it runs through PISTAGEM_UNIT_INIT below, not by a direct call.
void registraDestino()
{
    framework::RegistraDestinoMensagem7(
        framework::DestinoMensagem7::ManutencaoBrincosDetalhe, F_ManutencaoBrincosDetalhe);
}

// Shown when the company has no parameter row, and also handed to the printer as the layout's
// semLayout text.
const QString kSemParametros
    = QStringLiteral("É necessário informar o layout e quantidade de etiquetas a ser impressa no programa "
                     "\"Parâmetros Compra de Gado\" !");

} // namespace

PISTAGEM_UNIT_INIT(50, &registraDestino);

// Checks the reprint right, settles pending edits, and asks for confirmation and for the port. It
// then prints each ticked record through ImprimeEtiquetaRegistro. The progress bar is hidden and
// the list reloaded with its ticks kept, whether printing ends, stops or throws.
void TF_ManutencaoBrincosDetalhe::b_ImprimeClick()
{
    // The rights are read from the database on every click, so a permission changed meanwhile
    // counts without reopening the screen.
    contexto_.direitos = LeDireitosManutencao(shell::mainConnection());
    if (!contexto_.direitos.reimprime) {
        ui::Prompter::message(this, QStringLiteral("Atenção"),
            QStringLiteral("Atenção! Usuário sem permissão para imprimir Etiquetas através deste programa!\n"
                           "Verifique as permissões do Usuário no Cadastro de Entidades Aba \"Permissões\" - "
                           "\"Produção\""),
            ui::MessageKind::Warning);
        return;
    }
    // Dropping focus and putting the list in browse mode settle any edit still open in the grid
    // before the ticks are read.
    if (QWidget* foco = QApplication::focusWidget())
        foco->clearFocus();
    cds_Brincos->CheckBrowseMode();
    if (!ui::Prompter::confirm(
            this, QStringLiteral("Deseja imprimir a(s) etiqueta(s) do(s) registro(s) selecionado(s)?")))
        return;
    {
        framework::TF_Mensagem7 mensagem(this);
        mensagem.Panel1->setText(QStringLiteral("Selecione a porta da Impressora") + QString(17, QLatin1Char(' ')));
        mensagem.ComboBox1->show();
        // the user may give up here: nothing is printed then
        mensagem.btnCancelar->show();
        mensagem.p_manutencao = true;
        ui::Prompter::exec(mensagem);
        if (!mensagem.vConfirmado)
            return;
    }
    repaint();
    // Ticks are read only after the port is chosen; with none ticked nothing prints and the grid
    // gets the focus back.
    const QVariantList marcados = registrosMarcados();
    if (marcados.isEmpty()) {
        ui::Prompter::error(
            this, QStringLiteral("É necessário selecionar o(s) registro(s) que deseja imprimir as etiquetas."));
        DTVGta->setFocus();
        return;
    }
    try {
        // A false return (no parameters, or a layout warning already shown) stops the loop:
        // records before it stay printed, those after it are skipped.
        for (const QVariant& id : marcados)
            if (!ImprimeEtiquetaRegistro(id))
                break;
    } catch (...) {
        escondeProgresso();
        recarregaMantendoMarcas();
        throw;
    }
    escondeProgresso();
    recarregaMantendoMarcas();
}

// Prints one ticked record: it reloads the company's parameters, builds the layout from them,
// finds the record's row in cds_Brincos and prints it. It returns false only when the parameters
// are missing or the printing code raises AvisoLayoutEtiqueta.
bool TF_ManutencaoBrincosDetalhe::ImprimeEtiquetaRegistro(const QVariant& idRegistroAbate)
{
    mostraProgresso(QStringLiteral("Gerando Etiquetas"), 0);
    kit::repinta(this);
    Q_Parametros.close();
    Q_Parametros.param(QStringLiteral("EMPRESA")).setValue(contexto_.empresa);
    Q_Parametros.open();
    if (Q_Parametros.isEmpty()) {
        ui::Prompter::warning(this, kSemParametros);
        return false;
    }
    common::LayoutEtiqueta layout;
    layout.id = Q_Parametros.value(QStringLiteral("LAYOUT_ETIQUETA_CLASSIFICACAO"));
    // A null LAYOUT_ATIVO counts as active; otherwise only zero switches it off, e.g. null or 1
    // gives active, 0 gives inactive.
    layout.ativo = Q_Parametros.value(QStringLiteral("LAYOUT_ATIVO")).isNull()
        || Q_Parametros.value(QStringLiteral("LAYOUT_ATIVO")).toDouble() != 0;
    layout.zpl = ehUm(Q_Parametros.value(QStringLiteral("NOVO_LAYOUT")));
    layout.semLayout = kSemParametros;

    // the ticked record's own badge, weighing and print state
    db::ClientDataSet& ds = *cds_Brincos;
    const int campoId = ds.FieldByName(QStringLiteral("ID_REGISTRO_ABATE"))->Index();
    common::RegistroEtiqueta registro;
    double imprimiu = 0;
    // Every row is scanned and the last one with the id wins. With no match the record stays
    // default-built and imprimiu stays 0, so it would print as new.
    for (int i = 0; i < ds.RecordCount(); ++i) {
        if (db::compareValues(ds.valueAt(i, campoId), idRegistroAbate) != 0)
            continue;
        registro.idRegistroAbate = idRegistroAbate;
        registro.cracha = ds.valueAt(i, ds.FieldByName(QStringLiteral("CRACHA"))->Index());
        registro.sequencia = ds.valueAt(i, ds.FieldByName(QStringLiteral("SEQUENCIA_ABATE"))->Index());
        registro.idCarcacaPesagem = ds.valueAt(i, ds.FieldByName(QStringLiteral("ID_CARCACA_PESAGEM"))->Index());
        imprimiu = ds.valueAt(i, ds.FieldByName(QStringLiteral("IMPRIMIU"))->Index()).toDouble();
    }
    common::OpcoesEtiqueta opcoes;
    // At least one copy: a null, zero or negative quantity gives 1, a quantity of 3 gives 3.
    opcoes.copias = qMax(1, Q_Parametros.value(QStringLiteral("QUANTIDADE_ETIQUETAS")).toInt());
    opcoes.linhaPorRegistro = true;
    opcoes.registra = true;
    opcoes.banda = QStringLiteral("AB");
    opcoes.filtraPecasBandas = true;
    try {
        // A record already printed (IMPRIMIU non-zero) goes out as SegundaVia, any other as Nova.
        // Only AvisoLayoutEtiqueta is caught here, so other errors reach b_ImprimeClick's handler.
        common::EtiquetaRegistro(shell::mainConnection(), contexto_.data, contexto_.empresa)
            .imprime(layout, registro, imprimiu != 0 ? common::ViaEtiqueta::SegundaVia : common::ViaEtiqueta::Nova,
                porta, opcoes);
    } catch (const common::AvisoLayoutEtiqueta& aviso) {
        ui::Prompter::warning(this, aviso.message());
        return false;
    }
    return true;
}

// Takes the layout id from whatever Q_Parametros last loaded, null when it is empty; the Float
// type is set after the value so a null still binds as a number.
void TF_ManutencaoBrincosDetalhe::Q_GrfBeforeOpen()
{
    Q_Grf.param(QStringLiteral("ID_LAYOUT_EXP"))
        .setValue(
            Q_Parametros.isEmpty() ? QVariant() : Q_Parametros.value(QStringLiteral("LAYOUT_ETIQUETA_CLASSIFICACAO")));
    Q_Grf.param(QStringLiteral("ID_LAYOUT_EXP")).setDataType(db::FieldType::Float);
}

void TF_ManutencaoBrincosDetalhe::B_CarregarGRFClick()
{
    // the graphics of the list's company, whose labels this screen prints
    Q_Parametros.close();
    Q_Parametros.param(QStringLiteral("EMPRESA")).setValue(contexto_.empresa);
    Q_Parametros.open();
    // IN-clause list 99 is emptied and refilled only when the company has a classification layout,
    // so an id left from an earlier run never stays in it.
    common::LimpaClausulaIn(99);
    if (!Q_Parametros.isEmpty() && !Q_Parametros.value(QStringLiteral("LAYOUT_ETIQUETA_CLASSIFICACAO")).isNull())
        common::InsereClausulaIn(99, Q_Parametros.value(QStringLiteral("LAYOUT_ETIQUETA_CLASSIFICACAO")).toDouble());
    framework::TF_ImpressaoGRF7 d(this);
    // The global F_ImpressaoGRF7 points at this stack dialog only while it is created and run, and
    // is reset afterwards.
    framework::F_ImpressaoGRF7 = &d;
    d.formCreate();
    ui::Prompter::exec(d);
    framework::F_ImpressaoGRF7 = nullptr;
}

} // namespace pistagem::stations::manutencao
