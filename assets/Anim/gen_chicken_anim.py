#!/usr/bin/env python3
"""Writes the chicken's animator controller and clips (assets/Anim/chicken.controller.json and
assets/Anim/Clips/chicken_*.clip.json). Edit this script, not the JSON, and run it again:

    python3 assets/Anim/gen_chicken_anim.py
"""
import json
import pathlib

OUT = pathlib.Path(__file__).resolve().parent
(OUT / 'Clips').mkdir(parents=True, exist_ok=True)

def one(v):
    return json.dumps(v, ensure_ascii=False, separators=(", ", ": "))

def dump_clip(d):
    # One line per curve and per event keeps the files readable and the diffs small.
    lines = ['{', f' "length": {one(d["length"])},', f' "loop": {one(d["loop"])},', ' "curves": [']
    lines += ['  ' + one(c) + (',' if i + 1 < len(d["curves"]) else '') for i, c in enumerate(d["curves"])]
    lines += [' ],', ' "events": [']
    lines += ['  ' + one(e) + (',' if i + 1 < len(d["events"]) else '') for i, e in enumerate(d["events"])]
    lines += [' ]', '}']
    return "\n".join(lines) + "\n"

def dump_controller(c):
    lines = ['{', ' "parameters": [']
    lines += ['  ' + one(p) + (',' if i + 1 < len(c["parameters"]) else '') for i, p in enumerate(c["parameters"])]
    lines += [' ],', f' "defaultState": {one(c["defaultState"])},', ' "states": [']
    lines += ['  ' + one(p) + (',' if i + 1 < len(c["states"]) else '') for i, p in enumerate(c["states"])]
    lines += [' ],', ' "transitions": [']
    lines += ['  ' + one(p) + (',' if i + 1 < len(c["transitions"]) else '') for i, p in enumerate(c["transitions"])]
    lines += [' ]', '}']
    return "\n".join(lines) + "\n"

def curve(prop, pairs, path="", component="Transform"):
    keys = [{"time": round(t, 4), "value": v} for t, v in pairs]
    return {"path": path, "component": component, "property": prop, "keys": keys}

def model(y=None, sx=None, sy=None, rot=None, length=1.0):
    # Every clip drives the same four properties of the model, so none keeps a stale value.
    y = y or [(0, 0), (length, 0)]
    sx = sx or [(0, 1), (length, 1)]
    sy = sy or [(0, 1), (length, 1)]
    rot = rot or [(0, 0), (length, 0)]
    return [curve("localPosition.y", y), curve("localScale.x", sx),
            curve("localScale.y", sy), curve("localRotation", rot)]

def sprite(path, name):
    return curve("sprite", [(0, name)], path=path, component="SpriteRenderer")

def clip(name, length, loop, curves, events=()):
    data = {"length": length, "loop": loop, "curves": curves,
            "events": [{"time": t, "function": "EventCall", "arg": a} for t, a in events]}
    path = OUT / 'Clips' / f'chicken_{name}.clip.json'
    path.write_text(dump_clip(data), encoding="utf-8")
    return f"Anim/Clips/chicken_{name}.clip.json"

FACE, PROP = "Pivot/Face", "Pivot/Prop"

def hops(n, length, height, squash=0.86):
    # n hops evenly over the clip: up, down, a squash on each landing.
    y, sy, sx = [(0, 0)], [(0, 1)], [(0, 1)]
    step = length / n
    for i in range(n):
        t0 = i * step
        y += [(t0 + step * 0.15, 0), (t0 + step * 0.5, height), (t0 + step * 0.85, 0), (t0 + step, 0)]
        sy += [(t0 + step * 0.15, squash), (t0 + step * 0.35, 1.08), (t0 + step * 0.85, 1.0),
               (t0 + step * 0.93, squash), (t0 + step, 1)]
        sx += [(t0 + step * 0.15, 2 - squash), (t0 + step * 0.35, 0.95), (t0 + step * 0.85, 1.0),
               (t0 + step * 0.93, 2 - squash), (t0 + step, 1)]
    return y, sx, sy

