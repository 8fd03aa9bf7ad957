#pragma once
// A station's lot picker: the lots a statement lists in a grid of the
// station's columns. "<F12> &Ok" (Enter, F12, a double click) takes the
// highlighted lot, the cancel button (Esc, F11) closes without one. After
// OK the statement's cursor stands on the chosen row.
#include "framework/TCF_Single_Form7.h"

#include <QVariantMap>
#include <QVector>
#include <memory>

class QTableWidget;
class QToolButton;

namespace pistagem::db {
class Query;
}

namespace pistagem::stations::kit {

class PesquisaLote : public framework::TCF_Single_Form7 {
    Q_OBJECT
public:
    struct Coluna {
        const char* titulo;
        const char* campo;
    };
    ~PesquisaLote() override;

    // The lot query, positioned on the highlighted row after OK.
    std::unique_ptr<db::Query> Q_Lote;
    QTableWidget* grdLotes;
    QToolButton* B_Ok;

protected:
    PesquisaLote(QWidget* owner, const QString& nome, const QString& cancela, const QVector<Coluna>& colunas);
    // Runs the statement with its values on the session's connection and
    // fills the grid; the first row is highlighted.
    void abre(const QString& sql, const QVariantMap& valores);
    void FormKeyDown(QObject* sender, int& key, Qt::KeyboardModifiers shift) override;

private:
    void ok();
    QVector<Coluna> colunas_;
};

} // namespace pistagem::stations::kit
