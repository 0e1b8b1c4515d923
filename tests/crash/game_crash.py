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
- the sale quest and the sale log agree;
- gift rounds take the offline gift (ten minutes away) and a drone's gift: the offline gold is
  paid exactly when the "left at" stamp moved (one commit), so the next start offers it again
  only when it was not paid; the gold, gems and eggs are the start's plus the gifts' amounts
  that the saves' counters say were taken;
- tutorial rounds play a fresh farm's tutorial, doing what its hand points at, and are killed
  anywhere in it: the gold is the start's less the purchases plus the tutorial buyer's 250 per
  sale, the chickens on the farm are the made ones less two per merge, the gems are 100 per new
  level plus the closing gift (100 or 500) exactly when "Tutorial" was saved false, and the next
  start shows the tutorial again exactly when it was not;
- buff rounds start the fast-laying buff with gems and are killed while it runs, then started
  and killed again (four times): the saved time left never grows and is never more than a few seconds above
  what the game showed before the kill.

Every kill is chosen from the round's seed: at a save write (EGGFARM_DIE_AT_WRITE) or right
after a chosen command. A round is replayed with EGGFARM_CRASH_SEED=S EGGFARM_CRASH_ROUND=I.

usage: game_crash.py EGGFARM   (rounds: $EGGFARM_CRASH_ROUNDS, default 400)
"""
import concurrent.futures
import os
import random
import shutil
import struct
import subprocess
import sys
import tempfile
import threading
import time

BIN = sys.argv[1]
ROUNDS = int(os.environ.get("EGGFARM_CRASH_ROUNDS", "400"))
SEED = int(os.environ.get("EGGFARM_CRASH_SEED", "1"))
ONLY = os.environ.get("EGGFARM_CRASH_ROUND")
NOW = "2026-12-22T10:00:00"
GOLD0 = 10**12
EGGS0 = 100000
EGG_PRICE = 25  # gold an egg with no egg-price upgrade
TOP_WORTH = 1000  # more than any egg of the kinds a short session reaches
KINDS = ("sales", "eggs", "merges", "gifts", "buff", "tutorial")
HENS = 3  # level-1 chickens on the farm in the gift rounds
AWAY = 600  # seconds away before a gift round: the offline gift
BUFF_GEMS = 1000
STAMP_EVERY = 5  # a running buff's time left is saved at least this often (seconds of play)
ASSETS = None  # the game's assets with a drone every second or two (made in main)


def quick_gift_assets(work):
    """The game's own assets but for the gift waits: a drone within two seconds, no box."""
    import json
    src = os.environ.get("EGGFARM_ASSETS") or os.path.join(os.path.dirname(__file__), "..", "..",
                                                           "assets")
    src = os.path.abspath(src)
    dst = os.path.join(work, "assets")
    os.makedirs(os.path.join(dst, "Data"))
    for name in os.listdir(src):
        if name != "Data":
            os.symlink(os.path.join(src, name), os.path.join(dst, name))
    for name in os.listdir(os.path.join(src, "Data")):
        if name != "GiftData.json":
            os.symlink(os.path.join(src, "Data", name), os.path.join(dst, "Data", name))
    with open(os.path.join(src, "Data", "GiftData.json"), encoding="utf-8") as f:
        data = json.load(f)
    data["droneDelayRange"] = [1.0, 2.0]
    data["dropDelayRange"] = [100000.0, 100000.0]
    with open(os.path.join(dst, "Data", "GiftData.json"), "w", encoding="utf-8") as f:
        json.dump(data, f, ensure_ascii=False)
    with open(os.path.join(src, "Data", "TycoonData.json"), encoding="utf-8") as f:
        eggs = json.load(f)["eggList"]
    with open(os.path.join(src, "Data", "MergeDataChicken.json"), encoding="utf-8") as f:
        first = json.load(f)["mergeList"][0]
    worth = [e["eggAmount"] for e in eggs if e["eggTag"] == first["eggTag"]][0]
    return dst, first["mergeTag"], worth


def offline_gold(minutes, output):
    """The offline gift for MINUTES away: minutes x egg output x 4 x price x 0.6 (a float)."""
    return int(minutes * output * 4 * EGG_PRICE * struct.unpack("f", struct.pack("f", 0.6))[0])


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


def at(seconds):
    """NOW moved by SECONDS, as --now and --set take it."""
    import datetime
    t = datetime.datetime.fromisoformat(NOW) + datetime.timedelta(seconds=seconds)
    return t.isoformat(timespec="seconds") + "+00:00"


