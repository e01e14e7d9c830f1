# What the live rooms' window test (tests/window/rooms_window.sh) and
# benchmark (bench/rooms_bench.sh) share, sourced after tests/suites/lib.sh
# and start_work_folder:
#
#   broker       start_room_broker: Debian's mosquitto on free ports of
#                127.0.0.1 (MQTT, and WebSockets for a page), a configuration
#                of the script's own; sets broker (mqtt://...), port, ws_port
#   windows      start_room_window NAME ARG...: brax in $work/NAME with a state
#                folder of its own, its window's id in ${NAME}_window and its
#                pid in ${NAME}_pid; room_code NAME: the code an opener printed
#   input        keys WINDOW KEY...: to that window alone; title WINDOW
#   screens      screenshot NAME: the window's screen (F12) as $work/NAME/screen.png;
#                pixels FILE: a digest of its pixels; same_room_screens LABEL NAME1 NAME2:
#                waits until both windows show one screen, kept as $work/LABEL.png
#   the game     play_room_setup OPENER JOINER: from the title to the board, each
#                seat's keys in its own window; room_turn NAME: whose turn its title shows
#   the log      logged_edges TRAFFIC: the edges an opener's log batches gave, read
#                from what mosquitto_sub -v wrote of the room's messages

free_port() { python3 -c 'import socket; s = socket.socket(); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1])'; }

start_room_broker() {
  local attempt pid
  mkdir -p "$work/broker"
  # A port found free may be taken by another test's broker before this one
  # listens on it; this one then ends at once, and tries other ports.
  for attempt in 1 2 3 4 5; do
    port=$(free_port)
    ws_port=$(free_port)
    # Anonymous access is for this broker alone, which listens on 127.0.0.1
    # only; as root, mosquitto would take its own user's rights, which cannot
    # read the work folder, so it keeps the script's.
    cat >"$work/broker/mosquitto.conf" <<CONF
per_listener_settings true
persistence false
user $(id -un)
log_dest file $work/broker/broker.log
listener $port 127.0.0.1
allow_anonymous true
listener $ws_port 127.0.0.1
protocol websockets
allow_anonymous true
CONF
    mosquitto -c "$work/broker/mosquitto.conf" >"$work/broker/out.txt" 2>&1 &
    pid=$!
    wait_until broker_answers_or_ended "$pid" || die "mosquitto did not listen on $port: $(cat "$work/broker/out.txt")"
    sleep 0.1
    if kill -0 "$pid" 2>/dev/null; then
      started_pids+=("$pid")
      broker=mqtt://127.0.0.1:$port
      return
    fi
  done
  die "mosquitto could not listen on free ports in $attempt tries: $(cat "$work/broker/out.txt" "$work/broker/broker.log" 2>/dev/null)"
}
broker_answers_or_ended() { ! kill -0 "$1" 2>/dev/null || broker_answers; }
broker_answers() { (exec 3<>"/dev/tcp/127.0.0.1/$port") 2>/dev/null; }

# The options every room window of the scripts takes: a small window with
# exact pixels, no sound, no settings file.
room_window_options=(--scale 1 --filter nearest --mute --no-config)

start_room_window() {  # start_room_window NAME ARG...
  local name=$1
  shift
  window_start --title '^BRAX' "$work/$name" env XDG_CONFIG_HOME="$work/$name/config" \
    "$brax" "${room_window_options[@]}" "$@" || exit 1
  printf -v "${name}_window" %s "$window"
  printf -v "${name}_pid" %s "$window_pid"
}

room_code() {  # room_code NAME: the code the opener in $work/NAME printed
  wait_until grep -q '^brax: room .* is open' "$work/$1/out.txt" ||
    die "$1 printed no room code: $(grep -v '^brax-trace' "$work/$1/err.txt")"
  sed -n 's/^brax: room \([a-z0-9-]*\) is open.*/\1/p' "$work/$1/out.txt"
}

title() { xdotool getwindowname "$1" 2>/dev/null || true; }
keys() {  # keys WINDOW KEY...
  local target=$1
  shift
  xdotool key --window "$target" --delay 30 "$@" 2>/dev/null || true
}

