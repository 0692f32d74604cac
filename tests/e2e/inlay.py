#!/usr/bin/env python3
"""An inlay level lost and then won with the real program.

    inlay.py ZERKON ROADPLAN OUTDIR [gl]

A new player plays the casual voyage (the way campaign.py plays it) up to its first inlay
level, then leaves the pieces alone: the shelf fills, the lose panel comes down and its
"Try again" restarts the level; the second time the skip bar wins it. The places must be
those of the road, no message box may appear, and the profile must record the level as won.
"""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import campaign as c  # noqa: E402

TRY_AGAIN = (512, 310)  # the lose panel's first button


def main():
    args = c.casual_voyage_args(__doc__)
    if args is None:
        return 2
    zerkon, plan, out, gl, assets, entries = args
    inlay = next((i for i, e in enumerate(entries) if e["type"] == "LAY-PUZZLE"), None)
    if inlay is None:
        c.fail("the casual voyage has no inlay level", out)

    user, work, env = c.fresh_run(out, gl)
    s = c.Script()
    expected = c.new_player_to(s, entries, inlay, "casual", assets)
    lp = entries[inlay]
    # Nobody touches the pieces: the fifteenth on the shelf opens the lose panel.
    s.wait("place LAY-PUZZLE")
    s.shot(1200, "inlay-playing")
    # The fifteenth piece arrives about 8650 frames in (one every 9 s, then its fall and its
    # slide along the shelf); the panel is down soon after.
    s.shot(8950, "inlay-lost")
    s.clicks(9000, 60, 20, TRY_AGAIN)
    s.wait("place RESTART-LEVEL", 11000)
    expected += ["GET-NEXT-LEVEL", "LAY-PUZZLE", "RESTART-LEVEL", "LAY-PUZZLE", "GET-NEXT-LEVEL",
                 entries[inlay + 1]["type"]]
    c.play_entry(s, lp, "casual", assets)
    s.wait("place " + entries[inlay + 1]["type"])
    s.add(100, "quit")

    got = c.run_road("run1", s, expected, zerkon, plan, assets, work, env, out)
    if not c.recorded_won(c.profile_file(user, out), lp):
        c.fail("the inlay level (entry %d) is not recorded as won" % lp["nr"], out)
    print("inlay level lost, tried again and won: %d places" % len(got))
    return 0


if __name__ == "__main__":
    sys.exit(main())