def sway(length, amp, period, y_amp=0.0):
    rot, y = [(0, 0)], [(0, 0)]
    n = int(round(length / period))
    for i in range(n):
        t0 = i * period
        rot += [(t0 + period * 0.25, amp), (t0 + period * 0.75, -amp), (t0 + period, 0)]
        y += [(t0 + period * 0.5, y_amp), (t0 + period, 0)]
    return rot, y

clips = {}
# Standing: a slow breath.
clips["Idle"] = clip("idle", 1.6, True, model(
    sx=[(0, 1), (0.8, 0.98), (1.6, 1)], sy=[(0, 1), (0.8, 1.04), (1.6, 1)], length=1.6))
# Walking and running: a waddle, side to side with a little bounce.
rot, y = sway(0.5, 7, 0.5, 0.0)
clips["Walk"] = clip("walk", 0.5, True, model(
    y=[(0, 0), (0.125, 0.06), (0.25, 0), (0.375, 0.06), (0.5, 0)], rot=rot, length=0.5))
clips["Run"] = clip("run", 0.3, True, model(
    y=[(0, 0), (0.075, 0.09), (0.15, 0), (0.225, 0.09), (0.3, 0)],
    sy=[(0, 1), (0.075, 1.05), (0.15, 0.95), (0.225, 1.05), (0.3, 1)],
    rot=[(0, 0), (0.075, 10), (0.15, 0), (0.225, -10), (0.3, 0)], length=0.3))
# Held by the finger: lifted and wriggling.
clips["Select"] = clip("select", 0.4, True, model(
    y=[(0, 0.28), (0.2, 0.34), (0.4, 0.28)],
    sx=[(0, 1.06), (0.4, 1.06)], sy=[(0, 1.06), (0.2, 1.1), (0.4, 1.06)],
    rot=[(0, -10), (0.1, 10), (0.2, -10), (0.3, 10), (0.4, -10)], length=0.4))

# The idle actions: each swaps the prop and the face, plays a few seconds and hands back.
def action(state, name, length, face, prop, motion):
    y, sx, sy, rot = motion
    curves = model(y=y, sx=sx, sy=sy, rot=rot, length=length)
    curves.append(sprite(FACE, f"ChickenFace/{face}"))
    if prop:
        curves.append(sprite(PROP, f"ChickenAct/{prop}"))
    clips[state] = clip(name, length, False, curves, [(length, "idleKindEnd")])

y, sx, sy = hops(3, 2.1, 0.55)
action("Jump", "jump", 2.1, "happy", None, (y, sx, sy, None))
rot, y = sway(3.0, 4, 1.0, 0.04)
action("Mirror", "mirror", 3.0, "happy", "mirror", (y, None, None, rot))
rot, _ = sway(3.0, 6, 0.5)
action("Paint", "paint", 3.0, "happy", "paint",
       ([(0, 0), (3.0, 0)], None, [(0, 1), (1.5, 1.03), (3.0, 1)], rot))
action("Newspaper", "newspaper", 3.6, "sleepy", "newspaper",
       ([(0, 0), (1.8, -0.03), (3.6, 0)], None, [(0, 1), (1.2, 0.98), (2.4, 1.02), (3.6, 1)],
        [(0, 0), (1.2, -3), (2.4, 3), (3.6, 0)]))
y, sx, sy = hops(6, 3.0, 0.25, 0.9)
action("Demo", "demo", 3.0, "surprised", "demo", (y, sx, sy, None))
rot, y = sway(3.2, 9, 0.8, 0.05)
action("Song", "song", 3.2, "sing", "song", (y, None, None, rot))
rot, y = sway(3.0, 3, 1.5, 0.03)
action("Phone", "phone", 3.0, "happy", "phone", (y, None, None, rot))

# Laying: squat, push, and the egg drops at the end.
def laying(state, name, length):
    t = lambda f: round(length * f, 4)
    clips[state] = clip(name, length, False, model(
        y=[(0, 0), (t(0.6), -0.08), (t(0.8), 0.06), (length, 0)],
        sx=[(0, 1), (t(0.6), 1.16), (t(0.8), 0.94), (length, 1)],
        sy=[(0, 1), (t(0.6), 0.8), (t(0.8), 1.1), (length, 1)], length=length) +
        [sprite(FACE, "ChickenFace/surprised")], [(length, "outEgg")])

