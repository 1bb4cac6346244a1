#!/usr/bin/env bash
# Kills the headless game with SIGKILL at random moments of a busy farm (breeding, the wait areas, the
# trucks, pauses that keep backups) and restarts it on the same data folder each time. After every kill:
# no save file torn or lost, the preference store sound, every complete backup as its manifest says.
# After every restart: the counters equal what the walking records say, the trucks on the road are the
# ones of the truck file, and the money never went back (it is stored at every change, so no save
# interval loses any: the restart's amount is at least the last one the killed run printed).
# Usage: scripts/kill-farm.sh [kills (default 1000)] [build-dir (default build/release)] [seconds (default 1800)]
# It stops after `seconds` of wall time even if the kills are not all done, and says how many were.
set -euo pipefail
cd "$(dirname "$0")/.."
kills=${1:-1000}
build=${2:-build/release}
budget=${3:-1800}
. scripts/headless-farm.sh
use_game "$build"
data=$(mktemp -d)
work=$(mktemp -d)
trap 'rm -rf "$data" "$work"' EXIT
check=scripts/farm_invariants.py

# A farm open up to the meat factory, with room for a herd; trucks take the meat boxes away.
saved_farm "$data" feedingData=12:3 milkingData=6:4 meatFactoryData=10:5
busy=$work/busy.txt
{
  echo "pref int IsMilkingUnlock 1"
  echo "pref int IsMeatFactoryUnlock 1"
  echo "pref int IsFirstLaunch 1"
  for cycle in $(seq 1 2000); do
    echo "call BottomHUD.OnClickBlackCowButton"
    echo "frames 7"
    echo "call CharacterHandler.SendAllCowToMilking"
    echo "frames 5"
    echo "call CharacterHandler.SendAllCowToMeatFactory"
    echo "frames 9"
    echo "call ExportTruckHandler.CreateMeatExportTruck"
    echo "state"
    if (( cycle % 25 == 0 )); then echo "pause"; echo "resume"; fi
  done
} > "$busy"

failures=0 done_kills=0 last_restart_money=0 known='[]'
start=$SECONDS
for kill in $(seq 1 "$kills"); do
  (( SECONDS - start < budget )) || break
  "$game" --headless --data "$data" --seed "$kill" --script "$busy" >"$work/run.out" 2>/dev/null &
  pid=$!
  sleep "$(python3 -c "import random; print(random.uniform(0.05, 1.5))")"
  kill -KILL "$pid" 2>/dev/null || true
  wait "$pid" 2>/dev/null || true
  done_kills=$kill
  problems=()
  # The files the killed run left: the first line names the save files there, a second one what is wrong.
  out=$(python3 $check files "$data" "$known") || problems+=("$(sed -n 2p <<<"$out")")
  known=$(head -n 1 <<<"$out")
  last=$(grep '^{' "$work/run.out" | tail -n 1 || true)
  printed_money=0
  [[ -n $last ]] && printed_money=$(python3 -c 'import json,sys; print(json.loads(sys.argv[1])["money"])' "$last" 2>/dev/null |
    xargs -r python3 $check money || echo 0)

  # The restart: past the fleet's start (a second in), the state, and a quit that writes the records of
  # that frame.
  state=$(printf 'frames 70\nstate\n' | "$game" --headless --data "$data" --script - 2>/dev/null | tail -n 1)
  wrong=$(python3 $check counters "$state" "$data/WalkingCharacterData") || problems+=("$wrong")
  money=$(python3 -c 'import json,sys; print(json.loads(sys.argv[1])["money"])' "$state" | xargs python3 $check money)
  wrong=$(python3 - "$money" "$printed_money" "$last_restart_money" "$state" "$data/AllTruckData" <<'PY'
import json, sys
money, printed, before = (float(v) for v in sys.argv[1:4])
state = json.loads(sys.argv[4])
try:
    on_file = len(json.load(open(sys.argv[5])).get("truckList", []))
except FileNotFoundError:
    on_file = 0
wrong = []
if money < printed * (1 - 1e-9): wrong.append(f"money {money} below the {printed} the killed run printed")
if money < before * (1 - 1e-9): wrong.append(f"money {money} below the previous restart's {before}")
if len(state["trucks"]) != on_file: wrong.append(f"{len(state['trucks'])} trucks on the road, {on_file} in the file")
if wrong:
    print("; ".join(wrong))
    sys.exit(1)
PY
  ) || problems+=("$wrong")
  last_restart_money=$money
  if ((${#problems[@]})); then
    failures=$((failures + 1))
    echo "kill $kill: ${problems[*]}"
  fi
  (( kill % 50 == 0 )) && echo "$kill kills, $failures with a problem, $((SECONDS - start)) s"
done
herd=$(printf 'frames 1\nstate\n' | "$game" --headless --data "$data" --script - 2>/dev/null | tail -n 1 |
  python3 -c 'import json,sys; s=json.load(sys.stdin); print(s["prefs"].get("cowcreatedfrombreeding", 0), s["money"])')
sets=$(ls -d "$data"/backups/set-* 2>/dev/null | wc -l)
echo "$done_kills kills of $kills in $((SECONDS - start)) s: $failures with a problem; calves bred and money at the end: $herd; $sets backup sets kept"
(( failures == 0 ))
