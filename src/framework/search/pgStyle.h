#pragma once

namespace pistagem::framework {

// How a search dialog shows its list: alone, or with the search bar.
enum pgStyle { pgSingle, pgWordSearch };

} // namespace pistagem::framework