def prepare(save, kind="sales"):
    if kind == "tutorial":
        return  # a fresh save
    extra = []
    if kind == "gifts":
        extra = ["--set", "ChickenSave", ASSETS[1], "int", str(HENS),
                 "--set", "GameSystem", "TimeReward", "datetime", at(-AWAY)]
    elif kind == "buff":
        extra = ["--set", "Cost", "CostRare", "long", str(BUFF_GEMS)]
    out = run(["--save-dir", save,
               "--set", "Cost", "CostGold", "long", str(GOLD0),
               "--set", "EggCounts", "Egg", "int", str(EGGS0),
               "--set", "SkillUpgradeLv", "MaxChickenFieldLvPassive", "int", "40"] + extra)
    if out.returncode != 0:
        raise AssertionError(f"--set exited {out.returncode}: {out.stderr}")


class Game:
    """The game under `--script -`, one command at a time; `state` answers are parsed."""

    def __init__(self, save, seed, die_at_write=0, kill_after=0, now=NOW, assets=None,
                 tutorial=False):
        env = dict(os.environ)
        if die_at_write:
            env["EGGFARM_DIE_AT_WRITE"] = str(die_at_write)  # the store kills the game there
        extra = ["--assets", assets] if assets else []
        if not tutorial:
            extra.append("--no-tutorial")
        if assets:
            env.pop("EGGFARM_ASSETS", None)  # the variable would win over --assets
        self.p = subprocess.Popen(
            [BIN, "--headless", "--scene", "game", "--save-dir", save, "--now", now, "--seed", str(seed),
             "--script", "-"] + extra,
            stdin=subprocess.PIPE, stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, text=True,
            env=env)
        self.played = 0.0  # seconds of game time asked for
        self.sent = 0
        self.kill_after = kill_after  # killed right after this many commands (0: never)

    def send(self, line):
        self.p.stdin.write(line + "\n")
        self.p.stdin.flush()
        self.sent += 1
        if self.kill_after and self.sent >= self.kill_after:
            self.kill()
            raise EOFError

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


def rows(state, kind):
    return [row for row in state if row[0] == kind]


def play_gifts(game, rng):
    """Takes the offline gift, then a drone's gift; keeps the drone's offer (kind, basic) in
    game.offer, which a kill leaves as it was."""
    game.offer = None
    game.send("frames 2")
    if "GiftBasicButton" in buttons(game.state()):
        game.send("press GiftBasicButton")
    game.wait(0.5)
    while game.played < 20:
        st = game.state()
        drones = [r for r in rows(st, "drone") if r[4] == "flying"]
        if drones and game.offer is None:
            d = drones[0]
            game.offer = (d[1], int(d[2]))
            game.send(f"tap {float(d[5]):.0f} {float(d[6]):.0f}")
            game.send("frames 2")
            if "DroneBasicButton" in buttons(game.state()):
                game.send("press DroneBasicButton")
            else:
                game.offer = None  # the tap missed it (it flew on)
        game.wait(round(rng.uniform(0.2, 1.0), 2))


def check_gifts(values, offer, hen_worth):
    def num(f, k, default=0):
        return int(values.get((f, k), default))

    problems = []
    left = values.get(("GameSystem", "TimeReward"), "")
    paid_away = not left.startswith(at(-AWAY)[:19])
    gold = num("Cost", "CostGold") - GOLD0
    gems = num("Cost", "CostRare")
    eggs = num("EggCounts", "Egg") - EGGS0
    taken = {k: num("LogData", t) for k, t in (("gold", "droneGoldTag"), ("gems", "droneRareTag"),
                                               ("eggs", "droneEggTag"))}
    if sum(taken.values()) > 1:
        problems.append(f"drone gifts taken {taken}, one was offered")
    drone = {"gold": 0, "gems": 0, "eggs": 0}
    for k, n in taken.items():
        if n:
            if offer is None or offer[0] != k:
                problems.append(f"a {k} drone gift booked, but the offer was {offer}")
            else:
                drone[k] = offer[1]
    away = gold - drone["gold"]
    output = HENS * hen_worth
    low, high = offline_gold(AWAY / 60, output), offline_gold((AWAY + 60) / 60, output)
    if paid_away and not low <= away <= high:
        problems.append(f"the stamp moved ({left}) but the offline gold is {away}, not {low}..{high}")
    if not paid_away and away != 0:
        problems.append(f"{away} offline gold paid, but the stamp stayed at {left}")
    if gems != drone["gems"]:
        problems.append(f"gems {gems}, the drone's were {drone['gems']}")
    if eggs != drone["eggs"]:
        problems.append(f"eggs {eggs:+d}, the drone's were {drone['eggs']}")
    return problems, paid_away


