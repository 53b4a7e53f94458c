# Sourced by the start-up benchmarks: an Xvfb of their own, the workload as content and
# its saved settings. Needs $work (a temporary folder, removed by the caller).

start_xvfb() {
  command -v Xvfb >/dev/null || { echo "Xvfb is not installed (scripts/deps.sh installs it)"; exit 1; }
  local display="" n
  for n in $(seq 140 199); do
    [ -e "/tmp/.X11-unix/X$n" ] || [ -e "/tmp/.X$n-lock" ] || { display=":$n"; break; }
  done
  Xvfb "$display" -screen 0 1920x1080x24 -nolisten tcp >/dev/null 2>&1 &
  xvfb=$!
  for _ in $(seq 100); do [ -e "/tmp/.X11-unix/X${display#:}" ] && break; sleep 0.05; done
  export DISPLAY=$display SDL_AUDIODRIVER=${SDL_AUDIODRIVER:-dummy} DBUS_SESSION_BUS_ADDRESS=disabled:
}

# The bundled game with one scenario of its own, "BenchLine", given as lines.
make_content() {
  mkdir -p "$work/content/4_Scenario"
  local f
  for f in content/*; do [ "$f" = content/4_Scenario ] || ln -s "$PWD/$f" "$work/content/"; done
  for f in content/4_Scenario/*; do ln -s "$PWD/$f" "$work/content/4_Scenario/"; done
  printf '%s\n' "$@" >"$work/content/4_Scenario/BenchLine.txt"
}

# seed_data DIR TEXT_SPEED TEXT_MODE: a save that starts at "BenchLine".
seed_data() {
  mkdir -p "$1"
  cat >"$1/preferences.json" <<JSON
{"NowScene": {"type": "string", "value": "BenchLine"}, "TextSpeed": {"type": "float", "value": $2},
 "TextSliderValue": {"type": "float", "value": 0.34}, "TextMode": {"type": "int", "value": $3}}
JSON
}
