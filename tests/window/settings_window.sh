#!/usr/bin/env bash
# The settings file and the real brax window, under a virtual X server (run
# by tests/suites/30-window.sh): a window closed at another size and in full
# screen comes back so, a setting given on the command line is not kept, the
# mute and the note a person writes into the file are kept, --no-config leaves the file
# alone, two windows at once leave it whole, and a settings file that is a
# link is read but never written. Then --record's own file: a pipe whose
# reader leaves, and a disk that fills up while the game goes on.
#
#   tests/window/settings_window.sh BUILD_DIR      (needs DISPLAY)
# A virtual X server without a window manager does not show full screen, so
# the window's trace lines (BRAX_TRACE_PRESENT) say when it is in it.
set -euo pipefail

build=$(cd "${1:?usage: settings_window.sh BUILD_DIR}" && pwd)
brax=$build/brax
closer=$build/tests/window/window_close
source "$(dirname "${BASH_SOURCE[0]}")/../suites/lib.sh"
start_work_folder
export XDG_CONFIG_HOME=$work/config
file=$XDG_CONFIG_HOME/brax/settings.conf

# start NAME [OPTIONS]: starts brax in $work/NAME, tracing its presents, and
# waits until its window shows; sets pid and window.
start() {
  window_start --presented "$work/$1" "$brax" "${@:2}" || return 1
  pid=$window_pid
}
size_of() { xdotool getwindowgeometry "$1" | sed -n 's/.*Geometry: \([0-9]*x[0-9]*\).*/\1/p'; }
press() {  # press WINDOW KEY
  xdotool windowfocus --sync "$1"
  xdotool key "$2"
}
# close WINDOW PID NAME: closes the window as its close button does; the program must end with 0.
close() {
  "$closer" "$1"
  window_end_within 20 "$2" || { fail "$3: still running 20 s after its window was closed"; return; }
  [[ $window_status == 0 ]] || fail "$3: exit code $window_status ($(grep -v '^brax-trace' "$work/$3/err.txt"))"
}
setting() { sed -n "s/^$1 = //p" "$file"; }
expect_setting() {  # expect_setting LABEL NAME VALUE
  [[ $(setting "$2") == "$3" ]] || fail "$1: $2 is '$(setting "$2")', expected '$3'"
}
traced() { grep -q "^brax-trace $2 " "$work/$1/err.txt"; }

# ---- Shrunk to a point (which a window manager would not allow; here there
# is none), the window keeps its smallest size, 320x240, and the next window
# takes it back from the file without a warning.
if start tiny --mute; then
  xdotool windowsize --sync "$window" 1 1 || true
  sleep 0.3
  close "$window" "$pid" tiny
  expect_setting tiny size 320x240
  if start tiny-again --mute; then
    [[ $(size_of "$window") == 320x240 ]] || fail "tiny-again: the window opened at $(size_of "$window")"
    grep -q "settings" "$work/tiny-again/err.txt" && fail "tiny-again: $(grep -v '^brax-trace' "$work/tiny-again/err.txt")"
    close "$window" "$pid" tiny-again
  fi
fi

# ---- Resized and put in full screen, then closed; --mute is for this run only.
if start first --mute; then
  xdotool windowsize --sync "$window" 1000 600
  press "$window" F11
  wait_until grep -qx 'fullscreen = yes' "$file" 2>/dev/null || fail "first: full screen was not written when toggled"
  close "$window" "$pid" first
  expect_setting first size 1000x600
  expect_setting first fullscreen yes
  expect_setting first mute no
fi

# ---- A person mutes it in the file and adds a note of their own; the window
# comes back 1000x600, in full screen, muted (it never opens the sound
# device), and leaves full screen, keeping the note.
sed -i 's/^mute = no$/mute = yes/' "$file"
echo '# muted for the night' >>"$file"
if start second; then
  [[ $(size_of "$window") == 1000x600 ]] || fail "second: the window opened at $(size_of "$window")"
  traced second fullscreen || fail "second: the window did not start in full screen"
  press "$window" F11
  wait_until grep -qx 'fullscreen = no' "$file" || fail "second: leaving full screen was not written"
  traced second windowed || fail "second: F11 did not leave full screen"
  close "$window" "$pid" second
  traced second audio && fail "second: the sound device was opened though the file says mute = yes"
  expect_setting second size 1000x600
  expect_setting second mute yes
  grep -qx '# muted for the night' "$file" || fail "second: the person's note was lost: $(cat "$file")"
fi

# ---- --no-config: the defaults, the sound device tried, and the file untouched.
cp "$file" "$work/before.conf"
if start ignored --no-config; then
  [[ $(size_of "$window") == 1280x960 ]] || fail "ignored: the window opened at $(size_of "$window")"
  xdotool windowsize --sync "$window" 700 400
  press "$window" F11
  wait_until traced ignored fullscreen || fail "ignored: F11 did not go to full screen"
  close "$window" "$pid" ignored
  wait_until traced ignored audio || fail "ignored: the sound device was not tried"
  cmp -s "$file" "$work/before.conf" || fail "ignored: --no-config changed the settings file"
fi

