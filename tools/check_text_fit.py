#!/usr/bin/env python3
"""Checks that every fixed label the language files fill fits its box in
both languages: for each entry of data/tables/translated_texts.json whose
text does not wrap, the widest line of its English and its Russian text, in
the label's font size and weight, must be no wider than the label's box, so
that no word runs over the edge of its pill, tab or button.

Exit status 0 when all fit, 1 with one line per label that does not.
Standard library only:  python3 tools/check_text_fit.py
"""

import json
import os
import re
import sys

ROOT = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
sys.path.insert(0, os.path.join(ROOT, "tools", "art"))
from fontmetrics import text_width  # noqa: E402

LANGUAGES = ("en", "ru")


def scene_objects(name):
    with open(os.path.join(ROOT, "data", name + ".json"), encoding="utf-8") as f:
        return json.load(f)["objects"]


def index_scene():
    """Every object of the scene by its path, includes spliced in."""
    paths = {}

    def walk(objects, parent):
        for obj in objects:
            if "include" in obj:
                walk(scene_objects(obj["include"]), parent)
                continue
            path = parent + "/" + obj["name"] if parent else obj["name"]
            paths[path] = obj
            walk(obj.get("children", []), path)

    walk(scene_objects("scene/main"), "")
    return paths


def find(paths, wanted):
    """The object at a path, or at the one path that ends with it (as the
    game's wiring finds a single name)."""
    if wanted in paths:
        return paths[wanted]
    found = [p for p in paths if p.endswith("/" + wanted)]
    return paths[found[0]] if len(found) == 1 else None


def read_language(code):
    texts = {}
    with open(os.path.join(ROOT, "data", "Languages", code + ".txt"), encoding="utf-8") as f:
        for line in f.read().split("\n"):
            line = line.rstrip("\r")
            if not line or line.startswith("#") or "=" not in line:
                continue
            key, value = line.split("=", 1)
            texts.setdefault(key, value.replace("\\n", "\n"))
    return texts


def main():
    paths = index_scene()
    languages = {code: read_language(code) for code in LANGUAGES}
    with open(os.path.join(ROOT, "data", "tables", "translated_texts.json"), encoding="utf-8") as f:
        entries = json.load(f)["texts"]
    problems = []
    for entry in entries:
        obj = find(paths, entry["object"])
        if obj is None or "text" not in obj:
            problems.append(f"{entry['object']}: no text object in the scene")
            continue
        text = obj["text"]
        if text.get("wrap", True):
            continue
        box = obj.get("size", [100, 100])[0]
        for code in LANGUAGES:
            value = re.sub(r"<[^>]+>", "", languages[code].get(entry["key"], ""))
            widest = max((text_width(line, text.get("size", 36), text.get("bold", False))
                          for line in value.split("\n")), default=0)
            if widest > box:
                problems.append(f"{code}: {entry['object']} ({entry['key']}) \"{value}\" is {widest:.0f} "
                                f"pixels wide in a box of {box}")
    for problem in problems:
        print(problem)
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main())
