# Writes the placeholder art of the diamond store (manifests/premium.json); run from the repository root
# after changing a picture here, and commit what it writes:
#   python3 tools/artgen/gen_premium_manifest.py
# Twenty slot pictures under "ui/premium/": six diamond packs (more gems per pack), three coin piles,
# five golden-trap bundles, the avatar and pet slot (an empty stage the walking figure stands on) and
# five item cards; and the category buttons' pictures of the avatars (a tamer) and the pets (a companion). Each slot is 230 x 320 with its title and price rows left plain for the labels.
import json
import os

ROOT = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), '..', '..'))
OUT = os.path.join(ROOT, 'tools', 'artgen', 'manifests', 'premium.json')
FOLDER = 'Velk/PROJECT/resources/ui/premium/'
W, H = 230, 320
BOLD = '/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf'


def shape(kind, rect, color, **extra):
    return dict(shape=kind, rect=rect, color=color, **extra)


def card(top, bottom):
    # The slot card: a dark frame, a coloured body and two plain bands for the labels.
    return [
        shape('rect', [0, 0, W, H], '#10101c'),
        shape('rect', [4, 4, W - 8, H - 8], bottom),
        shape('rect', [4, 4, W - 8, 90], top),
        shape('rect', [10, 56, W - 20, 34], '#00000060'),
        shape('rect', [10, H - 52, W - 20, 42], '#00000070'),
        shape('frame', [4, 4, W - 8, H - 8], '#ffffff50', thickness=2),
    ]


