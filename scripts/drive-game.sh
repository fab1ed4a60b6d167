# Sourced by the scripts that play the real game (scripts/soak, scripts/screenshot,
# scripts/start-hunt): a virtual display, a private copy of the game with its own settings, and
# xdotool steps that find the game's window and press its buttons as a player would. Coordinates
# are the window's own.
# shellcheck shell=bash

DRIVE_ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
DRIVE_TMP=""
DRIVE_XVFB_PID=""
DRIVE_GAME_PID=""
DRIVE_PEER_PID=""
# Libraries preloaded into the game alone (LD_PRELOAD's list), if any.
DRIVE_GAME_PRELOAD=""

# Builds the game as ./run.sh does (Release into build/release).
drive_build_release()
{
  cmake -S "$DRIVE_ROOT" -B "$DRIVE_ROOT/build/release" -G Ninja -DCMAKE_BUILD_TYPE=Release -DGLIMO_TESTS=OFF >/dev/null
  cmake --build "$DRIVE_ROOT/build/release" --target glimo
}

# A folder of our own: the game copied as bin/glimo with its resources beside it (the game finds
# them as <its bin folder>/../share/glimo), and windowed settings under cfg/.
drive_stage()
{
  local build=$1
  DRIVE_TMP=$(mktemp -d /tmp/glimo-drive.XXXXXX)
  mkdir -p "$DRIVE_TMP/bin" "$DRIVE_TMP/share/glimo" "$DRIVE_TMP/cfg/corvane/glimo!"
  cp "$build/bin/glimo" "$DRIVE_TMP/bin/glimo"
  ln -s "$(cd "$build/share/glimo" && pwd)/Packed.qpk" "$DRIVE_TMP/share/glimo/Packed.qpk"
  printf 'SCREENMODE = WINDOWED\r\n' >"$DRIVE_TMP/cfg/corvane/glimo!/glimo!.ini"
}

# The stand-in score server, for $1 seconds at most, playing a real one (handshake, table, scores
# and names with their request keys checked); its test CA becomes the game's CA file, and the
# game is pointed at it. It serves until drive_cleanup.
drive_start_peer()
{
  local secret="drive-secret-$RANDOM" port
  mkdir -p "$DRIVE_TMP/peer"
  cat >"$DRIVE_TMP/peer/script.json" <<EOF
{"server": {"key": "0123456789abcdef0123456789abcdef01234567", "id": "drive", "secret": "$secret",
            "table": [["ANNA", 12000], ["BORIS", 8000], ["CLARA", 4000]]}}
EOF
  mkfifo "$DRIVE_TMP/peer/in"
  python3 "$DRIVE_ROOT/tests/support/score_peer.py" "$DRIVE_TMP/peer" "$DRIVE_TMP/peer/script.json" "$1" \
    <"$DRIVE_TMP/peer/in" >"$DRIVE_TMP/peer/out" 2>&1 &
  DRIVE_PEER_PID=$!
  # Held open on descriptor 9 until drive_cleanup: the server serves until its standard input
  # closes. The programs started from here on do not inherit it (9>&-).
  exec 9>"$DRIVE_TMP/peer/in"
  for _ in $(seq 300); do
    grep -q '^ready' "$DRIVE_TMP/peer/out" && break
    sleep 0.1
  done
  read -r _ port _ <"$DRIVE_TMP/peer/out" || { echo "drive: the score server did not start" >&2; return 1; }
  cp "$DRIVE_TMP/peer/cert.pem" "$DRIVE_TMP/share/glimo/cert.pem"
  export GLIMO_SCORE_HOST="127.0.0.1:$port" GLIMO_SCORE_SECRET="$secret"
}

# True for a sanitizer build folder, such as build/test.
drive_sanitized() { grep -q '^GLIMO_SANITIZE:BOOL=ON' "$1/CMakeCache.txt" 2>/dev/null; }

# The options a sanitizer build's game runs with: as ./test.sh runs them, with a small
# quarantine, as freed blocks held back for use-after-free checks would read as growth. The
# caller's own options come last and win, such as ASAN_OPTIONS=fast_unwind_on_malloc=0 for an
# allocation's whole stack through code without frame pointers (slow; and with
# GALLIUM_DRIVER=softpipe, as llvmpipe's generated code deadlocks that unwinder).
drive_sanitizer_env()
{
  export ASAN_OPTIONS="detect_leaks=1:intercept_tls_get_addr=0:quarantine_size_mb=1${ASAN_OPTIONS:+:$ASAN_OPTIONS}"
  export LSAN_OPTIONS="suppressions=$DRIVE_ROOT/scripts/lsan.supp:print_suppressions=0${LSAN_OPTIONS:+:$LSAN_OPTIONS}"
  export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
  # Closing its display at exit unloads the GL driver before the leak check, which then cannot
  # name the driver's frames for the suppressions: preloaded, it stays to the end. The
  # sanitizer's runtime must come first among the preloaded libraries.
  DRIVE_GAME_PRELOAD="$(ldd "$1/bin/glimo" | awk '$1 ~ /^libasan/ {print $3}') /usr/lib/$(gcc -print-multiarch)/dri/swrast_dri.so"
}

