# Shared by the headless scripts (sourced, not run): the game binary, and a saved farm to play on.

# Sets `game` to the optimised game in build folder $1, building it there first if it is missing.
use_game() {
  local build=$1
  if [[ ! -x $build/app/dalvony ]]; then
    cmake --preset release >/dev/null
    cmake --build --preset release --target dalvony >/dev/null
  fi
  game=$build/app/dalvony
}

# Starts a new game in data folder $1 once (first-run panel closed), then sets the saved stations:
# `station=capacity[:seconds]` pairs such as feedingData=20 milkingData=6:4.
saved_farm() {
  local data=$1
  shift
  printf 'call TutorialPanel.CloseTutorial\nstate\n' | "$game" --headless --data "$data" --script - >/dev/null 2>&1
  python3 - "$data/mf_UpgradeData" "$@" <<'PY'
import json, sys
path = sys.argv[1]
saved = json.load(open(path))
for setting in sys.argv[2:]:
    station, value = setting.split("=")
    capacity, _, seconds = value.partition(":")
    saved[station]["cowCapacity"] = {"Value": int(capacity), "Exp": 0}
    if seconds:
        saved[station]["timeToStay"] = int(seconds)
open(path, "w").write(json.dumps(saved, separators=(",", ":")))
PY
}
