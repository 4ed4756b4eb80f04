#!/usr/bin/env bash
# Plays the game in a real window on a virtual display, with a window
# manager, and photographs the whole screen between key presses and clicks:
# Escape on the disclaimer and a panel, F11 on and off twice with a click
# after it, a ten-wish moved on with Space and Enter, the hover light, the
# shop opened and closed with Escape, the kitchen left with Escape.
# Needs xvfb, xdotool, openbox and imagemagick (apt-get install xvfb xdotool
# openbox imagemagick). Usage: tools/window_check.sh [GAME] [OUT_DIR]
set -euo pipefail
game=$(realpath "${1:-build/wishes-dishes}")
out=$(realpath -m "${2:-window-check}")
mkdir -p "$out"
rm -f "$out"/*.png "$out/save.db" "$out/settings.json"

# An older build without --config-dir keeps its settings in the usual place.
config=""
if "$game" --help | grep -q -- --config-dir; then config="--config-dir $out"; fi
export WD_NO_WM="${WD_NO_WM:-}" WD_GAME="$game" WD_OUT="$out" WD_CONFIG="$config"
xvfb-run -a -s "-screen 0 1920x1080x24" bash -euo pipefail -c '
# WD_NO_WM=1: no window manager, as on a bare X server.
wm=""
if [ -z "${WD_NO_WM:-}" ]; then openbox >/dev/null 2>&1 & wm=$!; fi
sleep 1
SDL_AUDIODRIVER=dummy "$WD_GAME" --save "$WD_OUT/save.db" $WD_CONFIG --seed 1 >"$WD_OUT/game.log" 2>&1 &
game=$!
wid=$(xdotool search --sync --onlyvisible --name "Wishes & Dishes" | head -1)
shot() { sleep "${2:-1}"; import -window root "$WD_OUT/$1.png"; }
# A point of the canvas (1920x1080) as the window shows it now.
click() {
  eval "$(xdotool getwindowgeometry --shell "$wid")"
  local scale x y
  scale=$(python3 -c "print(min($WIDTH/1920, $HEIGHT/1080))")
  x=$(python3 -c "print(int($WIDTH/2 + ($1-960)*$scale))")
  y=$(python3 -c "print(int($HEIGHT/2 + ($2-540)*$scale))")
  xdotool mousemove --window "$wid" "$x" "$y"
  sleep 0.3
  [ "${3:-click}" = hover ] || xdotool click --window "$wid" 1
}
key() { xdotool key --window "$wid" "$1"; }
xdotool windowactivate --sync "$wid" || true
shot 01_start 2
key Escape;              shot 02_escape_closed_disclaimer
click 670 975;           shot 03_settings_opened
key Escape;              shot 04_escape_closed_settings
key F11;                 shot 05_f11_full_screen 2
key F11;                 shot 06_f11_window_again 2
key F11; sleep 1; key F11; sleep 2
click 670 975;           shot 07_after_f11_twice_click_settings
key Escape
click 1692 985;          shot 08_ten_wish_falling_star 2
sleep 6;                 shot 09_first_result 2
key space;               shot 10_space_next_result 1
key Return;              shot 11_enter_next_result 1
# A result takes a moment to come in before it can be moved on.
for i in 1 2 3 4 5 6 7 8; do sleep 2; key space; done
                         shot 12_cards 2
key Return;              shot 13_enter_closed_cards 1
click 529 975 hover;     shot 14_hover_shop 1
click 529 975;           shot 15_shop_opened 1
key Escape;              shot 16_escape_closed_shop 1
click 1352 864;          shot 17_kitchen 2
click 429 155 hover;     shot 18_hover_kitchen_tab 1
key Escape;              shot 19_escape_left_kitchen 2
kill "$game"; wait "$game" || true
[ -z "$wm" ] || kill "$wm" || true
'
echo "screenshots in $out"
