#pragma once
// The stations' modal message box, which doubles as a small chooser: a
// label-printer port (ComboBox1), a sequence number (edtSeq), and in
// maintenance mode the pieces and bands of a label reprint. On OK it hands
// the choice to the screen that opened it (DestinoMensagem7.h) and writes
// pieces and bands into the temporary keys 1 and 2.
//
// A caller creates it with itself as owner, sets the message (Panel1's
// text) and its font, shows the controls it needs, sets p_manutencao or
// p_AposPesagem, runs it through the prompter and reads vConfirmado.
#include <QDialog>

class QCheckBox;
class QComboBox;
class QFrame;
class QLabel;
class QPushButton;

namespace pistagem::ui {
class TNumEdit;
}

namespace pistagem::framework {

class TF_Mensagem7 : public QDialog {
    Q_OBJECT
public:
    explicit TF_Mensagem7(QWidget* owner = nullptr);

    bool p_manutencao = false;
    bool p_AposPesagem = false;
    bool vConfirmado = false;

    QLabel* Panel1;
    QLabel* lblMensagem2;
    QComboBox* ComboBox1;
    ui::TNumEdit* edtSeq;
    QFrame* pnlParametros;
    QCheckBox* chkTraserio;
    QCheckBox* chkPontaAgulha;
    QCheckBox* chkDianteiro;
    QCheckBox* chkBandaA;
    QCheckBox* chkBandaB;
    QLabel* lblMensagem;
    QPushButton* SpeedButton1;
    QPushButton* btnCancelar;

    void FormShow();
    void SpeedButton1Click();
    void btnCancelarClick();

protected:
    void showEvent(QShowEvent* event) override;

private:
    bool centred_ = false;
};

} // namespace pistagem::framework
