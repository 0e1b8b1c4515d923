#!/usr/bin/env python3
"""Writes the animator controllers of the gift drone, the drop box, the DJ chicken and the
fast-laying burst (assets/Anim/drone, drop_box, dj_chicken and fever .controller.json). Edit
this script, not the JSON, and run it again:

    python3 assets/Anim/gen_gift_anim.py            # rewrite them
    python3 assets/Anim/gen_gift_anim.py --check    # exit 1 if a file differs
"""
import json
import pathlib
import sys

OUT = pathlib.Path(__file__).resolve().parent


def one(v):
    return json.dumps(v, ensure_ascii=False, separators=(", ", ": "))


def curve(path, prop, pairs, component="Transform", interpolation=None):
    c = {"path": path, "component": component, "property": prop,
         "keys": [{"time": round(t, 4), "value": v} for t, v in pairs]}
    if interpolation:
        c["interpolation"] = interpolation
    return c


def sprite(path, pairs):
    return curve(path, "sprite", pairs, component="SpriteRenderer")


def clip(length, loop, curves, events=()):
    return {"length": length, "loop": loop, "curves": curves,
            "events": [{"time": t, "function": f} for t, f in events]}


def wave(length, period, low, high):
    """low at every whole period, high half way: a smooth back and forth."""
    keys, t = [], 0.0
    while t < length - 1e-9:
        keys += [(t, low), (t + period / 2, high)]
        t += period
    return keys + [(length, low)]


def steps(length, period, values):
    """The values in turn, each held for one period."""
    keys, t, i = [], 0.0, 0
    while t < length - 1e-9:
        keys.append((t, values[i % len(values)]))
        t += period
        i += 1
    return keys + [(length, values[0])]


# ---- the drone: animator on its model; "Hover" carries the body, face, rotors and parcel

ROTORS = ("Hover/RotorL", "Hover/RotorR")


def drone_clip(length, bob, shake, spin, face):
    curves = [curve("Hover", "localPosition.y", wave(length, length / 2 if shake else length,
                                                     0, bob)),
              curve("Hover", "localRotation",
                    wave(length, length / 2, -shake, shake) if shake else [(0, 0), (length, 0)]),
              sprite("Hover/Face", [(0, face)])]
    for r in ROTORS:
        curves.append(sprite(r, steps(length, spin, ["Drone/rotor_a", "Drone/rotor_b"])))
        curves.append(curve(r, "localScale.x", wave(length, spin * 2, 1, 0.45)))
    return clip(length, True, curves)


def drone():
    return {
        "parameters": [{"name": "Idle", "type": "bool", "default": False},
                       {"name": "Angry", "type": "trigger"}],
        "defaultState": "Off",
        "states": [{"name": "Off", "clip": "still"}, {"name": "Fly", "clip": "fly"},
                   {"name": "Angry", "clip": "angry"}],
        "transitions": [
            {"from": "any", "to": "Off", "conditions": [{"parameter": "Idle", "mode": "false"}]},
            {"from": "Off", "to": "Fly", "conditions": [{"parameter": "Idle", "mode": "true"}]},
            {"from": "Fly", "to": "Angry",
             "conditions": [{"parameter": "Angry", "mode": "trigger"}]},
        ],
        "clips": {
            "still": clip(0.1, False, [curve("Hover", "localPosition.y", [(0, 0)]),
                                       curve("Hover", "localRotation", [(0, 0)]),
                                       sprite("Hover/Face", [(0, "Drone/face_happy")])]),
            "fly": drone_clip(0.8, 0.09, 0, 0.06, "Drone/face_happy"),
            "angry": drone_clip(0.4, 0.05, 9, 0.035, "Drone/face_angry"),
        },
    }


# ---- the drop box: animator on the box's root, the picture (with its shadow) on "Model"