shots_of() { { compgen -G "$work/$1/brax-*.png" || true; } | wc -l; }
# Counted again at each try (a window under load writes its screenshot late).
more_shots_than() { (($(shots_of "$1") > $2)); }  # more_shots_than NAME COUNT
screenshot() {  # screenshot NAME
  local name=$1 target before
  target=${name}_window
  before=$(shots_of "$name")
  keys "${!target}" F12
  wait_until more_shots_than "$name" "$before" ||
    die "$name: F12 wrote no screenshot: $(grep -v '^brax-trace' "$work/$name/err.txt")"
  mv "$(ls -t "$work/$name"/brax-*.png | head -n 1)" "$work/$name/screen.png"
  rm -f "$work/$name"/brax-*.png
}
pixels() { convert "$1" rgb:- | sha256sum; }

# Both windows show one screen: they follow the room's log, so one may be a
# trip through the broker behind the other for a moment.
same_room_screens() {  # same_room_screens LABEL NAME1 NAME2
  local label=$1 first=$2 second=$3 pid
  for _ in $(seq 50); do
    for pid in "${first}_pid" "${second}_pid"; do
      kill -0 "${!pid}" 2>/dev/null || die "$label: a window ended ($first: $(room_said "$first"); $second: $(room_said "$second"))"
    done
    screenshot "$first"
    screenshot "$second"
    if [[ $(pixels "$work/$first/screen.png") == "$(pixels "$work/$second/screen.png")" ]]; then
      cp "$work/$first/screen.png" "$work/$label.png"
      echo "  $label: both windows show the same screen"
      return 0
    fi
    sleep 0.2
  done
  cp "$work/$first/screen.png" "$work/$label-$first.png"
  cp "$work/$second/screen.png" "$work/$label-$second.png"
  die "$label: the two windows show different screens ($work/$label-$first.png, $work/$label-$second.png)"
}
room_said() { grep -v '^brax-trace' "$work/$1/err.txt" 2>/dev/null || true; }

# Whose turn the window's title shows ("BRAX - ANN's turn, 850 | ..."), or "".
room_turn() {
  local target=${1}_window
  title "${!target}" | sed -n "s/^BRAX - \([A-Z]*\)'s turn.*/\1/p"
}

# The edges the opener's log gave, one "POLL EDGE" a line in the log's order,
# from a file of the room's messages as `mosquitto_sub -v` writes them (topic,
# then payload). Catch-up chunks for one machine repeat the log and are left
# out; a line still being written is skipped.
logged_edges() {  # logged_edges TRAFFIC_FILE
  python3 - "$1" <<'PY'
import json, sys
for line in open(sys.argv[1], errors="replace"):
    try:
        message = json.loads(line.partition(" ")[2])
    except ValueError:
        continue
    if isinstance(message, dict) and message.get("t") == "log" and "to" not in message:
        for poll, edge in message.get("x", []):
            print(poll, edge)
PY
}

# A name typed as a person types it, a key at a time.
type_name() {  # type_name WINDOW NAME
  local letter
  for letter in $(fold -w1 <<<"$2") Return; do
    keys "$1" "$letter"
    sleep 0.2
  done
}

# Waits until the window's title says the room awaits this machine's input
# (every seat taken, its screen or its seat's moment), or another's.
awaits_input_of() {  # awaits_input_of NAME yours|others
  local target=${1}_window want=", your input"
  [[ $2 == others ]] && want=", waiting for "
  wait_until eval '[[ $(title "${!target}") == *"$want"* ]]' ||
    die "$1's title never said '$want' (it says '$(title "${!target}")')"
}

# From the title to the board: the opener leaves the title once every seat
# is taken and types the count, each seat types its own name (the window's
# name in capitals), each throws for the order in its own window (a key of
# the other machine, or out of its moment, is dropped by the room), and the
# opener goes on to the board.
play_room_setup() {  # play_room_setup OPENER JOINER
  local opener=${1}_window joiner=${2}_window letter
  awaits_input_of "$1" yours
  keys "${!opener}" k
  sleep 0.5
  keys "${!opener}" 2
  sleep 0.5
  type_name "${!opener}" "$1"
  awaits_input_of "$2" yours
  type_name "${!joiner}" "$2"
  for _ in $(seq 100); do
    [[ -n $(room_turn "$1") ]] && return 0
    keys "${!opener}" k
    keys "${!joiner}" k
    sleep 0.3
  done
  die "no turn began (titles '$(title "${!opener}")' / '$(title "${!joiner}")'; $1: $(room_said "$1"); $2: $(room_said "$2"))"
}
