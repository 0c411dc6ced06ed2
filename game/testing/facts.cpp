// Writes what the scripts that test the real program from outside need to
// know of it (its version and title, the death box's title, the window's
// size and every control's rectangle, with the grid they make and its free
// cells as a comment, the journal's timestamp, and the walks
// they play: what each press they check must say, played here first against
// the in-memory window) as shell assignments, so that they read the game's
// tables and rules instead of repeating them. Python reads the same lines.
// Usage: varnokt_facts FILE
#include "game/controls.h"
#include "game/deaths.h"
#include "game/game_state.h"
#include "game/testing/build.h"
#include "game/testing/status_line.h"
#include "game/testing/walk.h"
#include "journal/timestamp.h"

#include "journal/decimal.h"

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <functional>
#include <optional>
#include <set>
#include <string>
#include <string_view>

namespace {

using journal::decimal;

// Single-quoted for the shell; a quote inside is closed, escaped and reopened.
std::string sh_quoted(std::string_view value)
{
    std::string out = "'";
    for (char c : value)
        out += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return out + '\'';
}

// The characters that mean something in a regular expression, escaped; the
// rest as they are (UTF-8's bytes never look like them), so that POSIX,
// Python and Qt read it alike.
std::string escaped(std::string_view text)
{
    std::string out;
    for (char c : text) {
        if (std::string_view(".[]()*+?{}|^$\\").find(c) != std::string_view::npos)
            out += '\\';
        out += c;
    }
    return out;
}

// A walk as the scripts read it: the controls' names, one space between.
std::string names_of(const game::testing::Presses& presses)
{
    std::string names;
    for (game::Control c : presses) {
        if (!names.empty())
            names += ' ';
        names += game::find_control(game::id(c))->name;
    }
    return names;
}

int count_of(game::ControlKind kind)
{
    int n = 0;
    for (const game::ControlSpec& c : game::kControlTable)
        n += c.kind == kind ? 1 : 0;
    return n;
}

// Whether the point lies inside the control's rectangle.
bool covers(const game::ControlSpec& c, int x, int y)
{
    return x >= c.x && x < c.x + c.width && y >= c.y && y < c.y + c.height;
}

// The layout's grid as comment lines: a column for each x and a row for each
// y some control starts at, each cell naming the control that starts there,
// "<" where one from the left or above still covers it, "." where it is free;
// then the free cells in a line of their own.
std::string grid_comment()
{
    std::set<int> xs, ys;
    for (const game::ControlSpec& c : game::kControlTable) {
        xs.insert(c.x);
        ys.insert(c.y);
    }
    std::size_t width = 0;
    for (const game::ControlSpec& c : game::kControlTable)
        width = std::max(width, std::string_view(c.name).size());
    width += 2;
    const auto cell = [width](std::string text) {
        text.resize(std::max(width, text.size() + 1), ' ');
        return text;
    };
    std::string out = "# The layout's grid, from the control table: a column for each x and a row\n"
                      "# for each y a control starts at. A cell names the control that starts there,\n"
                      "# with \"<\" after it where another from the left or above covers it too; \"<\"\n"
                      "# alone is covered by one from the left or above, \".\" is free.\n";
    std::string line = "#      ";
    for (int x : xs)
        line += cell("x" + decimal(x));
    out += line.substr(0, line.find_last_not_of(' ') + 1) + '\n';
    std::string free;
    for (int y : ys) {
        line = "# " + cell("y" + decimal(y)).substr(0, 5);
        line.resize(7, ' ');
        for (int x : xs) {
            std::string text;
            bool covered = false;
            for (const game::ControlSpec& c : game::kControlTable) {
                if (c.x == x && c.y == y)
                    text += (text.empty() ? "" : "+") + std::string(c.name);
                else if (covers(c, x, y))
                    covered = true;
            }
            if (text.empty() && !covered)
                free += (free.empty() ? "" : ", ") + ("x" + decimal(x) + " y" + decimal(y));
            line += cell(text.empty() ? (covered ? "<" : ".") : covered ? text + "<" : text);
        }
        out += line.substr(0, line.find_last_not_of(' ') + 1) + '\n';
    }
    return out + "# Free cells: " + (free.empty() ? "none" : free) + '\n';
}

using Put = std::function<void(const std::string&, const std::string&)>;

// A line heard, as it is and as a pattern.
void put_line(const Put& put, const std::string& key, std::string_view line)
{
    put(key, sh_quoted(line));
    put(key + "_re", sh_quoted(escaped(line)));
}

// The walks the reader scripts play, each line a reader hears on the way
// stamp-free. False when a walk cannot be played to its end.
bool put_walks(const Put& put)
{
    using namespace game::testing;
    const std::optional<GoogleWalk> google = walk_google_to_death();
    if (!google)
        return false;
    // Google from the first game's start: the box opens after this press.
    put("google_to_death", decimal(google->presses));
    // The first game's status line, as every new game writes it.
    put_line(put, "header_line", google->header);
    put_line(put, "google_first_line", google->first);
    // Its whole line, or only its status and space when scrambled: a prefix.
    put_line(put, "google_lethal_line", google->lethal);
    put_line(put, "death_line", google->death);

    // Then on in the new game to the press whose day lets the virus in.
    const std::optional<Presses> virus = plan_to_virus(google->presses);
    if (!virus)
        return false;
    put("virus_walk", sh_quoted(names_of(*virus)));
    Play play;
    play.press(Presses(static_cast<std::size_t>(google->presses), game::Control::Google));
    play.press(virus->front());
    put_line(put, "google_again_line", play.top());
    play.press(Presses(virus->begin() + 1, virus->end()));
    const std::string last = play.window().lines().front();
    const std::string last_heard = heard(last);
    put_line(put, "virus_press_status", last_heard.substr(0, last_heard.size() - text_of(last).size() - 1));
    play.event();
    put_line(put, "virus_line", play.top());

    // From the program's start to the press that shows Boost.
    const std::optional<Presses> boost = plan_to_boost();
    if (!boost)
        return false;
    put("boost_walk", sh_quoted(names_of(*boost)));
    // Each press costs a point of life: without food a new game starves
    // after at most this many.
    put("presses_to_starve", decimal(Play().state().life - game::kGaugeMin + 1));
    return true;
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fputs("usage: varnokt_facts FILE\n", stderr);
        return 2;
    }
    const std::string title = game::name_and_version(game::version());
    std::string out = "# Made by varnokt_facts from the game's tables and rules; do not edit.\n";
    auto put = [&out](const std::string& key, const std::string& value) { out += key + '=' + value + '\n'; };
    put("version", sh_quoted(game::testing::kBuildVersion));
    put("title", sh_quoted(title));
    // The title as a whole-name pattern, for xdotool and grep -E.
    put("title_re", sh_quoted('^' + escaped(title) + '$'));
    // The death box's title, and as a pattern.
    const std::string_view death = game::kDeathTitle;
    put("death_title", sh_quoted(death));
    put("death_title_re", sh_quoted('^' + escaped(death) + '$'));
    put("window_width", decimal(game::kWindowWidth));
    put("window_height", decimal(game::kWindowHeight));
    put("controls", decimal(game::kControlCount));
    put("buttons", decimal(count_of(game::ControlKind::Button)));
    put("labels", decimal(count_of(game::ControlKind::Label)));
    put("text_boxes", decimal(count_of(game::ControlKind::TextBox)));
    put("stamp_re", sh_quoted(journal::timestamp_pattern()));
    put("stamp_length", decimal(static_cast<std::int64_t>(journal::kTimestampLength)));
    // Each control's x, y, width and height in the client area, as rect_ and its name.
    for (const game::ControlSpec& c : game::kControlTable)
        put(std::string("rect_") + c.name,
            sh_quoted(decimal(c.x) + ' ' + decimal(c.y) + ' ' + decimal(c.width) + ' ' + decimal(c.height)));
    out += grid_comment();

    if (!put_walks(put)) {
        std::fputs("varnokt_facts: no walk of the scripts keeps the player alive under these rules\n", stderr);
        return 1;
    }

    std::ofstream file(argv[1], std::ios::binary);
    file << out;
    file.flush();
    if (!file) {
        std::fprintf(stderr, "varnokt_facts: cannot write %s\n", argv[1]);
        return 1;
    }
    return 0;
}
