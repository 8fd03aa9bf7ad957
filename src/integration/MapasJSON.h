#pragma once
// Column-to-JSON maps: for each JSON key of a service body, the dataset
// column that feeds it and how its value is written. The eight maps are
// built once at the module's start-up (CriaMapasJSON, registered as a unit
// initialisation) and never change afterwards.
#include "integration/FonteDados.h"
#include "integration/JsonTexto.h"

#include <QList>
#include <QString>

namespace pistagem::integration {

enum class TJSONTipoCampo { tpString, tpNumeric, tpInteger, tpBoolean, tpDate, tpDateTime, tpMoney };

class TDeDadosParaJSON {
public:
    TDeDadosParaJSON(const QString& ANomeColunaDataSet, const QString& ANomeColunaAPI, TJSONTipoCampo ATipoDoCampoJSon)
        : NomeColunaDataSet(ANomeColunaDataSet)
        , NomeColunaAPI(ANomeColunaAPI)
        , TipoDoCampoJSON(ATipoDoCampoJSon)
    {
    }
    QString NomeColunaDataSet;
    QString NomeColunaAPI;
    TJSONTipoCampo TipoDoCampoJSON;
};

// The entries in JSON order.
using TMapaJSON = QList<TDeDadosParaJSON>;

extern const TMapaJSON* MapaEscalaAbate;
extern const TMapaJSON* MapaNotaFiscal;
extern const TMapaJSON* MapaClassificacaoAbate;
extern const TMapaJSON* MapaPesoResgate;
extern const TMapaJSON* MapaAtualizaPeso;
extern const TMapaJSON* MapaCancelaPeso;
extern const TMapaJSON* MapaCorrelacionamento;
extern const TMapaJSON* MapaCodigoBarras;

// Builds the eight maps (once; later calls do nothing).
void CriaMapasJSON();
// Frees them and clears the references.
void LiberaMapasJSON();

// The member of one entry for the current record, added to the object.
void adicionaMembro(JsonObjetoTexto& object, const FonteDados& rows, const TDeDadosParaJSON& entry);
// The object of the current record: every entry of the map in order, then,
// with invoices, the member notas_fiscais holding the given array text.
// No dataset: empty text. The cursor does not move.
QString MontaJSONRegistro(
    FonteDados* rows, const TMapaJSON& map, const QString& notasFiscais = QString(), bool comNotas = false);
// The array of every record from the first ("[]" without records); the
// cursor is left after the last record. No dataset: empty text.
QString MontaJSONDataSet(FonteDados* rows, const TMapaJSON& map);

} // namespace pistagem::integration
