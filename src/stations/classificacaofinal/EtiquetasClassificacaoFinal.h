#pragma once
// The labels of the final classification station: the label printer set up
// at show and on a change of either port box, the layout check, the print
// after a save, the last label, the second copy, the blank label and the
// label graphics. The station owns one and hands it what it shows on (its
// progress gauge, its dialogs' owner, its large message) and, at each call,
// the values the call is about.
#include "common/ViaEtiqueta.h"
#include "stations/classificacaofinal/ParametrosClassificacao.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <functional>
#include <memory>

class QLabel;
class QProgressBar;

namespace pistagem::common {
class TImprimeEtqClass;
}
namespace pistagem::framework {
class TCF_Global_Form7;
}

namespace pistagem::stations::classificacaofinal {

// Where the labels show their work and ask the operator.
struct TelaEtiquetas {
    framework::TCF_Global_Form7* janela = nullptr; // the dialogs' owner
    QProgressBar* progresso = nullptr; // "Gerando Etiquetas"
    QLabel* legenda = nullptr;
    std::function<void(const QString&, int)> mensagemGrande;
};

class EtiquetasClassificacaoFinal {
public:
    EtiquetasClassificacaoFinal(const ParametrosClassificacao& parametros, const QVariant& empresa, TelaEtiquetas tela);
    ~EtiquetasClassificacaoFinal();

    // Sets the label printer up for the day and the two ports.
    void configura(const QDate& dataAbate, const QString& porta1, const QString& porta2);
    bool configurada() const { return etq_ != nullptr; }
    // False after showing why the layout cannot print.
    bool validaLayout();
    // The labels of a saved band on every configured printer, on its
    // record's slaughter date (invalid: the day set up): how many were
    // written (-1: the print failed and said why).
    int imprimeAposGravar(
        const QString& cracha, const QString& banda, const QVariant& idRegistro, const QDate& dataAbate = {});
    // "Última Etiqueta": the last label (badge key and band) again, one copy;
    // the badge key this screen's last save printed is that save's band of
    // its record, on the record's own date.
    void ultimaEtiqueta(const QString& cracha, const QString& banda);
    // "Segunda Via": the dialog that reprints a label of the day.
    void segundaVia();
    // One record's labels again, as a second copy (port empty: every
    // printer; band empty: "AB").
    void SegundaVia(const QString& codigo, const QString& porta, const QString& banda, const QVariant& idRegistro);
    // "Carregar GRF": the label graphics of the classification layout.
    void carregaGrf();
    // "Etiqueta em Branco": the layout and copies asked, written empty to
    // the chosen port (`portas`: the port boxes' choices; `porta1` the first).
    void etiquetaBranco(const QStringList& portas, const QString& porta1);
    // The layout chosen with every data field empty, as fixed-width text.
    void GeraEtiquetaBranco(int quantidade);
    // 1 after a second copy.
    int nImprimiu() const { return nImprimiu_; }

private:
    common::TImprimeEtqClass& impressora();
    int imprime(const QString& codigo, common::ViaEtiqueta via, const QString& porta, const QString& banda,
        const QVariant& idRegistro);
    // The record of a label code of the day (exact badge), when there is one.
    QVariant registroDoCracha(const QString& cracha);

    const ParametrosClassificacao& p_;
    QVariant empresa_;
    TelaEtiquetas tela_;
    std::unique_ptr<common::TImprimeEtqClass> etq_;
    QDate dataAbate_;
    QString porta1_, porta2_;
    QString portaBranco_; // the blank label's port
    QVariant layoutBranco_; // the blank label's layout
    int nImprimiu_ = 0;
    // The last save's labels: badge key, band, record and its slaughter
    // date.
    struct Impressa {
        QString cracha, banda;
        QVariant idRegistro;
        QDate dataAbate;
    } ultima_;
};

} // namespace pistagem::stations::classificacaofinal
