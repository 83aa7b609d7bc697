# Writes the volleyball mini-game's placeholder art manifest; run after changing this script and commit what it
# writes:
#   python3 tools/artgen/gen_volleyball_manifest.py
# It paints the beach court seen from behind the player, the ball, the meter with its marker, the stars, and
# 8 idle frames each of the player (a boy and a girl, seen from behind) and the opponent across the net,
# breathing up and down so that the ping-pong animation shows.
import json
import os
from shapes import ellipse, rect, triangle

ROOT = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), '..', '..'))
OUT = os.path.join(ROOT, 'tools', 'artgen', 'manifests', 'volleyball.json')
PIC = 'Velk/PROJECT/resources/pictures/VOLLEYBALL/'


def picture(path, width, height, layers):
    return {'path': PIC + path, 'width': width, 'height': height, 'layers': layers}


def court():
    w, h = 1334, 750
    layers = []
    sky = ['#6ec6f0', '#82d0f2', '#98daf4', '#aee3f6', '#c4ecf8']
    for i, color in enumerate(sky):
        layers.append(rect(0, i * 40, w, 41, color))
    layers.append(ellipse(1040, 30, 110, 110, '#fff4b0'))
    layers.append(rect(0, 200, w, 60, '#2f8fc8'))
    layers.append(rect(0, 230, w, 14, '#58aee0'))
    for x in range(-40, w, 180):
        layers.append(triangle(x, 150, 120, 80, '#3c8a4a'))
    layers.append(rect(0, 255, w, h - 255, '#e8cf8a'))
    for i in range(6):
        layers.append(rect(0, 300 + i * 80, w, 6, '#dcc07a'))
    # Court lines in perspective: far line, near line, side lines as thin strips.
    layers.append(rect(330, 300, 674, 6, '#fffaf0'))
    layers.append(rect(90, 700, 1154, 8, '#fffaf0'))
    for i in range(40):
        t = i / 39
        layers.append(rect(330 - 240 * t, 300 + 400 * t, 8, 11, '#fffaf0'))
        layers.append(rect(1000 + 240 * t, 300 + 400 * t, 8, 11, '#fffaf0'))
    # The net: posts, the band and its mesh.
    layers.append(rect(236, 250, 12, 200, '#5a4030'))
    layers.append(rect(1086, 250, 12, 200, '#5a4030'))
    layers.append(rect(248, 262, 838, 10, '#ffffff'))
    layers.append(rect(248, 272, 838, 90, '#20203060'))
    for x in range(248, 1086, 22):
        layers.append(rect(x, 272, 2, 90, '#f0f0f0a0'))
    for y in range(272, 362, 18):
        layers.append(rect(248, y, 838, 2, '#f0f0f0a0'))
    layers.append(rect(248, 360, 838, 6, '#ffffff'))
    return picture('Court', w, h, layers)


def person(path, frame, shirt, skin, hair, long_hair, facing_away, scale):
    w, h = int(150 * scale), int(220 * scale)
    bob = [0, 1, 2, 3, 4, 5, 6, 7][frame] * scale * 0.8

    def s(v):
        return v * scale

    top = s(20) + bob
    layers = [ellipse(s(25), h - s(24), s(100), s(22), '#00000040')]
    layers.append(rect(s(52), top + s(130), s(18), s(60) - bob, skin))
    layers.append(rect(s(80), top + s(130), s(18), s(60) - bob, skin))
    layers.append(rect(s(46), top + s(112), s(58), s(34), '#303a6a'))
    layers.append(rect(s(40), top + s(56), s(70), s(64), shirt))
    layers.append(rect(s(22), top + s(60) - bob * 0.5, s(18), s(56), skin))
    layers.append(rect(s(110), top + s(60) - bob * 0.5, s(18), s(56), skin))
    layers.append(ellipse(s(45), top, s(60), s(60), skin if not facing_away else hair))
    if facing_away:
        layers.append(ellipse(s(45), top - s(4), s(60), s(48), hair))
    else:
        layers.append(ellipse(s(45), top - s(6), s(60), s(30), hair))
        layers.append(rect(s(60), top + s(26), s(6), s(8), '#202020'))
        layers.append(rect(s(84), top + s(26), s(6), s(8), '#202020'))
    if long_hair:
        layers.append(rect(s(44), top + s(24), s(62), s(50), hair))
    return picture(path + str(frame + 1), w, h, layers)


def stars():
    def medal(rim, face):
        return [ellipse(0, 0, 64, 64, rim), ellipse(8, 8, 48, 48, face), triangle(18, 14, 28, 26, rim),
                rect(22, 34, 20, 14, rim)]
    return [picture('Star', 64, 64, medal('#c08a10', '#ffd23a')),
            picture('StarEmpty', 64, 64, medal('#ffffff50', '#ffffff30'))]


def main():
    pictures = [court()]
    for frame in range(8):
        pictures.append(person('PLAYER_MALE/IDLE/', frame, '#d84040', '#f0c090', '#3a2a1a', False, True, 1.3))
        pictures.append(person('PLAYER_FEMALE/IDLE/', frame, '#e070b0', '#f0c090', '#a05a20', True, True, 1.3))
        pictures.append(person('ENEMY/IDLE/', frame, '#3060d0', '#c89060', '#101010', False, False, 0.8))
    pictures.append(picture('Ball', 64, 64, [ellipse(0, 0, 64, 64, '#f8f8f0'), ellipse(6, 6, 30, 30, '#ffd84a'),
                                             ellipse(34, 30, 24, 24, '#4a8ad8')]))
    pictures.append(picture('Meter', 800, 44, [rect(0, 0, 800, 44, '#202838'), rect(4, 4, 792, 36, '#c04040'),
                                               rect(250, 4, 300, 36, '#e0c040'), rect(335, 4, 130, 36, '#40c060')]))
    pictures.append(picture('Arrow', 28, 70, [triangle(0, 0, 28, 30, '#ffffff'), rect(11, 26, 6, 44, '#ffffff')]))
    pictures.extend(stars())
    manifest = {'_note': 'Pictures of the volleyball mini-game: court, idle frames, ball, meter, marker and stars.',
                'pictures': pictures}
    with open(OUT, 'w') as out:
        json.dump(manifest, out, indent=1)
        out.write('\n')


main()
