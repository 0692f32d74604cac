#!/usr/bin/env python3
"""A won level kept through a close right after it, with the real program.

    win_kept.py ZERKON ROADPLAN OUTDIR [gl]

A new player plays the casual voyage (the way campaign.py plays it) up to level 4 of stage 1,
wins it, and closes the game during the story-map interlude its win screen runs. The next
start's "Continue" must go on to the entry after that level, not play it again, and the
profile must record the level as won.
"""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import campaign as c  # noqa: E402


def main():
    args = c.casual_voyage_args(__doc__)
    if args is None:
        return 2
    zerkon, plan, out, gl, assets, entries = args
    won = next((i for i, e in enumerate(entries)
                if e["type"] == "MAIN-GAME" and (e["stage"], e["numer"]) == (1, 4)), None)
    if won is None or won + 1 >= len(entries):
        c.fail("the casual voyage has no level 4 of stage 1 with an entry after it", out)

    user, work, env = c.fresh_run(out, gl)
    s = c.Script()
    expected = c.new_player_to(s, entries, won, "casual", assets)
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
    c.run_road("run1", s, expected, zerkon, plan, assets, work, env, out)

    s = c.Script()
    c.start(s, False, "casual")
    after = entries[won + 1]["type"]
    s.wait("place " + after)
    s.add(100, "quit")
    # Continue goes on past the won level, to the entry after it.
    c.run_road("run2", s, ["MAIN-MENU", "GET-NEXT-LEVEL", after], zerkon, plan, assets, work, env, out)
    if not c.recorded_won(c.profile_file(user, out), e):
        c.fail("level %d of stage %d (entry %d) is not recorded as won" % (e["numer"], e["stage"], e["nr"]), out)
    print("closed in the story map after level 4 of stage 1; Continue went on to %s" % after)
    return 0


if __name__ == "__main__":
    sys.exit(main())