def buff_left(state):
    for row in rows(state, "buff"):
        if row[1] == "fast_laying":
            return float(row[3]) if row[2] == "running" else 0.0
    return None


def saved_buff(values):
    return float(values.get(("GameSystem", "OutEggSpeedDuobleBuff"), "0"))


def play_buff(save, i, rng):
    """Buys the fast-laying buff with gems, then plays, is killed, starts again and again."""
    problems = []
    game = Game(save, seed=i)
    try:
        game.send("frames 2")
        game.send("press FastLayingBuffButton")
        game.send("frames 2")
        game.send("press BuffGemButton")
        game.send("frames 2")
        if buff_left(game.state()) is None or buff_left(game.state()) <= 0:
            return ["the fast-laying buff did not start"], 0
    finally:
        pass
    shown = 120.0
    starts = 0
    previous = None
    while shown > 0 and starts < 4:
        game.wait(round(rng.uniform(1, 20), 2))
        st = game.state()
        shown = buff_left(st) or 0.0
        game.kill()
        starts += 1
        now = saved_buff(saved(save))
        if now > shown + STAMP_EVERY + 0.1:
            problems.append(f"after kill {starts}: {now:.1f} s saved, {shown:.1f} s shown")
        if previous is not None and now > previous + 1e-3:
            problems.append(f"after kill {starts}: the time left grew from {previous:.1f} to {now:.1f}")
        previous = now
        game = Game(save, seed=i + starts)
        game.send("frames 2")
        back = buff_left(game.state())
        if now > 0 and (back is None or back > now + 1e-3):
            problems.append(f"restart {starts} resumed {back} s from {now:.1f} s saved")
    game.kill()
    return problems, starts


def play_tutorial(game, rng):
    """Does what the tutorial's hand points at, with short random pauses, until the closing gift,
    which it takes (the basic or the video's), then plays on a little."""
    while game.played < 400:
        st = game.state()
        tut = rows(st, "tutorial")
        if not tut:
            if "GiftBasicButton" in buttons(st):
                game.send("press " + rng.choice(["GiftBasicButton", "GiftCloseButton"]))
            game.wait(0.5)
            continue
        if tut[0][3] != "waiting":
            game.wait(0.5)
            continue
        p = rows(st, "pointer")[0]
        if p[1] in ("button", "chicken"):
            game.send(f"tap {float(p[3]):.0f} {float(p[4]):.0f}")
        elif p[1] == "egg":
            x, y = float(p[3]), float(p[4])
            game.send(f"drag {x - 70:.0f} {y:.0f} {x + 70:.0f} {y:.0f} 0.3")
        elif p[1] == "pair":
            game.send(f"drag {p[3]} {p[4]} {p[5]} {p[6]} 0.8")
        game.wait(round(rng.uniform(0.3, 1.2), 2))


def check_tutorial(values, shown_again):
    def num(f, k, default=0):
        return int(values.get((f, k), default))

    problems = []

    def expect(what, got, want):
        if got != want:
            problems.append(f"{what}: {got}, expected {want}")

    bought = num("LogData", "AddChickenBtnTag")
    merges = num("LogData", "mergeTag")
    sales = num("LogData", "buyerSaleTag")
    spent = num("QuestList", "useGoldCountTag")
    made = sum(int(v) for (f, _), v in values.items() if f == "ChickenCreateCounts")
    on_farm = sum(int(v) for (f, _), v in values.items() if f == "ChickenSave")
    expect("gold spent", spent, 50 * bought * (bought + 1))
    expect("gold", num("Cost", "CostGold", 200), 200 - spent + 250 * sales)
    expect("chickens on the farm", on_farm, made - 2 * merges)
    # Each egg is worth at least one (a bought chicken may be of a higher kind); the egg quest
    # counts eggs.
    came_in, counted = num("EggCounts", "Egg") + 10 * sales, num("QuestList", "eggInputCountTag")
    if not counted <= came_in <= counted * TOP_WORTH:
        problems.append(f"{came_in} eggs came in, but the egg quest counted {counted} eggs")
    finished = values.get(("GameSystem", "Tutorial")) == "false"
    gift = num("Cost", "CostRare") - 100 * (num("ChickenData", "ChickenLv", 1) - 1)
    expect("closing gift", gift in (100, 500) if finished else gift, True if finished else 0)
    if shown_again == finished:
        problems.append("the next start " + ("showed the finished tutorial" if finished
                                             else "did not show the unfinished tutorial"))
    return problems, {"tutorials finished": int(finished), "tutorial sales": sales}


