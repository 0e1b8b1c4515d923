#!/usr/bin/env python3
"""The boot scene's first-run wipe, killed with SIGKILL at random moments of the start.

Each round sets up a farm whose tutorial was never finished (through the game's own `--set`),
starts the game in its boot scene and kills it after a random delay drawn from the round's seed,
often while the wipe runs. The saves it leaves must be the old farm whole or a new game: every
value that was set, or none of them; never a mix.

usage: boot_wipe_crash.py EGGFARM   (rounds: $EGGFARM_WIPE_ROUNDS, default 40)
"""
import os
import random
import signal
import subprocess
import sys
import tempfile
import time

BIN = sys.argv[1]
ROUNDS = int(os.environ.get("EGGFARM_WIPE_ROUNDS", "40"))
NOW = "2026-12-22T10:00:00"
# One value in every file the wipe deletes (GameSystem's Tutorial marks the unfinished game).
VALUES = [
    ("QuestList", "chickenBuyCountTag", "int", "3"),
    ("SkillUpgradeLv", "OutEggSpeedPassive", "int", "2"),
    ("Cost", "CostGold", "long", "9000"),
    ("EggCounts", "Egg", "int", "40"),
    ("LogData", "mergeTag", "int", "4"),
    ("ChickenData", "ChickenLv", "int", "2"),
    ("EventTag", "StartGift_Tag", "bool", "true"),
    ("GameSystem", "Tutorial", "bool", "true"),
    ("GameSystem", "SoundEFFECT", "bool", "true"),
]


def dump(save):
    out = subprocess.run([BIN, "--save-dir", save, "--dump-saves"], check=True,
                         capture_output=True, text=True).stdout
    return {tuple(line.split("\t")[:2]): line.split("\t")[3] for line in out.splitlines() if line}


def main():
    rng = random.Random(int(os.environ.get("EGGFARM_WIPE_SEED", "1")))
    outcomes = {"old": 0, "fresh": 0}
    with tempfile.TemporaryDirectory() as work:
        for i in range(ROUNDS):
            save = os.path.join(work, f"round{i}")
            args = [BIN, "--save-dir", save]
            for v in VALUES:
                args += ["--set", *v]
            subprocess.run(args, check=True, stdout=subprocess.DEVNULL)
            delay = rng.uniform(0.0, 0.3)
            game = subprocess.Popen([BIN, "--headless", "--save-dir", save, "--now", NOW,
                                     "--frames", "600"],
                                    stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
            time.sleep(delay)
            game.send_signal(signal.SIGKILL)
            game.wait()
            saved = dump(save)
            kept = [v for v in VALUES if saved.get((v[0], v[1])) == v[3]]
            if len(kept) == len(VALUES):
                outcomes["old"] += 1
            elif not kept:
                outcomes["fresh"] += 1
            else:
                print(f"FAIL round {i} (killed after {delay:.3f} s): a mix of the old farm and "
                      f"a new one; kept {kept}, saved {saved}")
                return 1
    print(f"boot wipe: {ROUNDS} kills, {outcomes['old']} left the old farm, "
          f"{outcomes['fresh']} a new one, none a mix")
    return 0


if __name__ == "__main__":
    sys.exit(main())
