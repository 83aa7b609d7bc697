# Writes the battle's placeholder art manifest from the battle's tables; run from the
# repository root after changing the background table, and commit what it writes:
#   python3 tools/artgen/gen_battle_manifest.py
# It paints the battle backgrounds (sky, ground, cover per background name), the element and status icons,
# the traps, party dots and marks of the battle screens, the wild
# transition, the game-over stars and defeat poses, and the capture and evolution frame animations.
import json
import os
import re

ROOT = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), '..', '..'))
BACKGROUNDS = os.path.join(ROOT, 'battle', 'tables', 'BattleBackgrounds.cpp')
OUT = os.path.join(ROOT, 'tools', 'artgen', 'manifests', 'battle.json')
RES = 'Velk/PROJECT/resources/'
FONT = '/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf'
WHITE = '#ffffff'
INK = '#202020'
CLEAR = '#00000000'

ELEMENT_COLORS = {
    'NORMAL': '#a8a890', 'FIRE': '#e05030', 'WATER': '#3878e0', 'PLANT': '#48b048',
    'WIND': '#80c8d8', 'ELECTRIC': '#e8c820', 'MINERAL': '#a07040',
}
STATUS_COLORS = {
    'SLEEP': '#6070a0', 'BIND': '#806040', 'PARALYZE': '#f0e040', 'CONFUSE': '#f080c0',
    'BURN': '#f07020', 'FREEZE': '#a0e8ff', 'POISON': '#9040c0',
}
BUFFER_MARKS = {
    'ATTACK_UP': ('ATK', True), 'ATTACK_DOWN': ('ATK', False), 'DEFENSE_UP': ('DEF', True),
    'DEFENSE_DOWN': ('DEF', False), 'ELEMENTAL_UP': ('ELE', True), 'ELEMENTAL_DOWN': ('ELE', False),
    'EVADE_UP': ('EVA', True), 'EVADE_DOWN': ('EVA', False), 'ACCURACY_UP': ('ACC', True),
    'ACCURACY_DOWN': ('ACC', False), 'BLOCK': ('BLK', True),
}
# Sky, ground and detail colours of each background set.
BACKGROUND_COLORS = {
    'route-1': ('#78b8f0', '#58a040', '#3c7a2c'), 'cave': ('#2a2430', '#4a3c34', '#2c241e'),
    'route-2': ('#88c0e8', '#6aa848', '#467a30'), 'route-2-B': ('#e8a070', '#7a9840', '#50682c'),
    'route-3': ('#a0d0f0', '#c8b070', '#907840'), 'route-4': ('#5890c8', '#3c8850', '#28603a'),
    'tree': ('#90c890', '#6a5030', '#4a3820'), 'route-5': ('#b0d8f8', '#e0e0f0', '#a8b0c8'),
    'route-6': ('#f0c890', '#d8b060', '#a07838'), 'sewers': ('#303830', '#485848', '#283828'),
    'route-8': ('#6898d0', '#4a7a9a', '#30566e'), 'ruins': ('#c8b898', '#a09070', '#706048'),
    'route-9': ('#8878c0', '#5a8a5a', '#3c603c'), 'laboratory': ('#d0d8e0', '#8890a0', '#606878'),
    'tower': ('#403860', '#605878', '#403858'), 'final': ('#201028', '#502848', '#301830'),
    'netherworld': ('#180818', '#401840', '#280c28'), 'route-corrupted': ('#503040', '#584050', '#3a2838'),
}


def shape(kind, rect, color, **extra):
    return dict(shape=kind, rect=rect, color=color, **extra)


def text(rect, color, value, size):
    return dict(shape='text', rect=rect, color=color, text=value, font=FONT, size=size)


def labelled(rect, value, size):
    shadow = [rect[0] + 1, rect[1] + 1, rect[2], rect[3]]
    return [text(shadow, INK, value, size), text(rect, WHITE, value, size)]


def picture(path, width, height, layers):
    return dict(path=path, width=width, height=height, layers=layers)


def lighter(color, t=0.35):
    channels = [int(color[i:i + 2], 16) for i in (1, 3, 5)]
    return '#' + ''.join('%02x' % int(c + (255 - c) * t) for c in channels)


