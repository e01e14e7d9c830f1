#!/usr/bin/env bash
# Two windows in one live room, under a virtual X server, through a real
# mosquitto of the test's own on 127.0.0.1: Ann opens the room (seat 1), Bob
# joins it from a second window (seat 2); a third window asking for seat 2
# too is refused and stops, and the others say it could not join. The setup
# and several turns are played by xdotool with each seat's input sent to its
# own window only. The two windows must show the same screen (their F12
# screenshots equal pixel for pixel), and so must the script host's replay of
# the room's saved game, whose fingerprint lines it checks on the way. Bob's
# window is killed in the middle of his turn and started again: it rejoins as
# the same machine and shows the same screen. A forged input for Ann's seat,
# a malformed message and a replayed message published with mosquitto_pub
# change neither screen and are counted in the drops the opener prints at its
# end. A stop in the opener's name ends the follower with one line. Last, a
# room whose second seat is the computer's plays at the opener's machine
# alone, and its game replays.
#
#   tests/window/rooms_window.sh BUILD_DIR      (needs DISPLAY)
set -euo pipefail

build=$(cd "${1:?usage: rooms_window.sh BUILD_DIR}" && pwd)
brax=$build/brax
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
source "$here/../suites/lib.sh"
start_work_folder
keep_work_on_failure=1
source "$here/rooms_lib.sh"

start_room_broker
start_room_window ann --room-open --room-broker "$broker" --room-save room.brax
code=$(room_code ann)
[[ $code =~ ^[a-km-np-z2-9]{5}(-[a-km-np-z2-9]{5}){3}$ ]] || die "the room code '$code' is not four groups of five"
# Everything the room's machines publish, as the broker hands it on (topic, then payload).
mosquitto_sub -h 127.0.0.1 -p "$port" -v -t "brax/1/${code//-/}/m/+" >"$work/traffic.txt" 2>/dev/null &
started_pids+=($!)
start_bob() { start_room_window bob --room-join "$code" --room-broker "$broker" --room-seats 2 --room-save room.brax; }
start_bob

same_screens() { same_room_screens "$1" ann bob; }
# A saved room game replayed by the script host and played on until it waits
# for input (after a bust or a straight the game goes on by itself a moment),
# its screen then shot as $work/NAME.png; ARG... go to brax too.
replay_settled() {  # replay_settled SAVED_GAME NAME [ARG...]
  local saved=$1 name=$2
  shift 2
  cp "$saved" "$work/$name.brax"
  printf 'wait 20000\nshot %s.png\n' "$name" >>"$work/$name.brax"
  (cd "$work" && timeout 120 "$brax" --script "$name.brax" "$@" >"$name.txt" 2>&1)
}
# Waits until the window shows that picture.
window_shows() {  # window_shows NAME PNG
  for _ in $(seq 50); do
    screenshot "$1"
    [[ $(pixels "$work/$1/screen.png") == "$(pixels "$2")" ]] && return 0
    sleep 0.2
  done
  return 1
}
play_room_setup ann bob
same_screens board

# ---- A third window asking for Bob's seat: refused, it stops with one line ----
# Ann's and Bob's titles say that a machine asking for seat 2 could not join,
# never "seat 2 left" (the window names itself by its seats) when it goes.
mkdir -p "$work/dan"
dan_status=0
(cd "$work/dan" && XDG_CONFIG_HOME="$work/dan/config" timeout 60 "$brax" "${room_window_options[@]}" \
  --room-join "$code" --room-broker "$broker" --room-seats 2 >out.txt 2>err.txt) || dan_status=$?
[[ $dan_status == 1 ]] || fail "the window asking for Bob's seat ended with $dan_status, not 1: $(room_said dan)"
grep -q "^brax: room $code: seat 2 is another machine's; join with seats nobody plays" "$work/dan/err.txt" ||
  fail "the window asking for Bob's seat did not say in one line why it stops: $(room_said dan)"
refusal="a machine asking for seat 2 could not join: seat 2 is another machine's"
for name in ann bob; do
  target=${name}_window
  wait_until eval '[[ $(title "${!target}") == *"$refusal"* ]]' ||
    fail "$name's title does not say that the window asking for seat 2 could not join: '$(title "${!target}")'"
  [[ $(title "${!target}") != *"seat 2 left"* ]] || fail "$name's title says that seat 2 left: '$(title "${!target}")'"
done
echo "  a window asking for Bob's seat stopped with one line; both titles say it could not join"

