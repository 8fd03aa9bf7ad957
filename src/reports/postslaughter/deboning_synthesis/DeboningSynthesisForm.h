#pragma once
// "R20 - Pistagem - Sintese de Produção (Desossa)": the input of each
// deboning production order (the quarters weighed into it, by piece type,
// code, certificate and inspection number) beside its output (the boxes it
// put into stock, by habilitation, destination country and product), an
// order per page. Each version is a row of its differences
// (DeboningSynthesisVersion).
#include "platform/report/FilteredRows.h"
#include "reports/common/ColumnTable.h"
#include "reports/postslaughter/deboning_synthesis/DeboningPanelForm.h"

#include <QMap>
#include <memory>

class QCheckBox;
class QPlainTextEdit;

namespace pistagem::reports::deboning_synthesis {

struct DeboningSynthesisVersion {
    bool observacao = true; // "Observação", printed at the end of the report
    // "Quebra por Lote EUA": the outputs broken by separation lot, each
    // lot's outputs on lines of their own even when it is not ticked
    bool loteEua = false;
    // a hindquarter's words in the plain and the grouped input list and in
    // the header's piece types
    QString traseiro = QStringLiteral("TRASEIRO");
    QString traseiroAgrupado = QStringLiteral("TRASEIRO");
    QString traseiroCabecalho = QStringLiteral(" Traseiro / ");
    // the grouped input list traces an order without output's quarters as
    // the others' (matured or not, habilitation by final destination)
    bool semSaidaRastreada = false;
};

class DeboningSynthesisForm : public DeboningPanelForm {
    Q_OBJECT
public:
    DeboningSynthesisForm(const DeboningSynthesisVersion& versao, QWidget* owner);

    void FormShow(QObject* sender) override;

protected:
    void writeKeys() override;
    void openData() override;
    bool checkData() override;
    void buildReport(report::Report& report) override;

private:
    QVariantMap parametrosV7() const;
    // The input list of an order (rows of the one statement of the request).
    report::MemoryRows& entradas(const QVariant& op);
    std::shared_ptr<report::Report> listaEntradas(bool agrupada);

    DeboningSynthesisVersion versao_;
    CodeFilter* edtProduto = nullptr;
    QCheckBox* cbAgruparHabilitacao = nullptr;
    QCheckBox* ChkBxAssinaturas = nullptr;
    QCheckBox* cbExibirOPsSemSaida = nullptr;
    QCheckBox* cbQuebraLoteEua = nullptr;
    QPlainTextEdit* edtObservacao = nullptr;

    ReportQuery Q_EntradasSemSaidas;
    ReportQuery Q_Relatorio;
    ReportQuery Q_RelEntradas;
    std::unique_ptr<report::FilteredRows> entradasPorOrdem_;
    QMap<qlonglong, report::MemoryRows> entradas_; // node-based: a sub-report keeps its rows
    std::shared_ptr<report::Report> simples_, agrupada_;
    ColumnTable colunas_;
    QStringList assinaturas_;
};

} // namespace pistagem::reports::deboning_synthesis
