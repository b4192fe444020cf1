#!/usr/bin/env bash
# Serves the sample cross-promotion feed of content/crosspromo on 127.0.0.1 so the promotion can be
# seen working: the documents (with their addresses pointed at this server) and their pictures. It
# also makes a content folder that uses the feed (links to content/, with its own settings.json) and
# prints the command that starts the game on it. Stop it with Ctrl-C.
#   scripts/serve-demo-feed.sh [PORT]      (default 8765)
set -euo pipefail
cd "$(dirname "$0")/.."
port=${1:-8765}
case "$port" in '' | *[!0-9]*) echo "serve-demo-feed: the port must be a number, not \"$port\"" >&2; exit 2 ;; esac
root=$(mktemp -d -t gloomling-demo-feed.XXXXXX)
trap 'rm -rf "$root"' EXIT
base="http://127.0.0.1:$port"

mkdir -p "$root/feed" "$root/content"
for f in content/crosspromo/*.plist; do
  sed "s|{{BASE}}|$base|g" "$f" >"$root/feed/$(basename "$f")"
done
cp content/crosspromo/*.png "$root/feed/"

# The game's content as it is, except for the settings, which name the feed.
for entry in content/*; do
  [ "$(basename "$entry")" = settings.json ] && continue
  ln -s "$PWD/$entry" "$root/content/$(basename "$entry")"
done
python3 - "$PWD/content/settings.json" "$root/content/settings.json" "$base/main.plist" <<'PY'
import json, sys
src, dst, feed = sys.argv[1:]
with open(src) as f:
    s = json.load(f)
s.setdefault("services", {})["crossPromotionFeed"] = feed
with open(dst, "w") as f:
    json.dump(s, f, indent=2)
PY

echo "Serving the demo feed at $base/main.plist"
echo "Start the game on it with:"
echo "  build/app/gloomling --content $root/content"
python3 -m http.server "$port" --bind 127.0.0.1 --directory "$root/feed"
