/*
 * Builds a form over the detail screen's current slaughter record. Every editor is bound to the
 * detail's ds_Brincos, so the form holds no copy of the data and edits land in cds_Brincos. The
 * constructor creates the three lookup lists through detalhe::criaLista and lays out the fields.
 * FormShow gives the D.I.A. query its parameters from the current record and the lot context,
 * reopens the lists and sets the sex buttons. Sex is written straight into the record by the radio
 * buttons rather than by a data-aware control.
 */
#include "stations/manutencao/TF_ManutencaoBrincosDetalheItem.h"

#include "platform/db/ClientDataSet.h"
#include "platform/db/DataSetProvider.h"
#include "platform/ui/DBEdit.h"
#include "platform/ui/DBLookupComboBox.h"
#include "platform/ui/DataSource.h"
#include "shell/TGlobal_Library.h"
#include "stations/manutencao/DetalheComum.h"
#include "stations/manutencao/TF_ManutencaoBrincosDetalhe.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QRadioButton>

namespace pistagem::stations::manutencao {

namespace {

// Real documents are those of purchase order :OC whose receipt has an item in lot :LOTE. They get
// ORDEM 0 and sort by number before the three fixed rows, which keep the order SB, SB-EX, NR
// through ORDEM 1 to 3. A document is offered only while no slaughter record of that lot, company
// and date uses it.
const char* const kSqlDia
    = "SELECT /*PRG# 8079*/ X.ID_DIA, X.NUMERO_DIA FROM (\n"
      "  SELECT D.ID_DIA, D.NUMERO_DIA, 0 ORDEM\n"
      "    FROM VANTO_PEC.DIA D\n"
      "    JOIN VANTO_PEC.GTA G ON G.ID_GTA = D.ID_GTA\n"
      "    JOIN VANTO_PEC.RECEBIMENTO_GADO RG ON RG.ID_RECEBIMENTO_GADO = G.ID_RECEBIMENTO_GADO\n"
      "   WHERE RG.ID_ORDEM_COMPRA_GADO = :OC\n"
      "     AND EXISTS (SELECT 1 FROM VANTO_PEC.ITEM_RECEBIMENTO_GADO I\n"
      "                   JOIN VANTO_PEC.LOTE_ABATE_CURRAL LC ON LC.ID_ITEM_RECEBIMENTO_GADO = "
      "I.ID_ITEM_RECEBIMENTO_GADO\n"
      "                  WHERE I.ID_RECEBIMENTO_GADO = G.ID_RECEBIMENTO_GADO AND LC.ID_LOTE_ABATE = :LOTE)\n"
      "     AND NOT EXISTS (SELECT 1 FROM VANTO_PEC.REGISTRO_ABATE R\n"
      "                      WHERE R.ID_DIA = D.ID_DIA AND R.CODIGO_EMPRESA = :EMPRESA AND R.DATA_ABATE = :DATA\n"
      "                        AND R.ID_LOTE_ABATE = :LOTE)\n"
      "  UNION ALL SELECT 0, 'SB', 1 UNION ALL SELECT -1, 'SB-EX', 2 UNION ALL SELECT -2, 'NR', 3) X\n"
      " ORDER BY X.ORDEM, X.NUMERO_DIA";

} // namespace

TF_ManutencaoBrincosDetalheItem::TF_ManutencaoBrincosDetalheItem(TF_ManutencaoBrincosDetalhe& detalhe, QWidget* parent)
    : TCF_DetailGrid7(parent)
    , detalhe_(detalhe)
{
    setObjectName(QStringLiteral("F_ManutencaoBrincosDetalheItem"));
    setWindowTitle(QStringLiteral("Consulta de Pistagem Detalhe Item"));
    // Without a global library the lists get a null connection, passed on to criaLista as is.
    db::Connection* conexao = shell::Global_Library ? shell::Global_Library->DBXConnection : nullptr;
    auto lista = [this, conexao](db::Query& q, const char* nome, const QString& sql) {
        return detalhe::criaLista(this, conexao, q, nome, sql);
    };
    cds_Dia = lista(Q_Dia, "cds_Dia", QString::fromUtf8(kSqlDia));
    cds_Idade = lista(
        Q_Idade, "cds_Idade", QStringLiteral("SELECT ID_IDADE, DESCRICAO FROM VANTO_PEC.IDADE ORDER BY CODIGO_IDADE"));
    cds_Destino = lista(Q_Destino, "cds_Destino",
        QStringLiteral("SELECT ID_TIPIFICACAO_GADO, DESCRICAO FROM VANTO_PEC.TIPIFICACAO_GADO WHERE CONDENACAO = 0"
                       " ORDER BY DESCRICAO"));

    ui::DataSource* fonte = detalhe_.ds_Brincos;
    edtDataAbate = new ui::DBEdit(this);
    edtDataAbate->setObjectName(QStringLiteral("edtDataAbate"));
    edtDataAbate->setDataSource(fonte);
    edtDataAbate->setDataField(QStringLiteral("DATA_ABATE"));
    edtDataAbate->setReadOnly(true);
    // Set once here from the lot context; FormShow does not refresh it.
    lblLote = new QLabel(detalhe_.contexto().sequencia, this);
    lblLote->setObjectName(QStringLiteral("lblLote"));
    // campo is the record's field that is written and chave the list's key that is read:
    // cmbDestino, e.g., writes ID_TIPIFICACAO with the list's ID_TIPIFICACAO_GADO.
    auto combo = [this, fonte](const char* nome, const char* campo, db::ClientDataSet* cds, const char* chave,
                     const char* mostra) {
        auto* c = new ui::DBLookupComboBox(this);
        c->setObjectName(QString::fromLatin1(nome));
        c->setDataSource(fonte);
        c->setDataField(QString::fromLatin1(campo));
        c->setListSource(cds, QString::fromLatin1(chave), QString::fromLatin1(mostra));
        return c;
    };
    cmbDia = combo("cmbDia", "ID_DIA", cds_Dia, "ID_DIA", "NUMERO_DIA");
    cmbIdade = combo("cmbIdade", "ID_IDADE", cds_Idade, "ID_IDADE", "DESCRICAO");
    cmbDestino = combo("cmbDestino", "ID_TIPIFICACAO", cds_Destino, "ID_TIPIFICACAO_GADO", "DESCRICAO");
    rbMacho = new QRadioButton(QStringLiteral("Macho"), this);
    rbMacho->setObjectName(QStringLiteral("rbMacho"));
    rbFemea = new QRadioButton(QStringLiteral("Fêmea"), this);
    rbFemea->setObjectName(QStringLiteral("rbFemea"));
    // Writes SEXO only when there is a record and the value changes; it puts the dataset in edit
    // but leaves posting to whoever posts cds_Brincos.
    auto sexo = [this](const QString& valor) {
        db::ClientDataSet* ds = detalhe_.cds_Brincos;
        if (!ds->Active() || ds->IsEmpty() || ds->FieldByName(QStringLiteral("SEXO"))->AsString() == valor)
            return;
        ds->Edit();
        ds->FieldByName(QStringLiteral("SEXO"))->SetValue(valor);
    };
    // Hooked to clicked, not toggled, so FormShow's setChecked calls never write to the record.
    connect(rbMacho, &QRadioButton::clicked, this, [sexo] { sexo(QStringLiteral("M")); });
    connect(rbFemea, &QRadioButton::clicked, this, [sexo] { sexo(QStringLiteral("F")); });
    auto* sexos = new QHBoxLayout;
    sexos->addWidget(rbMacho);
    sexos->addWidget(rbFemea);

    auto* campos = new QFormLayout;
    campos->addRow(QStringLiteral("Data do Abate"), edtDataAbate);
    campos->addRow(QStringLiteral("Lote:"), lblLote);
    campos->addRow(QStringLiteral("DIA"), cmbDia);
    campos->addRow(QStringLiteral("Sexo"), sexos);
    campos->addRow(QStringLiteral("Idade"), cmbIdade);
    campos->addRow(QStringLiteral("Destino"), cmbDestino);
    formLayout()->addLayout(campos);
}

void TF_ManutencaoBrincosDetalheItem::FormShow(QObject*)
{
    const ContextoLote& lote = detalhe_.contexto();
    db::ClientDataSet* ds = detalhe_.cds_Brincos;
    cds_Dia->Close();
    // The purchase order comes from the current record, null when there is none; the Float type
    // keeps a null bound as a number.
    Q_Dia.param(QStringLiteral("OC"))
        .setValue(ds->Active() && !ds->IsEmpty() ? ds->FieldByName(QStringLiteral("ID_ORDEM_COMPRA_GADO"))->Value()
                                                 : QVariant());
    Q_Dia.param(QStringLiteral("OC")).setDataType(db::FieldType::Float);
    Q_Dia.param(QStringLiteral("LOTE")).setValue(lote.idLoteAbate);
    Q_Dia.param(QStringLiteral("EMPRESA")).setValue(lote.empresa);
    Q_Dia.param(QStringLiteral("DATA")).setValue(lote.data);
    cds_Dia->Open();
    // the choice starts on "SB" (key 0), without writing the record
    cmbDia->setCurrentIndex(cmbDia->findText(QStringLiteral("SB"), Qt::MatchExactly));
    // The age and destination lists are reread on each showing, so changes in their tables appear.
    for (db::ClientDataSet* cds : { cds_Idade, cds_Destino }) {
        cds->Close();
        cds->Open();
    }
    // With no record, or a SEXO other than M or F, neither button stays checked.
    const QString sexo
        = ds->Active() && !ds->IsEmpty() ? ds->FieldByName(QStringLiteral("SEXO"))->AsString() : QString();
    rbMacho->setChecked(sexo == QLatin1String("M"));
    rbFemea->setChecked(sexo == QLatin1String("F"));
}

} // namespace pistagem::stations::manutencao
