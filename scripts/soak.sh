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
"$game" --data "$data" --script "$script" 2>"$work/game.err" | python3 - "$data" <<'PY'
import json, os, subprocess, sys
sys.path.insert(0, "scripts")
import farm_invariants
data = sys.argv[1]

def game_pid():
    found = subprocess.run(["pgrep", "-n", "-f", f"--data {data}"], capture_output=True, text=True).stdout.split()
    return found[0] if found else None

def rss_kib(pid):
    try:
        for line in open(f"/proc/{pid}/status"):
            if line.startswith("VmRSS:"):
                return int(line.split()[1])
    except OSError:
        return None

pid, samples, broken, minutes = None, [], [], 0
for line in sys.stdin:
    if not line.startswith("{"):
        continue
    state = json.loads(line)
    minutes += 1
    wrong = farm_invariants.counters(state, os.path.join(data, "WalkingCharacterData"))
    if wrong:
        broken.append(f"minute {minutes}: " + "; ".join(wrong))
        print(broken[-1], flush=True)
    pid = pid or game_pid()
    rss = rss_kib(pid) if pid else None
    if rss:
        samples.append((minutes, rss))
    if minutes % 60 == 0:
        print(f"hour {minutes // 60}: rss {rss} KiB, money {state['money']}, herd "
              f"{state['prefs'].get('cowcreatedfrombreeding', 0)}, trucks {len(state['trucks'])}", flush=True)
# Memory after the first game hour (the farm has filled up) against the end.
settled = [r for m, r in samples if m >= 60] or [r for _, r in samples]
if settled:
    print(f"{minutes} game minutes checked, {len(broken)} broken; rss after the first hour {settled[0]} KiB, "
          f"lowest {min(settled)}, highest {max(settled)}, last {settled[-1]} KiB "
          f"(moved {settled[-1] - settled[0]:+d} KiB, {100.0 * (settled[-1] - settled[0]) / settled[0]:+.1f}%)")
sys.exit(1 if broken or minutes == 0 else 0)
PY
codes=("${PIPESTATUS[@]}")
set -e
echo "wall time $((SECONDS - start)) s; game status ${codes[0]}; $(ls -d "$data"/backups/set-* 2>/dev/null | wc -l) backup sets kept"
grep -i -E "leak|ERROR: AddressSanitizer|runtime error" "$work/game.err" | head -5 || true
(( codes[0] == 0 && codes[1] == 0 ))