def background_names():
    with open(BACKGROUNDS, encoding='utf-8') as f:
        names = set(re.findall(r'"([a-z0-9-]+(?:-[A-Z])?)"', f.read()))
    return sorted(n for n in names if n not in ('abstract',))


def backgrounds():
    out = []
    for name in background_names():
        sky, ground, detail = BACKGROUND_COLORS.get(name, ('#6090c0', '#608050', '#405838'))
        base = RES + 'backgrounds/' + name + '/'
        out.append(picture(base + 'SKY', 1334, 420, [
            shape('rect', [0, 0, 1334, 420], sky),
            shape('ellipse', [960, 40, 170, 170], lighter(sky, 0.55)),
            shape('ellipse', [120, 90, 360, 70], lighter(sky, 0.4)),
            shape('ellipse', [560, 150, 280, 50], lighter(sky, 0.3)),
        ]))
        out.append(picture(base + 'GROUND', 1334, 360, [
            shape('rect', [0, 0, 1334, 360], ground),
            shape('ellipse', [130, 170, 420, 130], detail),
            shape('ellipse', [760, 50, 420, 120], detail),
            shape('rect', [0, 0, 1334, 6], detail),
        ]))
        out.append(picture(base + 'COVER', 1334, 120, [
            shape('rect', [0, 0, 1334, 120], CLEAR),
            shape('triangle', [0, 20, 300, 100], detail),
            shape('triangle', [1034, 30, 300, 90], detail),
        ]))
    return out


def icons():
    out = []
    for element, color in ELEMENT_COLORS.items():
        out.append(picture(RES + 'elements/' + element, 32, 32, [
            shape('ellipse', [1, 1, 30, 30], INK),
            shape('ellipse', [3, 3, 26, 26], color),
            *labelled([0, 0, 32, 32], element[0], 16),
        ]))
    for status, color in STATUS_COLORS.items():
        out.append(picture(RES + 'status-icons/' + status, 64, 64, [
            shape('rect', [2, 2, 60, 60], INK),
            shape('rect', [5, 5, 54, 54], color),
            *labelled([0, 0, 64, 64], status[:3], 20),
        ]))
    for buffer, (mark, up) in BUFFER_MARKS.items():
        color = '#40b060' if up else '#c04040'
        arrow = '+' if up else '-'
        if buffer == 'BLOCK':
            color, arrow = '#6080c0', ''
        out.append(picture(RES + 'status-icons/' + buffer, 32, 32, [
            shape('ellipse', [1, 1, 30, 30], INK),
            shape('ellipse', [3, 3, 26, 26], color),
            *labelled([0, 2, 32, 16], mark, 9),
            *labelled([0, 15, 32, 16], arrow, 12),
        ]))
    return out


