"""The layer shapes the art manifests are made of, shared by the manifest writers beside this file."""

FONT = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf"


def _box(x, y, w, h):
    return [int(x), int(y), int(w), int(h)]


def rect(x, y, w, h, color):
    return {"shape": "rect", "rect": _box(x, y, w, h), "color": color}


def ellipse(x, y, w, h, color):
    return {"shape": "ellipse", "rect": _box(x, y, w, h), "color": color}


def triangle(x, y, w, h, color):
    return {"shape": "triangle", "rect": _box(x, y, w, h), "color": color}


def frame(x, y, w, h, color, thickness=3):
    return {"shape": "frame", "rect": _box(x, y, w, h), "color": color, "thickness": thickness}


def text(x, y, w, h, color, label, size):
    return {"shape": "text", "rect": _box(x, y, w, h), "color": color, "text": label, "font": FONT, "size": size}
