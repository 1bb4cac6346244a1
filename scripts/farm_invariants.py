#!/usr/bin/env python3
"""What must hold of a headless game's save, checked by the kill and soak scripts (not run alone).

  farm_invariants.py counters STATE_JSON WALKING_FILE   the counters agree with the walking records
  farm_invariants.py files DATA_DIR KNOWN_FILES_JSON    no save file torn or lost, the store sound,
                                                        every complete backup as its manifest says;
                                                        prints the save files now there (JSON)
  farm_invariants.py money TEXT                         an amount's stored text as a number

Each check prints what is wrong, one line, and exits 1; nothing and 0 when all holds.
"""
import json
import os
import sqlite3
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
    else:
        print(repr(money(sys.argv[2])))
        problems = []
    if problems:
        print("; ".join(problems))
        sys.exit(1)