def box():
    land = [
        curve("Model", "localPosition.y", [(0, 1.6), (0.32, 0), (0.42, 0.22), (0.55, 0)]),
        curve("Model", "localScale.x", [(0, 0.6), (0.3, 1), (0.34, 1.15), (0.45, 0.97), (0.55, 1)]),
        curve("Model", "localScale.y", [(0, 0.6), (0.3, 1), (0.34, 0.8), (0.45, 1.05), (0.55, 1)]),
        curve("Model", "localRotation", [(0, 0), (0.55, 0)]),
    ]
    idle = [
        curve("Model", "localPosition.y", [(0, 0), (2.4, 0)]),
        curve("Model", "localScale.x", [(0, 1), (1.2, 1.03), (2.4, 1)]),
        curve("Model", "localScale.y", [(0, 1), (1.2, 0.97), (2.4, 1)]),
        curve("Model", "localRotation", [(0, 0), (0.6, 3), (1.2, 0), (1.8, -3), (2.4, 0)]),
    ]
    opening = [
        curve("Model", "localPosition.y", [(0, 0), (0.3, 0.25), (0.5, 0.3)]),
        curve("Model", "localScale.x", [(0, 1), (0.15, 1.25), (0.3, 1.3), (0.5, 0)]),
        curve("Model", "localScale.y", [(0, 1), (0.15, 1.2), (0.3, 1.3), (0.5, 0)]),
        curve("Model", "localRotation", [(0, 0), (0.08, -8), (0.16, 8), (0.24, 0), (0.5, 0)]),
    ]
    return {
        "parameters": [{"name": "Open", "type": "trigger"}],
        "defaultState": "Land",
        "states": [{"name": "Land", "clip": "land"}, {"name": "Idle", "clip": "idle"},
                   {"name": "Open", "clip": "open"}],
        "transitions": [
            {"from": "any", "to": "Open", "conditions": [{"parameter": "Open", "mode": "trigger"}]},
            {"from": "Land", "to": "Idle", "hasExitTime": True},
        ],
        "clips": {
            "land": clip(0.55, False, land),
            "idle": clip(2.4, True, idle),
            # Its end returns the box to the pool.
            "open": clip(0.5, False, opening, events=[(0.5, "openAniEnd")]),
        },
    }


# ---- the DJ chicken on the field while the fast-laying buff runs: a nod to the beat (120 bpm)

def dj():
    return {
        "parameters": [],
        "defaultState": "Groove",
        "states": [{"name": "Groove", "clip": "groove"}],
        "transitions": [],
        "clips": {"groove": clip(1.0, True, [
            curve("Figure", "localScale.y", wave(1.0, 0.5, 1, 0.93)),
            curve("Figure", "localScale.x", wave(1.0, 0.5, 1, 1.04)),
            curve("Figure", "localRotation", [(0, -4), (0.5, 4), (1.0, -4)]),
        ])},
    }


# ---- the burst that greets a bought fast-laying buff, once

def fever():
    return {
        "parameters": [],
        "defaultState": "Burst",
        "states": [{"name": "Burst", "clip": "burst"}],
        "transitions": [],
        "clips": {"burst": clip(1.6, False, [
            curve("", "localScale.x", [(0, 0.2), (0.35, 1.2), (0.6, 1), (1.2, 1), (1.6, 0)]),
            curve("", "localScale.y", [(0, 0.2), (0.35, 1.2), (0.6, 1), (1.2, 1), (1.6, 0)]),
            curve("", "localRotation", [(0, 0), (1.6, 60)]),
        ], events=[(1.6, "sunpungEffectEnd")])},
    }


def dump_controller(c):
    lines = ["{", ' "parameters": ' + one(c["parameters"]) + ",",
             f' "defaultState": {one(c["defaultState"])},', ' "states": ' + one(c["states"]) + ",",
             ' "transitions": [']
    lines += ["  " + one(t) + ("," if i + 1 < len(c["transitions"]) else "")
              for i, t in enumerate(c["transitions"])]
    lines += [" ],", ' "clips": {']
    names = list(c["clips"])
    for i, name in enumerate(names):
        d = c["clips"][name]
        lines.append(f'  {one(name)}: {{"length": {one(d["length"])}, "loop": {one(d["loop"])},')
        lines.append('   "curves": [')
        lines += ["    " + one(cv) + ("," if j + 1 < len(d["curves"]) else "")
                  for j, cv in enumerate(d["curves"])]
        lines.append("   ],")
        lines.append('   "events": ' + one(d["events"]) + "}" + ("," if i + 1 < len(names) else ""))
    lines += [" }", "}"]
    return "\n".join(lines) + "\n"


def main():
    check = "--check" in sys.argv[1:]
    files = {"drone.controller.json": drone(), "drop_box.controller.json": box(),
             "dj_chicken.controller.json": dj(), "fever.controller.json": fever()}
    stale = []
    for name, controller in files.items():
        text = dump_controller(controller)
        path = OUT / name
        if check:
            if not path.exists() or path.read_text(encoding="utf-8") != text:
                stale.append(name)
        else:
            path.write_text(text, encoding="utf-8")
    if stale:
        print("out of date: " + ", ".join(stale) + " (run assets/Anim/gen_gift_anim.py)",
              file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
