#pragma once
// The demo slaughter day in a test's own database: the demo plant, its code
// lists, age bands with months and db/demo/400_dia_abate.sql (two lots of
// company 1 dated today, their corrals, transit documents, D.I.A.s, origins
// with their reasons and special ear-tag values, a corral reading and the
// control-point parameters). Tests change what they need on top of it.
#include "TestDatabase.h"

namespace testkit {

void loadSlaughterDay(const TestDatabase& db);

// The demo as the run command loads it (every db/demo/*.sql in name order)
// but for the plant days, whose reason codes the test fixtures hold already.
void loadDemo(const TestDatabase& db);

} // namespace testkit
