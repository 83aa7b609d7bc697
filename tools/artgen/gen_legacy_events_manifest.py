#!/usr/bin/env python3
"""Writes the manifest of the older field's talk and room pictures (manifests/legacy-events.json): the
message, choice and notification boxes, the fader's white, the tutorial tooltip, the starter slots, the two
interiors, the speakers' portraits and the vortex-hole frames. Run from the repository root."""
import json
import math
from shapes import ellipse, frame, rect, text


def box(path, w, h, fill, edge):
    return {"path": path, "width": w, "height": h,
            "layers": [rect(0, 0, w, h, edge), rect(6, 6, w - 12, h - 12, fill), frame(12, 12, w - 24, h - 24, edge, 2)]}


def portrait(path, skin, hair, shirt):
    w, h = 220, 264
    return {"path": path, "width": w, "height": h,
            "layers": [rect(44, 170, 132, 94, shirt), ellipse(52, 30, 116, 146, skin), ellipse(44, 14, 132, 66, hair),
                       ellipse(80, 88, 14, 14, "#202020"), ellipse(126, 88, 14, 14, "#202020"),
                       rect(92, 136, 36, 6, "#a04040")]}


def vortex(path, step, steps, core, ring):
    size = 208
    grow = (step + 1) / steps
    layers = []
    for k in range(4):
        d = int(size * grow * (1 - k * 0.22))
        if d <= 0:
            continue
        offset = (size - d) // 2
        layers.append(ellipse(offset, offset + int(6 * math.sin(step + k)), d, d, ring if k % 2 == 0 else core))
    return {"path": path, "width": size, "height": 250, "layers": layers}


def room(path, wall, floor, accent):
    return {"path": path, "width": 1334, "height": 750,
            "layers": [rect(0, 0, 1334, 750, wall), rect(0, 470, 1334, 280, floor), rect(0, 460, 1334, 14, accent),
                       rect(880, 150, 300, 200, accent), rect(892, 162, 276, 176, "#a8d0f0")]}


def main():
    pictures = [
        {"path": "LEGACY/FIELD/WHITE", "width": 4, "height": 4, "layers": [rect(0, 0, 4, 4, "#ffffff")]},
        box("LEGACY/FIELD/MESSAGE", 1260, 170, "#fff8e8", "#3a2a1a"),
        box("LEGACY/FIELD/CHOICE", 380, 100, "#f8f0d0", "#3a2a1a"),
        box("LEGACY/FIELD/NOTIFICATION", 900, 80, "#2a3a5a", "#e8c070"),
        {"path": "LEGACY/FIELD/TOOLTIP", "width": 760, "height": 300,
         "layers": [rect(0, 0, 760, 300, "#e8c070"), rect(8, 8, 744, 284, "#203050"),
                    ellipse(40, 90, 120, 120, "#e8c070"), text(60, 110, 80, 80, "#203050", "?", 70),
                    text(180, 70, 560, 60, "#fff4d0", "PUSH THE STICK", 44),
                    text(180, 150, 560, 60, "#fff4d0", "TO WALK. TAP A TO TALK.", 36)]},
        box("LEGACY/SLOT", 150, 260, "#e8f0f8", "#284060"),
        room("LEGACY/INTERIOR/HOUSE", "#c8a878", "#8a6a48", "#6a4a30"),
        room("LEGACY/INTERIOR/HEALING", "#f0e8e8", "#d0c0c0", "#c83838"),
        portrait("PORTRAITS/ETCETERA", "#f0c8a0", "#d85a8a", "#f0f0f0"),
        portrait("PORTRAITS/ELDER", "#e0b890", "#e8e8e8", "#c03838"),
        portrait("PORTRAITS/PLAYER", "#f0c8a0", "#4a3020", "#6a40a0"),
    ]
    for i in range(6):
        pictures.append(vortex("FRAMEANIMATIONS/VORTEXHOLE/%d" % (i + 1), i, 6, "#301050", "#8040c0"))
        pictures.append(vortex("FRAMEANIMATIONS/VORTEXHOLE2/%d" % (i + 1), i, 6, "#103040", "#40a0c0"))
    manifest = {"_note": "Pictures of the older field's talk, rooms, portraits and vortex holes. Written by "
                         "gen_legacy_events_manifest.py.",
                "pictures": pictures}
    with open("tools/artgen/manifests/legacy-events.json", "w") as out:
        json.dump(manifest, out, indent=1)
        out.write("\n")


if __name__ == "__main__":
    main()
