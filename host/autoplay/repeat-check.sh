#!/bin/sh
# Plays the same seeded run twice with the autoplay bot, each time in a fresh process from the
# main menu's play button, then replays the first run's recording (touches at their recorded
# times, no bot), and compares every screenshot of the three byte for byte.
#   host/autoplay/repeat-check.sh BUILD_DIR [FRAMES] [SEED] [--tablet]
# The save folder of each run starts from a profile that has finished the tutorial zone and
# holds a checkpoint in zone 2, so the menu's play button offers "continue".
set -eu
build=${1:?build directory}
frames=${2:-4200}
seed=${3:-5}
extra=${4:-}
game="$build/host/desktop/morvalind"
codec="$build/tools/tablecodec/tablecodec"
work=$(mktemp -d "${TMPDIR:-/tmp}/morvalind-repeat-XXXXXX")
trap 'rm -rf "$work"' EXIT

# The profile: the first-start rows with the tutorial done and a zone-2 checkpoint on planet
# 10000, stage 50000, in both modes.
cat > "$work/profile.txt" <<'ROWS'
user_pref_version,2
user_pref_timestamp,0
user_game_mode,0
played_tutorial_zone,1
jump_first_time,1
saved_zone,2
saved_life,5
saved_planet_id,10000
saved_planet_uid,50000
casual_saved_zone,2
casual_saved_life,5
casual_saved_planet_id,10000
casual_saved_planet_uid,50000
ROWS
"$codec" encode "$work/profile.txt" "$work/dummy_user_pref.dat"

for run in a b c; do
    mkdir -p "$work/$run/save" "$work/$run/shots"
    cp "$work/dummy_user_pref.dat" "$work/$run/save/"
    if [ "$run" = c ]; then
        how="--replay $work/a/session.txt"
    else
        how="--autoplay --frames $frames --seed $seed $extra --record $work/$run/session.txt"
    fi
    SDL_AUDIODRIVER=dummy GALLIUM_DRIVER=llvmpipe LIBGL_ALWAYS_SOFTWARE=1 \
        "$game" --headless $how \
        --save-dir "$work/$run/save" --screenshot-every 30 --out "$work/$run/shots" \
        > "$work/$run/log.txt" 2>&1
    grep '^autoplay:' "$work/$run/log.txt" || echo "replay: $(grep -c ':: swipe' "$work/$run/log.txt") flicks"
done

count=0
for shot in "$work/a/shots"/*.png; do
    name=$(basename "$shot")
    for other in b c; do
        if ! cmp -s "$shot" "$work/$other/shots/$name"; then
            echo "differs: $other/$name"
            exit 1
        fi
    done
    count=$((count + 1))
done
[ "$count" -gt 0 ] || { echo "no screenshots"; exit 1; }
echo "identical: $count screenshots"
