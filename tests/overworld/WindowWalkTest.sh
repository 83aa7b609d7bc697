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
    "$velk" --map 3 --frames "$frames" --screenshot "$out/walk-$frames.png" --data-dir "$out/data" > "$out/game.log" 2>&1 &
    game=$!
    window=$(xdotool search --sync --name Velk | head -1)
    xdotool windowfocus --sync "$window" 2> /dev/null || true
    sleep 1.5
    # Right along the plaza's row until the bush stops the player, then up the street through the door.
    # Seven steps and three take under 2 s at full speed; the keys are held far longer because a machine
    # busy with other builds may draw only a fraction of the frames, and holding on does no harm: the bush
    # stops the player and the shop's walls keep them inside.
    xdotool keydown d; sleep 6; xdotool keyup d
    xdotool keydown w; sleep 4; xdotool keyup w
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
