#pragma once
// Sends the ticked GRF files of the package dialog (F_ImpressaoGRF7's file
// list) to the port sPorta, one by one: each file is one open, write (its
// content unchanged, UTF-8, no line end) and close of the port; "TSPRN" and
// "PRN" are the print spooler's default destination. Each file's outcome
// goes to the log box and its Status; a file sent is unticked and logged in
// vanto_pcp.arquivos_grf_impressao on a connection of its own, so that the
// log's commit never commits the caller's pending work.
#include "framework/TCF_Single_Form7.h"

class QPlainTextEdit;
class QTableWidget;
class QToolButton;

namespace pistagem::framework {

class TF_ImpressaoGRF7;

class TF_ImpressaoGRF7_Enviar : public TCF_Single_Form7 {
    Q_OBJECT
public:
    explicit TF_ImpressaoGRF7_Enviar(QWidget* parent = nullptr);

    void formCreate() override;
    void btnConfirmarClick(QObject* sender);

    QString sPorta;

    QToolButton* btnConfirmar = nullptr;
    QTableWidget* grdArquivos = nullptr;
    QPlainTextEdit* Memo1 = nullptr;

    // Refreshes the grid from the package dialog's file list.
    void mostraArquivos();

private:
    void leGrade();
};

} // namespace pistagem::framework