def gem(x, y, size, color):
    return [
        shape('triangle', [x, y, size, size // 2], color),
        shape('triangle-down', [x, y + size // 2, size, size // 2], color),
        shape('triangle', [x + size // 4, y + size // 8, size // 2, size // 3], '#ffffffa0'),
    ]


def coin(x, y, size):
    return [
        shape('ellipse', [x, y, size, size], '#a07010'),
        shape('ellipse', [x + 3, y + 3, size - 6, size - 6], '#ffd040'),
        shape('ellipse', [x + size // 3, y + size // 3, size // 3, size // 3], '#fff0a0'),
    ]


def trap(x, y, size):
    half = size // 2
    return [
        shape('ellipse', [x, y, size, size], '#604000'),
        shape('rect', [x + 2, y + 2, size - 4, half - 2], '#ffc830'),
        shape('rect', [x + 2, y + half, size - 4, 4], '#302000'),
        shape('ellipse', [x + half - 7, y + half - 7, 14, 14], '#fff6d0'),
    ]


def picture(name, layers):
    return dict(path=FOLDER + name, width=W, height=H, layers=layers)


def diamonds(number):
    counts = [1, 3, 5, 7, 10, 14]
    layers = card('#2060c0', '#183870')
    n = counts[number - 1]
    size = 56 if n <= 3 else 44 if n <= 7 else 36
    columns = min(n, 4 if n > 7 else 3)
    for i in range(n):
        row, col = divmod(i, columns)
        layers += gem(30 + col * (size + 6) + (row % 2) * 10, 110 + row * (size // 2 + 14), size,
                      ['#70e0ff', '#a0f0ff', '#50c0ff'][i % 3])
    return picture('Diamonds-%d' % number, layers)


def coins(number):
    layers = card('#b08010', '#604010')
    piles = [3, 6, 10][number - 1]
    for i in range(piles):
        row, col = divmod(i, 4)
        layers += coin(24 + col * 46, 190 - row * 34 - (col % 2) * 8, 44)
    return picture('Coins-%d' % number, layers)


def traps(number):
    layers = card('#a07010', '#4a3008')
    count = [1, 4, 8, 15, 28][number - 1]
    size = 80 if count == 1 else 48 if count <= 8 else 30
    columns = 1 if count == 1 else 4 if count <= 8 else 6
    for i in range(min(count, 24)):
        row, col = divmod(i, columns)
        layers += trap(18 + col * (size + 4) + (60 if count == 1 else 0), 110 + row * (size + 4), size)
    return picture('ZarnTrap-%d' % number, layers)


def avatar_slot():
    layers = card('#6040a0', '#302050')
    layers += [shape('ellipse', [45, 200, 140, 40], '#00000080'), shape('ellipse', [55, 206, 120, 26], '#8060c0')]
    return picture('AvatarSlot', layers)


def figure(x, y):
    # A standing tamer seen from the front: hair, face, shirt, arms, trousers and shoes.
    return [
        shape('ellipse', [x - 44, y + 150, 88, 22], '#00000070'),
        shape('rect', [x - 24, y + 104, 20, 48], '#2a3a70'),
        shape('rect', [x + 4, y + 104, 20, 48], '#2a3a70'),
        shape('rect', [x - 28, y + 148, 24, 8], '#201818'),
        shape('rect', [x + 4, y + 148, 24, 8], '#201818'),
        shape('rect', [x - 30, y + 44, 60, 64], '#e04848'),
        shape('rect', [x - 30, y + 44, 60, 10], '#ff7a6a'),
        shape('rect', [x - 44, y + 48, 14, 52], '#e04848'),
        shape('rect', [x + 30, y + 48, 14, 52], '#e04848'),
        shape('ellipse', [x - 45, y + 96, 16, 14], '#f2c8a0'),
        shape('ellipse', [x + 29, y + 96, 16, 14], '#f2c8a0'),
        shape('rect', [x - 8, y + 36, 16, 10], '#e8b890'),
        shape('ellipse', [x - 28, y - 6, 56, 50], '#f2c8a0'),
        shape('ellipse', [x - 31, y - 14, 62, 32], '#5a3418'),
        shape('rect', [x - 31, y + 2, 8, 16], '#5a3418'),
        shape('rect', [x + 23, y + 2, 8, 16], '#5a3418'),
        shape('rect', [x - 14, y + 18, 6, 8], '#202020'),
        shape('rect', [x + 8, y + 18, 6, 8], '#202020'),
        shape('rect', [x - 6, y + 32, 12, 3], '#b05040'),
    ]


def pet(x, y):
    # A small round companion sitting: ears, a tail, big eyes and a lighter belly.
    return [
        shape('ellipse', [x - 56, y + 118, 112, 22], '#00000070'),
        shape('ellipse', [x + 30, y + 66, 44, 22], '#e89030'),
        shape('triangle', [x - 48, y - 6, 30, 44], '#e89030'),
        shape('triangle', [x + 18, y - 6, 30, 44], '#e89030'),
        shape('triangle', [x - 40, y + 8, 14, 24], '#ffd0a0'),
        shape('triangle', [x + 26, y + 8, 14, 24], '#ffd0a0'),
        shape('ellipse', [x - 50, y + 20, 100, 108], '#e89030'),
        shape('ellipse', [x - 30, y + 62, 60, 60], '#ffe2b8'),
        shape('ellipse', [x - 30, y + 42, 22, 26], '#ffffff'),
        shape('ellipse', [x + 8, y + 42, 22, 26], '#ffffff'),
        shape('ellipse', [x - 24, y + 48, 12, 16], '#202020'),
        shape('ellipse', [x + 14, y + 48, 12, 16], '#202020'),
        shape('triangle-down', [x - 6, y + 70, 12, 8], '#603020'),
        shape('ellipse', [x - 36, y + 112, 26, 14], '#c87020'),
        shape('ellipse', [x + 10, y + 112, 26, 14], '#c87020'),
    ]


def category_avatars():
    layers = card('#6040a0', '#302050') + figure(W // 2, 104)
    return picture('CategoryAvatars', layers)


def category_pets():
    layers = card('#3c8c6c', '#1c4034') + pet(W // 2, 112)
    return picture('CategoryPets', layers)


OTHER = [('#40a060', '#e060a0', 'C'), ('#3080c0', '#c0e0ff', 'S'), ('#a04040', '#f0a030', 'R'),
         ('#806020', '#f0d060', 'E'), ('#607020', '#d0e080', 'e')]


def other(number):
    top, mark, letter = OTHER[number - 1]
    layers = card(top, '#202838')
    layers += [shape('ellipse', [55, 110, 120, 120], mark),
               shape('text', [55, 110, 120, 120], '#202020', text=letter, font=BOLD, size=64)]
    return picture('Other-%d' % number, layers)


def main():
    pictures = [diamonds(n) for n in range(1, 7)] + [coins(n) for n in range(1, 4)]
    pictures += [traps(n) for n in range(1, 6)] + [avatar_slot()] + [other(n) for n in range(1, 6)]
    pictures += [category_avatars(), category_pets()]
    manifest = {'_note': 'Art of the diamond store: the twenty offer slot pictures and the pictures of the avatar '
                'and pet categories.', 'pictures': pictures}
    with open(OUT, 'w', encoding='utf-8') as out:
        json.dump(manifest, out, indent=1, ensure_ascii=False)
        out.write('\n')


if __name__ == '__main__':
    main()