# A virtual display of its own number; exports DISPLAY.
drive_start_display()
{
  Xvfb -displayfd 1 -screen 0 1280x1024x24 -nolisten tcp >"$DRIVE_TMP/display" 2>"$DRIVE_TMP/xvfb.log" 9>&- &
  DRIVE_XVFB_PID=$!
  for _ in $(seq 100); do
    [ -s "$DRIVE_TMP/display" ] && break
    sleep 0.1
  done
  [ -s "$DRIVE_TMP/display" ] || { echo "drive: Xvfb did not start" >&2; return 1; }
  DISPLAY=":$(head -1 "$DRIVE_TMP/display")"
  export DISPLAY
}

# Starts the staged game; its output goes to game.out and game.err in the staging folder.
drive_start_game()
{
  LD_PRELOAD="${DRIVE_GAME_PRELOAD:-${LD_PRELOAD:-}}" XDG_CONFIG_HOME="$DRIVE_TMP/cfg" SDL_AUDIODRIVER=dummy "$DRIVE_TMP/bin/glimo" \
    >"$DRIVE_TMP/game.out" 2>"$DRIVE_TMP/game.err" 9>&- &
  DRIVE_GAME_PID=$!
}

drive_game_alive() { kill -0 "$DRIVE_GAME_PID" 2>/dev/null; }

# The newest window of the game ("glimo!"): the launcher's, or the game screen's.
drive_window() { xdotool search --name '^glimo!$' 2>/dev/null | tail -1; }

# The window's width: 320 for the launcher, 1024 for the game screen.
drive_window_width()
{
  xdotool getwindowgeometry --shell "$1" 2>/dev/null | sed -n 's/^WIDTH=//p'
}

drive_click_at() { xdotool mousemove --window "$1" "$2" "$3" click 1 2>/dev/null || true; }
drive_move_to() { xdotool mousemove --window "$1" "$2" "$3" 2>/dev/null || true; }
drive_key() { xdotool windowfocus "$1" key "$2" 2>/dev/null || true; }

# Waits up to $1 seconds for the game screen's window; clicks the launcher's START GAME meanwhile.
drive_until_game_screen()
{
  local deadline=$((SECONDS + $1)) w
  while [ $SECONDS -lt $deadline ] && drive_game_alive; do
    w=$(drive_window)
    if [ -n "$w" ]; then
      case "$(drive_window_width "$w")" in
        320) drive_click_at "$w" 160 222 ;;  # the launcher's START GAME
        1024) echo "$w"; return 0 ;;
      esac
    fi
    sleep 1
  done
  return 1
}

# The title screen's START: its menu is centred, and has a HIGHSCORE entry only when the score
# server answered.
drive_title_start_y() { if [ "$1" = online ]; then echo 268; else echo 306; fi; }

# From the story intro to a game in play: a space skips the intro, START on the title screen
# ($2: online or offline) starts a game. Either may not take input yet (the first intro shows its
# logo before it may be skipped, the title screen takes clicks a few seconds after it shows), so
# both are tried a few times; in a game in play they are a shot and nothing.
drive_start_playing()
{
  local y
  y=$(drive_title_start_y "$2")
  for _ in $(seq 12); do
    drive_key "$1" space
    sleep 1.5
    drive_click_at "$1" 512 "$y"
  done
}

# A point of the field, away from the title screen's menu, should the title show.
drive_random_point()
{
  local x y
  while :; do
    x=$((80 + RANDOM % 864))
    y=$((120 + RANDOM % 580))
    if [ $x -lt 340 ] || [ $x -gt 690 ] || [ $y -lt 230 ] || [ $y -gt 510 ]; then break; fi
  done
  echo "$x $y"
}

# Ends what drive_* started, each by its own id, and waits for those alone: a caller's other
# children are its own.
drive_cleanup()
{
  local pid
  if [ -n "$DRIVE_GAME_PID" ] && drive_game_alive; then
    kill -KILL "$DRIVE_GAME_PID" 2>/dev/null || true
  fi
  if [ -n "$DRIVE_XVFB_PID" ]; then kill "$DRIVE_XVFB_PID" 2>/dev/null || true; fi
  if [ -n "$DRIVE_PEER_PID" ]; then kill "$DRIVE_PEER_PID" 2>/dev/null || true; fi
  exec 9>&-
  for pid in $DRIVE_GAME_PID $DRIVE_XVFB_PID $DRIVE_PEER_PID; do wait "$pid" 2>/dev/null || true; done
  if [ -n "$DRIVE_TMP" ] && [ -z "${DRIVE_KEEP:-}" ]; then rm -rf "$DRIVE_TMP"; fi
}
