#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# scripts/soak prints, for every run it does not see won, a command that
# plays that run again: run as printed, it starts the game with the same
# arguments as the soak did (a fresh data folder aside) and ends the same way.
# A stand-in for the game plays: its outcome follows from the seed.
#
#   soak_replay_test.sh SOURCE_DIR
set -euo pipefail
src=$1

fail() {
    echo "soak replay test: $*" >&2
    exit 1
}

tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
mkdir -p "$tmp/a game dir" "$tmp/calls"
game="$tmp/a game dir/tread fire"
# Writes its arguments (the data folder's name left out) to calls/SEED.N, and
# one result line: seed 1 wins, 2 loses, 3 hits the time limit, 4 wins but
# logs an error, 5 crashes.
cat >"$game" <<'GAME'
#!/usr/bin/env bash
args=() scene="" seed=""
while [ $# -gt 0 ]; do
    case "$1" in
        --data-dir) [ -d "$2" ] || exit 3; args+=("$1" DIR); shift 2; continue ;;
        --record) shift 2; continue ;;  # the soak keeps each run's replay
        --scene) scene=$2 ;;
        --seed) seed=$2 ;;
    esac
    args+=("$1")
    shift
done
calls="$(dirname "$0")/../calls"
n=$(find "$calls" -name "$seed.*" | wc -l)
printf '%s\n' "${args[@]}" >"$calls/$seed.$n"
case "$seed" in
    1) echo "$scene won 10.0 s kills 1 shots 2" ;;
    2) echo "$scene lost 5.0 s kills 0 shots 1" ;;
    3) echo "$scene lost 900.0 s kills 0 shots 9 (time limit)" ;;
    4) echo "error: a made-up fault"; echo "$scene won 8.0 s kills 1 shots 1" ;;
    *) kill -SEGV $$ ;;
esac
GAME
chmod +x "$game"

rc=0
out=$("$src/scripts/soak" --bin "$game" --seeds 1-5 --levels forest_01 --bot-input keys --jobs 2) ||
    rc=$?
[ "$rc" -eq 1 ] || fail "soak exited $rc, not 1, on a time limit, an error and a crash"$'\n'"$out"
replays=$(grep -E -- '--headless --scene' <<<"$out" || true)
[ "$(wc -l <<<"$replays")" -eq 4 ] || fail "not one replay for each run not won:"$'\n'"$out"
for seed in 2 3 4 5; do
    line=$(grep -E -- "--seed $seed " <<<"$replays") || fail "no replay for seed $seed:"$'\n'"$out"
    # As a person would: paste the line into a shell.
    { bash -c "$line" >"$tmp/replay.$seed" 2>&1 || true; } 2>/dev/null
    [ -f "$tmp/calls/$seed.1" ] || fail "the replay of seed $seed did not start the game: $line"
    cmp -s "$tmp/calls/$seed.0" "$tmp/calls/$seed.1" ||
        fail "the replay of seed $seed passes other arguments than the soak: $line"$'\n'"$(
            diff "$tmp/calls/$seed.0" "$tmp/calls/$seed.1")"
done
grep -q -- "--seed 1 " <<<"$replays" && fail "a replay for the run that was won"$'\n'"$out"
grep -q "forest_01 lost 5.0 s" "$tmp/replay.2" || fail "the replayed loss did not end as a loss"
echo "ok"
