#!/usr/bin/env bash
# A long headless game of a scripted casual player: every game minute a calf is bred, the wait areas are
# sent on, the milk container tapped and the trucks sent; then a pause (a save point, which also keeps
# a backup) and a state line. Each minute the counters must agree with the walking records just saved,
# and the game's resident memory is sampled. Prints the figures at the end; fails on any broken invariant.
# Usage: scripts/soak.sh [game hours (default 24)] [build-dir (default build/release)]
set -euo pipefail
cd "$(dirname "$0")/.."
hours=${1:-24}
build=${2:-build/release}
. scripts/headless-farm.sh
use_game "$build"
data=$(mktemp -d)
work=$(mktemp -d)
trap 'rm -rf "$data" "$work"' EXIT

saved_farm "$data" feedingData=20 milkingData=6 meatFactoryData=10
script=$work/soak.txt
{
  for flag in IsMilkingUnlock IsMeatFactoryUnlock IsMilkPackagingUnlock IsLeatherFactoryUnlock IsFirstLaunch; do
    echo "pref int $flag 1"
  done
  echo "restart"
  for _ in $(seq 1 $((hours * 60))); do
    echo "call BottomHUD.OnClickBlackCowButton"
    echo "advance 20"
    echo "call CharacterHandler.SendAllCowToMilking"
    echo "call CharacterHandler.SendAllCowToMeatFactory"
    echo "call CharacterHandler.OnTapMilkContainer"
    for queue in CreateMeatExportTruck CreateSkinExportTruck CreateMilkExportTruck CreateLeatherExportTruck; do
      echo "call ExportTruckHandler.$queue"
    done
    echo "advance 40"
    echo "pause"
    echo "state"
    echo "resume"
  done
} > "$script"

start=$SECONDS
set +e
"$game" --headless --data "$data" --script "$script" 2>"$work/game.err" | python3 scripts/farm_invariants.py soak "$data"
codes=("${PIPESTATUS[@]}")
set -e
echo "wall time $((SECONDS - start)) s; game status ${codes[0]}; $(ls -d "$data"/backups/set-* 2>/dev/null | wc -l) backup sets kept"
if grep -i -E "leak|ERROR: AddressSanitizer|runtime error" "$work/game.err" | head -5; then
  codes[0]=1
else
  echo "no sanitizer report from the game"
fi
(( codes[0] == 0 && codes[1] == 0 ))
