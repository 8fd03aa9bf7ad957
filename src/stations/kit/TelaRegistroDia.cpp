/*
 * Builds the screen parts shared by stations that work on one day's records. The constructor
 * creates the port button, the record panel (whose date box becomes the slaughter date) and the
 * badge, sex, band, legend and confirm fields, and binds the confirm and port buttons. A station
 * then calls `declaraLinhasRegistro` to lay them out; the indicator and caption pointers stay null
 * until that call. Queries go through the main connection. The legend and the reader opening
 * swallow their errors, and the band lookup fills an `IdadePistagem`.
 */
#include "stations/kit/TelaRegistroDia.h"

#include "platform/base/Error.h"
#include "platform/serial/SerialLamp.h"
#include "platform/ui/Prompter.h"
#include "shell/TGlobal_Library.h"
#include "stations/kit/LeitoresEstacao.h"
#include "stations/kit/Nulavel.h"
#include "stations/kit/PainelRegistro.h"
#include "stations/kit/RegistroPistagem.h"

#include <QDateEdit>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>

namespace pistagem::stations::kit {

TelaRegistroDia::TelaRegistroDia(QWidget* owner, const QString& nome, const QString& titulo)
    : TelaEstacao(owner, nome, titulo)
{
    B_Porta = addToolButton(QStringLiteral("B_Porta"), QStringLiteral("&Leitor CodBar"),
        QStringLiteral("Configurar a porta do leitor de código de barras"));
    leitores->ComLed2->hide();

    auto* painel = new PainelRegistro(painelCampos());
    registroPainel_.reset(painel);
    edtDataAbate = painel->edtDataAbate;
    // From here `dataAbate()` reads this box, so `iniciaDia` must not run before this
    // registration.
    registraDataAbate(edtDataAbate);
    // The badge field starts showing "?" and upper-cases what is typed.
    edtCracha = grande(nomeado(new QLineEdit(QStringLiteral("?")), "edtCracha"), 18);
    caixaMaiuscula(edtCracha);
    edtSexo = campoSexo();
    edtIdade = campoIdade();
    mmLegendaIdade = nomeado(new QLabel, "mmLegendaIdade");
    btnConfirma = botaoConfirma();

    aoClicar(btnConfirma, [this] { btnConfirmaClick(); });
    aoClicar(B_Porta, [this] { leitores->configura(leitores->ComPort); });
}

TelaRegistroDia::~TelaRegistroDia() = default;

void TelaRegistroDia::declaraLinhasRegistro(const QVector<Linha>& proprias)
{
    const PainelRegistro& painel = *registroPainel_;
    QVector<Linha> linhas {
        { 0, nullptr, {}, {}, painel.linhaLote },
        { 0, nullptr, {}, QStringLiteral("Data Abate"), edtDataAbate },
        { 0, nullptr, {}, {}, painel.linhaSequencia },
        { AtalhoCracha, "pnlAtalhoCracha", QStringLiteral("F4"), QStringLiteral("Crachá"), edtCracha, "lblCracha" },
    };
    // The station's rows go between the badge row and the confirm row, which is always appended
    // last.
    linhas += proprias;
    linhas.append({ AtalhoConfirma, "pnlAtalhoConfirma", QStringLiteral("F12"), {}, btnConfirma });
    declaraLinhas(linhas);
    // Indicators exist only after `declaraLinhas`; a state with no row, such as F6 without
    // `linhaIdade()`, leaves its pointer null.
    pnlAtalhoCracha = indicador(AtalhoCracha);
    pnlAtalhoIdade = indicador(AtalhoIdade);
    pnlAtalhoConfirma = indicador(AtalhoConfirma);
    // Found by the caption's objectName given in the badge row.
    lblCracha = findChild<QLabel*>(QStringLiteral("lblCracha"));
}

TelaEstacao::Linha TelaRegistroDia::linhaIdade() const
{
    return { AtalhoIdade, "pnlAtalhoIdade", QStringLiteral("F6"), QStringLiteral("Idade"),
        lado(painelCampos(), { edtIdade, mmLegendaIdade }) };
}

db::Connection& TelaRegistroDia::conexao() const
{
    return shell::mainConnection();
}

void TelaRegistroDia::iniciaDia()
{
    limpaBufferLeitor();
    defineDataAbate(dataServidor());
}

void TelaRegistroDia::mostraLegendaIdade(int limite)
{
    try {
        mmLegendaIdade->setText(ConsultasEstacao(conexao()).legendaIdade(limite));
    } catch (const std::exception&) {
        // the legend is a help only
    }
}

void TelaRegistroDia::abreLeitores(const QVariant& empresa)
{
    try {
        // A null company opens the readers for company 0.
        leitores->abre(int(nulo(empresa) ? 0 : inteiro(empresa)), conexao());
    } catch (const std::exception&) {
        // the reader stays closed
    }
}

std::optional<ConsultasEstacao::Faixa> TelaRegistroDia::leFaixaDigitada(IdadePistagem& i) const
{
    const QString codigo = edtIdade->text().trimmed();
    i.codigoFaixa = textoOuNulo(codigo);
    bool ok = false;
    const qint64 c = codigo.toLongLong(&ok);
    // A code that is not a whole number, such as "A1", is not looked up; the band and the id,
    // first and last month are then null.
    const auto faixa = ok ? ConsultasEstacao(conexao()).faixaDoCodigo(c) : std::nullopt;
    i.idFaixa = faixa ? faixa->idFaixa : QVariant();
    i.faixaInicial = faixa ? faixa->faixaInicial : QVariant();
    i.faixaFinal = faixa ? faixa->faixaFinal : QVariant();
    return faixa;
}

void TelaRegistroDia::avisaFalhaGravacao(const Error& e)
{
    BoxOpen aberta(this);
    ui::Prompter::message(this, QStringLiteral(".:: Advertência ::."),
        QStringLiteral("Problemas ao salvar dados.\r") + e.message(), ui::MessageKind::Warning);
}

bool TelaRegistroDia::teclaComum(QWidget* campo, QKeyEvent* k)
{
    // True swallows the key: a letter typed in the band field is dropped, while digits and keys
    // without text pass.
    return campo == edtIdade && !k->text().isEmpty() && k->text().at(0).isLetter();
}

} // namespace pistagem::stations::kit
