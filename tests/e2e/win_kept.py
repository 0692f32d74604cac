#!/usr/bin/env python3
"""A won level kept through a close right after it, with the real program.

    win_kept.py ZERKON ROADPLAN OUTDIR [gl]

A new player plays the casual voyage (the way campaign.py plays it) up to level 4 of stage 1,
wins it, and closes the game during the story-map interlude its win screen runs. The next
start's "Continue" must go on to the entry after that level, not play it again, and the
profile must record the level as won.
"""
import os
import re
import subprocess
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import campaign as c  # noqa: E402


def main():
    if len(sys.argv) < 4:
        print(__doc__)
        return 2
    zerkon, plan, out = (os.path.abspath(a) for a in sys.argv[1:4])
    gl = len(sys.argv) > 4 and sys.argv[4] == "gl"
    assets = os.path.join(os.path.dirname(zerkon), "assets")
    entries = c.read_flow(assets, "casual")
    c.DIALOGUES.update(c.dialogues(assets))
    won = next((i for i, e in enumerate(entries)
                if e["type"] == "MAIN-GAME" and (e["stage"], e["numer"]) == (1, 4)), None)
    if won is None or won + 1 >= len(entries):
        c.fail("the casual voyage has no level 4 of stage 1 with an entry after it", out)

    subprocess.run(["rm", "-rf", out])
    user, work = os.path.join(out, "user"), os.path.join(out, "work")
    os.makedirs(user)
    os.makedirs(work)
    env = dict(os.environ, ZERKON_USER_DIR=user, ZERKON_ROUTER_LOG="1")
    if gl:
        env.update(SDL_VIDEODRIVER="offscreen", ZERKON_HEADLESS="0")
        c.Script.shots = os.path.join(out, "shots")
        os.makedirs(c.Script.shots)
    else:
        env["ZERKON_HEADLESS"] = "1"

    s = c.Script()
    c.start(s, True, "casual")
    expected = ["MAIN-MENU", "START-NEW-GAME"]
    for e in entries[:won]:
        expected += ["GET-NEXT-LEVEL", e["type"]]
        c.play_entry(s, e, "casual", assets)
    e = entries[won]
    expected += ["GET-NEXT-LEVEL", e["type"]]
    s.wait("place MAIN-GAME")
    s.clicks(100 if (e["stage"], e["numer"]) in c.DIALOGUES else 40, 30, 6, c.PICTURE_SAFE)
    s.wait("play NORMAL", 3000)
    s.click(5, c.PICTURE_SAFE)
    s.add(85, "solve casual %d %d" % (e["stage"], e["nth"]))
    s.wait("play WIN-1", 3000)
    # The win screen (and any award it grants) clicked on until the story map begins; the
    # game is closed in the middle of it.
    s.clicks(60, 30, 100, c.PICTURE_SAFE)
    s.wait("story-map", 4000)
    s.shot(40, "story-map")
    s.add(40, "quit")
    got = c.run_program("run1", s, zerkon, plan, assets, work, env, out)
    if got != expected:
        c.fail("run1: road was:\n  %s\nexpected:\n  %s" % (" ".join(got), " ".join(expected)), out)

    s = c.Script()
    c.start(s, False, "casual")
    after = entries[won + 1]["type"]
    s.wait("place " + after)
    s.add(100, "quit")
    expected = ["MAIN-MENU", "GET-NEXT-LEVEL", after]
    got = c.run_program("run2", s, zerkon, plan, assets, work, env, out)
    if got != expected:
        c.fail("run2 (Continue): road was:\n  %s\nexpected:\n  %s" % (" ".join(got), " ".join(expected)), out)
    profile = c.profile_file(user, out)
    pattern = r"^\s*level\d+\s*=\s*%d, 1, %d, %d," % (e["numer"], e["nr"], e["stage"])
    if not re.search(pattern, profile, re.M):
        c.fail("level %d of stage %d (entry %d) is not recorded as won" % (e["numer"], e["stage"], e["nr"]), out)
    print("closed in the story map after level 4 of stage 1; Continue went on to %s" % after)
    return 0


if __name__ == "__main__":
    sys.exit(main())
