# Authoring script for the encounter regions content: python3 gen_regions.py monsters.txt regions.txt
import random, sys

species_file, out_file = sys.argv[1], sys.argv[2]
lines = []
for raw in open(species_file):
    f = raw.strip().split(',')
    if len(f) < 5:
        continue
    rare = int(f[3])
    if rare < 1 or rare > 4:
        continue
    stages = [(f[0], 1)]
    for evo in (f[1], f[2]):
        if evo != 'NULL':
            name, lvl = evo.split('/')
            stages.append((name, int(lvl)))
    spans = []
    for i, (name, start) in enumerate(stages):
        end = stages[i + 1][1] - 1 if i + 1 < len(stages) else 99
        spans.append((name, start, end))
    lines.append((rare, f[4], spans))

def r(a, b):
    return list(range(a, b + 1))

# (maps, lowest level, highest level, favoured elements, dungeon)
areas = [
    (r(3, 7), 2, 6, ['NORMAL', 'PLANT', 'WIND'], False),
    (r(13, 17), 4, 9, ['MINERAL'], True),
    (r(18, 19) + r(24, 28), 6, 11, ['PLANT', 'WATER'], False),
    (r(30, 43) + [45, 87], 11, 16, ['FIRE', 'MINERAL'], False),
    (r(46, 51) + r(55, 58), 15, 20, ['WIND', 'ELECTRIC'], False),
    (r(52, 54), 16, 21, ['MINERAL'], True),
    (r(62, 67), 19, 24, ['ELECTRIC', 'FIRE'], False),
    (r(68, 78) + r(84, 86), 20, 25, ['WATER'], False),
    (r(79, 83), 22, 27, ['PLANT', 'WIND'], True),
    (r(89, 98) + r(101, 111), 25, 30, ['WATER', 'PLANT'], False),
    (r(112, 114) + r(131, 137) + [295], 29, 34, ['WATER', 'WIND'], False),
    (r(120, 127), 30, 35, ['WATER', 'ELECTRIC'], True),
    (r(140, 150) + r(166, 169), 33, 38, ['PLANT', 'ELECTRIC'], False),
    (r(151, 162) + [165], 36, 41, ['MINERAL', 'FIRE'], True),
    (r(170, 180) + r(182, 189) + r(197, 199) + r(203, 205), 38, 44, ['WIND', 'WATER'], False),
    (r(200, 202), 42, 47, ['MINERAL'], True),
    (r(210, 226), 45, 52, ['ELECTRIC', 'MINERAL'], True),
    ([267], 8, 12, ['FIRE'], False),
    (r(273, 277), 21, 25, ['WATER'], False),
    (r(301, 307) + r(309, 311), 45, 55, ['WATER', 'WIND'], False),
    (r(312, 316), 48, 56, ['MINERAL'], True),
    (r(317, 321) + [323], 50, 57, ['WATER'], True),
    (r(325, 327) + r(329, 334), 52, 58, ['FIRE'], False),
    (r(335, 342), 54, 61, ['WATER', 'PLANT'], False),
    (r(344, 353), 57, 63, ['PLANT', 'ELECTRIC'], False),
    (r(355, 363), 60, 66, ['WIND', 'ELECTRIC'], False),
    (r(365, 367) + r(372, 375), 62, 68, ['FIRE', 'MINERAL'], False),
    (r(368, 371), 63, 69, ['MINERAL'], True),
    (r(377, 385), 65, 71, ['WATER', 'WIND'], False),
    (r(402, 410) + [414], 70, 78, ['ELECTRIC', 'FIRE'], False),
]

dungeon_ids = set([13, 14, 15, 16, 17, 52, 53, 54, 62, 63, 64, 65, 79, 80, 81, 82, 83] + r(93, 98) + r(120, 125)
                  + r(151, 158) + [200, 201, 202, 210, 211, 212, 214, 216, 218, 219] + r(221, 225)
                  + [312, 313, 314, 316, 368, 369, 370, 371])
assert len(dungeon_ids) == 60

picks_per_category = {1: 3, 2: 2, 3: 2, 4: 1}
rows = []
covered = set()
for maps, lo, hi, favoured, _ in areas:
    candidates = {c: [] for c in picks_per_category}
    for rare, element, spans in lines:
        for name, start, end in spans:
            a, b = max(lo, start), min(hi, end)
            if b - a >= 1:
                weight = 3 if element in favoured else 1
                candidates[rare] += [(name, a, b)] * weight
    for m in maps:
        covered.add(m)
        regions = [1] if (m in dungeon_ids or m > 300) else [1, 2]
        for region in regions:
            rng = random.Random(m * 10 + region)
            for category, count in picks_per_category.items():
                chosen = []
                while len(chosen) < count:
                    name, a, b = rng.choice(candidates[category])
                    if name not in [c[0] for c in chosen]:
                        chosen.append((name, a, b))
                for name, a, b in chosen:
                    low = rng.randint(a, max(a, b - 2))
                    high = rng.randint(low + 1 if low < b else low, b)
                    rows.append((m, region, name, low, high))

missing = dungeon_ids - covered
assert not missing, missing
with open(out_file, 'w') as out:
    for m, region, name, low, high in sorted(rows, key=lambda row: (row[0], row[1])):
        out.write(f'{m},{region},{name},{low},{high}\n')
print(len(rows), 'rows over', len(covered), 'maps')
