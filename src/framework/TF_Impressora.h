#pragma once
// "Configurações de Impressão": one label-printer port chosen from a list;
// the caller reads cbPortaImpressao after OK (nothing is stored here).
#include "framework/TCF_Single_Form7.h"

class QComboBox;
class QLabel;
class QPushButton;

namespace pistagem::framework {

class TF_Impressora : public TCF_Single_Form7 {
    Q_OBJECT
public:
    explicit TF_Impressora(QWidget* owner = nullptr);

    QLabel* Panel1;
    QComboBox* cbPortaImpressao;
    QPushButton* btnOk;

    void FormShow(QObject* sender) override;

    // The ports of the printer lists.
    static QStringList portas();

protected:
    // Builds one captioned list (TF_ImpressoraCouro adds a second).
    QComboBox* adicionaLista(const char* name, const QString& caption, QLabel** label);
    bool built_ = false;
};

} // namespace pistagem::framework
