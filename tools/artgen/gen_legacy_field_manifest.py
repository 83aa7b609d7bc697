#!/usr/bin/env python3
"""Writes the older field's content: the three map documents (assets/maps/<name>/DATA.json) and the
manifest of their pictures, the field's characters, decorations, grass frames, buttons and the
game-over picture (manifests/legacy-field.json). Run from the repository root."""
import json
import os
from shapes import FONT, ellipse, rect

COLS, ROWS, TILE = 21, 12, 64
# Rows from the top. '#' tree, 'W' water, '.' ground, '=' path, ',' grass, '1'-'3' grass of that
# encounter block, 'f' flowers (a decoration below the figures), 't' a torch (above the figures), 's' a
# sign post (a decoration below the figures), 'h' a house wall and 'd' its door, 'H' a healing centre's
# wall and 'e' its door (walls and doors block; the door's event stands on it).
MAPS = {
    "001-FOREST": {
        "ground": "#3f6b35", "path": "#b89a62",
        "rows": [
            "#####################",
            "##...##....#####..###",
            "#..f....,,,...##hhh.#",
            "#.......,,,.....hdh.#",
            "#...==========.....t#",
            "#...=........=.......",
            "#...=....##..========",
            "#...=....##..=.......",
            "#...=.s......=..WW..#",
            "#...===========.WW..#",
            "##.......,,,......###",
            "#####################",
        ],
        "transfers": [("003-ROUTE-101-1", "RIGHT", 1, 6, [(20, 5), (20, 6), (20, 7)])],
        "events": [
            {"name": "FOREST-INTRO", "x": 1, "y": 1, "auto": "TRUE"},
            {"name": "FOREST-SIGN", "x": 6, "y": 3, "trigger": "TRUE", "collision": "TRUE"},
            {"name": "FOREST-ELDER", "x": 11, "y": 7, "trigger": "TRUE", "collision": "TRUE", "body": "ELDER",
             "direction": "DOWN"},
            {"name": "FOREST-DOOR", "x": 17, "y": 8, "trigger": "TRUE", "collision": "TRUE"},
        ],
    },
    "003-ROUTE-101-1": {
        "ground": "#557a3a", "path": "#c2a46a",
        "rows": [
            "#####################",
            "#....##..HHH..##....#",
            "#.t......HeH..,,,...#",
            "#.......======,,,...#",
            "#.......=....=......#",
            "=========....========",
            "=.......=....=.......",
            "=..f....======.......",
            "#...................#",
            "#..,,,......WWW.....#",
            "#..,,,......WWW...f.#",
            "#####################",
        ],
        "transfers": [("001-FOREST", "LEFT", 19, 6, [(0, 5), (0, 6), (0, 7)]),
                      ("004-ROUTE-102", "RIGHT", 1, 6, [(20, 5), (20, 6)])],
        "events": [
            {"name": "ROUTE-WALKER", "x": 10, "y": 7, "trigger": "TRUE", "collision": "TRUE", "body": "M2-P-002",
             "direction": "LEFT"},
            {"name": "ROUTE-HEALER", "x": 10, "y": 9, "trigger": "TRUE", "collision": "TRUE"},
            {"name": "ROUTE-PEDLAR", "x": 17, "y": 5, "trigger": "TRUE", "collision": "TRUE", "body": "PEDLAR",
             "direction": "LEFT"},
        ],
    },
    "004-ROUTE-102": {
        "ground": "#4d7438", "path": "#bda066",
        "rows": [
            "#####################",
            "#111111...#...222222#",
            "#111111.......222222#",
            "#111111.......222222#",
            "#.......=====.......#",
            "=========...=========",
            "=...........=.......#",
            "#..t.....=====......#",
            "#........=....333333#",
            "#..f.....=....333333#",
            "#.............333333#",
            "#####################",
        ],
        "transfers": [("003-ROUTE-101-1", "LEFT", 19, 6, [(0, 5), (0, 6)])],
        "events": [
            {"name": "ROUTE-FIGHTER", "x": 10, "y": 6, "trigger": "TRUE", "collision": "TRUE", "body": "M2-P-002",
             "direction": "LEFT"},
        ],
    },
}


