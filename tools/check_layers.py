#!/usr/bin/env python3
"""Fails when an include runs against the layers: each folder of src/ may include only the folders
below it, the game reaches the platform only through its public headers, and only the desktop
host sees SDL. Usage: check_layers.py [SRC_DIR]"""
import pathlib
import re
import sys

# Each layer and the layers it may include besides itself.
BELOW = {
    "hall": {"app", "game", "skilltests", "shell", "common", "autoplay", "platform"},
    "app": {"game", "skilltests", "shell", "common", "autoplay", "platform"},
    "game": {"skilltests", "shell", "common", "platform"},
    "skilltests": {"shell", "common", "platform"},
    "shell": {"common", "platform"},
    "common": {"platform"},
    "autoplay": {"platform"},
    "platform": set(),
}

# What the game's layers may include of the platform.
PUBLIC_PLATFORM = {
    "platform/kit/kit.h", "platform/kit/clock.h", "platform/kit/events.h",
    "platform/kit/keyboard.h", "platform/kit/page.h", "platform/kit/runtime_error.h",
    "platform/kit/text_screen.h", "platform/music/sound.h", "platform/files/files.h",
    "platform/files/file_lock.h", "platform/files/trace.h",
}
GAME_LAYERS = {"game", "skilltests", "shell", "common"}

# The platform's own rooms and its hosts: a room never includes a host.
HOSTS = {"desktop", "headless", "web", "journal"}

INCLUDE = re.compile(r'^\s*#\s*include\s*([<"])([^>"]+)[>"]', re.MULTILINE)


def problems(src: pathlib.Path):
    for path in sorted(src.rglob("*")):
        if path.suffix not in {".h", ".cpp"}:
            continue
        rel = path.relative_to(src)
        layer = rel.parts[0]
        room = rel.parts[1] if layer == "platform" and len(rel.parts) > 2 else None
        for kind, name in INCLUDE.findall(path.read_text(encoding="utf-8")):
            if kind == "<":
                if name.startswith("SDL") and room != "desktop":
                    yield f"{rel}: <{name}> outside the desktop host"
                continue
            target = name.split("/")[0]
            if target not in BELOW:
                continue
            if target != layer and target not in BELOW.get(layer, set()):
                yield f"{rel}: \"{name}\" reaches up from {layer} to {target}"
            elif layer in GAME_LAYERS and target == "platform" and name not in PUBLIC_PLATFORM:
                yield f"{rel}: \"{name}\" is not one of the platform's public headers"
            elif room and room not in HOSTS and target == "platform" and name.split("/")[1] in HOSTS:
                yield f"{rel}: \"{name}\" reaches from the platform's {room} into a host"


def main() -> int:
    src = pathlib.Path(sys.argv[1] if len(sys.argv) > 1 else "src")
    found = list(problems(src))
    for line in found:
        print(line, file=sys.stderr)
    return 1 if found else 0


if __name__ == "__main__":
    sys.exit(main())
