/*
 * Builds version 7 of the pH map on the optional statements, with totals per PROCEDENCIA and no
 * chamber legend, plus a "Conforme Para" switch and a free-text observation. FormShow loads the
 * observation of the session's company into the memo. openData writes the memo's text back for
 * that company before the base reads the map. The layout reads the memo text and hides the STATUS
 * column through lambdas at print time, while extraParams passes the same switch to the
 * statements.
 */
#include "reports/slaughter/ph_map/TF_RMapaRegistroPHV7.h"

#include "common/U_VANTO7.h"
#include "reports/slaughter/ph_map/PhMapSql.h"
#include "shell/TGlobal_Library.h"

#include <QCheckBox>
#include <QPlainTextEdit>

namespace pistagem::reports {

PISTAGEM_FORM_ENTRY(RMapaRegistroPHV7)

namespace {
PhMapVersion versao7()
{
    PhMapVersion v { .statements = { .relatorio = ph_map::sql::kRelatorioOpcional,
                         .relatorioItem = ph_map::sql::kRelatorioItemOpcional,
                         .totalsBy = QStringLiteral("PROCEDENCIA"),
                         .chamberLegend = false } };
    ph_map::Layout& l = v.layout;
    l.twoColumns = true;
    QList<Column> c = ph_map::itemColumns(QStringLiteral("Motivo Desclassificação"), true);
    // QList::move takes "Conforme Para" from index 6 to 7, after the reasons.
    c.move(6, 7); // the reasons before "Conforme Para"
    l.items = c;
    l.boldRedAlert = true;
    l.openingMask = QStringLiteral("dd/mm/yyyy hh:nn");
    l.collectionMask.clear();
    l.totalsHeading = QStringLiteral("Habilitação");
    l.chamberLegend = false;
    l.lastPage = false;
    l.signatures = { QStringLiteral("Pistagem"), QStringLiteral("Qualidade") };
    l.emissionMask = QStringLiteral("dd/mm/yyyy hh:nn:ss");
    v.emptyMessage.clear();
    return v;
}

// The observation of the current company of the session: read at show and
// written by each request for that one company, whichever line is chosen
// (the company's row made when it has none).
const char kLeObservacao[] = R"(
 select observacao_r10
   from vanto_pcp.parametros
  where codigo_empresa = :codigo_empresa)";
// Each company has at most one row: it is inserted the first time and only its observation is
// replaced afterwards.
const char kGravaObservacao[] = R"(
 insert into vanto_pcp.parametros (codigo_empresa, observacao_r10)
 values (:codigo_empresa, :observacao_r10)
 on conflict (codigo_empresa) do update set observacao_r10 = excluded.observacao_r10)";
} // namespace

TF_RMapaRegistroPHV7::TF_RMapaRegistroPHV7(QWidget* owner)
    : PhMapForm(owner, versao7())
{
    setObjectName(QStringLiteral("F_RMapaRegistroPHV7"));
    FilterPanel* f = filters();
    ChkBxConformePara = f->checkBox(QStringLiteral("ChkBxConformePara"), QStringLiteral("Exibir \"Conforme Para\""));
    Memo1 = f->textMemo(QStringLiteral("Memo1"), QStringLiteral("Observações "));
    ph_map::Layout& l = version_.layout;
    // The text is read when the report prints, so edits made after construction appear.
    l.observation = [this] { return Memo1->toPlainText(); };
    // Only the STATUS column depends on the check box; every other field is always shown.
    l.columnShown
        = [this](const QString& field) { return field != QStringLiteral("STATUS") || ChkBxConformePara->isChecked(); };
}

int TF_RMapaRegistroPHV7::observationCompany()
{
    // A company code that is not numeric turns into 0 through toInt.
    return common::RetornaEmpresaAtual().toInt();
}

void TF_RMapaRegistroPHV7::FormShow(QObject* sender)
{
    PhMapForm::FormShow(sender);
    db::Query q(&shell::mainConnection());
    q.setSql(QString::fromUtf8(kLeObservacao));
    q.bind({ { QStringLiteral("codigo_empresa"), observationCompany() } });
    q.open();
    // With no row, or a null observation, the memo keeps whatever text it already had.
    if (!q.eof() && !q.field(0).isNull())
        Memo1->setPlainText(q.field(0).asString());
}

// The memo's whole text is kept, whether or not it changed, before the map
// is read.
void TF_RMapaRegistroPHV7::openData()
{
    // The save happens before the base's openData, whether or not the text changed.
    db::Query q(&shell::mainConnection());
    q.setSql(QString::fromUtf8(kGravaObservacao));
    q.bind({ { QStringLiteral("codigo_empresa"), observationCompany() },
        { QStringLiteral("observacao_r10"), Memo1->toPlainText() } });
    q.execSql();
    PhMapForm::openData();
}

QVariantMap TF_RMapaRegistroPHV7::extraParams() const
{
    // The statements get 1 when "Conforme Para" is shown and 0 otherwise.
    return { { QStringLiteral("EXIBIRCONFORMEPARA"), ChkBxConformePara->isChecked() ? 1 : 0 } };
}

} // namespace pistagem::reports
