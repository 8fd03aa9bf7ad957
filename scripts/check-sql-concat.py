#!/usr/bin/env python3
"""Fails when statement text joins a column with a bare `||`.

The statements keep the meaning they have on the suite's database, whose
`||` skips a NULL operand; PostgreSQL's makes the whole text NULL (a legend
row without its label, a habilitation merged into an empty one). Text is
joined with concat(a, b, ...), which skips NULLs as that database does, or
NULLIF(concat(...), '') where every operand may be NULL and the result is
compared, grouped, sorted or tested for NULL (that database holds empty
text as NULL).

Every C++ string literal under the given folders (default: src) is read as
statement text; a `||` is allowed only between two quoted SQL literals.
"""
import pathlib
import re
import sys


def literals(text):
    """Yields (offset, body) of each string literal, skipping comments and
    character literals."""
    i, n = 0, len(text)
    while i < n:
        c = text[i]
        if text.startswith("//", i):
            i = text.find("\n", i)
            i = n if i < 0 else i
        elif text.startswith("/*", i):
            i = text.find("*/", i + 2)
            i = n if i < 0 else i + 2
        elif c == "R" and text.startswith('R"', i) and (i == 0 or not (text[i - 1].isalnum() or text[i - 1] == "_")):
            open_ = text.find("(", i + 2)
            delim = text[i + 2:open_]
            close = text.find(")" + delim + '"', open_)
            yield open_ + 1, text[open_ + 1:close]
            i = close + len(delim) + 2
        elif c == '"':
            j = i + 1
            while j < n and text[j] != '"':
                j += 2 if text[j] == "\\" else 1
            yield i + 1, text[i + 1:j]
            i = j + 1
        elif c == "'":
            j = i + 1
            while j < n and text[j] != "'":
                j += 2 if text[j] == "\\" else 1
            i = j + 1
        else:
            i += 1


BLANK = re.compile(r"(?:\s|\\n|\\t)*")


def bare_joins(body):
    """Offsets of each `||` in a literal that has an operand other than a
    quoted SQL literal on either side."""
    for m in re.finditer(r"\|\|", body):
        left = re.sub(r"(?:\s|\\n|\\t)+$", "", body[:m.start()])
        right = body[m.end():]
        right = right[BLANK.match(right).end():]
        if not (left.endswith("'") and right.startswith("'")):
            yield m.start()


def main(roots):
    bad = 0
    for root in roots:
        for path in sorted(pathlib.Path(root).rglob("*")):
            if path.suffix not in (".h", ".cpp"):
                continue
            text = path.read_text(encoding="utf-8")
            for start, body in literals(text):
                for at in bare_joins(body):
                    line = text.count("\n", 0, start + at) + 1
                    around = body[max(0, at - 30):at + 32].replace("\n", " ")
                    print(f"{path}:{line}: bare || in statement text (use concat): ...{around}...", file=sys.stderr)
                    bad += 1
    return 1 if bad else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:] or ["src"]))
