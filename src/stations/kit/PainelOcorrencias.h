#pragma once
// "Ocorrências Qualidade": the quality occurrences noted per band for the
// carcass being classified, the panel the classification stations share.
// A band box (`cmbBanda`: "A", "B", "AB"), the occurrence picker
// (`cmbOcorrencia`, codes of VANTO_PEC.OCORRENCIA_QUALIDADE), "+"
// (`btnAdicionarOcorrencia`), "-" (`btnExcluirOcorrencia`) and the grid of
// the noted pairs (`grdOcorrencias`: "Banda", "Ocorrência").
//
// Deletion mode (switched by the station's commands) paints the panel red
// and turns "+" into the deletion of the chosen pair; it ends after one
// such deletion. A pair is noted once: adding it again, or deleting a pair
// that is not noted, is refused with a message and leaves the list as it
// was. The noted list lives until the next carcass (`limpa`) or the save
// that stores it (`ocorrencias`).
#include <QString>
#include <QVector>
#include <QWidget>
#include <functional>

class QComboBox;
class QLabel;
class QTableWidget;
class QToolButton;

namespace pistagem::db {
class Connection;
}

namespace pistagem::stations::kit {

class PainelOcorrencias : public QWidget {
    Q_OBJECT
public:
    struct Ocorrencia {
        qint64 id = 0; // ID_OCORRENCIA_QUALIDADE
        QString banda;
        QString codigo;
    };
    explicit PainelOcorrencias(QWidget* parent = nullptr);

    // A refused "+" (its text); by default nothing is shown.
    void aoRecusar(std::function<void(const QString&)> mostra) { recusa_ = std::move(mostra); }
    // After each "+" (the station puts the focus back on its reading field).
    void aposAdicionar(std::function<void()> acao) { apos_ = std::move(acao); }

    // Reads the occurrence codes again (the picker's list).
    void carregaCodigos(db::Connection& conexao);
    // Chooses the occurrence of that code (exact); false when unknown.
    bool escolheCodigo(const QString& codigo);
    // The band: "A", "B" or "AB"; an unknown text chooses the first ("A").
    void escolheBanda(const QString& banda);
    const QString& banda() const { return banda_; }

    // "+": notes (or in deletion mode deletes) the chosen pair.
    void adiciona();
    // "-": deletes the grid's current pair.
    void exclui();
    void ativaDesativaModoExclusao(bool ativo);
    bool modoExclusao() const { return exclusao_; }

    // The occurrence commands of a station (upper case, "X" first):
    // "XF12-EX" / "XF12-C-EX" switch deletion mode on / off (while the
    // panel shows), "XF12" + band focuses the band box and chooses the band
    // of characters 6-7, "XALT+F12" + code focuses the occurrence box and
    // notes the code from character 10 on. Nenhum: the text is none of them.
    enum class Comando { Nenhum, Tratado, CodigoDesconhecido };
    Comando comando(const QString& texto);

    // The noted pairs; empties them.
    const QVector<Ocorrencia>& ocorrencias() const { return lista_; }
    void limpa();

    QLabel* lblOcorrencias;
    QComboBox* cmbBanda;
    QComboBox* cmbOcorrencia;
    QToolButton* btnAdicionarOcorrencia;
    QToolButton* btnExcluirOcorrencia;
    QTableWidget* grdOcorrencias;

private:
    void mostraLista();
    void pinta();
    QString banda_ = QStringLiteral("A");
    bool exclusao_ = false;
    QVector<Ocorrencia> lista_;
    std::function<void(const QString&)> recusa_;
    std::function<void()> apos_;
};

} // namespace pistagem::stations::kit