# ---- Turns: each by its own window; Bob's window killed in his turn's middle ----
# The simple rule of a person who throws, takes every scoring die and accepts.
play_rest() { keys "$1" 1 2 3 4 5 6 a; }
turns=0 killed=0 last=
for _ in $(seq 300); do
  now=$(room_turn ann)
  if [[ -n $now && $now != "$last" ]]; then
    turns=$((turns + 1))
    # At the start of one of Ann's turns after a few, the outside messages come.
    ((turns > 4 && killed == 1)) && [[ $now == ANN ]] && break
    last=$now
    if [[ $now == ANN ]]; then
      keys "$ann_window" r
      play_rest "$ann_window"
    elif ((killed == 0)); then
      keys "$bob_window" r
      same_screens bob-threw
      window_stop KILL "$bob_pid"
      killed=1
      start_bob
      same_screens bob-back
      [[ -n $(ls "$work/bob/config/brax/rooms") ]] || fail "Bob's window kept no state of the room"
      play_rest "$bob_window"
    else
      keys "$bob_window" r
      play_rest "$bob_window"
    fi
  elif [[ -n $now ]]; then
    # A turn that goes on (an accept refused below 500): its player throws again.
    target=${now,,}_window
    keys "${!target}" r
    play_rest "${!target}"
  fi
  sleep 0.3
done
((turns > 4)) || die "only $turns turns were played (titles '$(title "$ann_window")' / '$(title "$bob_window")')"
((killed == 1)) || die "Bob's turn never came"
same_screens before-outsiders
echo "rooms window: $((turns - 1)) turns played from both windows, Bob's window killed and rejoined in his turn"

# ---- Outside messages, while Bob's window is away: Ann's turn waits for her ----
# A forged input for Ann's seat in Bob's name (his session, a counter ahead of
# his), a malformed message, and Bob's first hello published again.
# How many messages of a kind the opener's title says it dropped.
dropped() {  # dropped KIND
  title "$ann_window" | sed -n "s/.*dropped \(.*\)/\1/p" | tr ',' '\n' | sed -n "s/^ *\([0-9]*\) $1\$/\1/p" | grep . || echo 0
}
window_stop KILL "$bob_pid"
# Bob's will comes through the broker once his connection is seen gone (and
# may itself be counted): the counts are taken once they stay the same.
drops_now() { title "$ann_window" | sed -n 's/.*dropped //p'; }
for _ in $(seq 20); do
  seen=$(drops_now)
  sleep 0.5
  [[ $(drops_now) == "$seen" ]] && break
