#!/usr/bin/env python3
"""What a newcomer reads first: the README is at most 250 lines and opens
with two commands, one that builds yvts and draws a sample, one that runs
the whole suite; every link of the README and of docs/ leads to a file of
the sources (and to a heading of it, for a link with an anchor); and the
description of the yvts package names what people search for.

Usage: docs_test.py SOURCE_DIR
"""
import glob
import os
import re
import sys

SEARCHED = ["Korean", "Hangul", "banner", "Revised Romanization", "Korean keyboard",
            "Shift-JIS", "UTF-8"]


def slug(heading):
    """The anchor that GitHub gives a heading."""
    text = re.sub(r"[^\w\- ]", "", heading.strip().lower().replace("`", ""))
    return text.replace(" ", "-")


def anchors(path):
    with open(path, encoding="utf-8") as f:
        return {slug(line.lstrip("#")) for line in f if re.match(r"#{1,6} ", line)}


def links(text):
    # Markdown links and images, and the src of an <img>; not inside code.
    text = re.sub(r"```.*?```", "", text, flags=re.S)
    text = re.sub(r"`[^`\n]*`", "", text)
    return re.findall(r"\]\(([^)\s]+)\)", text) + re.findall(r'src="([^"]+)"', text)


def broken_links(path):
    problems = []
    with open(path, encoding="utf-8") as f:
        text = f.read()
    for link in links(text):
        if re.match(r"[a-z]+:", link):
            continue
        target, _, anchor = link.partition("#")
        file = os.path.normpath(os.path.join(os.path.dirname(path), target)) if target else path
        if not os.path.isfile(file):
            problems.append(f"{path}: {link}: no such file")
        elif anchor and file.endswith(".md") and anchor not in anchors(file):
            problems.append(f"{path}: {link}: no such heading")
    return problems


def readme_problems(readme):
    with open(readme, encoding="utf-8") as f:
        lines = f.read().split("\n")
    problems = []
    if len(lines) - 1 > 250:
        problems.append(f"README.md has {len(lines) - 1} lines, more than 250")
    opening = lines[1:6]
    if opening[:2] != ["", "```sh"] or opening[4] != "```":
        problems.append("README.md does not open with a block of two commands")
    elif "yvts" not in opening[2] or "cmake --workflow --preset release" != opening[3]:
        problems.append("README.md's commands are not the sample's and the suite's")
    return problems


def description_problems(packages):
    with open(packages, encoding="utf-8") as f:
        text = f.read()
    block = re.search(r"CPACK_DEBIAN_PROGRAMS_DESCRIPTION(.*?)\)\n", text, re.S)
    if block is None:
        return [f"{packages}: no description of the yvts package"]
    description = " ".join(re.findall(r'"((?:[^"\\]|\\.)*)"', block.group(1))).replace("\\n", " ")
    description = re.sub(r"\s+", " ", description)
    return [f"the yvts package's description does not name {word}"
            for word in SEARCHED if word not in description]


def main():
    source = sys.argv[1]
    readme = os.path.join(source, "README.md")
    problems = readme_problems(readme) + broken_links(readme)
    for doc in sorted(glob.glob(os.path.join(source, "docs", "*.md"))):
        problems += broken_links(doc)
    problems += description_problems(os.path.join(source, "cmake", "packages.cmake"))
    for problem in problems:
        print(problem)
    return 1 if problems else 0


sys.exit(main())