def grid_layer(name, cells):
    data = [0] * (COLS * ROWS)
    for c, r in cells:
        data[r * COLS + c] = 1
    return {"name": name, "type": "tilelayer", "width": COLS, "height": ROWS, "data": data}


def cells_of(rows, chars):
    return [(c, r) for r, line in enumerate(rows) for c, ch in enumerate(line) if ch in chars]


def block_objects(rows):
    """One rectangle per block: the bounding box of its cells, in map pixels from the top-left."""
    objects = []
    for block in "123":
        cells = cells_of(rows, block)
        if not cells:
            continue
        c0 = min(c for c, _ in cells)
        c1 = max(c for c, _ in cells)
        r0 = min(r for _, r in cells)
        r1 = max(r for _, r in cells)
        objects.append({"name": block, "x": c0 * TILE, "y": r0 * TILE, "width": (c1 - c0 + 1) * TILE,
                        "height": (r1 - r0 + 1) * TILE})
    return objects


def map_document(spec):
    rows = spec["rows"]
    layers = [
        grid_layer("COLLISIONS", cells_of(rows, "#WhdHe")),
        grid_layer("GRASS", cells_of(rows, ",123")),
    ]
    blocks = block_objects(rows)
    if blocks:
        layers.append({"name": "BLOCKS", "type": "objectgroup", "objects": blocks})
    for target, direction, x, y, cells in spec["transfers"]:
        layers.append(grid_layer("[%s,%s,%d,%d]" % (target, direction, x, y), cells))
    events = []
    for event in spec["events"]:
        properties = {k: v for k, v in event.items() if k not in ("x", "y")}
        # A tile object of the editor stands on its lower edge.
        events.append({"x": event["x"] * TILE, "y": (ROWS - event["y"]) * TILE, "width": TILE,
                       "height": TILE, "properties": properties})
    layers.append({"name": "EVENTS", "type": "objectgroup", "objects": events})
    bottom = [{"x": c * TILE, "y": r * TILE + TILE, "properties": {"name": "FLOWERS", "speed": "0.4"}}
              for c, r in cells_of(rows, "f")]
    bottom += [{"x": c * TILE, "y": r * TILE + TILE, "properties": {"name": "SIGN", "speed": "1"}}
               for c, r in cells_of(rows, "s")]
    top = [{"x": c * TILE, "y": r * TILE + TILE, "properties": {"name": "TORCH", "speed": "0.15"}}
           for c, r in cells_of(rows, "t")]
    layers.append({"name": "SPRITESBOT", "type": "objectgroup", "objects": bottom})
    layers.append({"name": "SPRITESTOP", "type": "objectgroup", "objects": top})
    return {"width": COLS, "height": ROWS, "tilewidth": TILE, "tileheight": TILE, "layers": layers}


def map_pictures(name, spec):
    rows = spec["rows"]
    bottom = [rect(0, 0, COLS * TILE, ROWS * TILE, spec["ground"])]
    top = []
    for r, line in enumerate(rows):
        for c, ch in enumerate(line):
            x, y = c * TILE, r * TILE
            if (c + r) % 3 == 0 and ch in ".f":
                bottom.append(rect(x + 20, y + 30, 6, 6, "#36602d"))
            if ch == "=":
                bottom.append(rect(x, y, TILE, TILE, spec["path"]))
                bottom.append(rect(x + 10, y + 40, 8, 5, "#a08450"))
            elif ch == "W":
                bottom.append(rect(x, y, TILE, TILE, "#2f6fa8"))
                bottom.append(rect(x + 8, y + 20, 30, 4, "#6aa6d8"))
            elif ch in "hH":
                bottom.append(rect(x, y, TILE, TILE, "#c8b090" if ch == "h" else "#e8e0d8"))
                top.append(rect(x - 2, y - 30, TILE + 4, 34, "#8a3a2a" if ch == "h" else "#c83838"))
            elif ch in "de":
                bottom.append(rect(x, y, TILE, TILE, "#c8b090" if ch == "d" else "#e8e0d8"))
                bottom.append(rect(x + 14, y + 12, 36, 52, "#5a3418" if ch == "d" else "#3a6aa8"))
                top.append(rect(x - 2, y - 30, TILE + 4, 34, "#8a3a2a" if ch == "d" else "#c83838"))
                if ch == "e":
                    top.append(rect(x + 26, y - 26, 12, 26, "#ffffff"))
                    top.append(rect(x + 19, y - 19, 26, 12, "#ffffff"))
            elif ch == "#":
                bottom.append(rect(x + 26, y + 34, 12, 30, "#5a3a20"))
                bottom.append(ellipse(x + 8, y + 46, 48, 16, "#24421f"))
                top.append(ellipse(x - 6, y - 14, 76, 60, "#1e4a22"))
                top.append(ellipse(x + 6, y - 6, 40, 30, "#2f6a30"))
    return [
        {"path": "maps/%s/BOTTOM" % name, "width": COLS * TILE, "height": ROWS * TILE, "layers": bottom},
        {"path": "maps/%s/TOP" % name, "width": COLS * TILE, "height": ROWS * TILE, "layers": top},
    ]