def one_round(i):
    rng = random.Random(SEED * 100003 + i)
    kind = KINDS[i % len(KINDS)]
    work = tempfile.mkdtemp(prefix=f"eggfarm-crash-{os.getpid()}-{i}-")
    save = os.path.join(work, "save")
    try:
        prepare(save, kind)
        if kind == "buff":
            problems, starts = play_buff(save, i, rng)
            return i, kind, problems, {"buff kills": starts}
        if kind == "tutorial":
            die_at = rng.randint(1, 400) if i % 2 else 0
            game = Game(save, seed=i, die_at_write=die_at,
                        kill_after=0 if die_at else rng.randint(10, 400), tutorial=True)
            killer = threading.Timer(60, game.kill)
            killer.start()
            try:
                play_tutorial(game, rng)
            except (BrokenPipeError, EOFError, ValueError, OSError, IndexError):
                pass  # killed while talking to it
            killer.cancel()
            game.kill()
            again = Game(save, seed=i + 1, tutorial=True)
            try:
                again.send("frames 2")
                shown = bool(rows(again.state(), "tutorial"))
            finally:
                again.kill()
            problems, seen = check_tutorial(saved(save), shown)
            return i, kind, problems, seen
        # Every other round dies just before a chosen write of the save store (inside a
        # commit or between two: the moments a kill at random would rarely hit); the others
        # right after a chosen command. Both come from the round's seed.
        die_at = rng.randint(1, 40 if kind == "gifts" else 600) if i % 2 else 0
        kill_after = 0 if die_at else rng.randint(2, 40 if kind == "gifts" else 150)
        game = Game(save, seed=i, die_at_write=die_at, kill_after=kill_after,
                    assets=ASSETS[0] if kind == "gifts" else None)
        killer = threading.Timer(60, game.kill)  # a game that hangs does not hold the test
        killer.start()
        game.offer = None
        try:
            if kind == "gifts":
                play_gifts(game, rng)
            else:
                play(game, kind, rng)
        except (BrokenPipeError, EOFError, ValueError, OSError):
            pass  # killed while talking to it
        killer.cancel()
        game.kill()
        if kind != "gifts":
            problems, seen = check(saved(save))
            return i, kind, problems, seen
        problems, paid = check_gifts(saved(save), game.offer, ASSETS[2])
        # The next start offers the time away again exactly when it was not paid.
        again = Game(save, seed=i + 1, now=at(5), assets=ASSETS[0])
        try:
            again.send("frames 2")
            offered = "GiftBasicButton" in buttons(again.state())
        finally:
            again.kill()
        if offered == paid:
            problems.append("the next start " + ("offered the paid absence again" if paid
                                                 else "did not offer the unpaid absence"))
        return i, kind, problems, {"offline gifts": int(paid),  # rounds where the offline gift was booked
                                   "drone gifts tapped": int(game.offer is not None)}
    finally:
        shutil.rmtree(work, ignore_errors=True)


def main():
    global ASSETS
    start = time.time()
    assets_work = tempfile.mkdtemp(prefix="eggfarm-crash-assets-")
    ASSETS = quick_gift_assets(assets_work)
    if ONLY is not None:
        i, kind, problems, seen = one_round(int(ONLY))
        print(f"round {i} ({kind}): " + ("; ".join(problems) or "sound") + f"; {seen}")
        return 1 if problems else 0
    workers = min(8, os.cpu_count() or 2)
    failed = 0
    total = {}
    with concurrent.futures.ThreadPoolExecutor(workers) as pool:
        for i, kind, problems, seen in pool.map(one_round, range(ROUNDS)):
            for k, v in seen.items():
                total[k] = total.get(k, 0) + v
            if problems:
                failed += 1
                print(f"round {i} ({kind}): " + "; ".join(problems) +
                      f"  (replay: EGGFARM_CRASH_SEED={SEED} EGGFARM_CRASH_ROUND={i})")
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