def screen_pictures():
    pic = RES + 'pictures/'
    return [
        picture(pic + 'ZARNTRAP', 64, 64, [
            shape('ellipse', [4, 4, 56, 56], INK), shape('ellipse', [8, 8, 48, 48], '#c8d0d8'),
            shape('rect', [8, 29, 48, 6], INK), shape('ellipse', [24, 24, 16, 16], WHITE)]),
        picture(pic + 'ZARNTRAP_GOLDEN', 64, 64, [
            shape('ellipse', [4, 4, 56, 56], INK), shape('ellipse', [8, 8, 48, 48], '#f0c030'),
            shape('rect', [8, 29, 48, 6], INK), shape('ellipse', [24, 24, 16, 16], WHITE)]),
        # One small trap a party member, under the player's status box and the tamer's.
        picture(pic + 'PARTY_DOT', 16, 16, [shape('ellipse', [0, 0, 16, 16], INK),
                                          shape('ellipse', [2, 2, 12, 12], '#e04040'),
                                          shape('rect', [2, 7, 12, 2], INK),
                                          shape('ellipse', [5, 5, 6, 6], INK),
                                          shape('ellipse', [6, 6, 4, 4], WHITE)]),
        picture(pic + 'BATTLE_SHADOW', 150, 40, [shape('ellipse', [0, 0, 150, 40], '#00000070')]),
        picture(pic + 'REBIRTH_MARK', 28, 28, [shape('ellipse', [0, 0, 28, 28], '#d060f0'),
                                             *labelled([0, 0, 28, 28], 'R', 16)]),
        picture(pic + 'CAPTURED_MARK', 28, 28, [shape('ellipse', [0, 0, 28, 28], INK),
                                              shape('ellipse', [3, 3, 22, 22], '#e04040'),
                                              shape('rect', [3, 12, 22, 4], INK)]),
        picture(pic + 'CURSOR_ARROW', 40, 40, [shape('triangle', [4, 4, 32, 32], '#ffe040')]),
        picture(pic + 'TUTORIAL_ARROW', 70, 70, [shape('triangle', [5, 5, 60, 60], '#ff7030'),
                                               shape('rect', [25, 0, 20, 20], '#ff7030')]),
        picture(pic + 'White100x100', 100, 100, [shape('rect', [0, 0, 100, 100], WHITE)]),
        picture(pic + 'LEVEL_ARROW', 40, 30, [shape('triangle', [0, 0, 40, 30], '#ffc000')]),
        picture(pic + 'WILD_TRANSITION_TOP', 1334, 210, [
            shape('rect', [0, 0, 1334, 210], '#f0f0f8'), shape('rect', [0, 170, 1334, 40], '#e04040'),
            shape('ellipse', [567, 105, 200, 200], INK)]),
        picture(pic + 'WILD_TRANSITION_BOTTOM', 1334, 210, [
            shape('rect', [0, 0, 1334, 210], '#f0f0f8'), shape('rect', [0, 0, 1334, 40], INK),
            shape('ellipse', [567, -95, 200, 200], INK)]),
        picture(pic + 'WILD_TRANSITION_FULL', 1334, 420, [
            shape('rect', [0, 0, 1334, 420], '#f0f0f8'), shape('rect', [0, 170, 1334, 80], INK),
            shape('ellipse', [567, 110, 200, 200], INK), shape('ellipse', [597, 140, 140, 140], WHITE)]),
    ]


def sequences():
    anim = 'FRAMEANIMATIONS/ANIMATIONS/'
    seq = lambda path, frames, size, kind, color: dict(path=path, frames=frames, width=size, height=size,
                                                      kind=kind, color=color)
    return [
        seq(RES + 'gfx/ZARNTRAP_SILVER/', 6, 64, 'trap', '#c8d0d8'),
        seq(RES + 'gfx/ZARNTRAP_GOLD/', 6, 64, 'trap', '#f0c030'),
        seq(RES + 'characters/$STARS/DOWN/IDLE/', 6, 64, 'sparkle', '#ffe860'),
        seq(anim + 'CAPTURE_BACK/', 8, 128, 'column', '#80e0ff'),
        seq(anim + 'CAPTURE_FRONT/', 8, 128, 'sparkle', '#c0f4ff'),
        seq(anim + 'ABSORB_3/', 10, 128, 'shrink', '#60e0ff'),
        seq(anim + 'ABSORB_2/', 10, 128, 'shrink', '#60e0ff'),
        seq(anim + 'EVOLUTION_MASK_3/', 8, 64, 'sparkle', '#ffffff'),
        seq(anim + 'EVOLUTION_EXPLOSION/', 10, 128, 'burst', '#fff0a0'),
    ]


def main():
    manifest = {
        'pictures': backgrounds() + icons() + screen_pictures(),
        'sequences': sequences(),
        'characters': {
            'folder': RES + 'characters',
            'people': ['AVATARS/MALE-DEFAULT', 'AVATARS/FEMALE-DEFAULT', 'AVATARS/MALE-NORMAL',
                       'AVATARS/FEMALE-FIRE', 'AVATARS/MALE-WIND', 'AVATARS/FEMALE-ELECTRIC',
                       'AVATARS/MALE-WATER', 'AVATARS/FEMALE-MINERAL', 'AVATARS/MALE-PLANT'],
            'pets': [],
            'animations': {'DEFEAT': 1},
        },
    }
    with open(OUT, 'w', encoding='utf-8') as f:
        json.dump(manifest, f, indent=1, ensure_ascii=False)
        f.write('\n')
    print('wrote', OUT, len(manifest['pictures']), 'pictures')


if __name__ == '__main__':
    main()
