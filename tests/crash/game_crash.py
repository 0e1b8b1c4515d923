#!/usr/bin/env python3
"""The real game, killed with SIGKILL at random moments while it buys, merges, collects and sells.

Each round starts a farm from the same saved values (set through the game's own `--set`), plays
one of three kinds of session through `--script -` and kills the game: at a random moment, or
(every other round) just before a chosen write of the save store, through the store's kill
switch EGGFARM_DIE_AT_WRITE. The saves it leaves must still add up, whatever the moment:

- the chicken price rose by 100 for each purchase logged, and the gold spent today is exactly
  what those purchases cost;
- the chickens on the farm are the purchases and opened boxes less one per merge, and the made
  counts are the purchases and boxes plus one per merge; the merge quest and the merge log agree;
- the gems are 100 for each new highest level reached (one or more levels at a time);
- gold and eggs balance: every egg that left the stock was paid for at 25 gold, and the eggs that
  came in were counted by the egg quest (each worth at least one egg); a round where a drone's
  gift was taken skips this and the gems, as the saves do not keep the gift's amount;
- the sale quest and the sale log agree.

usage: game_crash.py EGGFARM   (rounds: $EGGFARM_CRASH_ROUNDS, default 400)
"""
import concurrent.futures
import os
import random
import shutil
import subprocess
import sys
import tempfile
import threading
import time

BIN = sys.argv[1]
ROUNDS = int(os.environ.get("EGGFARM_CRASH_ROUNDS", "400"))
SEED = int(os.environ.get("EGGFARM_CRASH_SEED", "1"))
NOW = "2026-12-22T10:00:00"
GOLD0 = 10**12
EGGS0 = 100000
EGG_PRICE = 25  # gold an egg with no egg-price upgrade
TOP_WORTH = 1000  # more than any egg of the kinds a short session reaches
KINDS = ("sales", "eggs", "merges")


def run(args, **kw):
    return subprocess.run([BIN] + args, capture_output=True, text=True, timeout=60, **kw)


def saved(save):
    out = run(["--save-dir", save, "--dump-saves"])
    if out.returncode != 0:
        raise AssertionError(f"--dump-saves exited {out.returncode}: {out.stderr}")
    values = {}
    for line in out.stdout.splitlines():
        f, k, _, v = line.split("\t")
        values[(f, k)] = v
    return values


def prepare(save):
    out = run(["--save-dir", save,
               "--set", "Cost", "CostGold", "long", str(GOLD0),
               "--set", "EggCounts", "Egg", "int", str(EGGS0),
               "--set", "SkillUpgradeLv", "MaxChickenFieldLvPassive", "int", "40"])
    if out.returncode != 0:
        raise AssertionError(f"--set exited {out.returncode}: {out.stderr}")


class Game:
    """The game under `--script -`, one command at a time; `state` answers are parsed."""

    def __init__(self, save, seed, die_at_write=0):
        env = dict(os.environ)
        if die_at_write:
            env["EGGFARM_DIE_AT_WRITE"] = str(die_at_write)  # the store kills the game there
        self.p = subprocess.Popen(
            [BIN, "--headless", "--save-dir", save, "--now", NOW, "--seed", str(seed),
             "--script", "-"],
            stdin=subprocess.PIPE, stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, text=True,
            env=env)
        self.played = 0.0  # seconds of game time asked for

    def send(self, line):
        self.p.stdin.write(line + "\n")
        self.p.stdin.flush()

    def state(self):
        self.send("state")
        lines = []
        while True:
            line = self.p.stdout.readline()
            if not line:
                raise EOFError
            line = line.rstrip("\n")
            if line == "end":
                return [row.split("\t") for row in lines]
            lines.append(line)

    def wait(self, seconds):
        self.played += seconds
        self.send(f"wait {seconds}")

    def kill(self):
        try:
            self.p.kill()
        except ProcessLookupError:
            pass
        self.p.wait()


def buttons(state):
    return {row[1] for row in state if row[0] == "button"}


def chickens(state):
    return [(row[1], float(row[6]), float(row[7])) for row in state
            if row[0] == "chicken" and row[3] not in ("Merge", "Select")]


def play(game, kind, rng):
    """Plays until the game is killed (a write fails) or a minute of game time is near: no VIP
    buyer comes before 60 s, so no buyer leaves unserved."""
    while game.played < 50:
        game.send("back")  # closes what a merge or a box opened (the new-level popup)
        st = game.state()
        if "BuyChickenButton" in buttons(st) and rng.random() < 0.6:
            game.send("press BuyChickenButton")
        if kind == "sales":
            if "BuyerSellButton" in buttons(st):
                game.send("press BuyerSellButton")
            game.wait(round(rng.uniform(0.5, 4), 2))
        elif kind == "eggs":
            hens = chickens(st)
            if hens and rng.random() < 0.7:
                _, x, y = rng.choice(hens)
                game.send(f"tap {x:.0f} {y:.0f}")  # a tap lays an egg at once
            if rng.random() < 0.3:
                game.send("press CollectAllButton")
            game.wait(round(rng.uniform(0.1, 1.5), 2))
        else:
            hens = chickens(st)
            by_tag = {}
            for hen in hens:
                by_tag.setdefault(hen[0], []).append(hen)
            pairs = [v for v in by_tag.values() if len(v) >= 2]
            if pairs:
                (_, x1, y1), (_, x2, y2) = rng.choice(pairs)[:2]
                game.send(f"drag {x1:.0f} {y1:.0f} {x2:.0f} {y2:.0f} 0.2")
            game.wait(round(rng.uniform(0.1, 1.0), 2))


