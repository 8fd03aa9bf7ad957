/*
 * Fills the two printer-port boxes and shows the station's stored ports in them, asking for a
 * first port and storing it when the row has none. itensPortas gives a box its fixed items.
 * carregaImpressorasEstacao then selects the stored ports, adding any that the list lacks.
 */
#include "stations/kit/ImpressorasEstacao.h"

#include "platform/db/Query.h"
#include "stations/kit/Nulavel.h"

#include <QComboBox>

namespace pistagem::stations::kit {

void itensPortas(QComboBox* c)
{
    c->addItems({ QStringLiteral("PRN"), QStringLiteral("TSPRN"), QStringLiteral("LPT1"), QStringLiteral("LPT2"),
        QStringLiteral("LPT3"), QStringLiteral("COM1"), QStringLiteral("COM2"), QStringLiteral("COM3"), QString() });
    // The empty last item is selected, so a box starts with no port.
    c->setCurrentIndex(c->count() - 1);
    // a port may be a whole path (a file): the box grows to show it, and
    // its row never squeezes it below that
    c->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    c->setSizePolicy(QSizePolicy::Minimum, c->sizePolicy().verticalPolicy());
}

bool carregaImpressorasEstacao(db::Connection& conexao, const QString& estacao, const QVariant& empresa,
    QComboBox* cmbPorta1, QComboBox* cmbPorta2, const std::function<QString()>& perguntaPorta)
{
    db::Query q(&conexao);
    q.setSql(QStringLiteral("SELECT /*PRG# 7183*/ P.QTDE_IMPRESSORAS_ESTACAO, P.PORTA_IMPRESSORA_1,"
                            " P.PORTA_IMPRESSORA_2, P.ID_PARAMETRO_BALANCA FROM VANTO_PCP.PARAMETRO_BALANCA P"
                            " WHERE P.CODIGO_EMPRESA = :CODIGO_EMPRESA AND P.ESTACAO = :ESTACAO"));
    q.param(QStringLiteral("ESTACAO")).setValue(estacao);
    q.param(QStringLiteral("CODIGO_EMPRESA")).setValue(empresa);
    q.open();
    // With no row for this station and company, the second box is hidden and the first is left as
    // it was.
    if (q.isEmpty()) {
        cmbPorta2->hide();
        return false;
    }
    QVariant porta1 = q.value(QStringLiteral("PORTA_IMPRESSORA_1"));
    if (nulo(porta1)) {
        const QString porta = perguntaPorta();
        // An empty answer stores nothing, and the first box ends up blank.
        if (!porta.isEmpty()) {
            db::Query u(&conexao);
            // NVL keeps an existing printer count and sets 1 only when it is null.
            u.setSql(QStringLiteral("UPDATE VANTO_PCP.PARAMETRO_BALANCA SET PORTA_IMPRESSORA_1 = :PORTA,"
                                    " QTDE_IMPRESSORAS_ESTACAO = NVL(QTDE_IMPRESSORAS_ESTACAO, 1)"
                                    " WHERE ID_PARAMETRO_BALANCA = :ID"));
            u.param(QStringLiteral("PORTA")).setValue(porta);
            u.param(QStringLiteral("ID")).setValue(q.value(QStringLiteral("ID_PARAMETRO_BALANCA")));
            u.execSql();
            // The chosen port is shown directly, without reading the row again.
            porta1 = porta;
        }
    }
    const auto mostra = [](QComboBox* c, const QVariant& p) {
        if (nulo(p)) {
            c->setCurrentText(QString());
            return;
        }
        // A port missing from the list (a file path, say) is added as an item so it can be
        // selected.
        if (c->findText(texto(p)) < 0)
            c->addItem(texto(p));
        c->setCurrentText(texto(p));
    };
    mostra(cmbPorta1, porta1);
    const QVariant porta2 = q.value(QStringLiteral("PORTA_IMPRESSORA_2"));
    mostra(cmbPorta2, porta2);
    cmbPorta2->setVisible(!nulo(porta2));
    return true;
}

} // namespace pistagem::stations::kit
