# Writes the front-end's placeholder art manifest; run from anywhere after changing this script, and commit
# what it writes:
#   python3 tools/artgen/gen_frontend_manifest.py
# It paints the title's five landscape layers, the light, the logo and its burst, the gender cursor, the
# creature on the cliff (two idle animations and a growl, 12 frames each, 15 in the desktop "-hd" folders),
# the post-game chasm backdrop, the starter choice's ground and icon and the small battle frames ("MINI") of
# the seven starters, drawn as their battle frames are (manifests/monsters.json). The title's two tracks
# come with the game's music (manifests/sounds.json).
import json
import math
import os
from shapes import FONT, ellipse, rect, triangle

ROOT = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), '..', '..'))
OUT = os.path.join(ROOT, 'tools', 'artgen', 'manifests', 'frontend.json')
PIC = 'Velk/PROJECT/resources/pictures/'
CLEAR = '#00000000'
STARTERS = ['VULAZY', 'BLIZO', 'FETHRA', 'BEVY', 'SPRUNK', 'VELOKITTI', 'PETRIL']


def hexa(rgb, alpha=255):
    r, g, b = (max(0, min(255, int(round(c)))) for c in rgb)
    return '#%02x%02x%02x%02x' % (r, g, b, max(0, min(255, int(alpha))))


def mix(a, b, t):
    return tuple(a[i] + (b[i] - a[i]) * t for i in range(3))


def text(x, y, w, h, value, color, size):
    return {'shape': 'text', 'rect': [int(x), int(y), int(w), int(h)], 'text': value, 'color': color,
            'font': FONT, 'size': size}


def picture(path, width, height, layers):
    return {'path': PIC + path, 'width': width, 'height': height, 'layers': layers}


def bands(width, height, top, bottom, count, y0=0):
    out = []
    step = height / count
    for i in range(count):
        out.append(rect(0, y0 + i * step, width, math.ceil(step) + 1, hexa(mix(top, bottom, i / (count - 1)))))
    return out


def glow(size, rgb, rings=10, peak=210):
    out = []
    for i in range(rings):
        t = i / (rings - 1)
        side = size * (1 - 0.85 * t)
        out.append(ellipse((size - side) / 2, (size - side) / 2, side, side, hexa(rgb, 18 + (peak - 18) * t)))
    return out


def stars(width, height, count, seed):
    out = []
    for i in range(count):
        x = (seed * 7919 + i * 104729) % width
        y = (seed * 3571 + i * 1299709) % height
        side = 2 + (i % 3)
        out.append(rect(x, y, side, side, hexa((255, 250, 220), 150 + (i * 37) % 100)))
    return out


def title_layers():
    pictures = []
    sky = bands(2000, 1180, (10, 14, 44), (226, 120, 84), 24)
    sky += stars(2000, 640, 70, 3)
    sky += [ellipse(1260, 90, 220, 220, hexa((255, 236, 190), 60)), ellipse(1290, 120, 160, 160, '#fff2d2ff'),
            ellipse(1330, 140, 40, 34, '#e8d8b0ff')]
    pictures.append(picture('Title/SKY', 2000, 1180, sky))

    mountains = []
    peaks = [(-100, 520, 700, 430), (380, 520, 820, 500), (980, 520, 640, 380), (1380, 520, 760, 470)]
    for i, (x, bottom, w, h) in enumerate(peaks):
        mountains.append(triangle(x, bottom - h, w, h, hexa(mix((44, 40, 92), (30, 30, 70), i % 2))))
        mountains.append(triangle(x + w * 0.39, bottom - h, w * 0.22, h * 0.22, '#d8dcf0ff'))
    mountains.append(rect(0, 440, 2000, 80, '#26265aff'))
    pictures.append(picture('Title/MOUNTAINS', 2000, 520, mountains))

    woods = [rect(0, 190, 1900, 230, '#10291fff')]
    for i in range(26):
        x = i * 76 - 20
        h = 130 + (i * 53) % 70
        woods.append(ellipse(x, 240 - h, 120, h + 40, hexa(mix((22, 64, 44), (16, 48, 34), (i % 3) / 2))))
    pictures.append(picture('Title/WOODS', 1900, 420, woods))

    trees = []
    for x, flip in ((40, False), (1560, True)):
        trees.append(rect(x + 80, 380, 70, 620, '#1c130dff'))
        for j, (dx, dy, w, h) in enumerate([(-60, 120, 320, 300), (-20, 20, 240, 220), (10, 260, 280, 240)]):
            trees.append(ellipse(x + dx, dy, w, h, hexa(mix((12, 40, 26), (8, 30, 20), j / 2))))
    pictures.append(picture('Title/TREES', 1800, 1000, trees))

    cliff = [ellipse(40, 90, 680, 180, '#3b4a34ff'), rect(70, 170, 620, 360, '#3a3040ff'),
             triangle(0, 220, 300, 300, '#2c2434ff'), triangle(420, 160, 340, 360, '#2a2232ff'),
             ellipse(60, 96, 640, 90, '#4c6a3cff'), rect(200, 300, 90, 60, '#2a2232ff'),
             rect(470, 360, 120, 50, '#241e2cff')]
    pictures.append(picture('Title/CLIFF', 760, 520, cliff))

    pictures.append(picture('Title/LIGHT', 300, 300, glow(300, (255, 170, 80), peak=130)))
    logo = [ellipse(0, 20, 640, 200, '#2a1844e6'), ellipse(14, 32, 612, 176, '#ffd34aff'),
            ellipse(24, 40, 592, 160, '#5a2a7aff')]
    for dx, dy in ((-4, 0), (4, 0), (0, -4), (0, 4)):
        logo.append(text(dx, dy, 640, 240, 'VELK', '#2a1036ff', 132))
    logo.append(text(0, 0, 640, 240, 'VELK', '#ffe9a0ff', 132))
    pictures.append(picture('Title/LOGO', 640, 240, logo))
    halo = glow(600, (255, 226, 140), rings=8, peak=170)[:6] + [ellipse(110, 110, 380, 380, CLEAR)]
    pictures.append(picture('Title/LOGO-X', 600, 600, halo))
    pictures.append(picture('Title/CURSOR', 40, 40, [text(0, 0, 40, 40, '\u25b6', '#ffc000ff', 34)]))
    # The language screen's marker beside the current language: a gold arrow pointing at it.
    pictures.append(picture('LanguageMark', 36, 36, [
        {'shape': 'triangle-right', 'rect': [2, 0, 34, 36], 'color': '#2a1036ff'},
        {'shape': 'triangle-right', 'rect': [5, 5, 24, 26], 'color': '#ffc000ff'}]))
    return pictures


