#pragma once
// Generates a report into its page model, once. Band handlers run here,
// once per band instance in page order; previewing, paging back and forth
// and printing only paint the result and never run them again.
#include "platform/report/PageModel.h"
#include "platform/report/Report.h"

#include <QDateTime>
#include <QLocale>
#include <optional>

namespace pistagem::report {

struct GenerateOptions {
    QDateTime printTime; // "Emissão"; the current time when not set
    std::optional<QLocale> locale; // the module's locale when not set
};

Document generate(Report& report, const GenerateOptions& options = {});

} // namespace pistagem::report
