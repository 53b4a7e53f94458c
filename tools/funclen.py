#!/usr/bin/env python3
"""Lists the longest C++ functions: funclen.py [--most N] [DIR ...] (default engine game app).

A function is a brace block opened at namespace or class level after a signature;
its length counts the lines from the signature's line to the closing brace. Lambdas
and blocks inside a function count towards it."""
import re
import sys
from pathlib import Path

KEYWORDS = re.compile(r"^(if|for|while|switch|catch|do|else|return)\b")
SCOPE = re.compile(r"\b(namespace|class|struct|union|enum)\b[^()]*$|^extern\b")


def strip(text):
    """Blank out comments, strings and character literals, keeping line breaks."""
    out, i, n = [], 0, len(text)
    while i < n:
        c = text[i]
        if text.startswith("//", i):
            j = text.find("\n", i)
            j = n if j < 0 else j
            i = j
        elif text.startswith("/*", i):
            j = text.find("*/", i + 2)
            j = n if j < 0 else j + 2
            out.append("\n" * text.count("\n", i, j))
            i = j
        elif text.startswith('R"', i):
            m = re.match(r'R"([^(]*)\(', text[i:])
            end = text.find(")" + m.group(1) + '"', i) if m else -1
            j = n if end < 0 else end + len(m.group(1)) + 2
            out.append('""' + "\n" * text.count("\n", i, j))
            i = j
        elif c in "\"'":
            j = i + 1
            while j < n and text[j] != c:
                j += 2 if text[j] == "\\" else 1
            out.append(c + c)
            i = j + 1
        else:
            out.append(c)
            i += 1
    return "".join(out)


def functions(path):
    text = strip(path.read_text(encoding="utf-8", errors="replace"))
    stack, header, header_line, line = [], "", 1, 1
    for c in text:
        if c == "\n":
            line += 1
        if c == "{":
            head = " ".join(header.split())
            inside = any(kind == "fn" for kind, _, _ in stack)
            if inside:
                stack.append(("block", 0, ""))
            elif SCOPE.search(head) or not head.endswith(tuple(")")) and not re.search(
                    r"\)\s*(const|noexcept|override|final|->[^{]*|:.*)*$", head):
                stack.append(("scope", 0, ""))
            elif KEYWORDS.match(head) or "(" not in head:
                stack.append(("scope", 0, ""))
            else:
                name = re.sub(r"\)\s*(?<!:):(?!:).*$", ")", head)          # constructor initialisers
                name = re.search(r"([~\w:<>]+)\s*\(", name)
                stack.append(("fn", header_line, name.group(1) if name else head[:40]))
            header = ""
        elif c == "}":
            if stack:
                kind, start, name = stack.pop()
                if kind == "fn":
                    yield name, start, line - start + 1
            header = ""
        elif c == ";":
            header = ""
        else:
            if not header.strip() and not c.isspace():
                header_line = line
            header += c


def main(argv):
    most, dirs = 20, []
    while argv:
        a = argv.pop(0)
        if a == "--most":
            most = int(argv.pop(0))
        else:
            dirs.append(a)
    rows = []
    for d in dirs or ["engine", "game", "app"]:
        for p in sorted(Path(d).rglob("*")):
            if p.suffix in (".cpp", ".h"):
                rows += [(n, str(p), s, name) for name, s, n in functions(p)]
    rows.sort(reverse=True)
    total = len(rows)
    over = {k: sum(1 for r in rows if r[0] > k) for k in (30, 50, 80)}
    print(f"{total} functions; longer than 30 lines: {over[30]}, 50: {over[50]}, 80: {over[80]}")
    for n, p, s, name in rows[:most]:
        print(f"{n:4d}  {p}:{s}  {name}")


if __name__ == "__main__":
    main(sys.argv[1:])
