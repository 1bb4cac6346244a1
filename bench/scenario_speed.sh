#!/usr/bin/env bash
# One hour of game time on a farm with about fifty cows, played headless through the scenario runner on
# one core; prints the wall time, the ratio of game time to wall time, and what the farm did in each
# quarter of the hour (calves bred, boxes sold, money).
# Usage: bench/scenario_speed.sh [build-dir]   (default build/release, built here if missing)
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build/release}
. scripts/headless-farm.sh
use_game "$build"
data=$(mktemp -d)
trap 'rm -rf "$data"' EXIT

# A saved farm: first start, then stations sized for a herd of fifty, every station open.
saved_farm "$data" feedingData=20 milkingData=6 meatFactoryData=10

# The hour: keep breeding, keep the wait areas moving and send the trucks (the milk container and the six
# queues), as a busy player would; a state line at the end of each quarter.
script=$data/hour.txt
{
  for flag in IsMilkingUnlock IsMeatFactoryUnlock IsMilkPackagingUnlock IsLeatherFactoryUnlock \
      IsCheeseFactoryUnlock IsMilkShakeFactoryUnlock IsFirstLaunch; do
    echo "pref int $flag 1"
  done
  echo "restart"
  for cycle in $(seq 1 360); do
    for _ in 1 2 3 4 5; do echo "call BottomHUD.OnClickBlackCowButton"; echo "advance 1"; done
    echo "call CharacterHandler.SendAllCowToMilking"
    echo "call CharacterHandler.SendAllCowToMeatFactory"
    echo "call CharacterHandler.OnTapMilkContainer"
    for queue in CreateMeatExportTruck CreateSkinExportTruck CreateMilkExportTruck CreateLeatherExportTruck \
        CreateCheeseBoxExportTruck CreateMilkShakeBoxExportTruck; do
      echo "call ExportTruckHandler.$queue"
    done
    echo "advance 5"
    if (( cycle % 90 == 0 )); then echo "state"; fi
  done
} > "$script"

start=$(date +%s.%N)
states=$(taskset -c 0 "$game" --headless --data "$data" --script "$script" 2>/dev/null)
end=$(date +%s.%N)
python3 - "$start" "$end" "$states" <<'PY'
import json, sys
start, end = float(sys.argv[1]), float(sys.argv[2])
states = [json.loads(line) for line in sys.argv[3].splitlines()]
last = states[-1]
wall = end - start
walking = sum(last.get("walking", {}).values())
print(f"game time {last['time']:.0f} s, wall time {wall:.2f} s, ratio {last['time'] / wall:.0f}x")
print(f"cows ever bred {last['prefs'].get('cowcreatedfrombreeding', 0)}, walking records now {walking}, "
      f"trucks on the road {len(last.get('trucks', []))}, money {last['money']}")
sold = lambda s: sum(v for k, v in s["counts"].items() if k.endswith("AtSuperMarket"))
bred, boxes = 0, 0
for quarter, state in enumerate(states, 1):
    now_bred, now_sold = state["prefs"].get("cowcreatedfrombreeding", 0), sold(state)
    print(f"quarter {quarter}: calves bred {now_bred - bred}, boxes sold {now_sold - boxes}, money {state['money']}")
    bred, boxes = now_bred, now_sold
PY
