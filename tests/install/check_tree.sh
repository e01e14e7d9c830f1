#!/usr/bin/env bash
# Checks an installed brax: every file the install rules put there, the
# desktop entry and the AppStream metadata through their validators, the
# manual rendered by man and naming the options --help names, the version
# everywhere, and the installed program playing a short script.
#
#   tests/install/check_tree.sh ROOT BINDIR VERSION
#     ROOT     the prefix (cmake --install) or ROOT/usr (an unpacked package)
#     BINDIR   where brax is below it: bin or games
#     VERSION  the version the build says (project(brax VERSION ...))
set -euo pipefail
root=${1:?usage: check_tree.sh ROOT BINDIR VERSION}
bindir=${2:?}
version=${3:?}
here=$(cd "$(dirname "$0")" && pwd)
source "$here/../suites/lib.sh"

icon_sizes=(16 22 24 32 48 64 128 256 512)
metainfo=share/metainfo/org.example.brax.metainfo.xml  # named by its id
expected=("$bindir/brax" share/applications/brax.desktop "$metainfo"
  share/man/man6/brax.6.gz share/doc/brax/README.md share/doc/brax/copyright share/doc/brax/changelog.gz)
for size in "${icon_sizes[@]}"; do expected+=("share/icons/hicolor/${size}x${size}/apps/brax.png"); done

# Exactly these files, no more and no fewer.
diff <(printf '%s\n' "${expected[@]}" | sort) <(cd "$root" && find . -type f -printf '%P\n' | sort) >/dev/null ||
  fail "installed files differ from the expected: $(diff <(printf '%s\n' "${expected[@]}" | sort) \
    <(cd "$root" && find . -type f -printf '%P\n' | sort) | tr '\n' ' ')"
[[ -x $root/$bindir/brax ]] || fail "$bindir/brax is not executable"

for size in "${icon_sizes[@]}"; do
  shape=$(identify -format '%wx%h %[channels]' "$root/share/icons/hicolor/${size}x${size}/apps/brax.png" 2>&1) || true
  [[ $shape == "${size}x${size} srgba"* ]] || fail "the ${size}x${size} icon is $shape"
done

desktop-file-validate "$root/share/applications/brax.desktop" || fail "desktop-file-validate"
appstreamcli validate --no-net --pedantic "$root/$metainfo" >/dev/null ||
  fail "appstreamcli: $(appstreamcli validate --no-net --pedantic "$root/$metainfo")"
grep -q "<release version=\"$version\"" "$root/$metainfo" ||
  fail "the metainfo has no release $version"
zcat "$root/share/doc/brax/changelog.gz" | head -n 1 | grep -qF "brax ($version)" || fail "the changelog is not for $version"

manual=$(LC_ALL=C MANWIDTH=100 man -l "$root/share/man/man6/brax.6.gz" 2>&1 | col -bx) || fail "man -l failed: $manual"
[[ $manual == *"NAME"*"brax - hot-seat dice game"*"brax $version"* ]] || fail "the manual page did not render: ${manual:0:300}"
options_of() { grep -oE -- '--[a-z][a-z-]*' | sort -u; }
help=$("$root/$bindir/brax" --help) || fail "brax --help failed"
if ! diff <(options_of <<<"$help") <(options_of <<<"$manual") >/dev/null; then
  fail "--help and the manual name other options: $(diff <(options_of <<<"$help") <(options_of <<<"$manual") | tr '\n' ' ')"
fi

# The manual's KEYS name every key a player needs in the window: the game's
# own (setup, the turn, the dialogs' answers) and the window's.
keys=$(sed -n '/^KEYS$/,/^FILES$/p' <<<"$manual")
for key in 'Any key' R A Q Esc Y N Backspace Enter F1 F9 F11 F12; do
  grep -qw -- "$key" <<<"$keys" || fail "the manual's KEYS do not name $key"
done

[[ $("$root/$bindir/brax" --version) == "brax $version" ]] || fail "--version says $("$root/$bindir/brax" --version)"

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
if (cd "$work" && "$root/$bindir/brax" --script "$here/short_game.brax" --seed 1); then
  python3 - "$work/roll.json" <<'PY' || fail "the short game's state is wrong"
import json, sys
state = json.load(open(sys.argv[1]))
assert state["dice"] == [0, 1, 1, 1, 3, 4, 5], state["dice"]
assert state["turnPhase"] == 3, state["turnPhase"]
assert [p["name"] for p in state["players"][:2]] == ["ANN     ", "BOB     "], state["players"]
PY
  [[ $(identify -format '%wx%h' "$work/roll.png") == 640x350 ]] || fail "the short game's shot is not 640x350"
else
  fail "the installed brax did not play the short script"
fi

((failures == 0)) || exit 1
echo "check_tree: $root passed"
