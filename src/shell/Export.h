#pragma once
// The module is built with hidden visibility; only what carries this mark
// is visible to the host (the C-linkage entry points).
#define PISTAGEM_EXPORT __attribute__((visibility("default")))