def fona_frame(side, animation, n, count):
    """The fire creature on the cliff, facing left, drawn at `side` pixels; `n` runs 1..count."""
    s = side / 240.0
    phase = 2 * math.pi * (n - 1) / count
    breath = math.sin(phase)
    sway = math.sin(phase) * 10
    lean = 0.0
    mouth = 0.0
    blink = False
    if animation == 'IDLE-2':
        blink = n in (count // 2, count // 2 + 1)
        sway = math.sin(phase * 2) * 16
    elif animation == 'GROWL':
        rise = math.sin(math.pi * (n - 1) / (count - 1))
        lean = -18 * rise
        mouth = rise
    body = (226, 96, 46)
    belly = (255, 196, 120)
    dark = (120, 40, 24)

    def at(x, y, w, h):
        return [x * s, y * s, w * s, h * s]

    layers = []
    # Tail: three flame lobes behind the body.
    for i, (x, y, w, h) in enumerate([(150, 70, 70, 110), (166, 50, 50, 80), (176, 36, 34, 54)]):
        color = hexa(mix((255, 150, 40), (255, 220, 90), i / 2))
        layers.append(ellipse(*at(x + sway * (i + 1) / 3, y, w, h), color))
    layers.append(ellipse(*at(70 + lean * 0.3, 110 - breath * 3, 120, 90 + breath * 4), hexa(body)))
    layers.append(ellipse(*at(86 + lean * 0.3, 140 - breath * 2, 70, 50), hexa(belly)))
    for x in (82, 150):
        layers.append(rect(*at(x + lean * 0.2, 188, 18, 36), hexa(dark)))
    hx = 36 + lean
    hy = 66 - breath * 2
    layers.append(triangle(*at(hx + 8, hy - 34, 28, 44), hexa(body)))
    layers.append(triangle(*at(hx + 44, hy - 30, 28, 40), hexa(body)))
    layers.append(triangle(*at(hx + 14, hy - 24, 14, 24), hexa((255, 214, 150))))
    layers.append(ellipse(*at(hx, hy, 84, 70), hexa(body)))
    layers.append(ellipse(*at(hx - 12, hy + 30, 44, 30), hexa(belly)))
    if blink:
        layers.append(rect(*at(hx + 20, hy + 24, 16, 4), '#281010ff'))
    else:
        layers.append(ellipse(*at(hx + 20, hy + 18, 14, 16), '#281010ff'))
        layers.append(rect(*at(hx + 24, hy + 21, 4, 4), '#ffffffff'))
    if mouth > 0.05:
        layers.append(ellipse(*at(hx - 10, hy + 40, 32, 8 + 20 * mouth), '#501018ff'))
        for i in range(3):
            layers.append(triangle(*at(hx - 60 - i * 18, hy + 30 - i * 12 - 20 * mouth, 22, 30 + 26 * mouth),
                                   hexa((255, 190 - i * 40, 60), 200)))
    return layers


def fona_frames():
    pictures = []
    for suffix, side, count in (('', 240, 12), ('-hd', 360, 15)):
        for animation in ('IDLE-1', 'IDLE-2', 'GROWL'):
            for n in range(1, count + 1):
                pictures.append(picture('Title/FONA-%s%s/%d' % (animation, suffix, n), side, side,
                                        fona_frame(side, animation, n, count)))
    return pictures


def chasm():
    pictures = [picture('ChasmTitle/SKY', 2000, 1240, bands(2000, 1240, (8, 4, 12), (120, 30, 24), 24) +
                        stars(2000, 500, 40, 11))]
    far = [rect(0, 420, 2000, 220, '#1a0c10ff')]
    for i, (x, w, h) in enumerate([(-60, 520, 420), (360, 380, 300), (1120, 420, 360), (1500, 560, 440)]):
        far.append(triangle(x, 640 - h, w, h, hexa(mix((44, 18, 24), (30, 12, 18), i % 2))))
    pictures.append(picture('ChasmTitle/FAR', 2000, 640, far))
    prison = [rect(80, 120, 260, 500, '#2c2630ff'), triangle(50, 0, 320, 140, '#3a2030ff'),
              rect(70, 110, 280, 24, '#4a4050ff'), rect(150, 200, 120, 150, '#120c10ff')]
    for x in (160, 190, 220, 250):
        prison.append(rect(x, 200, 8, 150, '#5a5060ff'))
    for y in range(380, 600, 44):
        prison.append(rect(80, y, 260, 4, '#201a24ff'))
    pictures.append(picture('ChasmTitle/PRISON', 420, 620, prison))
    pictures.append(picture('ChasmTitle/LIGHT', 220, 220, glow(220, (255, 90, 60), peak=230)))
    bridge = [rect(0, 100, 1500, 40, '#3a2418ff'), rect(0, 60, 1500, 6, '#8a7a60ff'), rect(0, 170, 1500, 6, '#8a7a60ff')]
    for x in range(0, 1500, 60):
        bridge.append(rect(x, 96, 8, 48, '#24160eff'))
    pictures.append(picture('ChasmTitle/BRIDGE', 1500, 220, bridge))
    for i, (w, h) in enumerate([(220, 180), (180, 150), (260, 200), (240, 190), (320, 240)]):
        c = mix((74, 54, 58), (52, 38, 44), i / 4)
        pictures.append(picture('ChasmTitle/ROCK%d' % (i + 1), w, h, [
            ellipse(0, 0, w, h * 0.55, hexa(mix(c, (110, 90, 80), 0.3))),
            ellipse(w * 0.15, h * 0.25, w * 0.7, h * 0.7, hexa(c)),
            ellipse(w * 0.35, h * 0.6, w * 0.3, h * 0.4, hexa(mix(c, (0, 0, 0), 0.3)))]))
    pictures.append(picture('ChasmTitle/CROCK', 70, 56, [ellipse(0, 0, 70, 30, '#6a5458ff'),
                                                          ellipse(12, 14, 46, 42, '#4a3a40ff')]))
    pictures.append(picture('ChasmTitle/FIRE', 48, 64, [ellipse(4, 20, 40, 44, '#ff6a20e0'),
                                                         triangle(10, 0, 28, 40, '#ff9a30e0'),
                                                         ellipse(14, 34, 20, 26, '#ffe080f0')]))
    return pictures


def starter():
    ground = bands(1334, 1000, (120, 180, 230), (250, 230, 190), 16)
    ground += [ellipse(-300, 520, 1200, 700, '#5aa050ff'), ellipse(500, 560, 1300, 700, '#4e9446ff'),
               rect(0, 760, 1334, 240, '#4a8c42ff'), ellipse(370, 600, 600, 160, hexa((255, 250, 210), 90))]
    for i in range(40):
        x = (i * 211) % 1334
        y = 700 + (i * 97) % 280
        ground.append(triangle(x, y, 10, 22, hexa((40, 110, 40))))
    # A paw print on an amber disc.
    icon = [ellipse(0, 0, 72, 72, '#3a2412ff'), ellipse(4, 4, 64, 64, '#f0b040ff'), ellipse(20, 32, 32, 26, '#5a3418ff')]
    for x, y in ((14, 20), (25, 12), (38, 12), (49, 20)):
        icon.append(ellipse(x, y, 10, 12, '#5a3418ff'))
    return [picture('Starter/GROUND', 1334, 1000, ground), picture('Starter/ICON', 72, 72, icon)]


def main():
    manifest = {
        'pictures': title_layers() + fona_frames() + chasm() + starter(),
        'monsters': {
            'species': '../../../assets/Velk/PROJECT/resources/metadata/monsters.txt',
            'only': STARTERS,
            'folder': 'Monsters/MINI',
            'size': 96,
            'idle': 4,
            'attack': 0,
            'hit': 0,
        },
    }
    with open(OUT, 'w', encoding='utf-8') as out:
        json.dump(manifest, out, indent=1, ensure_ascii=False)
        out.write('\n')


if __name__ == '__main__':
    main()
