#!/usr/bin/env python3
"""Builds content/scenarios/episode1.scenario from the levels' win plays.

The episode is played from a fresh store: the splash, the menu, level 1, then every next level
through the level-complete screen's Next button, up to level 15, whose screen has no Next. Each
level's part is the moves of content/scenarios/levels/levelNN_win.scenario after its start (the
preferences and the level it starts are what the menu and the earlier levels give in the episode),
followed by checks of the win screen and of the stored progress ("LevelLocked" and the episode's
current level).

The episode stops at the first level that has no win play yet, after checking that its predecessor's
Next starts it: the file says so where it stops.

    compose_episode.py            writes the episode file
    compose_episode.py --check    exits 1 (with a diff) when the file is not what the win plays make
    compose_episode.py --from N --out FILE
                                  writes a trial run from level N on (level N's own start, then the
                                  same sections), to try the later levels' Next without the whole episode
"""

import argparse
import difflib
import pathlib
import re
import sys

LAST_LEVEL = 15
# The stored current level is under "Level" + the episode's number; the menu's easy panel is episode 1.
CURRENT_LEVEL_KEY = "Level1"
START_STEP = re.compile(r"^(pref\s|level\s|scene\s)")
# The stored tool list is under the empty key. A level's own play starts on a store that holds only
# what that play wrote before its first move; in the episode the store also carries every earlier
# level's tools, so its checks of the whole list belong to the level's own play only.
INVENTORY_CHECK = re.compile(r'^expect pref ""\s')

HEADER = """\
# The whole first episode played from a fresh store, as a player plays it: the splash opens the menu,
# Play and the easy panel start level 1, and each level won leads to the next through the Next button
# of its level-complete screen; level 15's screen has no Next. After each level the stored progress
# is checked: the highest open level ("LevelLocked") and the episode's current level.
#
# Made by tools/episode/compose_episode.py from content/scenarios/levels/levelNN_win.scenario: do not
# edit by hand, run the tool again after changing a win play (a test fails while this file is stale).
pref clear
scene Splash
expect event Splash within 1
expect event MainMenu within 1
wait 0.2
expect active MenuCanvas/PlayBtn
tap MenuCanvas/PlayBtn
expect active LevelScreen/EpisodeMenu
tap LevelScreen/EpisodeMenu/EasyBtn
expect active LevelScreen/Easy
expect active LevelScreen/Easy/Level01/Current
expect active LevelScreen/Easy/Level02/Locked
tap LevelScreen/Easy/Level01
expect event MainMenu:LevelScreen:Level1
expect pref {key} 1
expect pref LevelLocked missing
# The waiting screen, then the level.
wait 3
expect static LevelSpawner.currentLevel 1
"""


def win_play(levels_dir: pathlib.Path, n: int) -> pathlib.Path:
    return levels_dir / f"level{n:02d}_win.scenario"


def start_steps(text: str) -> list[str]:
    """The win play's start: the preference writes and the level it starts, before its first move."""
    out = []
    for line in text.splitlines():
        stripped = line.strip()
        if not stripped or stripped.startswith("#"):
            continue
        if not START_STEP.match(stripped):
            break
        out.append(line)
    return out


def moves_after_start(text: str, n: int) -> list[str]:
    """The win play's lines from its first move on, its header comment kept, start steps dropped."""
    lines = text.splitlines()
    out: list[str] = []
    started = False
    for line in lines:
        stripped = line.strip()
        if not started:
            if not stripped or stripped.startswith("#"):
                out.append(line)
                continue
            if START_STEP.match(stripped):
                continue
            started = True
        if n > 1 and INVENTORY_CHECK.match(stripped):
            continue
        out.append(line)
    while out and not out[-1].strip():
        out.pop()
    while out and not out[0].strip():
        out.pop(0)
    return out


def after_win(n: int) -> list[str]:
    """Checks of the won level's screen and stored progress, then the way on to the next level."""
    reached = min(n + 1, LAST_LEVEL + 1)
    lines = [
        f"# Level {n} won: its screen and the stored progress.",
        "expect active HUD/LevelWinScreen within 10",
        f"expect pref LevelLocked {reached}",
        f"expect pref {CURRENT_LEVEL_KEY} {reached}",
    ]
    if n == LAST_LEVEL:
        lines += [
            "wait 1.2",
            "expect active HUD/LevelWinScreen/BtnsWithoutNext",
            "expect inactive HUD/LevelWinScreen/BtnsWithNext",
        ]
    else:
        lines += [
            "wait 1.2",
            "expect active HUD/LevelWinScreen/BtnsWithNext/NextBtn",
            "tap HUD/LevelWinScreen/BtnsWithNext/NextBtn",
            "wait 0.5",
            "expect inactive HUD/LevelWinScreen",
            f"expect static LevelSpawner.currentLevel {n + 1}",
            f"expect pref LevelLocked {n + 1}",
        ]
    return lines


def compose(levels_dir: pathlib.Path, first: int = 1) -> str:
    if first == 1:
        parts = [HEADER.format(key=CURRENT_LEVEL_KEY).rstrip("\n")]
    else:
        text = win_play(levels_dir, first).read_text(encoding="utf-8")
        parts = [f"# A trial run from level {first} on, made by tools/episode/compose_episode.py --from {first}."]
        parts += start_steps(text)
    for n in range(first, LAST_LEVEL + 1):
        path = win_play(levels_dir, n)
        if not path.is_file():
            parts.append(
                f"# The episode stops here for now: level {n} has no win play yet "
                f"(content/scenarios/levels/{path.name})."
            )
            if n == 1:
                # Nothing was played: an expectation keeps the script a check of the menu alone.
                parts.append("expect active tag:HUD")
            break
        section = [f"", f"# ---- Level {n} ({path.name}) ----"]
        section += moves_after_start(path.read_text(encoding="utf-8"), n if n > first else 1)
        section += after_win(n)
        parts.append("\n".join(section))
    return "\n".join(parts) + "\n"


def main() -> int:
    root = pathlib.Path(__file__).resolve().parents[2]
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--root", type=pathlib.Path, default=root, help="the repository (default: this tool's)")
    parser.add_argument("--check", action="store_true", help="compare instead of writing")
    parser.add_argument("--from", dest="first", type=int, default=1, help="a trial run from this level on")
    parser.add_argument("--out", type=pathlib.Path, help="where the trial run goes (with --from)")
    args = parser.parse_args()
    scenarios = args.root / "content" / "scenarios"
    if args.first != 1:
        if not (1 < args.first <= LAST_LEVEL) or args.out is None or args.check:
            parser.error(f"--from takes a level from 2 to {LAST_LEVEL}, with --out and without --check")
        if not win_play(scenarios / "levels", args.first).is_file():
            parser.error(f"level {args.first} has no win play")
        args.out.write_text(compose(scenarios / "levels", args.first), encoding="utf-8")
        print(f"wrote {args.out}")
        return 0
    target = scenarios / "episode1.scenario"
    made = compose(scenarios / "levels")
    if args.check:
        current = target.read_text(encoding="utf-8") if target.is_file() else ""
        if current == made:
            print(f"{target} is what the win plays make")
            return 0
        sys.stdout.writelines(
            difflib.unified_diff(current.splitlines(True), made.splitlines(True), str(target), "composed")
        )
        print(f"{target} is stale: run tools/episode/compose_episode.py", file=sys.stderr)
        return 1
    target.write_text(made, encoding="utf-8")
    print(f"wrote {target}")
    return 0


if __name__ == "__main__":
    sys.exit(main())