def check(values):
    def num(f, k, default=0):
        return int(values.get((f, k), default))

    bought = num("LogData", "AddChickenBtnTag")
    merges = num("LogData", "mergeTag")
    # A tap on the field may open a drop box (a chicken more) or catch a drone (a gift).
    boxes = num("LogData", "basicBoxOpenTag") + num("LogData", "rareBoxOpenTag")
    drones = sum(num("LogData", k) for k in ("droneGoldTag", "droneEggTag", "droneRareTag"))
    sales = num("LogData", "buyerSaleTag") + num("LogData", "buyerVipSaleTag")
    spent = num("QuestList", "useGoldCountTag")
    gold = num("Cost", "CostGold")
    eggs = num("EggCounts", "Egg")
    on_farm = sum(int(v) for (f, _), v in values.items() if f == "ChickenSave")
    made = sum(int(v) for (f, _), v in values.items() if f == "ChickenCreateCounts")
    problems = []

    def expect(what, got, want):
        if got != want:
            problems.append(f"{what}: {got}, expected {want}")

    expect("chicken price", num("Cost", "ChickenCreateCost", 100), 100 * (bought + 1))
    expect("purchase quest", num("QuestList", "chickenBuyCountTag"), bought)
    expect("gold spent", spent, 50 * bought * (bought + 1))
    expect("chickens on the farm", on_farm, bought + boxes - merges)
    expect("chickens made", made, bought + boxes + merges)
    expect("merge quest", num("QuestList", "mergeCountTag"), merges)
    # A new highest level pays 100 gems in the merge that reaches it (a merge of two bought
    # chickens above level 1 may pass over a level, so the levels give only a bound).
    gems, levels = num("Cost", "CostRare"), num("ChickenData", "ChickenLv", 1) - 1
    if not drones and (gems % 100 or gems > 100 * levels or (levels > 0) != (gems > 0)):
        problems.append(f"{gems} gems for a highest level {levels + 1}")
    expect("sale quest", num("QuestList", "buyerSaleCountTag"), sales)
    seen = {"purchases": bought, "merges": merges, "sales": sales,
            "eggs": num("QuestList", "eggInputCountTag")}
    if drones:  # a drone's gift is gold, gems or eggs of an amount the saves do not keep
        return problems, seen
    earned = gold - GOLD0 + spent
    if earned < 0 or earned % EGG_PRICE:
        problems.append(f"gold earned {earned} is not a whole number of eggs at {EGG_PRICE}")
    came_in = eggs + earned // EGG_PRICE - EGGS0
    counted = num("QuestList", "eggInputCountTag")
    if not counted <= came_in <= counted * TOP_WORTH:
        problems.append(f"{came_in} eggs came in, but the egg quest counted {counted} eggs")
    return problems, seen


def one_round(i):
    rng = random.Random(SEED * 100003 + i)
    kind = KINDS[i % len(KINDS)]
    work = tempfile.mkdtemp(prefix=f"eggfarm-crash-{os.getpid()}-{i}-")
    save = os.path.join(work, "save")
    try:
        prepare(save)
        # Every other round dies just before a chosen write of the save store (inside a
        # commit or between two: the moments a kill at random would rarely hit); the others at a
        # random moment of play.
        die_at = rng.randint(1, 600) if i % 2 else 0
        game = Game(save, seed=i, die_at_write=die_at)
        killer = threading.Timer(rng.uniform(0.02, 0.8) if not die_at else 30, game.kill)
        killer.start()
        try:
            play(game, kind, rng)
        except (BrokenPipeError, EOFError, ValueError, OSError):
            pass  # killed while talking to it
        killer.cancel()
        game.kill()
        problems, seen = check(saved(save))
        return i, kind, problems, seen
    finally:
        shutil.rmtree(work, ignore_errors=True)


def main():
    start = time.time()
    workers = min(8, os.cpu_count() or 2)
    failed = 0
    total = {}
    with concurrent.futures.ThreadPoolExecutor(workers) as pool:
        for i, kind, problems, seen in pool.map(one_round, range(ROUNDS)):
            for k, v in seen.items():
                total[k] = total.get(k, 0) + v
            if problems:
                failed += 1
                print(f"round {i} ({kind}): " + "; ".join(problems))
    print(f"{ROUNDS} rounds killed at random, {failed} with saves that do not add up "
          f"({time.time() - start:.1f} s); booked before the kills: " +
          ", ".join(f"{v} {k}" for k, v in total.items()))
    # Rounds that booked nothing would prove nothing.
    idle = [k for k, v in total.items() if v == 0]
    if ROUNDS >= 30 and idle:
        print("no round booked any " + ", ".join(idle))
        return 1
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
