# Writes the placeholder icon manifests from the built-in tables; run from the repository root after
# changing the skill rows or the item catalogue, and commit what it writes:
#   python3 tools/artgen/gen_icons.py
# Skill icons "Skills/<id>" (and their twins under "Velk/PROJECT/resources/skill-icons/") take their skill's element colour, a mark for its kind (the element's sign for
# a strike, status, buffer, heal; a gold frame for the top skills). Item icons "ITEMICONS/<id>" take a shape by backpack group and a
# colour by use mode. Neither carries text: the screens write names beside them.
import json
import os
import re
import sys

ROOT = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), '..', '..'))
SKILL_TABLE = os.path.join(ROOT, 'content', 'skills', 'SkillTableContent.cpp')
ITEM_TABLE = os.path.join(ROOT, 'core', 'model', 'Inventory.cpp')
OUT_FOLDER = os.path.join(ROOT, 'tools', 'artgen', 'manifests')
SIZE = 64

ELEMENT_COLORS = {
    'NORMAL': '#a8a890', 'FIRE': '#e05030', 'WATER': '#3878e0', 'PLANT': '#48b048',
    'WIND': '#80c8d8', 'ELECTRIC': '#e8c820', 'MINERAL': '#a07040',
}
STATUS_COLORS = {
    'SLEEP': '#6070a0', 'BIND': '#806040', 'PARALYZE': '#f0e040', 'CONFUSE': '#f080c0',
    'BURN': '#f07020', 'FREEZE': '#a0e8ff', 'POISON': '#9040c0',
}
MODE_COLORS = {'HP': '#e04848', 'MP': '#4870e0', 'DEAD': '#f0d060', 'HP,MP': '#c060e0'}
GROUP_COLORS = {2: '#e06030', 3: '#e0b030', 4: '#30a0a0'}
WHITE = '#ffffff'
INK = '#202020'
GOLD = '#ffd040'


def darker(color, t=0.45):
    channels = [int(color[i:i + 2], 16) for i in (1, 3, 5)]
    return '#' + ''.join('%02x' % int(c * (1 - t)) for c in channels)


def shape(kind, rect, color, **extra):
    return dict(shape=kind, rect=rect, color=color, **extra)


def split_fields(row):
    # Top-level commas only: a buffer row nests its own braces.
    fields, depth, start = [], 0, 0
    for i, c in enumerate(row):
        if c == '{':
            depth += 1
        elif c == '}':
            depth -= 1
        elif c == ',' and depth == 0:
            fields.append(row[start:i].strip())
            start = i + 1
    fields.append(row[start:].strip())
    return fields


def read_skills():
    skills = []
    for line in open(SKILL_TABLE):
        match = re.match(r'\s*\{(\d+,.*)\},\s*$', line)
        if not match:
            continue
        f = split_fields(match.group(1))
        skills.append(dict(id=int(f[0]), power=float(f[1].rstrip('f')), element=f[3].strip('"').strip().upper(),
                           hurtOther=f[6] == 'true', status=f[10].strip('"'), buffer=f[15]))
    ids = [s['id'] for s in skills]
    if ids != list(range(1, 140)):
        sys.exit('gen_icons: expected skill rows 1 to 139 in order in ' + SKILL_TABLE)
    return skills


def kind(skill):
    # What the game tells kinds apart by: whether it damages, its status effect, its buffer's type.
    buffer = re.match(r'Buffer\{"(\w+)"', skill['buffer'])
    return skill['hurtOther'] and skill['power'] > 0, skill['status'], buffer.group(1) if buffer else ''


def buffer_sign(rect, buffer):
    # Raised or lowered stats point up or down; a block is a square.
    inner = [rect[0] + 4, rect[1] + 4, rect[2] - 8, rect[3] - 8]
    kind = 'triangle' if buffer.endswith('_UP') else 'triangle-down' if buffer.endswith('_DOWN') else 'rect'
    return shape(kind, inner, WHITE)


