// Writes what the scripts that test the real program from outside need to
// know of it (its version and title, the death box's title, the window's
// size and every control's rectangle, the journal's timestamp, and the walks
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

#include <QByteArray>
#include <QFile>
#include <QStringList>
#include <QString>

#include <cstdio>
#include <functional>
#include <optional>

namespace {

// Single-quoted for the shell; a quote inside is closed, escaped and reopened.
QByteArray quoted(const QString& value)
{
    return '\'' + value.toUtf8().replace("'", "'\\''") + '\'';
}

// The characters that mean something in a regular expression, escaped; the
// rest as they are, so that POSIX, Python and Qt read it alike.
QString escaped(const QString& text)
{
    QString out;
    for (QChar c : text) {
        if (QStringView(u".[]()*+?{}|^$\\").contains(c))
            out += u'\\';
        out += c;
    }
    return out;
}

// A walk as the scripts read it: the controls' names, one space between.
QString names_of(const game::testing::Presses& presses)
{
    QStringList names;
    for (game::Control c : presses)
        names.append(QString::fromUtf8(game::find_control(game::id(c))->name));
    return names.join(u' ');
}

int count_of(game::ControlKind kind)
{
    int n = 0;
    for (const game::ControlSpec& c : game::kControlTable)
        n += c.kind == kind ? 1 : 0;
    return n;
}

using Put = std::function<void(const QByteArray&, const QByteArray&)>;

// A line heard, as it is and as a pattern.
void put_line(const Put& put, const QByteArray& key, const QString& line)
{
    put(key, quoted(line));
    put(key + "_re", quoted(escaped(line)));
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
    put("google_to_death", QByteArray::number(google->presses));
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
    put("virus_walk", quoted(names_of(*virus)));
    Play play;
    play.press(Presses(static_cast<std::size_t>(google->presses), game::Control::Google));
    play.press(virus->front());
    put_line(put, "google_again_line", play.top());
    play.press(Presses(virus->begin() + 1, virus->end()));
    const QString last = play.window().lines().front();
    put_line(put, "virus_press_status", heard(last).chopped(text_of(last).size() + 1));
    play.event();
    put_line(put, "virus_line", play.top());

    // From the program's start to the press that shows Boost.
    const std::optional<Presses> boost = plan_to_boost();
    if (!boost)
        return false;
    put("boost_walk", quoted(names_of(*boost)));
    // Each press costs a point of life: without food a new game starves
    // after at most this many.
    put("presses_to_starve", QByteArray::number(Play().state().life - game::kGaugeMin + 1));
    return true;
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fputs("usage: varnokt_facts FILE\n", stderr);
        return 2;
    }
    const QString title = game::name_and_version(game::version());
    QByteArray out = "# Made by varnokt_facts from the game's tables and rules; do not edit.\n";
    auto put = [&out](const QByteArray& key, const QByteArray& value) { out += key + '=' + value + '\n'; };
    put("version", quoted(QString::fromLatin1(game::testing::kBuildVersion)));
    put("title", quoted(title));
    // The title as a whole-name pattern, for xdotool and grep -E.
    put("title_re", quoted(u'^' + escaped(title) + u'$'));
    // The death box's title, and as a pattern.
    const QString death = game::kDeathTitle.toString();
    put("death_title", quoted(death));
    put("death_title_re", quoted(u'^' + escaped(death) + u'$'));
    put("window_width", QByteArray::number(game::kWindowWidth));
    put("window_height", QByteArray::number(game::kWindowHeight));
    put("controls", QByteArray::number(game::kControlCount));
    put("buttons", QByteArray::number(count_of(game::ControlKind::Button)));
    put("labels", QByteArray::number(count_of(game::ControlKind::Label)));
    put("text_boxes", QByteArray::number(count_of(game::ControlKind::TextBox)));
    put("stamp_re", quoted(journal::timestamp_pattern()));
    put("stamp_length", QByteArray::number(journal::kTimestampLength));
    // Each control's x, y, width and height in the client area, as rect_ and its name.
    for (const game::ControlSpec& c : game::kControlTable)
        put("rect_" + QByteArray(c.name), quoted(QStringLiteral("%1 %2 %3 %4").arg(c.x).arg(c.y).arg(c.width).arg(c.height)));

    if (!put_walks(put)) {
        std::fputs("varnokt_facts: no walk of the scripts keeps the player alive under these rules\n", stderr);
        return 1;
    }

    QFile file(QString::fromLocal8Bit(argv[1]));
    if (!file.open(QIODevice::WriteOnly) || file.write(out) != out.size() || !file.flush()) {
        std::fprintf(stderr, "varnokt_facts: cannot write %s\n", argv[1]);
        return 1;
    }
    return 0;
}
