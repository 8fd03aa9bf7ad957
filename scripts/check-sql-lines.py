#!/usr/bin/env python3
"""Fails when a report's SQL literal carries on the line of the one before.

Each line of a statement is one literal. A literal that follows another on
the next line, when the one before does not end its line ("\\n") and the new
one does not start with a blank, is a line cut in two (by the formatter:
"DISTINC" "T"). Statements are kept in `// clang-format off` regions or raw
string literals so that it cannot happen again.
"""
import pathlib
import re
import sys

LITERAL = re.compile(r'(?<![A-Za-z0-9_])"((?:[^"\\\n]|\\.)*)"')


def cuts(path):
    text = path.read_text(encoding="utf-8")
    found = LITERAL.finditer(text)
    prev = next(found, None)
    for cur in found:
        between = text[prev.end():cur.start()]
        a, b = prev.group(1), cur.group(1)
        if ("\n" in between and between.replace("\\\n", "").strip() == ""
                and not a.endswith("\\n") and b and not b[0].isspace()):
            yield text.count("\n", 0, cur.start()) + 1, a[-30:], b[:30]
        prev = cur


def main(roots):
    bad = 0
    for root in roots:
        for path in sorted(pathlib.Path(root).rglob("*")):
            if path.suffix in (".h", ".cpp"):
                for line, a, b in cuts(path):
                    print(f"{path}:{line}: SQL line cut: ...{a!r} {b!r}...", file=sys.stderr)
                    bad += 1
    return 1 if bad else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:] or ["src/reports"]))
