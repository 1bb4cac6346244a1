#!/usr/bin/env python3
"""What must hold of a headless game's save, checked by the kill and soak scripts (not run alone).

  farm_invariants.py counters STATE_JSON WALKING_FILE   the counters agree with the walking records
  farm_invariants.py files DATA_DIR KNOWN_FILES_JSON    no save file torn or lost, the store sound,
                                                        every complete backup as its manifest says;
                                                        prints the save files now there (JSON)
  farm_invariants.py money TEXT                         an amount's stored text as a number
  farm_invariants.py soak DATA_DIR                      reads a soak's state lines from standard input:
                                                        the counters each game minute, the game's
                                                        resident memory sampled; prints the figures

Each check prints what is wrong, one line, and exits 1; nothing and 0 when all holds.
"""
import json
import os
import sqlite3
import subprocess
import sys
import zlib

SAVE_FILES = ("mf_UpgradeData", "CountDataPath", "WalkingCharacterData", "AllTruckData")

# Counters in the preference store and in /CountDataPath that a walking record of each kind stands for
# (the kind, and whether the record is on its way) .
def counter_of(record):
    kind, on_way = record.get("characterType", 0), bool(record.get("isOnPath", False))
    to_stand = bool(record.get("isGoingToMilkStand", False))
    return {0: "CowCount_WhoStartForFeeding",
            1: "CowCount_WhoStartForFeeding_queue" if on_way else "cow_in_feeding",
            2: "CowCount_WhoStartedForMilking" if on_way else "cow_in_feeding_queue",
            3: "cow_in_milking" if (not on_way or to_stand) else "CowCount_WhoStartForMilking_Queue",
            4: "CowCount_WhoStartForMeatFactory" if on_way else "cow_in_milking_queue",
            5: "meatBoxCount_StartedFor_MeatFactoryQueue" if on_way else "cow_in_meatfactory",
            6: "meatBoxIn_MeatFactoryQueue",
            8: "skinCount_StartedFor_MeatFactoryQueue" if on_way else "skinCountIn_MeatFactory",
            9: "skinIn_MeatFactoryQueue"}.get(kind)

PREF_COUNTERS = ("CowCount_WhoStartForFeeding", "cow_in_feeding", "CowCount_WhoStartForFeeding_queue",
                 "cow_in_feeding_queue", "CowCount_WhoStartedForMilking", "cow_in_milking",
                 "CowCount_WhoStartForMilking_Queue", "cow_in_milking_queue", "CowCount_WhoStartForMeatFactory",
                 "cow_in_meatfactory")
FILE_COUNTERS = ("meatBoxCount_StartedFor_MeatFactoryQueue", "meatBoxIn_MeatFactoryQueue",
                 "skinCount_StartedFor_MeatFactoryQueue", "skinCountIn_MeatFactory", "skinIn_MeatFactoryQueue")


def counters(state, walking_file):
    try:
        records = json.load(open(walking_file))["walkingCharacterList"]
    except FileNotFoundError:
        records = []
    said = {}
    for record in records:
        name = counter_of(record)
        if name:
            said[name] = said.get(name, 0) + 1
    wrong = [f"{n} {state['prefs'].get(n, 0)} != {said.get(n, 0)}" for n in PREF_COUNTERS
             if state["prefs"].get(n, 0) != said.get(n, 0)]
    wrong += [f"{n} {state['counts'].get(n, 0)} != {said.get(n, 0)}" for n in FILE_COUNTERS
              if state["counts"].get(n, 0) != said.get(n, 0)]
    return wrong


def files(data, known):
    wrong, present = [], []
    for name in SAVE_FILES:
        path = os.path.join(data, name)
        if not os.path.exists(path):
            if name in known:
                wrong.append(f"{name} is lost")
            continue
        present.append(name)
        try:
            json.load(open(path))
        except ValueError as error:
            wrong.append(f"{name} is torn: {error}")
    store = os.path.join(data, "preferences.sqlite")
    if os.path.exists(store):
        db = sqlite3.connect(f"file:{store}?mode=ro", uri=True)
        verdict = db.execute("PRAGMA integrity_check").fetchone()[0]
        db.close()
        if verdict != "ok":
            wrong.append(f"the preference store: {verdict}")
    backups = os.path.join(data, "backups")
    for set_name in sorted(os.listdir(backups)) if os.path.isdir(backups) else []:
        manifest = os.path.join(backups, set_name, "complete")
        if not set_name.startswith("set-") or not os.path.exists(manifest):
            continue
        for file, expected in json.load(open(manifest))["files"].items():
            try:
                content = open(os.path.join(backups, set_name, file), "rb").read()
            except OSError:
                wrong.append(f"backup {set_name}: {file} is missing")
                continue
            if len(content) != expected["bytes"] or zlib.crc32(content) != expected["crc32"]:
                wrong.append(f"backup {set_name}: {file} does not match its manifest")
    return wrong, present


def game_pid(data):
    found = subprocess.run(["pgrep", "-n", "-f", "--", f"--data {data}"], capture_output=True, text=True).stdout.split()
    return found[0] if found else None


def rss_kib(pid):
    try:
        for line in open(f"/proc/{pid}/status"):
            if line.startswith("VmRSS:"):
                return int(line.split()[1])
    except OSError:
        return None


def soak(data, lines):
    pid, samples, broken, minutes = None, [], [], 0
    for line in lines:
        if not line.startswith("{"):
            continue
        state = json.loads(line)
        minutes += 1
        wrong = counters(state, os.path.join(data, "WalkingCharacterData"))
        if wrong:
            broken.append(f"minute {minutes}: " + "; ".join(wrong))
            print(broken[-1], flush=True)
        pid = pid or game_pid(data)
        rss = rss_kib(pid) if pid else None
        if rss:
            samples.append((minutes, rss))
        if minutes % 60 == 0:
            print(f"hour {minutes // 60}: rss {rss} KiB, money {state['money']}, herd "
                  f"{state['prefs'].get('cowcreatedfrombreeding', 0)}, trucks {len(state['trucks'])}", flush=True)
    # Memory once the farm has filled up (after the first game hour) against the end.
    settled = [r for m, r in samples if m >= 60] or [r for _, r in samples]
    if settled:
        print(f"{minutes} game minutes checked, {len(broken)} broken; rss after the first hour {settled[0]} KiB, "
              f"lowest {min(settled)}, highest {max(settled)}, last {settled[-1]} KiB "
              f"(moved {settled[-1] - settled[0]:+d} KiB, {100.0 * (settled[-1] - settled[0]) / settled[0]:+.1f}%)")
    if minutes == 0:
        broken.append("no state line came")
    return broken[:1]


def money(text):
    value, _, exp = text.partition(",")
    return float(value) * 10.0 ** int(exp or 0)


if __name__ == "__main__":
    command = sys.argv[1]
    if command == "counters":
        problems = counters(json.loads(sys.argv[2]), sys.argv[3])
    elif command == "files":
        problems, now = files(sys.argv[2], json.loads(sys.argv[3]))
        print(json.dumps(now))
    elif command == "soak":
        problems = soak(sys.argv[2], sys.stdin)
    else:
        print(repr(money(sys.argv[2])))
        problems = []
    if problems:
        print("; ".join(problems))
        sys.exit(1)