laying("OutEgg", "outegg", 1.0)
laying("OutEggFast", "outeggfast", 0.45)

# Merging: a squash, a spin, and both chickens shrink away as the new one appears.
clips["Merge"] = clip("merge", 0.8, False, model(
    y=[(0, 0), (0.2, -0.05), (0.5, 0.3), (0.8, 0.3)],
    sx=[(0, 1), (0.2, 1.3), (0.5, 0.85), (0.8, 0)],
    sy=[(0, 1), (0.2, 0.65), (0.5, 1.2), (0.8, 0)],
    rot=[(0, 0), (0.2, 0), (0.8, 720)], length=0.8) +
    [sprite(FACE, "ChickenFace/happy")], [(0.8, "mergeCallAni")])

ACTIONS = {"Jump": -7, "Mirror": -6, "Paint": -5, "Newspaper": -4, "Demo": -3, "Song": -2,
           "Phone": -1}
LAYINGS = ["OutEgg", "OutEggFast"]
LOOPING = ["Idle", "Walk", "Run", "Select"]
states = LOOPING + list(ACTIONS) + LAYINGS + ["Merge"]

def trig(p):
    return {"parameter": p, "mode": "trigger"}

def tr(a, b, *conds, exit_time=False):
    t = {"from": a, "to": b}
    if conds:
        t["conditions"] = list(conds)
    if exit_time:
        t["hasExitTime"] = True
    return t

transitions = []
# No "any" transitions: nothing may pull the model out of the merge clip, whose end finishes
# the merge. Every other state leaves, in this order of precedence, for a merge, a pick-up,
# a fast laying, a timed laying, then its own way out.
for s in states:
    if s == "Merge":
        continue
    transitions.append(tr(s, "Merge", trig("Merge")))
    if s != "Select":
        transitions.append(tr(s, "Select", trig("SelectAni")))
    if s != "OutEggFast":
        transitions.append(tr(s, "OutEggFast", trig("OutEggFast")))
    if s not in ("OutEgg", "Select"):
        transitions.append(tr(s, "OutEgg", trig("OutEgg")))
    if s == "Idle":
        for a, v in ACTIONS.items():
            transitions.append(tr("Idle", a, trig("IdleAni"),
                                  {"parameter": "IdleKind", "mode": "equals", "value": v}))
        transitions.append(tr("Idle", "Walk", {"parameter": "Move", "mode": "true"}))
        transitions.append(tr("Idle", "Run", {"parameter": "Run", "mode": "true"}))
    elif s == "Walk":
        transitions.append(tr("Walk", "Idle", {"parameter": "Move", "mode": "false"}))
    elif s == "Run":
        transitions.append(tr("Run", "Idle", {"parameter": "Run", "mode": "false"}))
    elif s == "Select":
        transitions.append(tr("Select", "Idle", {"parameter": "Select", "mode": "false"}))
    elif s in ACTIONS:
        transitions.append(tr(s, "Idle", {"parameter": "IdleKind", "mode": "equals", "value": 0}))
    elif s in LAYINGS:
        transitions.append(tr(s, "Idle", exit_time=True))

controller = {
    "parameters": [
        {"name": "IdleKind", "type": "int", "default": 0},
        {"name": "Run", "type": "bool", "default": False},
        {"name": "Move", "type": "bool", "default": False},
        {"name": "Select", "type": "bool", "default": False},
        {"name": "IdleAni", "type": "trigger"},
        {"name": "SelectAni", "type": "trigger"},
        {"name": "OutEgg", "type": "trigger"},
        {"name": "OutEggFast", "type": "trigger"},
        {"name": "Merge", "type": "trigger"},
    ],
    "defaultState": "Idle",
    "states": [{"name": s, "clip": clips[s]} for s in states],
    "transitions": transitions,
}
(OUT / 'chicken.controller.json').write_text(dump_controller(controller), encoding="utf-8")
print(f"wrote {len(states)} states, {len(transitions)} transitions under {OUT}")