# Characters: body colour, shirt colour, size.
CHARACTERS = {
    "001": ("#f0c8a0", "#c03838", 48, 64),
    "M2-P-002": ("#d8a880", "#3868b0", 48, 64),
    "ZARNRING": ("#e8d050", "#a07020", 40, 36),
    "ELDER": ("#e0b890", "#6a5a40", 48, 66),
    "PEDLAR": ("#d8a880", "#3a8a40", 50, 62),
}
for n in range(7):
    CHARACTERS["XPP%d" % n] = ("#f0c8a0", "#6a40a0", 40 + 4 * n, 56 + 4 * n)


def figure(path, skin, shirt, w, h, facing, frame):
    legs = 4 if frame == 2 else 0
    layers = []
    if facing == "CRITTER":
        pass
    head = ellipse(w // 2 - w // 3, 0, 2 * (w // 3), h // 2, skin)
    body = rect(w // 6, h // 2 - 4, w - w // 3, h // 3, shirt)
    layers += [body, head]
    layers.append(rect(w // 4 - legs // 2, h - h // 6, w // 5, h // 6, "#202020"))
    layers.append(rect(w - w // 4 - w // 5 + legs // 2, h - h // 6, w // 5, h // 6, "#202020"))
    if facing == "FRONT":
        layers.append(rect(w // 2 - 9, h // 5, 5, 5, "#202020"))
        layers.append(rect(w // 2 + 4, h // 5, 5, 5, "#202020"))
    elif facing == "SIDE":
        layers.append(rect(w // 2 - 12, h // 5, 5, 5, "#202020"))
    else:
        layers.append(rect(w // 2 - w // 4, 2, w // 2, h // 6, "#503020"))
    return {"path": path, "width": w, "height": h, "layers": layers}


def character_pictures():
    pictures = []
    for name, (skin, shirt, w, h) in CHARACTERS.items():
        for facing in ("FRONT", "BACK", "SIDE"):
            for animation in ("IDLE", "WALK", "RUN"):
                for frame in (1, 2):
                    path = "CHARACTERSPRITES/%s/%s/%s/%d" % (name, facing, animation, frame)
                    pictures.append(figure(path, skin, shirt, w, h, facing, frame if animation != "IDLE" else 1))
    return pictures


def grass(path, lean, color="#5fa040", crushed=False):
    if crushed:
        return {"path": path, "width": 64, "height": 64,
                "layers": [ellipse(4, 44, 56, 20, "#4a8030"), rect(10, 50, 44, 8, color)]}
    layers = []
    for i, x in enumerate((6, 18, 30, 42, 52)):
        layers.append({"shape": "triangle", "rect": [x + lean * (1 if i % 2 else -1), 14 + (i % 2) * 8, 14, 50 - (i % 2) * 8],
                       "color": color if i % 2 else "#4c8a34"})
    return {"path": path, "width": 64, "height": 64, "layers": layers}


def small_pictures():
    pictures = [grass("LEGACY/FIELD/GRASS", 0), grass("LEGACY/FIELD/GRASS-CRUSHED", 0, crushed=True)]
    for i, lean in enumerate((-4, 0, 4, 0)):
        pictures.append(grass("FRAMEANIMATIONS/GRASS-SHAKE/%d" % (i + 1), lean, "#7cc050"))
    for i in range(4):
        size = 20 + 8 * i
        pictures.append({"path": "FRAMEANIMATIONS/GRASS-RUSTLE/%d" % (i + 1), "width": 64, "height": 48,
                         "layers": [ellipse(32 - size // 2 - 10, 40 - size // 2, 10, 10, "#8ad060"),
                                    ellipse(32 + size // 2, 40 - size // 2, 10, 10, "#8ad060"),
                                    ellipse(32 - 5, 36 - size // 2, 10, 10, "#a8e070")]})
    for i, flame in enumerate(("#ffb030", "#ff8020", "#ffd040")):
        pictures.append({"path": "MAPSPRITES/TORCH/%d" % (i + 1), "width": 32, "height": 80,
                         "layers": [rect(12, 30, 8, 50, "#6a4020"), ellipse(6 - i, 4 + i, 20 + 2 * i, 30 - 2 * i, flame),
                                    ellipse(11, 14, 10, 14, "#fff0a0")]})
    pictures.append({"path": "MAPSPRITES/SIGN/1", "width": 48, "height": 56,
                     "layers": [rect(20, 26, 8, 30, "#6a4020"), rect(2, 2, 44, 28, "#a07040"),
                                rect(8, 10, 32, 4, "#5a3418"), rect(8, 18, 24, 4, "#5a3418")]})
    for i, petal in enumerate(("#e05080", "#f070a0")):
        pictures.append({"path": "MAPSPRITES/FLOWERS/%d" % (i + 1), "width": 48, "height": 40,
                         "layers": [rect(22, 20, 4, 20, "#2f7030"), ellipse(12 + 2 * i, 4, 24 - 4 * i, 20, petal),
                                    ellipse(20, 10, 8, 8, "#ffe060")]})
    pictures.append({"path": "LEGACY/FIELD/ACTION", "width": 130, "height": 130,
                     "layers": [ellipse(0, 0, 130, 130, "#e8c070"), ellipse(8, 8, 114, 114, "#c85040"),
                                {"shape": "text", "rect": [0, 30, 130, 70], "color": "#fff4d0", "text": "A", "size": 60, "font": FONT}]})
    pictures.append({"path": "LEGACY/FIELD/DEVICE", "width": 100, "height": 100,
                     "layers": [rect(0, 0, 100, 100, "#e8c070"), rect(6, 6, 88, 88, "#2e1e12"),
                                rect(20, 24, 60, 8, "#e8c070"), rect(20, 46, 60, 8, "#e8c070"),
                                rect(20, 68, 60, 8, "#e8c070")]})
    pictures.append({"path": "LEGACY/GAMEOVER", "width": 900, "height": 400,
                     "layers": [rect(0, 0, 900, 400, "#1a0c0c"), {"shape": "frame", "rect": [10, 10, 880, 380],
                                                                   "color": "#c85040", "thickness": 6},
                                {"shape": "text", "rect": [0, 90, 900, 160], "color": "#f0d8c0", "text": "GAME OVER",
                                 "size": 120, "font": FONT},
                                {"shape": "text", "rect": [0, 280, 900, 60], "color": "#c8a890",
                                 "text": "TAP TO TRY AGAIN", "size": 40, "font": FONT}]})
    return pictures


def main():
    pictures = []
    for name, spec in MAPS.items():
        folder = os.path.join("assets", "maps", name)
        os.makedirs(folder, exist_ok=True)
        with open(os.path.join(folder, "DATA.json"), "w") as out:
            json.dump(map_document(spec), out, separators=(",", ":"))
            out.write("\n")
        pictures += map_pictures(name, spec)
    pictures += character_pictures()
    pictures += small_pictures()
    manifest = {"_note": "Pictures of the older field: its three maps, the field's walking figures, decorations, "
                         "grass frames, buttons and the game-over picture. Written by gen_legacy_field_manifest.py.",
                "pictures": pictures,
                "tones": [{"path": "LEGACY/STEPS/%d" % i, "seconds": 0.06, "frequency": f, "wave": "square",
                           "volume": 0.25} for i, f in ((1, 190), (2, 160))]}
    with open("tools/artgen/manifests/legacy-field.json", "w") as out:
        json.dump(manifest, out, indent=1)
        out.write("\n")


if __name__ == "__main__":
    main()