# ---- Two windows at once, each resized and toggling full screen in turn: the
# file is whole afterwards, holds one of their sizes, and nothing is left beside it.
if start left && left_window=$window left_pid=$pid && start right; then
  right_window=$window right_pid=$pid
  xdotool windowsize --sync "$left_window" 800 500
  xdotool windowsize --sync "$right_window" 900 550
  for _ in 1 2 3 4 5; do
    press "$left_window" F11
    press "$right_window" F11
  done
  close "$left_window" "$left_pid" left
  close "$right_window" "$right_pid" right
  lines=$(grep -cE '^(size|fullscreen|pixels|volume|mute) = ' "$file")
  [[ $lines == 5 ]] || fail "two windows: the file has $lines settings: $(cat "$file")"
  [[ $(setting size) =~ ^(800x500|900x550)$ ]] || fail "two windows: size is '$(setting size)'"
  expect_setting "two windows" fullscreen yes
  expect_setting "two windows" mute yes
  entries=$(find "$XDG_CONFIG_HOME/brax" -mindepth 1 | wc -l)
  [[ $entries == 1 ]] || fail "two windows: $entries entries beside the file: $(ls -a "$XDG_CONFIG_HOME/brax")"
fi

# ends PID NAME CODE: the window closed by its close button, the program must end with CODE.
ends() {
  "$closer" "$window" || true
  window_end_within 20 "$1" || { fail "$2: still running 20 s after its window was closed"; return; }
  [[ $window_status == "$3" ]] ||
    fail "$2: exit code $window_status, expected $3 ($(grep -v '^brax-trace' "$work/$2/err.txt"))"
}

# ---- A settings file that is a link (here to a copy of a system file): read,
# never written through; one warning says so, quoting no line of it.
cp /etc/passwd "$work/passwd"
mv "$file" "$work/settings.conf"
ln -s "$work/passwd" "$file"
if start linked; then
  press "$window" F11
  wait_until traced linked fullscreen || fail "linked: F11 did not go to full screen"
  xdotool windowsize --sync "$window" 900 500
  close "$window" "$pid" linked
  cmp -s /etc/passwd "$work/passwd" || fail "linked: the file behind the link was written"
  [[ -L $file ]] || fail "linked: the link was replaced"
  warned=$(grep -c 'is a link: it is read, never written' "$work/linked/err.txt" || true)
  [[ $warned == 1 ]] || fail "linked: $warned warnings of the link: $(cat "$work/linked/err.txt")"
  long=$(grep -v '^brax-trace' "$work/linked/err.txt" | awk 'length > 160' | wc -l)
  [[ $long == 0 ]] || fail "linked: a warning quotes too much: $(cat "$work/linked/err.txt")"
fi
rm -f "$file"
mv "$work/settings.conf" "$file"

# ---- --record onto a pipe whose reader takes the header and leaves: the file
# is opened once, so the window opens and plays on; the recording stops, exit 1.
mkfifo "$work/recording.pipe"
head -c 12 "$work/recording.pipe" >"$work/pipe-read.txt" &
reader=$!
if start pipe --record "$work/recording.pipe" --no-config; then
  wait_until bash -c "! kill -0 $reader 2>/dev/null" || fail "pipe: the reader got nothing"
  press "$window" space
  press "$window" 2
  wait_until grep -q 'the recording stopped' "$work/pipe/err.txt" || fail "pipe: no word that the recording stopped"
  ends "$pid" pipe 1
  [[ $(cat "$work/pipe-read.txt") == '# A BRAX rec' ]] || fail "pipe: the reader read '$(cat "$work/pipe-read.txt")'"
fi
kill "$reader" 2>/dev/null || true

# ---- --record onto a disk that fills up (a tmpfs of one page, in a mount
# namespace of its own: as root, or as a user where user namespaces are
# allowed): the game goes on, the file keeps whole lines, and the exit code is 1.
mkdir -p "$work/full"
# ---- The computer's seats from the file: seats it cannot take are warned
# about once and the game starts with the people; seats it can take play
# (the computer enters player 2's name and throws its own die, without
# which no turn could begin: the keys given would only type Ks into its name).
printf 'computer = 2:clever\n' >"$file"
if start badseats --mute; then
  wait_until grep -q "computer: 'clever' is no level of the computer's" "$work/badseats/err.txt" ||
    fail "badseats: no warning ($(grep -v '^brax-trace' "$work/badseats/err.txt"))"
  close "$window" "$pid" badseats
fi
printf 'computer = 2:gentle\n' >"$file"
if start seats --mute; then
  xdotool key --window "$window" --delay 30 k 2 a n n Return
  for _ in $(seq 100); do
    [[ $(xdotool getwindowname "$window") == "BRAX - "*"'s turn, 0" ]] && break
    xdotool key --window "$window" k
    sleep 0.2
  done
  [[ $(xdotool getwindowname "$window") == "BRAX - "*"'s turn, 0" ]] || fail "seats: no turn began"
  close "$window" "$pid" seats
fi
rm -f "$file"

small=(unshare --mount)
((EUID == 0)) || small=(unshare --user --map-root-user --mount)
if "${small[@]}" sh -c "mount -t tmpfs -o size=4k tmpfs '$work/full'" 2>/dev/null; then
  if window_start "$work/disk" "${small[@]}" sh -c "mount -t tmpfs -o size=4k tmpfs '$work/full' &&
    exec '$brax' --no-config --mute --record '$work/full/game.brax'"; then
    # 300 keys of about 20 bytes a line: more than the 4 KiB the disk holds.
    xdotool type --delay 2 "$(printf 'x%.0s' $(seq 300))"
    wait_until grep -q 'the recording stopped' "$work/disk/err.txt" || fail "disk: the recording never filled the disk"
    ends "$window_pid" disk 1
    grep -q 'No space left on device' "$work/disk/err.txt" || fail "disk: $(cat "$work/disk/err.txt")"
  fi
else
  echo "settings_window: no mount namespace here; the full-disk case is skipped"
fi

finish settings_window
