#pragma once
// What the small reports around the schedule leave out of the shared page
// frame.
#include "platform/report/Report.h"

namespace pistagem::reports::companions {

// A footer with the maker's label and the page number only: no user, no
// emission date.
inline void footerWithoutUserNorEmission(report::Report& r)
{
    for (const char* name : { "ppLabelUsuario", "ppDBTextUsuario", "ppLabelEmissao", "ppSystemVariableEmissao" })
        if (report::Element* e = r.pageFooter.find(QString::fromLatin1(name)))
            e->visible = false;
}

// A footer without the emission date.
inline void footerWithoutEmission(report::Report& r)
{
    for (const char* name : { "ppLabelEmissao", "ppSystemVariableEmissao" })
        if (report::Element* e = r.pageFooter.find(QString::fromLatin1(name)))
            e->visible = false;
}

} // namespace pistagem::reports::companions
