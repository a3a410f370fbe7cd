#!/usr/bin/env python3
"""Fails on an #include that breaks the layer map (docs/build.md, "Layers").

engine knows nothing of the rest; platform knows only engine; server is its
own service; the game folders rank from framework (lowest) to process and a
folder includes only its own rank or lower; app puts it all together. Only
engine, platform and server include operating-system and network headers.
Each allowed breach is one line of scripts/layer-exceptions.txt with its
reason; a line that no longer matches an include fails too, so the list
stays true.
"""
import os
import re
import sys

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
EXCEPTIONS = os.path.join("scripts", "layer-exceptions.txt")

GAME = ["framework", "save", "content", "board", "match", "board_view", "items",
        "level", "shop", "meta", "pet", "online", "devtools", "process"]
CHECKED = ["engine", "platform", "server"] + GAME + ["app"]
SOURCE_EXT = (".h", ".hpp", ".cpp", ".cc", ".inl")

# The folders each non-game folder may include, besides itself.
ALLOWED = {
    "engine": set(),
    "platform": {"engine"},
    "server": set(),
    "app": set(CHECKED),
}
# Folders that may talk to the operating system and the network directly.
SYSTEM_USERS = {"engine", "platform", "server"}
SYSTEM_HEADER = re.compile(
    r"^(sys/|arpa/|netinet/|net/|SDL|unistd\.h$|fcntl\.h$|netdb\.h$|ifaddrs\.h$|"
    r"dlfcn\.h$|poll\.h$|pwd\.h$|termios\.h$|windows\.h$|winsock|httplib\.h$|curl/)")
INCLUDE = re.compile(r'^\s*#\s*include\s*([<"])([^>"]+)[>"]')


def rule_broken(folder, target):
    """The rule an include of a header in `target` from `folder` breaks, or None."""
    if target == folder or target not in CHECKED:
        return None
    if folder in ALLOWED:
        if target in ALLOWED[folder]:
            return None
        if folder == "engine":
            return "engine knows nothing of the game, platform or server"
        if folder == "platform":
            return "platform knows only engine"
        return "server is a service of its own"
    if target in ("engine", "platform"):
        return None
    if target in GAME and GAME.index(target) < GAME.index(folder):
        return None
    if target in GAME:
        return f"{folder}/ ranks below {target}/ in the game's folders"
    return f"the game reaches {target}/ only through platform/"


def read_exceptions(path):
    entries = {}
    problems = []
    with open(path, encoding="utf-8") as f:
        for number, line in enumerate(f, 1):
            text = line.strip()
            if not text or text.startswith("#"):
                continue
            parts = text.split(None, 2)
            if len(parts) < 3:
                problems.append(f"{EXCEPTIONS}:{number}: needs a file, a header and a reason")
                continue
            entries[(parts[0], parts[1])] = number
    return entries, problems


def scan(root):
    """Every include of the checked folders as (file, line, header, is_system)."""
    for folder in CHECKED:
        for dirpath, _, names in os.walk(os.path.join(root, folder)):
            for name in sorted(names):
                if not name.endswith(SOURCE_EXT):
                    continue
                path = os.path.join(dirpath, name)
                rel = os.path.relpath(path, root).replace(os.sep, "/")
                with open(path, encoding="utf-8", errors="replace") as f:
                    for number, line in enumerate(f, 1):
                        m = INCLUDE.match(line)
                        if m:
                            yield rel, number, m.group(2), m.group(1) == "<"


def check(root):
    """The problems of the tree at root, one line each."""
    exceptions, problems = read_exceptions(os.path.join(root, EXCEPTIONS))
    used = set()
    for rel, number, header, system in scan(root):
        folder = rel.split("/", 1)[0]
        if system:
            if folder in SYSTEM_USERS or not SYSTEM_HEADER.match(header):
                continue
            key = (rel, f"<{header}>")
            rule = "only platform/ talks to the operating system and the network"
        else:
            rule = rule_broken(folder, header.split("/", 1)[0] if "/" in header else folder)
            if rule is None:
                continue
            key = (rel, header)
        if key in exceptions:
            used.add(key)
        else:
            problems.append(f"{rel}:{number}: includes {key[1]}: {rule}")
    for key, number in exceptions.items():
        if key not in used:
            problems.append(f"{EXCEPTIONS}:{number}: {key[0]} no longer includes {key[1]}; "
                            "remove the line")
    return problems, len(used)


# (file, include, flagged) on a small tree of its own: the rules, the listed
# exception and the stale one.
SELF_TEST_CASES = [
    ("engine/A.h", '"framework/B.h"', True),
    ("engine/A.cpp", '"engine/A.h"', False),
    ("platform/P.cpp", '"engine/A.h"', False),
    ("platform/P.cpp", '"save/S.h"', True),
    ("server/S.cpp", '"platform/P.h"', True),
    ("board/B.cpp", '"content/C.h"', False),
    ("board/B.cpp", '"board_view/V.h"', True),
    ("board_view/V.cpp", '"match/M.h"', False),
    ("shop/S.cpp", '"meta/M.h"', True),
    ("shop/sub/S.cpp", '"shop/T.h"', False),
    ("meta/M.cpp", '"server/S.h"', True),
    ("app/main.cpp", '"server/S.h"', False),
    ("shop/S.cpp", "<sys/socket.h>", True),
    ("shop/S.cpp", "<vector>", False),
    ("online/O.cpp", "<httplib.h>", True),
    ("platform/N.cpp", "<netdb.h>", False),
    ("items/Listed.cpp", '"pet/P.h"', False),
]
SELF_TEST_EXCEPTIONS = ("items/Listed.cpp  pet/P.h  design: listed\n"
                        "items/Gone.cpp  pet/P.h  not yet moved: stale\n")


def self_test():
    import tempfile
    with tempfile.TemporaryDirectory() as root:
        for rel, include, _ in SELF_TEST_CASES:
            os.makedirs(os.path.join(root, os.path.dirname(rel)), exist_ok=True)
            with open(os.path.join(root, rel), "a", encoding="utf-8") as f:
                f.write(f"#include {include}\n")
        os.makedirs(os.path.join(root, "scripts"))
        with open(os.path.join(root, EXCEPTIONS), "w", encoding="utf-8") as f:
            f.write(SELF_TEST_EXCEPTIONS)
        problems, _ = check(root)
    failures = []
    for rel, include, flagged in SELF_TEST_CASES:
        shown = include.strip('"')
        found = any(p.startswith(rel + ":") and f"includes {shown}:" in p for p in problems)
        if found != flagged:
            failures.append(f"{rel} including {include}: {'missed' if flagged else 'flagged'}")
    if not any("items/Gone.cpp no longer includes pet/P.h" in p for p in problems):
        failures.append("the stale exception was not reported")
    for f in failures:
        print(f"layer check self-test: {f}", file=sys.stderr)
    return 1 if failures else 0


def main():
    if sys.argv[1:] == ["--self-test"]:
        return self_test()
    root = sys.argv[1] if len(sys.argv) > 1 else ROOT
    problems, listed = check(root)
    for p in problems:
        print(p, file=sys.stderr)
    if problems:
        print(f"layer check: {len(problems)} problem(s); see docs/build.md, \"Layers\"",
              file=sys.stderr)
        return 1
    print(f"layer check: passed ({listed} listed exceptions)")
    return 0


if __name__ == "__main__":
    sys.exit(main())
