#!/usr/bin/env python3
"""Writes the manifest of the named battle effects' placeholder frames and clips
(manifests/named-effects.json): per frame folder four numbered frames, a coloured disc that grows frame by
frame with the folder's name on it, and the effects' clips under "GeneralSounds". Run from the repository
root."""
import hashlib
import json

FONT = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf"
SIZE = 128
FRAMES = 4

FOLDERS = """BIND BITEDOWN BITEUP BUFFER_BLUE_BACK BUFFER_BLUE_FRONT BUFFER_RED_BACK BUFFER_RED_FRONT
BUFFER_WHITE_BACK BUFFER_WHITE_FRONT BUFFER_YELLOW_BACK BUFFER_YELLOW_FRONT CONFUSE DEBUFFER_BACK
DEBUFFER_BLUE_BACK DEBUFFER_BLUE_FRONT DEBUFFER_FRONT DEBUFFER_ORANGE_BACK DEBUFFER_ORANGE_FRONT
DEBUFFER_WHITE_BACK DEBUFFER_WHITE_FRONT DEBUFFER_YELLOW_BACK DEBUFFER_YELLOW_FRONT DRILL DUSTCLOUD EXPLOSION
FIRE FIRECOLUMN FIREEXPLOSION FIST FIST_RED FLAMEBREATH FLAMECOLUMN GLARE GREENMUSIC1 GREENMUSIC2 GREENMUSIC3
HEAL HEAL_YELLOW HIT HYDROSPHERE ICE ICEICLE1 LEAFDANCE LOCKDOWN1 LOCKDOWN2 LOCKDOWN3 LOCKDOWN4 MUSIC1 MUSIC2
MUSIC3 MYSTICAROMA NEWEXPLOSION NEWFLAME NEWHEAL NEWSLASH NEWSPLASH PARALYZE POISON POISONBUBBLE RECALL ROAR
ROCK1 ROCK2 SLASH1 SLASH2 SMOKESCREEN SPLASH SPLASH2 SPLASH3 SPOREGAS STARS STING SUMMON SUMMONBACK TELEPORT
THORN THUNDER TORNADO VENOMBUBBLE WINDPELLET""".split()

# "QuakeStereo" comes with the older battle's clips.
CLIPS = ["Damage", "Drop-Debuff", "Drop-Debuff2", "Fire1", "Fire2", "Ice1", "LaserBeam", "LoadSaveSound",
         "Mineral1", "Mineral2", "Slash1", "Slash2", "SpawningSound", "Water1", "Wind1", "Wind2", "Wind3"]


def colour(name):
    digest = hashlib.md5(name.encode()).digest()
    return "#%02x%02x%02x" % (80 + digest[0] % 160, 80 + digest[1] % 160, 80 + digest[2] % 160)


def frame(name, number):
    inset = (FRAMES - number) * 10
    size = SIZE - 2 * inset
    return {"path": "FRAMEANIMATIONS/%s/%d" % (name, number), "width": SIZE, "height": SIZE, "layers": [
        {"shape": "ellipse", "rect": [inset, inset, size, size], "color": colour(name)},
        {"shape": "text", "rect": [0, 44, SIZE, 40], "color": "#ffffff", "text": name, "font": FONT, "size": 12},
        {"shape": "text", "rect": [0, 84, SIZE, 30], "color": "#ffffff", "text": str(number), "font": FONT,
         "size": 16}]}


def main():
    assert len(FOLDERS) == 80 and len(set(FOLDERS)) == 80
    manifest = {
        "pictures": [frame(name, n) for name in FOLDERS for n in range(1, FRAMES + 1)],
        "effects": {"folder": "GeneralSounds", "rate": 22050, "clips": CLIPS},
    }
    with open("tools/artgen/manifests/named-effects.json", "w") as out:
        json.dump(manifest, out, indent=1)
        out.write("\n")


if __name__ == "__main__":
    main()
