#!/usr/bin/env python3
"""The farm's sounds as the player hears them, one table of cases.

Each run is the game in its window on SDL's disk driver (the caller exports SDL_AUDIODRIVER=disk
and DISPLAY), driven through `--script -`: script commands only, no mouse. The `sound` command
answers how many sample frames the mixer has played so far; the disk driver writes exactly those
frames to the file (after a buffer or two of silence while the device starts), so a sound the
game starts after a `sound` answer of N begins at sample frame N of the file or within a mix
buffer after it, however fast the machine runs the frames.

A case's action counts only after a quiet moment: the driver waits until the half second before
it in the file is silent, then acts, and polls until the action shows in `state` (an egg laid, a
merged chicken). The action's sound is the loudest 10 ms of the file from the last `sound` answer
before it showed to 0.6 s after. A chicken clucks now and then: one that clucked between the
driver's look and the action spoils that try, and the action is played again; so does a chicken
that walked on between the look at `state` and the press aimed at it (the window plays on
between commands). Each run plays on until the mixer has got past what its checks read.

Usage: sound_cases.py GAME SCRATCH_DIR ASSETS_DIR
"""
import array
import json
import math
import os
import select
import shutil
import subprocess
import sys
import time

GAME, SCRATCH, ASSETS = sys.argv[1], sys.argv[2], sys.argv[3]
NOW = "2026-12-22T10:00:00"
READ_TIMEOUT = 60  # seconds of the clock: a sanitizer build on a busy machine is slow

RATE = 44100
BLOCK = RATE // 100  # 10 ms
LOUD = 1000  # RMS of a 10 ms block (of 32767) that is heard: every effect peaks well above it
QUIET = 30  # a muted or silent stretch is zeros; this leaves room for a rounding tail
AFTER = 0.6  # seconds after the action in which its sound must start
BEFORE = 0.5  # seconds before the action that must be quiet


class Failure(Exception):
    pass


# ---- the written samples


def read_frames(path):
    """The file as 16-bit samples, both channels interleaved."""
    samples = array.array("h")
    with open(path, "rb") as f:
        data = f.read()
    samples.frombytes(data[: len(data) - len(data) % 4])
    if sys.byteorder != "little":
        samples.byteswap()
    return samples


