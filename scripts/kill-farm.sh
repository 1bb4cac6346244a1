#!/usr/bin/env bash
# Kills the headless game with SIGKILL at random moments of a busy farm, between its save points, and
# restarts it on the same data folder each time. After every restart the counters must equal what the
# walking records say, and breeding must never be blocked by a cow that does not exist.
# Usage: scripts/kill-farm.sh [kills (default 200)] [build-dir (default build/release)]
set -euo pipefail
cd "$(dirname "$0")/.."
kills=${1:-200}
build=${2:-build/release}
. scripts/headless-farm.sh
use_game "$build"
data=$(mktemp -d)
trap 'rm -rf "$data"' EXIT

# A farm open up to the meat factory, with room for a herd; trucks take the meat boxes away.
saved_farm "$data" feedingData=12:3 milkingData=6:4 meatFactoryData=10:5
busy=$data/busy.txt
{
  echo "pref int IsMilkingUnlock 1"
  echo "pref int IsMeatFactoryUnlock 1"
  echo "pref int IsFirstLaunch 1"
  for _ in $(seq 1 2000); do
    echo "call BottomHUD.OnClickBlackCowButton"
    echo "frames 7"
    echo "call CharacterHandler.SendAllCowToMilking"
    echo "frames 5"
    echo "call CharacterHandler.SendAllCowToMeatFactory"
    echo "frames 9"
    echo "call ExportTruckHandler.CreateMeatExportTruck"
  done
} > "$busy"

failures=0
for kill in $(seq 1 "$kills"); do
  "$game" --headless --data "$data" --seed "$kill" --script "$busy" >/dev/null 2>&1 &
  pid=$!
  sleep "$(python3 -c "import random; print(random.uniform(0.05, 1.5))")"
  kill -KILL "$pid" 2>/dev/null || true
  wait "$pid" 2>/dev/null || true
  # The restart: one frame, the state, and a quit that writes the records of that frame.
  state=$(printf 'frames 1\nstate\n' | "$game" --headless --data "$data" --script - 2>/dev/null | tail -n 1)
  if ! python3 - "$state" "$data/WalkingCharacterData" "$kill" <<'PY'
import json, sys
state, kill = json.loads(sys.argv[1]), sys.argv[3]
try:
    records = json.load(open(sys.argv[2]))["walkingCharacterList"]
except FileNotFoundError:
    records = []
prefs, counts = state["prefs"], state["counts"]
said = {}
def count(name): said[name] = said.get(name, 0) + 1
for r in records:
    kind, on_way = r.get("characterType", 0), bool(r.get("isOnPath", False))
    to_stand = bool(r.get("isGoingToMilkStand", False))
    name = {0: "CowCount_WhoStartForFeeding",
            1: "CowCount_WhoStartForFeeding_queue" if on_way else "cow_in_feeding",
            2: "CowCount_WhoStartedForMilking" if on_way else "cow_in_feeding_queue",
            3: "cow_in_milking" if (not on_way or to_stand) else "CowCount_WhoStartForMilking_Queue",
            4: "CowCount_WhoStartForMeatFactory" if on_way else "cow_in_milking_queue",
            5: "meatBoxCount_StartedFor_MeatFactoryQueue" if on_way else "cow_in_meatfactory",
            6: "meatBoxIn_MeatFactoryQueue",
            8: "skinCount_StartedFor_MeatFactoryQueue" if on_way else "skinCountIn_MeatFactory",
            9: "skinIn_MeatFactoryQueue"}.get(kind)
    if name: count(name)
wrong = []
for name in ("CowCount_WhoStartForFeeding", "cow_in_feeding", "CowCount_WhoStartForFeeding_queue",
             "cow_in_feeding_queue", "CowCount_WhoStartedForMilking", "cow_in_milking",
             "CowCount_WhoStartForMilking_Queue", "cow_in_milking_queue", "CowCount_WhoStartForMeatFactory",
             "cow_in_meatfactory"):
    if prefs.get(name, 0) != said.get(name, 0): wrong.append(f"{name} {prefs.get(name, 0)} != {said.get(name, 0)}")
for name in ("meatBoxCount_StartedFor_MeatFactoryQueue", "meatBoxIn_MeatFactoryQueue",
             "skinCount_StartedFor_MeatFactoryQueue", "skinCountIn_MeatFactory", "skinIn_MeatFactoryQueue"):
    if counts.get(name, 0) != said.get(name, 0): wrong.append(f"{name} {counts.get(name, 0)} != {said.get(name, 0)}")
if wrong:
    print(f"kill {kill}: " + "; ".join(wrong))
    sys.exit(1)
PY
  then failures=$((failures + 1)); fi
  (( kill % 20 == 0 )) && echo "$kill kills, $failures inconsistent restarts"
done
herd=$(printf 'frames 1\nstate\n' | "$game" --headless --data "$data" --script - 2>/dev/null | tail -n 1 |
  python3 -c 'import json,sys; s=json.load(sys.stdin); print(s["prefs"].get("cowcreatedfrombreeding", 0))')
echo "$kills kills: $failures inconsistent restarts; $herd calves bred over the run"
(( failures == 0 ))
