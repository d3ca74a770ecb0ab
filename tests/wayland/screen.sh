# What is on Weston's screen, through its screenshooter (Weston started with
# --debug); sourced by wayland_session.sh, which sets work, check and fail.
# The compositor places the window where it likes: it is found as the box of
# the window's background colour, which nothing else on the screen has.

background="rgb(192,255,192)"
declare -A colour=([red]="rgb(255,0,0)" [blue]="rgb(0,0,255)")
origin_x=0
origin_y=0

# Takes the screen into the file $1.
Screenshot() {
  local shots=$work/shots
  rm -rf "$shots" && mkdir "$shots"
  (cd "$shots" && weston-screenshooter) >/dev/null 2>&1 || return 1
  local taken=("$shots"/*.png)
  [[ -f ${taken[0]} ]] && mv "${taken[0]}" "$1"
}

# The box (WxH+X+Y) of the window's background colour on the screen in $1.
BackgroundBox() {
  convert "$1" -fill black +opaque "$background" -format "%@" info: 2>/dev/null
}

# Takes the screen into $1 until the window's whole client area is on it,
# and keeps where it lies.
WaitForWindow() {
  local box=""
  for _ in $(seq 60); do
    sleep 0.5
    Screenshot "$1" || continue
    box=$(BackgroundBox "$1")
    if [[ $box == 917x687+* ]]; then
      IFS=+ read -r _ origin_x origin_y <<<"$box"
      return 0
    fi
  done
  echo "window's background box on the screen: ${box:-none}"
  return 1
}

# Colour of the window's pixel x, y (client area) as "r,g,b".
Pixel() {
  convert "$1" -crop "1x1+$((origin_x + $2))+$((origin_y + $3))" \
    -format "%[fx:int(255*r)],%[fx:int(255*g)],%[fx:int(255*b)]" info:
}

# A 60 x 60 box of the screen around the point of the circle at $1 degrees
# (the centre O when $1 is "O"), as ImageMagick geometry.
Around() {
  local x=400 y=325
  if [[ $1 != O ]]; then
    read -r x y < <(awk -v a="$1" 'BEGIN { r = 3.14 * a / 180
      printf "%d %d\n", 400 + 260 * cos(r), 325 - 260 * sin(r) }')
  fi
  # gamen lies at 8, 48 in the window.
  echo "60x60+$((origin_x + 8 + x - 30))+$((origin_y + 48 + y - 30))"
}

# How many pixels of a named colour lie in the box $3 of the screen in $1.
Count() {
  convert "$1" -crop "$3" +repage -fill black +opaque "${colour[$2]}" \
    -fill white -opaque "${colour[$2]}" -colorspace gray -format "%[fx:int(mean*w*h+0.5)]" info:
}

# The window on the screen in $1 at its size, with its background, the title
# label and the drawing area, the central angle's wedge at O and the
# inscribed angle's at P, which lies at $2 degrees.
CheckWindow() {
  local shot=$1 angle=$2 blue red
  check "$angle: window background" '[[ $(Pixel "$shot" 2 684) == 192,255,192 && $(Pixel "$shot" 910 300) == 192,255,192 ]]'
  check "$angle: title label background" '[[ $(Pixel "$shot" 9 38) == 0,128,0 ]]'
  check "$angle: drawing area white inside" '[[ $(Pixel "$shot" 20 660) == 255,255,255 ]]'
  blue=$(Count "$shot" blue "$(Around O)")
  red=$(Count "$shot" red "$(Around "$angle")")
  # The radii alone give a blue line through the box; the wedge fills it.
  check "$angle: central angle's wedge at O ($blue blue pixels)" '((blue >= 250))'
  check "$angle: inscribed angle's wedge at P ($red red pixels)" '((red >= 60))'
}
