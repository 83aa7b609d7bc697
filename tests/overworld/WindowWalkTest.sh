#!/usr/bin/env bash
# The real window under Xvfb: keys sent through the X server walk the player from the town's plaza along
# its row to the bush, then up the street into the shop's door. Run by CTest with the game executable and
# a folder for its save and screenshots; passes when the autosave of the shop (map 2) was written.
# With a third argument of frames, the run ends there instead (a screenshot in the middle of the walk).
set -euo pipefail
velk="$1"
out="$2"
frames="${3:-1200}"
# Inside the virtual screen (the script runs itself there: the display wrapper is a plain shell script,
# which does not pass shell functions on).
if [ "${4:-}" = "--inside" ]; then
    # The game's own clock: a picture every 60 frames (clock/N.png after N times 60). Typed text, which
    # nothing on the map reads, takes one frame a step and spaces the pictures. The keys are held by this
    # clock, not by the script's: the player walks a step in so many frames, and a machine busy with
    # other builds may draw only a fraction of the frames in a second.
    mkdir -p "$out/clock"
    for ((tick = 1; tick <= frames / 60; tick++)); do
        for ((frame = 0; frame < 60; frame++)); do echo "0 type ."; done
        echo "0 shot $out/clock/$tick.png"
    done > "$out/clock.txt"
    "$velk" --map 3 --frames "$frames" --input "$out/clock.txt" --screenshot "$out/walk-$frames.png" \
        --data-dir "$out/data" > "$out/game.log" 2>&1 &
    game=$!
    # The newest tick of the clock so far.
    ticks() { find "$out/clock" -name '*.png' -printf '%f\n' | sed 's/\.png$//' | sort -n | tail -1; }
    # Waits until the clock has reached tick $1, or the game has ended.
    until_tick() {
        while [ ! -e "$out/clock/$1.png" ] && kill -0 "$game" 2> /dev/null; do sleep 0.05; done
    }
    window=$(xdotool search --sync --name Velk | head -1)
    xdotool windowfocus --sync "$window" 2> /dev/null || true
    # The map has been running for a while.
    until_tick 1
    # Right along the plaza's row until the bush stops the player: seven steps take under 120 frames.
    # The game has read the key by the tick after the newest when the key went down; it is held for
    # three ticks more, and holding on does no harm: the bush stops the player.
    xdotool keydown d
    until_tick $(($(ticks) + 4))
    xdotool keyup d
    # Up the street through the door, held until the shop's autosave is written; the shop's walls keep the
    # player inside.
    xdotool keydown w
    while ! grep -qs '"MAP_ID":"2"' "$out/data/save-data" && kill -0 "$game" 2> /dev/null; do sleep 0.05; done
    xdotool keyup w
    wait "$game"
    exit
fi
rm -rf "$out" && mkdir -p "$out/data"
# The X and desktop-bus libraries keep a few allocations for the whole run; they are not the game's.
export ASAN_OPTIONS=detect_leaks=0
timeout 280 xvfb-run -a -s "-screen 0 1334x750x24" bash "$0" "$velk" "$out" "$frames" --inside
test -s "$out/walk-$frames.png"
if [ "$frames" -ge 1200 ]; then
    grep -q '"MAP_ID":"2"' "$out/data/save-data"
fi
