#!/usr/bin/env python3
"""Resident memory over a long session in one process, with real GL: the campaign driver
plays the whole voyage, then, after the credits, "Continue" ends the levels and a new voyage
of the same flow begins, VOYAGES times over, without quitting (the road benchmark starts the
program again at its stops, so none of its runs is longer than a part of a voyage). The
program reports each span's memory (ZERKON_MEMORY=1) and this prints, for each kind of
place, its highest peak in each voyage, and each voyage's highest peak and resident size at
its end: memory that stays flat over the session gives the last voyage the first one's
figures. The hard voyage takes about 17 minutes, so four of them (the default) are over an
hour of play.

    memory_soak.py ZERKON ROADPLAN [casual|hard] [VOYAGES] [OUTDIR]
    memory_soak.py --report OUTDIR     (the figures of a finished run again)

Run it in a real window (xvfb-run), as memory_road.py, whose moves it plays.
"""
import os
import re
import sys
import tempfile

here = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, here)
import memory_road  # noqa: E402
from memory_road import campaign  # noqa: E402

LIMIT = memory_road.LIMIT


def script(flow, entries, assets, voyages):
    """One run: a new player, then the voyage played through `voyages` times."""
    s = campaign.Script()
    campaign.start(s, True, flow)
    expected = ["MAIN-MENU", "START-NEW-GAME"]
    for v in range(voyages):
        if v > 0:
            # At the menu after the credits: "Continue" finds the levels at their end, and a
            # new voyage of the same flow is picked.
            campaign.play_and_pick(s, 60, campaign.CONTINUE_RESUME)
            campaign.voyage_again(s, flow)
            expected += ["GET-NEXT-LEVEL", "END-OF-LEVELS", "MAIN-MENU", "START-NEW-GAME"]
        for e in entries:
            expected += ["GET-NEXT-LEVEL", e["type"]]
            campaign.play_entry(s, e, flow, assets)
        expected += ["CREDITS", "MAIN-MENU"]
        campaign.through_credits(s)
        s.wait("place MAIN-MENU")
    s.add(60, "quit")
    return s, expected


def main():
    if len(sys.argv) == 3 and sys.argv[1] == "--report":
        return report(sys.argv[2])
    if len(sys.argv) < 3:
        print(__doc__)
        return 2
    zerkon, plan = (os.path.abspath(a) for a in sys.argv[1:3])
    flow = sys.argv[3] if len(sys.argv) > 3 else "hard"
    voyages = int(sys.argv[4]) if len(sys.argv) > 4 else 4
    out = os.path.abspath(sys.argv[5]) if len(sys.argv) > 5 else tempfile.mkdtemp(prefix="memory-soak-")
    assets = os.path.join(os.path.dirname(zerkon), "assets")
    entries = campaign.read_flow(assets, flow)
    if not entries:
        campaign.fail("the %s flow has no entries" % flow, out)
    campaign.DIALOGUES.update(campaign.dialogues(assets))
    campaign.play_entry = memory_road.play_entry
    campaign.Script.shot = lambda self, frame, name: None
    if os.environ.get("ZERKON_MEMORY") not in ("2", "3", "4"):
        os.environ["ZERKON_MEMORY"] = "1"

    user, work = os.path.join(out, "user"), os.path.join(out, "work")
    os.makedirs(user, exist_ok=True)
    os.makedirs(work, exist_ok=True)
    env = dict(os.environ, ZERKON_USER_DIR=user, ZERKON_ROUTER_LOG="1", ZERKON_HEADLESS="0",
               SDL_VIDEODRIVER="offscreen")
    s, expected = script(flow, entries, assets, voyages)
    got = memory_road.run_program("soak", s, zerkon, plan, assets, work, env, out)
    if got != expected:
        campaign.fail("the road was:\n  %s\nexpected:\n  %s" % (" ".join(got), " ".join(expected)), out)
    print("%s voyage played %d times in one process: %d places" % (flow, voyages, len(got)))
    return report(out)


def report(out):
    """Each voyage's highest peak and its resident size at the end, and each kind of place's
    highest peak voyage by voyage."""
    with open(os.path.join(out, "stdout-soak.txt"), errors="replace") as f:
        spans = re.findall(r"^memory (.+?) rss ([\d.]+) peak ([\d.]+)", f.read(), re.M)
    voyages = [[]]
    for span, rss, peak in spans:
        # A voyage ends with its credits; the menu after them belongs to it.
        if span == "place START-NEW-GAME" and any(n == "place CREDITS" for n, _, _ in voyages[-1]):
            voyages.append([])
        voyages[-1].append((span, float(rss), float(peak)))
    if not spans:
        print("no memory figures in " + out)
        return 1
    print("== each voyage (MiB): spans, highest peak, resident size at its end")
    for v, spans_of in enumerate(voyages):
        top = max(spans_of, key=lambda t: t[2])
        print("  voyage %d  %4d spans  peak %6.1f (%s)  rss at the end %6.1f" %
              (v + 1, len(spans_of), top[2], top[0], spans_of[-1][1]))
    kinds = {}
    for v, spans_of in enumerate(voyages):
        for span, rss, peak in spans_of:
            row = kinds.setdefault(memory_road.kind(span), [None] * len(voyages))
            row[v] = max(row[v] or 0.0, peak)
    print("== highest peak of each kind of place, voyage by voyage (MiB)")
    for k, row in sorted(kinds.items(), key=lambda kv: -max(p or 0 for p in kv[1])):
        print("  %-32s %s" % (k, " ".join("%6.1f" % p if p else "     -" for p in row)))
    worst = max(float(p) for _, _, p in spans)
    print("highest peak %.1f MiB; goal under %.0f MiB" % (worst, LIMIT))
    print("output in " + out)
    return 0


if __name__ == "__main__":
    sys.exit(main())