def strike_sign(element, rect):
    # The element's own sign for a damaging skill: a flame, a drop, a leaf, gusts, a bolt, crystals or a burst.
    x, y, w, h = rect

    def box(fx, fy, fw, fh):
        return [x + round(w * fx), y + round(h * fy), max(2, round(w * fw)), max(2, round(h * fh))]

    if element == 'FIRE':
        return [shape('triangle', box(0.18, 0.0, 0.64, 0.62), '#ffb020'),
                shape('ellipse', box(0.1, 0.34, 0.8, 0.66), '#ffb020'),
                shape('triangle', box(0.32, 0.3, 0.36, 0.42), '#fff0a0'),
                shape('ellipse', box(0.28, 0.56, 0.44, 0.42), '#fff0a0')]
    if element == 'WATER':
        return [shape('triangle', box(0.26, 0.0, 0.48, 0.56), '#e0f4ff'),
                shape('ellipse', box(0.14, 0.3, 0.72, 0.7), '#e0f4ff'),
                shape('ellipse', box(0.26, 0.48, 0.2, 0.26), WHITE),
                shape('ellipse', box(0.5, 0.62, 0.2, 0.2), '#90c0f0')]
    if element == 'PLANT':
        return [shape('triangle', box(0.2, 0.0, 0.6, 0.5), '#dcffb0'),
                shape('triangle-down', box(0.2, 0.5, 0.6, 0.4), '#dcffb0'),
                shape('ellipse', box(0.2, 0.25, 0.6, 0.5), '#dcffb0'),
                shape('rect', box(0.47, 0.1, 0.07, 0.9), '#2c7a2c'),
                shape('rect', box(0.3, 0.4, 0.2, 0.06), '#2c7a2c'),
                shape('rect', box(0.52, 0.58, 0.2, 0.06), '#2c7a2c')]
    if element == 'WIND':
        return [shape('ellipse', box(0.0, 0.1, 0.8, 0.16), WHITE),
                shape('ellipse', box(0.2, 0.42, 0.8, 0.16), WHITE),
                shape('ellipse', box(0.05, 0.74, 0.7, 0.16), WHITE),
                shape('ellipse', box(0.7, 0.04, 0.26, 0.26), '#e8fbff'),
                shape('ellipse', box(0.74, 0.08, 0.14, 0.14), '#80c8d8')]
    if element == 'ELECTRIC':
        return [shape('triangle-down', box(0.36, 0.04, 0.5, 0.56), INK),
                shape('triangle', box(0.16, 0.44, 0.5, 0.56), INK),
                shape('triangle-down', box(0.3, 0.0, 0.5, 0.56), WHITE),
                shape('triangle', box(0.1, 0.4, 0.5, 0.56), WHITE),
                shape('rect', box(0.3, 0.4, 0.3, 0.16), WHITE)]
    if element == 'MINERAL':
        return [shape('triangle', box(0.08, 0.3, 0.36, 0.4), '#f0dcc0'),
                shape('triangle-down', box(0.08, 0.7, 0.36, 0.3), '#b89470'),
                shape('triangle', box(0.36, 0.0, 0.4, 0.55), '#fff0dc'),
                shape('triangle-down', box(0.36, 0.55, 0.4, 0.45), '#c8a07c'),
                shape('triangle', box(0.66, 0.4, 0.3, 0.34), '#e0c8a8'),
                shape('triangle-down', box(0.66, 0.74, 0.3, 0.26), '#a88460')]
    # NORMAL: an impact burst.
    return [shape('triangle', box(0.0, 0.0, 1.0, 0.75), WHITE),
            shape('triangle-down', box(0.0, 0.25, 1.0, 0.75), WHITE),
            shape('ellipse', box(0.3, 0.3, 0.4, 0.4), '#f0d060')]


