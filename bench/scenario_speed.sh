#!/usr/bin/env bash
# One hour of game time on a farm with about fifty cows, played headless through the scenario runner on
# one core; prints the wall time and the ratio of game time to wall time.
# Usage: bench/scenario_speed.sh [build-dir]   (default build/release, built here if missing)
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build/release}
if [[ ! -x $build/app/dalvony ]]; then
  cmake --preset release >/dev/null
  cmake --build --preset release --target dalvony >/dev/null
fi
game=$build/app/dalvony
data=$(mktemp -d)
trap 'rm -rf "$data"' EXIT

# A saved farm: first start, then stations sized for a herd of fifty, milking and the meat factory open.
printf 'call TutorialPanel.CloseTutorial\nstate\n' | "$game" --data "$data" --script - >/dev/null 2>&1
python3 - "$data/mf_UpgradeData" <<'PY'
import json, sys
path = sys.argv[1]
saved = json.load(open(path))
for station, capacity in (("feedingData", 20), ("milkingData", 6), ("meatFactoryData", 10)):
    saved[station]["cowCapacity"] = {"Value": capacity, "Exp": 0}
open(path, "w").write(json.dumps(saved, separators=(",", ":")))
PY

# The hour: keep breeding and keep the wait areas moving, as a busy player would.
script=$data/hour.txt
{
  echo "pref int IsMilkingUnlock 1"
  echo "pref int IsMeatFactoryUnlock 1"
  echo "pref int IsFirstLaunch 1"
  echo "restart"
  for _ in $(seq 1 360); do
    for _ in 1 2 3 4 5; do echo "call BottomHUD.OnClickBlackCowButton"; echo "advance 1"; done
    echo "call CharacterHandler.SendAllCowToMilking"
    echo "call CharacterHandler.SendAllCowToMeatFactory"
    echo "advance 5"
  done
  echo "state"
} > "$script"

start=$(date +%s.%N)
state=$(taskset -c 0 "$game" --data "$data" --script "$script" 2>/dev/null | tail -n 1)
end=$(date +%s.%N)
python3 - "$start" "$end" "$state" <<'PY'
import json, sys
start, end, state = float(sys.argv[1]), float(sys.argv[2]), json.loads(sys.argv[3])
wall = end - start
walking = sum(state.get("walking", {}).values())
print(f"game time {state['time']:.0f} s, wall time {wall:.2f} s, ratio {state['time'] / wall:.0f}x")
print(f"cows ever bred {state['prefs'].get('cowcreatedfrombreeding', 0)}, walking records now {walking}, money {state['money']}")
PY
