#!/usr/bin/env python3
"""Rewrites a scene file so that small objects and arrays sit on one line.

Keeps a leading // comment block. Usage: compact_json.py FILE..."""
import json
import sys

WIDTH = 110


def fmt(v, indent=0):
    flat = json.dumps(v, separators=(", ", ": "))
    if len(flat) + indent <= WIDTH or not isinstance(v, (dict, list)) or not v:
        return flat
    pad = " " * (indent + 2)
    if isinstance(v, list):
        items = [pad + fmt(x, indent + 2) for x in v]
        return "[\n" + ",\n".join(items) + "\n" + " " * indent + "]"
    items = [pad + json.dumps(k) + ": " + fmt(x, indent + 2) for k, x in v.items()]
    return "{\n" + ",\n".join(items) + "\n" + " " * indent + "}"


def strip_comments(text):
    out, i, in_str = [], 0, False
    while i < len(text):
        c = text[i]
        if in_str:
            out.append(c)
            if c == "\\":
                out.append(text[i + 1]); i += 1
            elif c == '"':
                in_str = False
        elif c == '"':
            in_str = True; out.append(c)
        elif text.startswith("//", i):
            while i < len(text) and text[i] != "\n":
                i += 1
            continue
        elif text.startswith("/*", i):
            i = text.index("*/", i) + 2
            continue
        else:
            out.append(c)
        i += 1
    return "".join(out)


for path in sys.argv[1:]:
    text = open(path).read()
    head = []
    for line in text.splitlines():
        if line.startswith("//"):
            head.append(line)
        else:
            break
    data = json.loads(strip_comments(text))
    open(path, "w").write("\n".join(head + [fmt(data)]) + "\n")
