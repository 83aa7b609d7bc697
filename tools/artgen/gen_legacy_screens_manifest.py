#!/usr/bin/env python3
"""Writes manifests/legacy-screens.json: the pictures of the older menu device and its screens (device
body and buttons, party slots and bars, item rows, grid slots with their frame, question and captured
marks, skill slots and lock badge, info panel and question boxes)."""
import json
import os
from shapes import ellipse, frame, rect, text


def box(path, w, h, edge, fill, inner=None):
    layers = [rect(0, 0, w, h, edge), rect(4, 4, w - 8, h - 8, fill)]
    if inner:
        layers.append(frame(10, 10, w - 20, h - 20, inner))
    return {"path": path, "width": w, "height": h, "layers": layers}


def picture(path, w, h, layers):
    return {"path": path, "width": w, "height": h, "layers": layers}


pictures = [
    box("LEGACY/MENU/BACKGROUND", 1334, 1000, "#14202c", "#1c2c3c", "#2c4058"),
    box("LEGACY/MENU/DEVICE", 760, 520, "#0c1418", "#3a6a5a", "#8fd0b0"),
    box("LEGACY/MENU/DEVICE-BUTTON", 220, 130, "#0c1418", "#1e4a60", "#5ab0d0"),
    box("LEGACY/MENU/DEVICE-CANCEL", 220, 80, "#0c1418", "#803028", "#e08070"),
    box("LEGACY/MENU/HEADER", 1334, 90, "#0c1418", "#24506a"),
    box("LEGACY/MENU/PARTY-SLOT", 440, 104, "#0c1418", "#2a4a66", "#4a7aa0"),
    box("LEGACY/MENU/PARTY-SLOT-SELECTED", 440, 104, "#f0d060", "#3a6a90", "#f0e090"),
    box("LEGACY/MENU/PARTY-SLOT-EMPTY", 440, 104, "#0c1418", "#1a2430"),
    picture("LEGACY/MENU/BAR-BACK", 200, 14, [rect(0, 0, 200, 14, "#0a0a0a"), rect(2, 2, 196, 10, "#303030")]),
    picture("LEGACY/MENU/BAR-HP", 196, 10, [rect(0, 0, 196, 10, "#40d060"), rect(0, 0, 196, 3, "#90f0a0")]),
    picture("LEGACY/MENU/BAR-MP", 196, 10, [rect(0, 0, 196, 10, "#4080e0"), rect(0, 0, 196, 3, "#90c0ff")]),
    picture("LEGACY/MENU/BAR-EXP", 196, 6, [rect(0, 0, 196, 6, "#e0c040")]),
    box("LEGACY/MENU/ITEM-SLOT", 420, 52, "#0c1418", "#2a3e52"),
    box("LEGACY/MENU/ITEM-SLOT-SELECTED", 420, 52, "#f0d060", "#3e5a76"),
    picture("LEGACY/MENU/ITEM-FRAME", 428, 60, [frame(0, 0, 428, 60, "#f0e090", 4)]),
    box("LEGACY/MENU/GRID-SLOT", 180, 170, "#0c1418", "#2a4058", "#3c5a78"),
    picture("LEGACY/MENU/SELECTOR", 188, 178, [frame(0, 0, 188, 178, "#f0d060", 6)]),
    picture("LEGACY/MENU/QUESTION", 72, 72, [ellipse(0, 0, 72, 72, "#10181e"), ellipse(4, 4, 64, 64, "#506070"),
                                             text(4, 4, 64, 64, "#e8f0f8", "?", 44)]),
    picture("LEGACY/MENU/CAPTURED", 36, 36, [ellipse(0, 0, 36, 36, "#0c2a14"), ellipse(3, 3, 30, 30, "#40b060"),
                                             text(3, 3, 30, 30, "#f0fff0", "+", 26)]),
    box("LEGACY/MENU/SKILL-SLOT", 96, 96, "#0c1418", "#2a3e52", "#4a6a88"),
    box("LEGACY/MENU/SKILL-SLOT-ACTIVE", 96, 96, "#f0d060", "#2e6a4a", "#90e0a0"),
    picture("LEGACY/MENU/LOCK", 84, 40, [rect(0, 0, 84, 40, "#101010"), rect(3, 3, 78, 34, "#604020")]),
    box("LEGACY/MENU/INFO", 980, 600, "#0c1418", "#203448", "#5a8ab0"),
    box("LEGACY/MENU/INFO-SKILL", 76, 76, "#0c1418", "#2a3e52"),
    box("LEGACY/MENU/INFO-SKILL-ACTIVE", 76, 76, "#f0d060", "#2e6a4a"),
    box("LEGACY/MENU/SIDE-BUTTON", 280, 90, "#0c1418", "#24506a", "#5ab0d0"),
    box("LEGACY/MENU/QUESTION-BOX", 820, 300, "#e8c070", "#2e1e12", "#8a6240"),
    box("LEGACY/MENU/PROFILE", 640, 420, "#0c1418", "#2a3a50", "#7aa0c0"),
]

manifest = {"_note": __doc__.strip().replace("\n", " "), "pictures": pictures}
out = os.path.join(os.path.dirname(__file__), "manifests", "legacy-screens.json")
with open(out, "w") as f:
    json.dump(manifest, f, indent=1)
    f.write("\n")
