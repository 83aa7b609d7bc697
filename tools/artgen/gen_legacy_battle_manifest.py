#!/usr/bin/env python3
"""Writes the manifest of the older battle's pictures and clips (manifests/legacy-battle.json): the two
bottom corners of its background, status boxes, bars, buttons, shadow, dark layer, picker slots and arrows,
the status and buffer icons, and the clips it plays from "GeneralSounds". Run from the repository root."""
import json
from shapes import ellipse, frame, rect, text


def picture(path, w, h, layers):
    return {"path": path, "width": w, "height": h, "layers": layers}


def panel(path, w, h, fill, edge, label=None, size=28):
    layers = [rect(0, 0, w, h, edge), rect(4, 4, w - 8, h - 8, fill)]
    if label:
        layers.append(text(4, 4, w - 8, h - 8, "#ffffff", label, size))
    return picture("LEGACY/BATTLE/" + path, w, h, layers)


def icon(path, fill, label):
    return picture(path, 52, 52, [ellipse(0, 0, 52, 52, "#202020"), ellipse(3, 3, 46, 46, fill),
                                  text(3, 3, 46, 46, "#ffffff", label, 20)])


STATUSES = {"BURN": ("#d8502a", "B"), "POISON": ("#8a3ab0", "P"), "FREEZE": ("#5ab8e8", "F"),
            "PARALYZE": ("#e8c82a", "Z"), "BIND": ("#8a6a3a", "N"), "SLEEP": ("#4a5aa8", "S"),
            "CONFUSE": ("#e86ab0", "C")}
BUFFERS = {"ATTACK": "A", "DEFENSE": "D", "ACCURACY": "H", "EVADE": "E", "ELEMENTAL": "L"}

pictures = [
    picture("LEGACY/BATTLE/BACKGROUND/bottom-left", 520, 170,
            [ellipse(-120, 40, 640, 260, "#2d4a22"), ellipse(-60, 70, 500, 200, "#3b5e2b"),
             ellipse(300, 110, 120, 60, "#4f7a38")]),
    picture("LEGACY/BATTLE/BACKGROUND/bottom-right", 520, 170,
            [ellipse(0, 40, 640, 260, "#2d4a22"), ellipse(80, 70, 500, 200, "#3b5e2b"),
             ellipse(100, 110, 120, 60, "#4f7a38")]),
    panel("STATUSBOX-PLAYER", 420, 150, "#24324a", "#0e1420"),
    panel("STATUSBOX-ENEMY", 420, 150, "#4a2424", "#200e0e"),
    picture("LEGACY/BATTLE/HPBAR", 300, 16, [rect(0, 0, 300, 16, "#3ad84a"), rect(0, 0, 300, 4, "#8af094")]),
    panel("STAMINA-FRAME", 70, 190, "#20202a", "#0a0a10"),
    picture("LEGACY/BATTLE/STAMINA", 40, 140, [rect(0, 0, 40, 140, "#2a8ae8"), rect(0, 0, 8, 140, "#8ac8f8")]),
    panel("SKILLSLOT", 120, 120, "#303848", "#10141c"),
    panel("BUTTON-PARTY", 105, 90, "#2a6a3a", "#0e2414", "PARTY", 20),
    panel("BUTTON-ITEMS", 105, 90, "#6a5a2a", "#24200e", "ITEMS", 20),
    panel("BUTTON-RUN", 105, 90, "#6a2a2a", "#240e0e", "RUN", 20),
    picture("LEGACY/BATTLE/CAPTURE", 110, 110,
            [ellipse(0, 0, 110, 110, "#101010"), ellipse(5, 5, 100, 100, "#d83a3a"), rect(5, 52, 100, 6, "#101010"),
             ellipse(40, 40, 30, 30, "#f0f0f0")]),
    panel("COMMENTARY", 500, 64, "#14141c", "#50506a"),
    picture("LEGACY/BATTLE/SHADOW", 220, 60, [ellipse(0, 0, 220, 60, "#00000080")]),
    picture("LEGACY/BATTLE/DARK", 16, 16, [rect(0, 0, 16, 16, "#ffffff")]),
    panel("SLOT", 480, 140, "#2a3a5a", "#0e1424"),
    panel("SLOT-SELECTED", 480, 140, "#3a6a9a", "#e8e8f8"),
    panel("SLOT-EMPTY", 480, 140, "#1a1a22", "#0a0a0e"),
    panel("ITEMSLOT", 480, 140, "#3a2e22", "#140e08"),
    picture("LEGACY/BATTLE/SLOT-HPBar", 220, 10, [rect(0, 0, 220, 10, "#3ad84a")]),
    picture("LEGACY/BATTLE/SLOT-MPBar", 220, 10, [rect(0, 0, 220, 10, "#2a8ae8")]),
    picture("LEGACY/BATTLE/SLOT-EXPBar", 220, 10, [rect(0, 0, 220, 10, "#e8c82a")]),
    panel("BACK", 160, 80, "#5a2a2a", "#200e0e", "BACK", 26),
    panel("ARROW-LEFT", 80, 80, "#2a2a3a", "#0e0e14", "<", 40),
    panel("ARROW-RIGHT", 80, 80, "#2a2a3a", "#0e0e14", ">", 40),
    picture("LEGACY/BATTLE/CURSOR", 48, 32, [{"shape": "triangle", "rect": [0, 0, 48, 32], "color": "#f8f8f8"}]),
    panel("STATUSEFFECTBOX", 58, 58, "#101018", "#c0c0d0"),
]
pictures += [icon("STATUSEFFECTS/" + name, fill, label) for name, (fill, label) in STATUSES.items()]
for name, label in BUFFERS.items():
    pictures.append(icon("BUFFERICONS/%s_UP" % name, "#2a9a4a", label + "+"))
    pictures.append(icon("BUFFERICONS/%s_DOWN" % name, "#9a2a2a", label + "-"))
pictures.append(icon("BUFFERICONS/BLOCK", "#6a6a7a", "#"))

manifest = {
    "_note": "Pictures and clips of the older battle screen, written by tools/artgen/gen_legacy_battle_manifest.py.",
    "pictures": pictures,
    "effects": {"folder": "GeneralSounds", "rate": 22050, "clips": ["QuakeStereo", "Recover4"]},
}
with open("tools/artgen/manifests/legacy-battle.json", "w") as out:
    json.dump(manifest, out, indent=1)
    out.write("\n")
