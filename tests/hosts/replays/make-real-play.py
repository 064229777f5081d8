#!/usr/bin/env python3
"""Makes real-play.rec: a session of play from a first start, through the story and the how-to
pages into the first run, steering from egg to egg, with the phone tipped and a trip to the
background (surface lost and recreated) on the main menu and again in the middle of the run.

The touches are played by the autoplay bot (a fresh profile, seed 5) and recorded; this script
then opens a gap for each trip to the background, so the game, frozen while away, picks up the
same touches where it left them. Touches that were down are cancelled by the background; the
finger is put down again where its next move goes. Finally the script is replayed once with
--record, which writes it out as the program itself records.

    tests/hosts/replays/make-real-play.py BUILD_DIR [OUT]
"""
import os
import subprocess
import sys
import tempfile

FRAMES = 2400
SEED = 5
# (frame it starts, frames away): the main menu, then the middle of the run.
TRIPS = [(160, 20), (1400, 40)]
# The phone tipped a little, tipped the other way, then upright again.
TILTS = [(1000, "0.25 -0.96 0.1"), (1200, "-0.3 -0.9 0.3"), (1700, "0 -1 0")]


def run(game, save, args):
    os.makedirs(save, exist_ok=True)
    env = dict(os.environ, SDL_AUDIODRIVER="dummy", GALLIUM_DRIVER="llvmpipe", LIBGL_ALWAYS_SOFTWARE="1")
    subprocess.run([game, "--headless", "--mute", "--save-dir", save] + args, env=env, check=True,
                   stdout=subprocess.DEVNULL)


def events_of(path):
    header, events = [], []
    for line in open(path):
        fields = line.split()
        if not fields or fields[0].startswith("#"):
            continue
        if fields[0].isdigit():
            events.append(fields)
        elif fields[0] != "end":
            header.append(line.rstrip("\n"))
    return header, events


def shift(fields, frames):
    fields = list(fields)
    fields[0] = str(int(fields[0]) + frames)
    if "at" in fields:
        i = fields.index("at") + 1
        fields[i] = repr(float(fields[i]) + frames / 60.0)
    return fields


def touch_ids(fields):
    n = int(fields[2])
    return [fields[3 + 3 * i] for i in range(n)]


def main():
    build = sys.argv[1]
    out = sys.argv[2] if len(sys.argv) > 2 else os.path.join(os.path.dirname(os.path.abspath(__file__)),
                                                             "real-play.rec")
    game = os.path.join(build, "host", "desktop", "morvalind")
    work = tempfile.mkdtemp(prefix="morvalind-real-play-")
    raw = os.path.join(work, "bot.txt")
    run(game, os.path.join(work, "save1"),
        ["--autoplay", "--seed", str(SEED), "--frames", str(FRAMES), "--record", raw])
    header, events = events_of(raw)

    total = 0
    for start, away in TRIPS:
        before = [e for e in events if int(e[0]) < start]
        after = [shift(e, away) for e in events if int(e[0]) >= start]
        down = set()
        for e in before:
            if e[1] == "began":
                down.update(touch_ids(e))
            elif e[1] in ("ended", "cancelled"):
                down.difference_update(touch_ids(e))
        # Cancelled by the background: each finger still moving goes down again at its next
        # move; a finger whose next call lifts it is simply gone.
        fixed = []
        for e in after:
            if e[1] in ("moved", "ended") and touch_ids(e) and set(touch_ids(e)) <= down:
                down.difference_update(touch_ids(e))
                if e[1] == "ended":
                    continue
                e = list(e)
                e[1] = "began"
            fixed.append(e)
        trip = [[str(start), "background"], [str(start + away // 2), "recreate"], [str(start + away), "foreground"]]
        events = before + trip + fixed
        total += away
    for frame, sample in TILTS:
        events.append([str(frame), "tilt"] + sample.split())
    events.sort(key=lambda e: int(e[0]))  # stable: a frame's calls keep their order

    script = os.path.join(work, "script.txt")
    with open(script, "w") as f:
        f.write("\n".join(header) + "\n")
        for e in events:
            f.write(" ".join(e) + "\n")
        f.write("end %d\n" % (FRAMES + total))
    run(game, os.path.join(work, "save2"), ["--replay", script, "--record", out])
    print("wrote", out)


if __name__ == "__main__":
    main()