def loudest(samples, start, end):
    """The highest RMS of a 10 ms block between two sample frames (both channels)."""
    start, end = max(0, int(start)), min(len(samples) // 2, int(end))
    best = 0.0
    for b in range(start, end, BLOCK):
        chunk = samples[2 * b : 2 * min(end, b + BLOCK)]
        if chunk:
            best = max(best, math.sqrt(sum(s * s for s in chunk) / len(chunk)))
    return best


def second_rms(samples, start):
    """The RMS of the second from sample frame `start` on."""
    chunk = samples[2 * start : 2 * (start + RATE)]
    if len(chunk) < 2 * RATE:
        raise Failure(f"the file ends before {(start + RATE) / RATE:.1f} s")
    return math.sqrt(sum(s * s for s in chunk) / len(chunk))


# ---- the game


class Game:
    def __init__(self, name, save, args=(), assets=None):
        self.name = name
        self.raw = os.path.join(SCRATCH, name + ".raw")
        self.log = open(os.path.join(SCRATCH, name + ".log"), "w")
        env = dict(os.environ, SDL_DISKAUDIOFILE=self.raw)
        cmd = [GAME, "--scene", "game", "--script", "-", "--window", "540x960", "--save-dir", save, "--now", NOW]
        cmd += ["--seed", "5", "--log", "--no-tutorial", *args]
        if assets:
            cmd += ["--assets", assets]
        self.proc = subprocess.Popen(
            cmd, stdin=subprocess.PIPE, stdout=subprocess.PIPE, stderr=self.log, env=env
        )
        self.buffer = b""
        # Each action judged: its label, the sample frames of its commands, of the last `sound`
        # answer before it showed and of the one when it showed.
        self.marks = []
        self.retried = []  # actions played again, each with why

    def send(self, *lines):
        try:
            self.proc.stdin.write(("\n".join(lines) + "\n").encode())
            self.proc.stdin.flush()
        except BrokenPipeError:
            raise Failure(f"{self.name}: the game stopped reading (sent {lines})")

    def line(self):
        deadline = time.monotonic() + READ_TIMEOUT
        while b"\n" not in self.buffer:
            left = deadline - time.monotonic()
            ready = select.select([self.proc.stdout], [], [], max(0, left))[0]
            chunk = os.read(self.proc.stdout.fileno(), 65536) if ready else b""
            if not chunk:
                raise Failure(f"{self.name}: no answer from the game within {READ_TIMEOUT} s")
            self.buffer += chunk
        text, self.buffer = self.buffer.split(b"\n", 1)
        return text.decode()

    def state(self):
        self.send("state")
        rows = []
        while (text := self.line()) != "end":
            rows.append(text.split("\t"))
        return rows

    def sound(self):
        """The sample frame the mixer has got to."""
        self.send("sound")
        return self.sound_answer()

    def sound_answer(self):
        word, backend, rate, frames = self.line().split("\t")
        if word != "sound" or backend != "sdl" or int(rate) != RATE:
            raise Failure(f"{self.name}: the window plays on {backend} at {rate} Hz, not sdl {RATE}")
        return int(frames)

    def written(self):
        return read_frames(self.raw) if os.path.exists(self.raw) else array.array("h")

    def quiet_before(self, at):
        """Whether the half second before sample frame `at` is silent in the file."""
        deadline = time.monotonic() + READ_TIMEOUT
        while len(self.written()) // 2 < at:
            if time.monotonic() > deadline:
                raise Failure(f"{self.name}: the device wrote nothing for {READ_TIMEOUT} s")
            time.sleep(0.02)  # the driver writes what the mixer has mixed, in real time
        return at > BEFORE * RATE and loudest(self.written(), at - BEFORE * RATE, at) < QUIET

    def wait_quiet(self, limit=20):
        """Plays on until the last half second in the file is silent, for at most `limit` seconds
        of sound (counted by the mixer, not the clock: a busy machine runs the driver slowly)."""
        first = self.sound()
        at = first
        while not self.quiet_before(at):
            if at - first > limit * RATE:
                raise Failure(f"{self.name}: never a quiet half second in {limit} s of sound")
            self.send("wait 0.1")
            at = self.sound()

    def play_until(self, frame):
        """Plays on until the mixer has got past sample frame `frame`."""
        at, deadline = self.sound(), time.monotonic() + READ_TIMEOUT
        while at <= frame:
            self.send("wait 0.1")
            now = self.sound()
            if now > at:
                deadline = time.monotonic() + READ_TIMEOUT
            elif time.monotonic() > deadline:
                raise Failure(f"{self.name}: the mixer stood still at {at / RATE:.2f} s for {READ_TIMEOUT} s")
            at = now

    def mark_and_state(self):
        """The mixer's place and the state at one moment: no frame runs between the two."""
        self.send("sound", "state")
        at = self.sound_answer()
        rows = []
        while (text := self.line()) != "end":
            rows.append(text.split("\t"))
        return at, rows

    def act(self, label, *commands, until=None, limit=10.0, missed=None):
        """Plays the commands; with `until`, then polls the state until it shows the action's
        outcome. Records where in the file its sound must be, and answers whether the half second
        before the commands was quiet: a chicken may cluck between the driver's look at the file
        and the commands, and then the action is not judged (the caller tries again). With
        `missed`, an outcome that never shows is not judged either: the commands aimed at a
        chicken that walked on between the look at the state and the commands."""
        start = self.sound()
        self.send(*commands)
        first = start
        last, state = self.mark_and_state()
        while until and not until(state):
            first = last
            limit -= 0.05
            if limit < 0:
                if missed:
                    self.retried.append(f"{label} ({missed})")
                    return False
                raise Failure(f"{self.name}: {label}: nothing showed in time")
            self.send("wait 0.05")
            last, state = self.mark_and_state()
        if not self.quiet_before(start):
            self.retried.append(f"{label} (a cluck just before it)")
            return False
        self.marks.append((label, start, first, last))
        return True

    def quit(self, through):
        """Plays on until the file holds sample frame `through` (all the checks read), then ends
        the game; the written samples."""
        # What the mixer has counted is written before the device closes.
        self.play_until(through)
        self.proc.stdin.close()
        try:
            rc = self.proc.wait(timeout=READ_TIMEOUT)
        except subprocess.TimeoutExpired:
            self.proc.kill()
            raise Failure(f"{self.name}: the game did not quit within {READ_TIMEOUT} s of its input closing")
        self.log.close()
        if rc != 0:
            raise Failure(f"{self.name}: the game exited {rc}; see {self.log.name}")
        return read_frames(self.raw)


# ---- what a case needs


def set_saves(save, *values):
    args = [GAME, "--save-dir", save]
    for v in values:
        args += ["--set", *v.split()]
    subprocess.run(args, check=True, stdout=subprocess.DEVNULL)


def quick_gifts(name, drone, box):
    """A copy of the assets whose drone or boxes come after the given seconds (1e6: never)."""
    folder = os.path.join(SCRATCH, name + "-assets")
    os.makedirs(os.path.join(folder, "Data"), exist_ok=True)
    for entry in os.listdir(ASSETS):
        if entry != "Data":
            os.symlink(os.path.abspath(os.path.join(ASSETS, entry)), os.path.join(folder, entry))
    for entry in os.listdir(os.path.join(ASSETS, "Data")):
        if entry != "GiftData.json":
            shutil.copy(os.path.join(ASSETS, "Data", entry), os.path.join(folder, "Data"))
    with open(os.path.join(ASSETS, "Data", "GiftData.json"), encoding="utf-8") as f:
        gifts = json.load(f)
    gifts["droneDelayRange"] = [drone, drone]
    gifts["dropDelayRange"] = [box, box]
    with open(os.path.join(folder, "Data", "GiftData.json"), "w", encoding="utf-8") as f:
        json.dump(gifts, f, ensure_ascii=False)
    return folder


def rows(state, kind):
    return [r for r in state if r[0] == kind]


def button(state, name):
    return any(r[0] == "button" and r[1] == name for r in state)


def chickens(state):
    return [(int(r[2]), float(r[6]), float(r[7])) for r in rows(state, "chicken")]


def buy_pair(g):
    """Buys chickens until two share a level (a purchase may come out a level higher)."""
    for _ in range(5):
        g.send("press BuyChickenButton", "wait 0.3")
        levels = [c[0] for c in chickens(g.state())]
        if len(levels) != len(set(levels)):
            return
    raise Failure(f"{g.name}: five purchases made no two chickens of one level")


def once(g, label, *commands, **poll):
    """An action on a field without chickens: nothing but the action makes a sound."""
    g.wait_quiet()
    if not g.act(label, *commands, **poll):
        raise Failure(f"{g.name}: {label}: a sound came just before it, with no chicken about")


def tries(g, label, attempt, times=3):
    """An action the chickens may spoil (a cluck just before it, or a chicken that walked out
    from under the finger), played until it is judged once."""
    for _ in range(times):
        if attempt():
            return
    raise Failure(f"{g.name}: {label}: not judged in {times} tries: " + "; ".join(g.retried[-times:]))


def merge_pair(g):
    """Drags a chicken onto another of its level: picked up, then (after a quiet moment) moved to
    where the other one is now and dropped. The chime comes when the merged chicken shows."""
    buy_pair(g)
    field = chickens(g.state())
    level, ax, ay = next(a for a in field if [c[0] for c in field].count(a[0]) > 1)
    before = sum(1 for c in field if c[0] == level + 1)
    g.send(f"down {ax:.0f} {ay:.0f}", "wait 0.2")
    g.wait_quiet()
    others = [c for c in chickens(g.state()) if c[0] == level and (c[1], c[2]) != (ax, ay)]
    bx, by = min(others, key=lambda c: (c[1] - ax) ** 2 + (c[2] - ay) ** 2)[1:]
    return g.act(
        "merge",
        f"move {bx:.0f} {by:.0f}",
        f"up {bx:.0f} {by:.0f}",
        until=lambda s: sum(1 for c in chickens(s) if c[0] == level + 1) > before,
        limit=5,
        missed="no merge: one of the two chickens walked on before the finger came",
    )


def lay_egg(g):
    """A tap on a chicken lays an egg; the egg pops when it shows."""
    g.wait_quiet()
    state = g.state()
    (_, x, y), eggs = chickens(state)[0], len(rows(state, "egg"))
    return g.act(
        "laid egg",
        f"tap {x:.0f} {y:.0f}",
        until=lambda s: len(rows(s, "egg")) > eggs,
        missed="the chicken walked out from under the tap",
    )


# ---- the cases


def play_shop(g):
    # Before the first chicken, so nothing clucks in between.
    once(g, "menu button", "press UpgradeMenuButton")
    once(g, "back key", "back")
    once(g, "purchase", "press BuyChickenButton")


def play_field(g):
    tries(g, "merge", lambda: merge_pair(g))
    tries(g, "laid egg", lambda: lay_egg(g))


def play_sale(g):
    for _ in range(200):
        if button(g.state(), "BuyerSellButton"):
            break
        g.send("wait 0.1")
    else:
        raise Failure(f"{g.name}: no buyer to sell to in 20 s")
    once(g, "sale", "press BuyerSellButton")


def play_gift(kind):
    def play(g):
        once(g, kind, "wait 0", until=lambda s: rows(s, kind), limit=15)

    return play


MUTE_MUSIC = "GameSystem SoundBGM bool true"
MUTE_EFFECTS = "GameSystem SoundEFFECT bool true"
GOLD = "Cost CostGold long 100000"

# Runs whose actions must each be heard (or, muted, not): name, saves, what it plays, the gift
# waits (drone, box) of its assets, heard. The music is muted so that what is heard is the
# action's.
ACTION_RUNS = [
    ("shop", [MUTE_MUSIC], play_shop, None, True),
    ("field", [MUTE_MUSIC, GOLD], play_field, None, True),
    ("sale", [MUTE_MUSIC, "EggCounts Egg int 100000"], play_sale, None, True),
    ("box", [MUTE_MUSIC], play_gift("box"), (1e6, 3.0), True),
    ("drone", [MUTE_MUSIC], play_gift("drone"), (3.0, 1e6), True),
    ("effects-and-music-muted", [MUTE_MUSIC, MUTE_EFFECTS], play_shop, None, False),
]
# Runs whose music must be heard in seconds 1 and 2 (or, muted, not): name, saves, save folder
# (a second run on a folder is a restart on its saves), heard.
MUSIC_RUNS = [
    ("fresh", [], "music", True),
    ("restart", [], "music", True),
    ("effects-muted", [MUTE_EFFECTS], "effects-muted", True),
    ("music-muted", [MUTE_MUSIC], "music-muted", False),
]


def main():
    problems = []
    report = []
    for name, sets, folder, heard in MUSIC_RUNS:
        save = os.path.join(SCRATCH, "save-" + folder)
        try:
            if sets:
                set_saves(save, *sets)
            g = Game(name, save)
            # The seconds count from the first frame, when the player first sees the farm: the
            # device plays from when it opened, and a slow machine (a sanitizer build under load)
            # takes a second or two to load the farm after that.
            shown = g.sound()
            g.send("wait 3.2")
            if name == "fresh":
                g.send("press BuyChickenButton")  # the restart has a chicken
            samples = g.quit(shown + 3 * RATE)
            loudness = [second_rms(samples, shown + s * RATE) for s in (0, 1, 2)]
            report.append(
                f"music {name}: first frame at {shown / RATE:.2f} s; RMS per second from there "
                + " ".join(f"{v:.0f}" for v in loudness)
            )
            for s in (1, 2):
                if heard and loudness[s] < LOUD:
                    problems.append(f"{name}: the music is not heard in second {s} ({loudness[s]:.0f})")
                if not heard and loudness[s] >= QUIET:
                    problems.append(f"{name}: second {s} should be silent ({loudness[s]:.0f})")
        except Failure as e:
            problems.append(str(e))
    for name, sets, play, gifts, heard in ACTION_RUNS:
        save = os.path.join(SCRATCH, "save-" + name)
        try:
            set_saves(save, *sets)
            assets = quick_gifts(name, *gifts) if gifts else None
            g = Game(name, save, assets=assets)
            g.sound()
            play(g)
            samples = g.quit(max((m[3] for m in g.marks), default=0) + AFTER * RATE)
            for label in g.retried:
                report.append(f"{name}: {label}: played again")
            for label, start, first, last in g.marks:
                if len(samples) // 2 < last + AFTER * RATE:
                    raise Failure(f"{name}: the file ends before the sound of {label} could")
                before = loudest(samples, start - BEFORE * RATE, start)
                after = loudest(samples, first, last + AFTER * RATE)
                report.append(
                    f"{name}: {label} at {start / RATE:.2f} s: loudest 10 ms before {before:.0f},"
                    f" after {after:.0f}"
                )
                if before >= QUIET:
                    problems.append(f"{name}: {label}: not quiet before it ({before:.0f})")
                if heard and after < LOUD:
                    problems.append(f"{name}: {label}: its sound is not heard ({after:.0f})")
                if not heard and after >= QUIET:
                    problems.append(f"{name}: {label}: heard though muted ({after:.0f})")
        except Failure as e:
            problems.append(str(e))
    print("\n".join(report))
    for p in problems:
        print("FAIL: " + p)
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main())