done
kinds=("not yours" malformed replayed)
declare -A before_drops
for kind in "${kinds[@]}"; do before_drops[$kind]=$(dropped "$kind"); done
ann_topic=brax/1/${code//-/}/m/$(sed -n 's/^machine = //p' "$work/ann/config/brax/rooms/${code//-/}")
bob_topic=$(awk -v ann="$ann_topic" '$1 != ann { print $1; exit }' "$work/traffic.txt")
[[ -n $bob_topic ]] || die "no message of Bob's was seen on the broker"
read -r session counter < <(grep "^$bob_topic " "$work/traffic.txt" | cut -d' ' -f2- | python3 -c '
import json, sys
last = [m for m in map(json.loads, sys.stdin) if "s" in m][-1]  # not the will, which has no session
print(last["s"], last["k"])')
first=$(awk -v bob="$bob_topic" '$1 == bob { sub(/^[^ ]* /, ""); print; exit }' "$work/traffic.txt")
publish() { mosquitto_pub -h 127.0.0.1 -p "$port" -q 1 -t "$bob_topic" -m "$1"; }
publish "{\"t\":\"ask\",\"s\":\"$session\",\"k\":$((counter + 1000)),\"e\":[\"key r\"]}"
publish '{"t":"ask","s":'
publish "$first"
# Each is dropped and counted (Bob's will, when it comes, is the broker's and may count too).
counted() { for kind in "${kinds[@]}"; do (($(dropped "$kind") > before_drops[$kind])) || return 1; done; }
wait_until counted || fail "the opener's title does not count each outside message as dropped: '$(title "$ann_window")'"
start_bob
same_screens after-outsiders
cmp -s <(pixels "$work/before-outsiders.png") <(pixels "$work/after-outsiders.png") ||
  fail "the outside messages changed the screen ($work/before-outsiders.png, $work/after-outsiders.png)"
keys "$ann_window" r
same_screens ann-threw

# ---- The end: Bob's window stopped by the room, Ann's closed; the saved game replayed ----
# A stop in the opener's name (as a divergence sends it) ends the follower's
# game with one line, its room's game saved, and exit 1.
read -r session counter < <(grep "^$ann_topic " "$work/traffic.txt" | cut -d' ' -f2- | python3 -c '
import json, sys
last = [m for m in map(json.loads, sys.stdin) if "s" in m][-1]
print(last["s"], last["k"])')
mosquitto_pub -h 127.0.0.1 -p "$port" -q 1 -t "$ann_topic" \
  -m "{\"t\":\"stop\",\"s\":\"$session\",\"k\":$((counter + 100000)),\"why\":\"the test stops the room\"}"
window_end_within 10 "$bob_pid" || fail "Bob's window did not end when the room stopped"
[[ $window_status == 1 ]] || fail "Bob's window ended with $window_status when the room stopped, not 1"
grep -q "^brax: room $code: .*the test stops the room; saved in .*/rooms/${code//-/}\.brax\$" "$work/bob/err.txt" ||
  fail "Bob's window did not say in one line that the room stopped and where its game is: $(room_said bob)"
# Ann's throw may go on by itself a moment: the screen it comes to rest on is
# that of Bob's saved game, played on by the script host.
replay_settled "$work/bob/room.brax" settled ||
  die "the script host did not replay Bob's room game: $(cat "$work/settled.txt")"
window_shows ann "$work/settled.png" ||
  fail "Ann's window does not come to the screen of Bob's replayed game ($work/settled.png, $work/ann/screen.png)"
window_stop TERM "$ann_pid"
[[ $window_status == 143 ]] || fail "Ann's window ended with '$window_status' on SIGTERM, not 143: $(room_said ann)"
for name in ann bob; do
  ! grep -q 'Sanitizer\|runtime error' "$work/$name/err.txt" || fail "$name: the sanitizers reported: $(room_said $name)"
  grep -q '^brax: room: dropped ' "$work/$name/err.txt" || fail "$name printed no drop counts: $(room_said $name)"
  [[ -s $work/$name/room.brax ]] || fail "$name saved no room game: $(room_said $name)"
done
drops=$(sed -n 's/^brax: room: dropped //p' "$work/ann/err.txt")
echo "  the opener dropped $drops; the joiner $(sed -n 's/^brax: room: dropped //p' "$work/bob/err.txt")"
for kind in "${kinds[@]}"; do
  [[ $drops == *"$kind"* ]] || fail "the opener's drops at its end ($drops) count no '$kind' message"
done
replay_settled "$work/ann/room.brax" replay ||
  die "the script host did not replay the room's game: $(cat "$work/replay.txt")"
cmp -s <(pixels "$work/replay.png") <(pixels "$work/settled.png") ||
  fail "the script host's replay of the room's game ends on another screen ($work/replay.png)"

# ---- The computer's seat at the opener's machine ----
# A room whose second seat is the computer's: it types the count and its name,
# throws for the order and plays its turn at the opener's machine, through the
# room. What the room gave is read from the opener's log as the broker hands
# it on, never from the title at a moment (a turn at pace 0 is over between
# two looks): the computer's keys are capitals (its throw is R, the person's r).
start_room_window cara --room-open --room-broker "$broker" --computer 2:gentle --computer-pace 0 --room-save room.brax
cara_code=$(room_code cara)
mosquitto_sub -h 127.0.0.1 -p "$port" -v -t "brax/1/${cara_code//-/}/m/+" >"$work/cara-traffic.txt" 2>/dev/null &
started_pids+=($!)
# The opener publishes its log while the title waits: once a batch is seen, so is what follows.
wait_until grep -q '"t":"log"' "$work/cara-traffic.txt" || die "no log batch of the computer's room was seen on the broker"
awaits_input_of cara yours
keys "$cara_window" k
cara_logged() { logged_edges "$work/cara-traffic.txt" | grep -q " $1\$"; }
wait_until cara_logged "key [2-6]" || fail "the computer's seat typed no count of players: $(room_said cara)"
# The name prompt follows the count within a poll or two: the name's first
# letter is typed again until the log has it (the count's screen drops it).
for _ in 1 2 3; do
  keys "$cara_window" c
  wait_until cara_logged "key c" && break
done
type_name "$cara_window" ara
computer_threw=0
for _ in $(seq 100); do
  now=$(room_turn cara)
  # The computer threw before this title was read: CARA's turn again comes after its turn.
  ((computer_threw)) && [[ $now == CARA ]] && break
  cara_logged "key R" && computer_threw=1
  if ((!computer_threw)); then
    [[ -z $now ]] && keys "$cara_window" k
    [[ $now == CARA ]] && keys "$cara_window" r 1 2 3 4 5 6 a
  fi
  sleep 0.3
done
((computer_threw)) && [[ $(room_turn cara) == CARA ]] ||
  fail "the computer's seat did not play its turn in the room (title '$(title "$cara_window")')"
screenshot cara
window_stop TERM "$cara_pid"
replay_settled "$work/cara/room.brax" computer --narrate computer-narration.txt ||
  fail "the script host did not replay the computer's room: $(cat "$work/computer.txt")"
cmp -s <(pixels "$work/computer.png") <(pixels "$work/cara/screen.png") ||
  fail "the replay of the computer's room ends on another screen ($work/computer.png)"
# The saved room game itself says that the computer's seat had a turn, and CARA one after it.
awk '/CPUEASY.s turn\./ { computer = 1 } computer && /CARA.s turn\./ { after = 1 } END { exit !after }' \
  "$work/computer-narration.txt" ||
  fail "the replay of the computer's room has no turn of CPUEASY's before CARA's: $(grep "s turn\." "$work/computer-narration.txt")"
echo "  the computer's seat played its turn at the opener's machine; its room's game replays"
echo "  the script host's replay of the saved room game (its checks $(grep -c ' check ' "$work/replay.brax")) ends on the windows' screen"
finish "rooms window"
