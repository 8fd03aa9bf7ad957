#include "stations/pontocontrole1/EtiquetasPonto1.h"

#include "common/ImpressaoEtiqueta.h"
#include "common/LayoutTexto.h"
#include "common/U_EtiquetaZPLD7.h"
#include "platform/base/Error.h"
#include "platform/db/Query.h"
#include "platform/db/ReadOnly.h"
#include "platform/print/Cp1252.h"
#include "platform/print/PrinterPort.h"
#include "platform/ui/Prompter.h"
#include "stations/kit/Nulavel.h"
#include "stations/pontocontrole1/PontoControle1Confirmacao.h"
#include "stations/pontocontrole1/TF_PontoControlePistagem1.h"
#include "stations/pontocontrole1/TF_PontoControlePistagem1SelecionarEtiqueta.h"

#include <QCheckBox>
#include <QLineEdit>

namespace pistagem::stations::pontocontrole1 {

using kit::igual;
using kit::nulo;
using kit::texto;

namespace {

const QString kCampoParametros
    = QStringLiteral("\"Parâmetros Compra de Gado\" - Aba \"Abate\" - \"Pistagem\" - \"Ponto de Controle\" - Campo ");

const QString kSqlRegistro
    = QStringLiteral("select rr.*, o.imprimir_etiqueta_couro\n"
                     "  from vanto_pec.registro_abate rr\n"
                     "  join vanto_pec.lote_abate l on l.id_lote_abate = rr.id_lote_abate\n"
                     "  join vanto_pec.ordem_compra_gado o on o.id_ordem_compra_gado = l.id_ordem_compra_gado\n"
                     " where rr.data_abate = :data_abate and rr.codigo_empresa = :codigo_empresa\n");

const QString kSqlCampos
    = QStringLiteral("SELECT /*PRG#7796*/ R.ORDEM ORDEM_REGISTRO, L.TIPO, L.FORMATO, L.TAMANHO, L.CONTEUDO\n"
                     "  FROM VANTO_VEN.LAYOUT_EXP_CAMPO L\n"
                     "  JOIN VANTO_VEN.LAYOUT_EXP_REGISTRO R ON R.ID_LAYOUT_EXP_REGISTRO = L.ID_LAYOUT_EXP_REGISTRO\n"
                     " WHERE R.ID_LAYOUT_EXP = :ID_LAYOUT_EXP\n"
                     " ORDER BY R.ORDEM, L.ORDEM");

QString textoId(const QVariant& id)
{
    return common::TextoIdLayout(id.toDouble());
}

} // namespace

EtiquetasPonto1::Rotulo EtiquetasPonto1::identificacao() const
{
    const TParametros& p = f_.Parametros;
    return { p.idLayoutEtqIdentificaAbate, p.layout_etiqueta_ativo, p.novo_layout, p.portaImpressora,
        QStringLiteral("É necessário informar o layout a ser impresso no programa ") + kCampoParametros
            + QStringLiteral("\"Layout Etiqueta Identificação!"),
        QStringLiteral(", informado em: ") + kCampoParametros + QStringLiteral("\"Layout Etiqueta Identificação!") };
}

EtiquetasPonto1::Rotulo EtiquetasPonto1::couro() const
{
    const TParametros& p = f_.Parametros;
    return { p.layout_etiqueta_couro, p.layout_etiqueta_couro_ativo, p.novo_layout_etiqueta_couro,
        p.portaImpressoraCouro,
        QStringLiteral("É necessário informar o layout a ser impresso no programa ") + kCampoParametros
            + QStringLiteral("\"Layout\" em \"Imprimir Etiqueta Pistagem Couro "),
        QStringLiteral(", informado em: ") + kCampoParametros
            + QStringLiteral("\"Layout\" em \"Imprimir Etiqueta Pistagem Couro!") };
}

EtiquetasPonto1::Alvo EtiquetasPonto1::ultimo() const
{
    db::Query q(&f_.conexao());
    q.setSql(kSqlRegistro
        + QStringLiteral("   and rr.sequencia_abate = (select max(r2.sequencia_abate) from vanto_pec.registro_abate r2"
                         " where r2.data_abate = :data_abate and r2.codigo_empresa = :codigo_empresa)"));
    q.param(QStringLiteral("data_abate")).setAsDateTime(QDateTime(f_.dataAbate(), QTime(0, 0)));
    q.param(QStringLiteral("codigo_empresa")).setValue(f_.Parametros.defaultCompany);
    q.open();
    if (q.isEmpty())
        return {};
    return { true, q.value(QStringLiteral("id_registro_abate")), q.value(QStringLiteral("cracha")),
        q.value(QStringLiteral("sequencia_abate")), q.value(QStringLiteral("imprimir_etiqueta_couro")) };
}

EtiquetasPonto1::Alvo EtiquetasPonto1::daSequencia() const
{
    db::Query q(&f_.conexao());
    q.setSql(kSqlRegistro + QStringLiteral("   and rr.sequencia_abate = :sequencia_abate"));
    q.param(QStringLiteral("data_abate")).setAsDateTime(QDateTime(f_.dataAbate(), QTime(0, 0)));
    q.param(QStringLiteral("codigo_empresa")).setValue(f_.Parametros.defaultCompany);
    q.param(QStringLiteral("sequencia_abate")).setAsInteger(f_.edtSequenciaAbate->text().trimmed().toLongLong());
    q.open();
    if (q.isEmpty())
        return {};
    return { true, q.value(QStringLiteral("id_registro_abate")), q.value(QStringLiteral("cracha")),
        q.value(QStringLiteral("sequencia_abate")), q.value(QStringLiteral("imprimir_etiqueta_couro")) };
}

void EtiquetasPonto1::parametros(db::Query& q, const Alvo& alvo) const
{
    if (q.hasParam(QStringLiteral("ID_REGISTRO_ABATE"))) {
        if (nulo(alvo.idRegistroAbate))
            q.param(QStringLiteral("ID_REGISTRO_ABATE")).clear(db::FieldType::Float);
        else
            q.param(QStringLiteral("ID_REGISTRO_ABATE")).setAsFloat(alvo.idRegistroAbate.toDouble());
    }
    if (q.hasParam(QStringLiteral("CRACHA"))) {
        if (nulo(alvo.cracha))
            q.param(QStringLiteral("CRACHA")).clear(db::FieldType::String);
        else
            q.param(QStringLiteral("CRACHA")).setAsString(texto(alvo.cracha));
    }
    if (q.hasParam(QStringLiteral("DATA_ABATE")))
        q.param(QStringLiteral("DATA_ABATE")).setAsDateTime(QDateTime(f_.dataAbate(), QTime(0, 0)));
    if (q.hasParam(QStringLiteral("EMPRESA")))
        q.param(QStringLiteral("EMPRESA")).setAsFloat(kit::numero(f_.Parametros.defaultCompany));
}

void EtiquetasPonto1::imprime(const Rotulo& r, const Alvo& alvo)
{
    if (nulo(r.layout)) {
        f_.ExibeAviso(r.semLayout);
        throw AvisoEtiquetaExibido(r.semLayout);
    }
    if (igual(r.ativo, 0)) {
        const QString aviso = QStringLiteral("O Layout (") + textoId(r.layout)
            + QStringLiteral(") parametrizado nos Parâmetros de Compra Gado, encontrasse \"Inativo\", alterar o Layout"
                             " no cadastro de Parâmetros de Compra Gado!");
        f_.ExibeAviso(aviso);
        throw AvisoEtiquetaExibido(aviso);
    }
    db::Query layout(&f_.conexao());
    layout.setSql(QStringLiteral("SELECT SQL FROM VANTO_VEN.LAYOUT_EXP WHERE ID_LAYOUT_EXP = :ID AND ATIVO = 1"));
    layout.param(QStringLiteral("ID")).setValue(r.layout);
    layout.open();
    const QString sql = layout.isEmpty() ? QString() : texto(layout.field(0).value());
    if (sql.trimmed().isEmpty()) {
        const QString aviso
            = QStringLiteral("É necessário informar o SQL para o Layout ") + textoId(r.layout) + r.textoCampo;
        f_.ExibeAviso(aviso);
        throw AvisoEtiquetaExibido(aviso);
    }
    if (igual(r.zpl, 1)) {
        db::Query q(&f_.conexao());
        q.setSql(sql);
        parametros(q, alvo);
        common::ImprimeEtiquetaZPLQuery(q, r.porta, QString(), r.layout.toDouble());
        return;
    }
    imprimeTexto(r, sql, alvo);
}

// One copy of a fixed-width layout to one port: every row of the layout's
// data, its fields padded by the database, lines in the printers' code page.
void EtiquetasPonto1::imprimeTexto(const Rotulo& r, const QString& sqlLayout, const Alvo& alvo)
{
    db::Query dados(&f_.conexao());
    dados.setSql(sqlLayout);
    parametros(dados, alvo);
    db::openReadOnly(dados);
    db::Query campos(&f_.conexao());
    campos.setSql(kSqlCampos);
    campos.param(QStringLiteral("ID_LAYOUT_EXP")).setValue(r.layout);
    campos.open();
    QString pecas;
    for (campos.first(); !campos.eof(); campos.next()) {
        common::CampoLayout c;
        c.ordemRegistro = campos.fieldByName(QStringLiteral("ORDEM_REGISTRO")).asString();
        c.tipo = campos.fieldByName(QStringLiteral("TIPO")).asString();
        c.conteudo = campos.fieldByName(QStringLiteral("CONTEUDO")).asString();
        c.formato = campos.fieldByName(QStringLiteral("FORMATO")).asString();
        c.tamanho = campos.fieldByName(QStringLiteral("TAMANHO")).asString();
        const QString peca = common::pecaCampoLayout(c, dados.fieldDefs());
        if (!peca.isEmpty())
            pecas += (pecas.isEmpty() ? QStringLiteral("SELECT ") : QStringLiteral(", ")) + peca;
    }
    const int colunas = dados.fieldCount();
    dados.close();
    dados.setSql(common::sqlLayoutTexto(pecas, sqlLayout, colunas));
    parametros(dados, alvo);
    db::openReadOnly(dados);
    QStringList nomes;
    for (const db::FieldDef& d : dados.fieldDefs())
        nomes << d.name;
    QByteArray bytes;
    QString linhaAtual = nomes.value(0);
    for (dados.first(); !dados.eof(); dados.next()) {
        QStringList valores;
        for (int c = 0; c < nomes.size(); ++c)
            valores << dados.field(c).asString();
        for (const QString& l : common::linhasDoRegistro(nomes, valores, linhaAtual))
            bytes += print::toCp1252(l) + "\r\n";
    }
    print::PrinterPort porta(r.porta);
    porta.open();
    porta.write(bytes);
    porta.close();
    common::LayoutImpressaoDataUtilizacao(r.layout.toDouble());
}

void EtiquetasPonto1::falha(const QString& erro)
{
    f_.vImprimiuEtiqueta = false;
    f_.mensagem(
        QStringLiteral("Atenção! Falha na Impressão da Etiqueta! Sequência: ") + texto(f_.RegistroAbate.sequenciaAbate),
        Qt::red);
    f_.mensagemTecnica(QStringLiteral("Mensagem Técnica: ") + erro, Qt::red, 9);
}

void EtiquetasPonto1::escondeCaixa()
{
    f_.edtSequenciaAbate->clear();
    f_.edtSequenciaAbate->hide();
}

void EtiquetasPonto1::ImprimeEtiquetaIdentificacao()
{
    struct Limpa {
        TF_PontoControlePistagem1& f;
        ~Limpa() { f.segundaVia = f.ultimaEtiqueta = f.vReimprimirEtiquetaIdentificacao = false; }
    } limpa { f_ };
    f_.vImprimiuEtiqueta = true;
    const bool novo = !f_.segundaVia && !f_.ultimaEtiqueta;
    try {
        Alvo alvo;
        if (f_.ultimaEtiqueta)
            alvo = ultimo();
        else if (f_.segundaVia) {
            alvo = daSequencia();
            if (!alvo.achou) {
                ui::Prompter::information(&f_, QStringLiteral("Etiqueta não encontrada"));
                escondeCaixa();
                return;
            }
        } else
            alvo = { true, f_.RegistroAbate.idRegistroAbate, f_.RegistroAbate.numeroCracha,
                f_.RegistroAbate.sequenciaAbate, f_.RegistroAbate.ImprimirEtiquetaCouro };
        imprime(identificacao(), alvo);
        if (f_.segundaVia && !f_.vReimprimirEtiquetaCouro)
            escondeCaixa();
    } catch (const Error& e) {
        falha(e.message());
        if (novo) {
            // The record goes with its own anomaly rows; the correlation
            // already sent stays in the service's log.
            try {
                PontoControle1Confirmacao::excluiRegistro(f_.conexao(), f_.RegistroAbate.idRegistroAbate);
            } catch (const Error& d) {
                throw Error(e.message() + QStringLiteral("\r") + d.message());
            }
        }
        throw;
    }
}

void EtiquetasPonto1::ImprimeEtiquetaCouro()
{
    struct Limpa {
        TF_PontoControlePistagem1& f;
        ~Limpa() { f.segundaVia = f.ultimaEtiqueta = f.vReimprimirEtiquetaCouro = false; }
    } limpa { f_ };
    f_.vImprimiuEtiqueta = true;
    const bool reimpressao = f_.segundaVia || f_.ultimaEtiqueta;
    if (f_.Parametros.imprimir_etiqueta_couro_p1 == 0)
        return;
    if ((reimpressao && !f_.vReimprimirEtiquetaCouro) || f_.RegistroAbate.ImprimirEtiquetaCouro == 0)
        return;
    auto naoPertence = [this](const QString& seq) {
        f_.ExibeAviso(QStringLiteral("Atenção! Animal sequência ") + seq
            + QStringLiteral(" não pertence a um Lote com Impressão de Etiqueta do Couro Ativa!"));
    };
    try {
        if (f_.ultimaEtiqueta) {
            const Alvo alvo = ultimo();
            if (!alvo.achou)
                f_.ExibeAviso(QStringLiteral("Atenção! Nenhum Animal localizado para esta Data de Abate ")
                    + f_.dataAbate().toString(QStringLiteral("dd/MM/yyyy")) + QStringLiteral("!"));
            else if (igual(alvo.imprimirCouro, 0) || nulo(alvo.imprimirCouro))
                naoPertence(texto(alvo.sequencia));
            else
                imprime(couro(), alvo);
        } else if (f_.segundaVia) {
            const Alvo alvo = daSequencia();
            if (!alvo.achou)
                ui::Prompter::information(&f_, QStringLiteral("Etiqueta não encontrada"));
            else if (igual(alvo.imprimirCouro, 0) || nulo(alvo.imprimirCouro))
                naoPertence(f_.edtSequenciaAbate->text().trimmed());
            else
                imprime(couro(), alvo);
            escondeCaixa();
        } else
            imprime(couro(),
                { true, f_.RegistroAbate.idRegistroAbate, f_.RegistroAbate.numeroCracha,
                    f_.RegistroAbate.sequenciaAbate, f_.RegistroAbate.ImprimirEtiquetaCouro });
    } catch (const Error& e) {
        falha(e.message());
        throw;
    }
}

void EtiquetasPonto1::EscolheEtiquetas()
{
    f_.vReimprimirEtiquetaCouro = false;
    f_.vReimprimirEtiquetaIdentificacao = true;
    if (f_.Parametros.imprimir_etiqueta_couro_p1 != 1)
        return;
    TF_PontoControlePistagem1SelecionarEtiqueta d(&f_);
    d.formCreate();
    ui::Prompter::exec(d);
    f_.vReimprimirEtiquetaIdentificacao = d.chkEtiquetaIdentificacao->isChecked();
    f_.vReimprimirEtiquetaCouro = d.chkEtiquetaCouro->isChecked();
}

void EtiquetasPonto1::SegundaVia()
{
    if ((f_.vReimprimirEtiquetaIdentificacao || f_.vReimprimirEtiquetaCouro) && f_.Parametros.porEtiqueta()) {
        f_.edtSequenciaAbate->show();
        f_.edtSequenciaAbate->setFocus();
    }
}

void EtiquetasPonto1::UltimaEtiqueta()
{
    const bool couroPedido = f_.vReimprimirEtiquetaCouro;
    if (f_.vReimprimirEtiquetaIdentificacao && f_.Parametros.porEtiqueta()) {
        f_.ultimaEtiqueta = true;
        ImprimeEtiquetaIdentificacao();
    }
    if (couroPedido) {
        f_.vReimprimirEtiquetaCouro = true;
        f_.ultimaEtiqueta = true;
        ImprimeEtiquetaCouro();
    }
}

void EtiquetasPonto1::ReimprimeSequencia()
{
    const bool identificacaoPedida = f_.vReimprimirEtiquetaIdentificacao;
    const bool couroPedido = f_.vReimprimirEtiquetaCouro;
    if (identificacaoPedida) {
        f_.segundaVia = true;
        ImprimeEtiquetaIdentificacao();
    }
    if (couroPedido) {
        f_.vReimprimirEtiquetaCouro = true;
        f_.segundaVia = true;
        ImprimeEtiquetaCouro();
    }
}

} // namespace pistagem::stations::pontocontrole1
