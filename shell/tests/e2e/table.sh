# Shared by the scripts that test the program from outside (sourced): what
# the game's tables say, from the facts.sh the build makes (VARNOKT_FACTS
# names it): the version, the title (title, title_re), the death box's title
# (death_title, death_title_re), the client area (window_width,
# window_height), the counts of controls by kind, the timestamp's pattern
# (stamp_re, stamp_length), each control's rectangle as rect_ and its name,
# and the walks the reader scripts play, played by the rules first: Google
# from the first game to the death's box (google_to_death presses; the lines
# header_line, google_first_line, google_lethal_line, a prefix, and
# death_line), on from the new game to the virus (virus_walk, the controls'
# names; google_again_line, virus_press_status, virus_line), from the start to
# Boost (boost_walk), and presses_to_starve; each line also as a pattern, _re.
[[ -f ${VARNOKT_FACTS:-} ]] ||
    { echo "${0##*/}: VARNOKT_FACTS names no facts file (the build writes facts.sh)" >&2; exit 1; }
source "$VARNOKT_FACTS"

# The centre of a control, by its name: "x y" in the client area.
centre_of() {
    local x y w h rect=rect_$1
    read -r x y w h <<<"${!rect}"
    echo "$((x + w / 2)) $((y + h / 2))"
}

# A point inside a control near its bottom right corner, clear of its text.
corner_of() {
    local x y w h rect=rect_$1
    read -r x y w h <<<"${!rect}"
    echo "$((x + w - 60)) $((y + h - 20))"
}

# A point outside the client area, below and right of it.
outside() { echo "$((window_width + 30)) $((window_height + 100))"; }
