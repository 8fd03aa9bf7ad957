#pragma once
// "Porta Impressão": the workstation's label-printer port, kept in the port
// file of the current folder (common/PortFile.h). The combo box lists the
// usual ports and takes any typed name (a shared printer's path).
#include "framework/TCF_Single_Form7.h"

class QComboBox;
class QGroupBox;
class QToolButton;

namespace pistagem::framework {

class TF_PortaImpressao7 : public TCF_Single_Form7 {
    Q_OBJECT
public:
    explicit TF_PortaImpressao7(QWidget* owner = nullptr);

    QToolButton* B_OK;
    QGroupBox* GroupBox1;
    QComboBox* ComboBox1;

    void FormShow(QObject* sender) override;
    void B_OKClick();
};

} // namespace pistagem::framework
