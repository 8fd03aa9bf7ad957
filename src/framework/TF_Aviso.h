#pragma once
// The stations' large notice: a message over the whole window and the
// buttons Sim, OK and Não. `resposta` receives the answer (6 Yes, 1 OK,
// 7 No); `DisparaSomErro` asks for the error sound when it is shown.
#include <QDialog>

class QLabel;
class QFrame;
class QPushButton;

namespace pistagem::framework {

class TF_Aviso : public QDialog {
    Q_OBJECT
public:
    explicit TF_Aviso(QWidget* owner = nullptr);

    int resposta = 0;
    bool DisparaSomErro = false;

    QFrame* Panel1;
    QLabel* lblAviso;
    QPushButton* btnSim;
    QPushButton* btnOk;
    QPushButton* btnNao;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void responde(int valor);
    bool centred_ = false;
};

// Shows the notice modally with its OK button alone and returns when the
// operator presses OK.
void ExibeAviso(const QString& Texto, int TamanhoFonte, bool DisparaSomErro);

} // namespace pistagem::framework
