#pragma once
// The command barcode sheets the capture stations are worked with: the
// lists they print (read afresh for every sheet) and the sheet layouts.
// Code texts come from the command code format (CommandCode.h).
#include "platform/report/Report.h"
#include "platform/report/RowSource.h"

#include <memory>

namespace pistagem::db {
class Connection;
}

namespace pistagem::stations {

// In the order of the sheet screen's choices.
enum class CommandSheet { Reasons = 0, SexAgeBreed = 1, ClassificationCodes = 2, Shortcuts = 3 };

class CommandSheetLists {
public:
    report::MemoryRows reasons; // SIGLA, DESCRICAO, COD_BAR
    report::MemoryRows sexes; // SEXO, CODIGO
    report::MemoryRows ages; // CODIGO_IDADE, DESCRICAO, CODIGO
    report::MemoryRows breeds; // CODIGO_RACA, DESCRICAO, COD_BAR
    report::MemoryRows species; // ID_ESPECIE_GADO, DESCRICAO, COD_BARRA
    report::MemoryRows typifications; // ID_TIPIFICACAO_GADO, DESCRICAO, COD_BARRA
    report::MemoryRows qualities; // ID_QUALIDADE_CARCACA, DESCRICAO, COD_BARRA
    report::MemoryRows carcassTypifications; // ID_TIPIFICACAO_CARCACA, DESCRICAO, COD_BARRA

    void closeAll();
    void openReasons(db::Connection& c);
    void openSexes(db::Connection& c);
    void openAges(db::Connection& c);
    void openBreeds(db::Connection& c);
    void openSpecies(db::Connection& c);
    void openTypifications(db::Connection& c);
    void openQualities(db::Connection& c);
    void openCarcassTypifications(db::Connection& c);
    // Closes every list and opens the ones the sheet prints (none for the
    // shortcut sheet, which needs no connection).
    void openFor(CommandSheet sheet, db::Connection* c);
};

// The sheet's report; it reads the lists, which must outlive it.
std::unique_ptr<report::Report> buildCommandSheet(CommandSheet sheet, CommandSheetLists& lists);

} // namespace pistagem::stations
