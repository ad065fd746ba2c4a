#!/usr/bin/env python3
"""Checks that every #include runs down the layers, never up and never sideways.

Each folder below may include its own files and those of the folders it lists, and
nothing else. The table follows the libraries' link graph (the CMakeLists.txt files): a
program links shared libraries and the platform, never another program; a shared library
never includes a program; platform/ and files/ include no subsystem. The program's
assembly (browser/app/) is the one place that reaches across programs. Inside a folder,
a file that includes the files of a sub-folder is not included back by them, the table
orders the sub-folders of metadata/ and browser/ so that their includes run one way (the
main window owns its commands; they know it through commands::CommandWindow), and the top
of a kit (the imaging kit's thumbnails and dialogs) is included by nothing else of the kit.

    scripts/check-layers.py            # the check (CI runs it); exit 1 on a wrong include
    scripts/check-layers.py --table    # prints the table

Tests and benchmarks may include anything they test and are not checked.
"""
import pathlib
import re
import subprocess
import sys

ROOT = pathlib.Path(__file__).resolve().parent.parent

# folder -> the folders its files may include, besides its own, with their sub-folders.
# The longest folder that holds a file is the one it belongs to (browser/app/ is not
# browser/).
ALLOWED = {
    # The desktop's stand-ins and the shared file rules: the bottom layers.
    "platform": [],
    "files": [],
    # Shared libraries.
    "metadata": ["files", "platform"],
    # Inside metadata/: the text helpers and the keyword text below the decoders, the
    # search and the editor, which know nothing of each other.
    "metadata/text": [],
    "metadata/keywords": ["metadata/text", "files", "platform"],
    "metadata/tags": ["metadata/text", "metadata/keywords", "files", "platform"],
    "metadata/search": ["metadata/text", "metadata/keywords", "files", "platform"],
    "metadata/editor": ["metadata/text", "metadata/keywords", "files", "platform"],
    "markers": ["platform"],
    "photoset": ["platform"],
    "mapcontrols": ["platform"],
    # Programs and the subsystems they are made of.
    "viewer": ["metadata", "files", "platform"],
    "printing": ["photoset", "metadata", "files", "platform"],
    "photoapps": ["photoset", "markers", "metadata", "files", "platform"],
    "media": ["files", "platform"],
    "trailbook": ["markers", "metadata", "files", "platform"],
    "browser": ["metadata", "files", "platform"],
    # Inside browser/: the shared state and the folder listing at the bottom, the views and
    # tool windows on them, the commands above those, the main window on top of its parts.
    "browser/common": ["files", "platform"],
    "browser/listing": ["metadata", "files", "platform"],
    "browser/clipboard": ["files", "platform"],
    "browser/find": ["files", "platform"],
    "browser/views": ["browser/listing", "browser/common", "metadata", "files", "platform"],
    "browser/album": ["browser/clipboard", "browser/views", "browser/listing", "browser/common", "metadata", "files", "platform"],
    "browser/panel": ["browser/album", "browser/views", "browser/listing", "browser/common", "metadata", "files", "platform"],
    "browser/slideshow": ["browser/album", "browser/listing", "browser/common", "metadata", "files", "platform"],
    "browser/about": ["browser/common", "files", "platform"],
    "browser/preferences": ["browser/common", "files", "platform"],
    "browser/commands": [
        "browser/about", "browser/preferences", "browser/views", "browser/listing", "browser/common",
        "metadata", "files", "platform",
    ],
    "browser/window": [
        "browser/commands", "browser/preferences", "browser/panel", "browser/views", "browser/album",
        "browser/listing", "browser/common", "metadata", "files", "platform",
    ],
    # LumoraExplorer assembled: the main window and the windows of the other subsystems.
    "browser/app": ["browser", "viewer", "printing", "photoapps", "media", "photoset", "metadata", "files", "platform"],
}

# folder -> the folder around it, none of whose other files may include it: the top of a
# kit. Inside the imaging kit the thumbnails and the dialogs use the codecs, the headers
# and the metadata, and nothing of the kit uses them.
TOP = {
    "platform/imaging/thumbnails": "platform/imaging",
    "platform/imaging/dialogs": "platform/imaging",
}

# file -> the only folders (exactly, not their sub-folders) whose files may include it.
OWNED = {
    "browser/window/frmBrowserMain.h": ["browser/window", "browser/app"],
}

INCLUDE = re.compile(r'^\s*#\s*include\s+"([^"]+)"', re.MULTILINE)
SOURCES = (".h", ".hpp", ".cpp", ".c")


def folder_of(path):
    """The table's folder that holds path, or None when the table does not cover it."""
    best = None
    for folder in ALLOWED:
        if path == folder or path.startswith(folder + "/"):
            if best is None or len(folder) > len(best):
                best = folder
    return best


def below(target, folder):
    """True when target is folder or one of its sub-folders."""
    return target == folder or target.startswith(folder + "/")


def check():
    files = subprocess.run(["git", "ls-files"], cwd=ROOT, capture_output=True, text=True, check=True).stdout.split()
    wrong = []
    for name in files:
        if not name.endswith(SOURCES):
            continue
        own = folder_of(name)
        if own is None:
            continue
        text = (ROOT / name).read_text(encoding="utf-8", errors="replace")
        for match in INCLUDE.finditer(text):
            included = match.group(1)
            line = text.count("\n", 0, match.start()) + 1
            owners = OWNED.get(included)
            if owners is not None and str(pathlib.PurePosixPath(name).parent) not in owners:
                folders = ", ".join(owner + "/" for owner in owners)
                wrong.append(f"{name}:{line}: includes {included}, which only the files of {folders} may include")
                continue
            top = next((folder for folder in TOP if below(included, folder)), None)
            if top is not None and below(name, TOP[top]) and not below(name, top):
                wrong.append(f"{name}:{line}: includes {included}, which nothing else in {TOP[top]}/ may include")
                continue
            target = folder_of(included)
            if target is None or target == own or any(below(target, folder) for folder in ALLOWED[own]):
                continue
            wrong.append(f"{name}:{line}: {own}/ includes {included} ({target}/ is not below it)")
    for entry in wrong:
        print(entry)
    if wrong:
        print(f"layers: {len(wrong)} include(s) run up or sideways; see the table in {pathlib.Path(__file__).name}")
        return 1
    print(f"layers: every include of {len(ALLOWED)} folders runs down")
    return 0


def main():
    if "--table" in sys.argv[1:]:
        for folder, below in ALLOWED.items():
            print(f"{folder:18} -> {', '.join(below) if below else '(nothing)'}")
        for folder, around in TOP.items():
            print(f"{folder} <- nothing else in {around}")
        for file, owners in OWNED.items():
            print(f"{file} <- only {', '.join(owners)}")
        return 0
    return check()


if __name__ == "__main__":
    sys.exit(main())
