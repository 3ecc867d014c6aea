#!/usr/bin/env python3
"""The headless driver's resident memory over a long random session.

Drives `brisvan2 --headless --script -` with COMMANDS random commands (default 250000), each
chosen from what the state shows on screen (a visible button to press, a slot of the board to
tap, a key, a tap or drag anywhere, a solve, a wait), so the script plays every screen and mode
and never stops on a command that cannot run. Prints the resident size every 10000 commands and,
at the end, the growth per 10000 commands after the first 50000 (the start's caches filled):
a figure near 0 means nothing the session does keeps growing.

    bench/driver_memory.py [build/dev/bin/brisvan2] [COMMANDS] [SEED]
"""
import json
import random
import subprocess
import sys
import time

GAME = sys.argv[1] if len(sys.argv) > 1 else "build/dev/bin/brisvan2"
COMMANDS = int(sys.argv[2]) if len(sys.argv) > 2 else 250000
SEED = int(sys.argv[3]) if len(sys.argv) > 3 else 7
STEP, WARM = 10000, 50000
KEYS = "Left Right Up Down Space Enter Escape N P R Z Backspace H L".split()

game = subprocess.Popen([GAME, "--headless", "--seed", "1", "--script", "-"], stdin=subprocess.PIPE,
                        stdout=subprocess.PIPE, stderr=subprocess.PIPE, text=True, bufsize=1)
rng = random.Random(SEED)


def resident_kb():
    with open(f"/proc/{game.pid}/status") as status:
        return next(int(line.split()[1]) for line in status if line.startswith("VmRSS"))


def send(command):
    game.stdin.write(command + "\n")
    game.stdin.flush()


def state():
    send("state")
    line = game.stdout.readline()
    if not line:
        sys.exit("the game stopped: " + game.stderr.read()[-500:])
    return json.loads(line)


def pick(s):
    buttons = [b["name"] for b in s["buttons"] if b["visible"]]
    slots = (s["board"] or {}).get("slots") or []
    r = rng.random()
    if r < 0.30 and buttons:
        return "press " + rng.choice(buttons)
    if r < 0.55 and slots:
        slot = rng.choice(slots)
        return f"tapslot {slot['x']} {slot['y']}"
    if r < 0.70:
        return "key " + rng.choice(KEYS)
    if r < 0.80:
        return f"tap {rng.randint(0, 1080)} {rng.randint(0, 1920)}"
    if r < 0.83:
        return "drag {} {} {} {} 0.1".format(*(rng.randint(0, n) for n in (1080, 1920, 1080, 1920)))
    if r < 0.85 and slots:
        return "solve"
    return "wait " + rng.choice(["0.02", "0.1", "0.5"])


started = time.time()
s = state()
marks = []
for done in range(1, COMMANDS + 1):
    send(pick(s))
    s = state()
    if done % STEP == 0:
        marks.append((done, resident_kb()))
        print(f"{done:7d} commands  {marks[-1][1] / 1024:6.2f} MB  {time.time() - started:5.0f} s", flush=True)
game.stdin.close()
game.wait()
after = [(n, kb) for n, kb in marks if n >= WARM]
if len(after) >= 2:
    (n0, kb0), (n1, kb1) = after[0], after[-1]
    print(f"growth after {WARM} commands: {(kb1 - kb0) / 1024 / ((n1 - n0) / STEP):.3f} MB per {STEP} commands")