def skill_marks(skill):
    # Damage alone, with a status or with a buffer; status, buffer or heal alone.
    damaging, status, buffer = kind(skill)
    strike = strike_sign(skill['element'], [10, 6, 22, 26] if (status or buffer) else [18, 6, 28, 28])
    marks = strike if damaging else []
    side = [36, 8, 20, 20] if damaging else [18, 6, 28, 28]
    if status:
        marks += [shape('ellipse', side, WHITE),
                  shape('ellipse', [side[0] + 3, side[1] + 3, side[2] - 6, side[3] - 6], STATUS_COLORS[status])]
    elif buffer:
        marks += [shape('rect', side, INK), buffer_sign(side, buffer)]
    elif not damaging:
        marks += [shape('rect', [28, 6, 8, 28], WHITE), shape('rect', [18, 16, 28, 8], WHITE)]
    return marks


def skill_picture(skill):
    color = ELEMENT_COLORS[skill['element']]
    damaging, status, buffer = kind(skill)
    top = damaging and not status and not buffer and skill['power'] > 80
    frame = shape('frame', [0, 0, SIZE, SIZE], GOLD, thickness=3) if top else \
        shape('frame', [0, 0, SIZE, SIZE], darker(color), thickness=2)
    # No text: the skill button writes the skill's name beside its picture.
    layers = [shape('rect', [0, 0, SIZE, SIZE], color), frame] + skill_marks(skill)
    return dict(path='Skills/%d' % skill['id'], width=SIZE, height=SIZE, layers=layers)


def read_items():
    items = re.findall(r'createItem\("([^"]+)", "([^"]*)", \d+, (\d+), \d+\)', open(ITEM_TABLE).read())
    if not items:
        sys.exit('gen_icons: no catalogue items found in ' + ITEM_TABLE)
    return [dict(id=i, modes=m, category=int(c)) for i, m, c in items]


def item_marks(item):
    category = item['category']
    if category in (0, 1):
        # A flask: recovery items by what they restore, cures by the status they lift.
        fill = MODE_COLORS.get(item['modes']) or STATUS_COLORS.get(item['modes'], WHITE)
        marks = [shape('rect', [26, 4, 12, 10], WHITE), shape('ellipse', [14, 10, 36, 30], WHITE),
                 shape('ellipse', [17, 13, 30, 24], fill)]
        return marks + ([shape('rect', [29, 18, 6, 14], WHITE)] if category == 1 else [])
    if category == 2:
        # A cage.
        return [shape('frame', [14, 6, 36, 32], GROUP_COLORS[2], thickness=3)] + \
            [shape('rect', [x, 6, 3, 32], GROUP_COLORS[2]) for x in (22, 30, 38)]
    if category == 3:
        return [shape('rect', [12, 8, 40, 28], GROUP_COLORS[3]), shape('frame', [12, 8, 40, 28], INK, thickness=2)]
    if category == 4:
        return [shape('triangle', [14, 4, 36, 34], GROUP_COLORS[4])]
    return [shape('rect', [16, 8, 32, 28], '#909090'), shape('frame', [16, 8, 32, 28], INK, thickness=2)]


def item_picture(item):
    layers = [shape('rect', [0, 0, SIZE, SIZE], '#40404c'), shape('frame', [0, 0, SIZE, SIZE], '#202028', thickness=2)]
    # No text: the screens that list items write their names.
    layers += item_marks(item)
    return dict(path='ITEMICONS/' + item['id'], width=SIZE, height=SIZE, layers=layers)


def write(name, pictures):
    # One picture a line, so a change to one table row shows as one changed line.
    with open(os.path.join(OUT_FOLDER, name), 'w') as out:
        out.write('{\n  "generatedBy": "tools/artgen/gen_icons.py",\n  "pictures": [\n')
        out.write(',\n'.join('    ' + json.dumps(p) for p in pictures))
        out.write('\n  ]\n}\n')


def with_cache_twin(picture, folder, name):
    # The same picture again where the sprite cache of the live screens looks for it.
    return [picture, dict(picture, path='Velk/PROJECT/resources/%s/%s' % (folder, name))]


write('skill-icons.json', [p for s in read_skills()
                           for p in with_cache_twin(skill_picture(s), 'skill-icons', str(s['id']))])
write('item-icons.json', [p for i in read_items()
                          for p in with_cache_twin(item_picture(i), 'item-icons', i['id'])])
