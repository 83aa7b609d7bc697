# Writes the placeholder art manifest of the online lobby's prematch page; run after changing this script and
# commit what it writes:
#   python3 tools/artgen/gen_online_manifest.py
# It paints the two players' boxes (red for the local player, blue for the opponent), the filled and empty
# party slots, the two crossing slashes and the letters V and S with their echo copies.
import json
import os
from shapes import ellipse, frame, rect, text

ROOT = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), '..', '..'))
OUT = os.path.join(ROOT, 'tools', 'artgen', 'manifests', 'online.json')
PIC = 'Velk/PROJECT/resources/pictures/Multiplayer/'

def picture(path, width, height, layers):
    return {'path': PIC + path, 'width': width, 'height': height, 'layers': layers}


def box(accent, light):
    w, h = 420, 330
    return [rect(0, 0, w, h, '#101830'), rect(4, 4, w - 8, h - 8, '#1e2a50'), rect(4, 4, w - 8, 40, accent),
            rect(4, 44, w - 8, 4, light), rect(16, 203, w - 32, 84, '#141d3a'), frame(0, 0, w, h, light, 3)]


def slot(filled):
    if filled:
        return [ellipse(0, 0, 46, 46, '#3a0c10'), ellipse(3, 3, 40, 40, '#b02228'), ellipse(8, 8, 30, 30, '#e23c3c'),
                ellipse(10, 8, 12, 9, '#ffb0b0')]
    return [ellipse(0, 0, 46, 46, '#2a2a36'), ellipse(4, 4, 38, 38, '#464656'), ellipse(8, 8, 30, 30, '#2a2a36')]


def slash(core, edge):
    # A band from the bottom-left corner to the top-right one, painted as a staircase of short strips.
    size, step, thick = 280, 4, 24
    layers = []
    for color, width in ((edge, thick), (core, thick - 12)):
        for y in range(0, size, step):
            x = size - y - step
            layers.append(rect(x - width // 2, y, width + step, step, color))
    return layers


def letter(char, fill, outline, size):
    w, h = 130, 150
    layers = [text(dx, dy, w, h, outline, char, size) for dx in (-4, 0, 4) for dy in (-4, 0, 4) if dx or dy]
    layers.append(text(0, 0, w, h, fill, char, size))
    return layers


def main():
    pictures = [
        picture('PrematchBoxLeft', 420, 330, box('#a02a34', '#ff6470')),
        picture('PrematchBoxRight', 420, 330, box('#2a4ea0', '#64a0ff')),
        picture('RedSlot', 46, 46, slot(True)),
        picture('EmptySlot', 46, 46, slot(False)),
        picture('SlashRed', 280, 280, slash('#ff4a4a', '#fff0f0')),
        picture('SlashBlue', 280, 280, slash('#4a8cff', '#f0f6ff')),
        picture('LetterV', 130, 150, letter('V', '#ffd23c', '#5a2400', 120)),
        picture('LetterS', 130, 150, letter('S', '#ffd23c', '#5a2400', 120)),
        picture('LetterVEcho', 130, 150, letter('V', '#ffffff80', '#ffffff30', 110)),
        picture('LetterSEcho', 130, 150, letter('S', '#ffffff80', '#ffffff30', 110)),
    ]
    manifest = {'_note': 'Art of the online lobby\'s prematch page: the players\' boxes, the party slots, '
                         'the crossing slashes and the versus letters.',
                'pictures': pictures}
    with open(OUT, 'w', encoding='utf-8') as out:
        json.dump(manifest, out, indent=1)
        out.write('\n')


if __name__ == '__main__':
    main()
