#!/usr/bin/env python3
"""Writes the manifest of the pictures and music of the screens that follow an older battle
(manifests/legacy-results.json): the results screen's face slots, panels, level-up badge and next button, the
chip pictures, the capture bar and species box, the evolution screen's streaks, spark and white flash, the
tuning panel's button, slider track and handle and four guide pictures, and the results track.
Run from the repository root."""
import json
from shapes import ellipse, frame, rect, text


def picture(path, w, h, layers):
    return {"path": "LEGACY/BATTLE/" + path, "width": w, "height": h, "layers": layers}


def panel(path, w, h, fill, edge, label=None, size=28):
    layers = [rect(0, 0, w, h, edge), rect(4, 4, w - 8, h - 8, fill)]
    if label:
        layers.append(text(4, 4, w - 8, h - 8, "#ffffff", label, size))
    return picture(path, w, h, layers)


def chip(name, body, shine, label):
    return picture("CHIP-" + name, 120, 120,
                   [rect(10, 10, 100, 100, "#101010"), rect(14, 14, 92, 92, body), rect(28, 28, 64, 64, shine),
                    frame(28, 28, 64, 64, "#101010", 2), text(14, 14, 92, 92, "#101010", label, 34)])


def streak(number, color):
    return picture("EVOLUTION/STREAK%d" % number, 260, 6 + 2 * number, [rect(0, 0, 260, 6 + 2 * number, color)])


def guide(number, layers):
    return picture("TUNING-GUIDE%d" % number, 1334, 750, layers)


pictures = [
    picture("LEVELUP", 120, 40, [rect(0, 0, 120, 40, "#8a5a00"), rect(3, 3, 114, 34, "#f0b820"),
                                 text(3, 3, 114, 34, "#301800", "LEVEL UP!", 18)]),
    panel("FACESLOT", 250, 150, "#1e2a40", "#0a101c"),
    panel("LEVELUP-PANEL", 760, 520, "#1a2238", "#6a7ab0"),
    panel("SKILL-PANEL", 700, 380, "#1a2a24", "#6ab08a"),
    panel("NEXT", 200, 80, "#2a6a3a", "#0e2414", "NEXT", 30),
    panel("OK", 200, 80, "#2a6a3a", "#0e2414", "OK", 30),
    chip("REGULAR", "#c8c8d0", "#8a8a96", "R"),
    chip("SUPER", "#3a7ad8", "#1a4a9a", "S"),
    chip("GOLDEN", "#f0c828", "#b08a10", "G"),
    panel("CAPTURE-FRAME", 612, 48, "#101018", "#c0c0d0"),
    picture("CAPTURE-BAR", 600, 36, [rect(0, 0, 600, 36, "#3ad8c8"), rect(0, 0, 600, 8, "#a0f8f0")]),
    panel("INFOBOX", 760, 480, "#1a1e30", "#8a90c0"),
    streak(1, "#a0d8ff"),
    streak(2, "#ffffff"),
    streak(3, "#80f0c0"),
    picture("EVOLUTION/SPARK", 40, 40, [ellipse(0, 0, 40, 40, "#ffffff80"), ellipse(8, 8, 24, 24, "#ffffff")]),
    picture("EVOLUTION/WHITE", 16, 16, [rect(0, 0, 16, 16, "#ffffff")]),
    panel("TUNING-BUTTON", 96, 44, "#3a3a4a", "#101018"),
    picture("TUNING-SLIDER", 200, 12, [rect(0, 0, 200, 12, "#101018"), rect(2, 2, 196, 8, "#5a5a70")]),
    picture("TUNING-HANDLE", 20, 32, [rect(0, 0, 20, 32, "#101018"), rect(3, 3, 14, 26, "#e0e0f0")]),
    guide(1, [rect(0, 0, 1334, 750, "#00000000"), rect(666, 0, 2, 750, "#ff4040"), rect(0, 374, 1334, 2, "#ff4040")]),
    guide(2, [rect(0, 0, 1334, 750, "#00000000")] +
          [rect(x, 0, 1, 750, "#40ff4080") for x in range(0, 1334, 100)] +
          [rect(0, y, 1334, 1, "#40ff4080") for y in range(0, 750, 100)]),
    guide(3, [rect(0, 0, 1334, 750, "#00000000"), frame(200, 300, 360, 300, "#40a0ff"),
              frame(780, 120, 320, 260, "#ffa040")]),
    guide(4, [rect(0, 0, 1334, 750, "#00000000"), ellipse(230, 520, 300, 80, "#40a0ff60"),
              ellipse(800, 330, 280, 70, "#ffa04060")]),
]

manifest = {
    "_note": "Pictures and music of the older battle's follow-up screens, written by "
             "tools/artgen/gen_legacy_results_manifest.py.",
    "pictures": pictures,
    "music": {"folder": "Velk/PROJECT/resources/audio/bgm", "tracks": ["BATTLE_RESULTS"]},
}
with open("tools/artgen/manifests/legacy-results.json", "w") as out:
    json.dump(manifest, out, indent=1)
    out.write("\n")
