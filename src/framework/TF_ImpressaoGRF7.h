#pragma once
// Label graphics packages: lists the packages of GRF files, ticks those
// linked to the layouts in temporary key 99 (filled by the caller), and
// sends the files of the ticked packages (put in temporary key 1) through
// TF_ImpressaoGRF7_Enviar to the printer port of ".\PORT.INI".
//
// How a caller opens it: LimpaClausulaIn(99), InsereClausulaIn(99, id) per
// layout, create the dialog with itself as owner, set F_ImpressaoGRF7, run
// it through the prompter, clear F_ImpressaoGRF7 and free the dialog.
#include "framework/TCF_Single_Form7.h"
#include "platform/db/Query.h"

#include <QPointer>
#include <QVariant>
#include <QVector>

class QTabWidget;
class QTableWidget;
class QToolButton;

namespace pistagem::framework {

// One row of Q_GrfItem: a GRF file of a chosen package. SELECIONADO and
// STATUS are edited on screen only.
struct TArquivoGrf {
    int SELECIONADO = 1;
    QVariant ID_ARQUIVOS_GRF;
    QString NOME_ARQUIVO;
    QString STATUS;
    QString DESCRICAO_PACOTE;
};

class TF_ImpressaoGRF7 : public TCF_Single_Form7 {
    Q_OBJECT
public:
    explicit TF_ImpressaoGRF7(QWidget* parent = nullptr);
    ~TF_ImpressaoGRF7() override;

    void FormShow(QObject* sender) override;

    void btnConfirmarClick(QObject* sender);
    void btnPortaClick(QObject* sender);
    // Closes the dialog and clears temporary key 99.
    void SairClick(QObject* sender);
    void SelecionarTodos();
    void DesmarcarTodos();
    void InverterSelecao();

    // Packages in Q_Grf order with their tick (SELECIONADO).
    int pacoteCount() const;
    int pacoteSelecionado(int row) const;
    void setPacoteSelecionado(int row, int value);

    db::Query Q_Grf;
    db::Query Q_ExpGRF;
    db::Query Q_Layout;
    db::Query Q_GrfItem;
    // Q_GrfItem's rows, kept in memory for the send dialog.
    QVector<TArquivoGrf> GrfItens;

    QToolButton* btnConfirmar = nullptr;
    QToolButton* btnPorta = nullptr;
    QTabWidget* PageControl1 = nullptr;
    QTableWidget* grdPacotes = nullptr;
    QTableWidget* grdLayouts = nullptr;
    QToolButton* btnInverter = nullptr;
    QToolButton* btnDesmarcar = nullptr;
    QToolButton* btnSelecionar = nullptr;

private:
    void carregaPacotes();
    void carregaLayouts();
    void reabreGrfItem();
};

class TF_ImpressaoGRF7;
extern QPointer<TF_ImpressaoGRF7> F_ImpressaoGRF7;

} // namespace pistagem::framework
