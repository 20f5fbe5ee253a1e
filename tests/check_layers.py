#!/usr/bin/env python3
"""Fails when a source folder includes a folder above its own.

The folders stand in one order, bottom to top; a lower part asks a higher one by
signal, never by include, so the libraries never form a cycle.
"""
import pathlib
import re
import sys

ORDER = ["platform", "model", "link", "editing", "reports", "monitoring", "shell"]
INCLUDE = re.compile(r'^\s*#\s*include\s+"([a-z_]+)/', re.M)


def main(src: pathlib.Path) -> int:
    faults = []
    for path in sorted(src.rglob("*")):
        if path.suffix not in {".h", ".cpp"}:
            continue
        folder = path.relative_to(src).parts[0]
        if folder not in ORDER:
            continue
        for target in INCLUDE.findall(path.read_text(encoding="utf-8", errors="replace")):
            if target in ORDER and ORDER.index(target) > ORDER.index(folder):
                faults.append(f"{path.relative_to(src)} includes {target}/")
    for fault in faults:
        print(fault)
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main(pathlib.Path(sys.argv[1])))
