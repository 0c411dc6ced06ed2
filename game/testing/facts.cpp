// Writes what the scripts that test the real program from outside need to
// know of it (its version and title, the death box's title, the window's
// size and every control's rectangle, the journal's timestamp) as shell
// assignments, so that they read the game's tables instead of repeating
// them. Python reads the same lines.
// Usage: varnokt_facts FILE
#include "game/controls.h"
#include "game/deaths.h"
#include "game/game_state.h"
#include "game/testing/build.h"
#include "journal/timestamp.h"

#include <QByteArray>
#include <QFile>
#include <QString>

#include <cstdio>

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

int count_of(game::ControlKind kind)
{
    int n = 0;
    for (const game::ControlSpec& c : game::kControlTable)
        n += c.kind == kind ? 1 : 0;
    return n;
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fputs("usage: varnokt_facts FILE\n", stderr);
        return 2;
    }
    const QString title = game::name_and_version(game::version());
    QByteArray out = "# Made by varnokt_facts from the game's tables; do not edit.\n";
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

    QFile file(QString::fromLocal8Bit(argv[1]));
    if (!file.open(QIODevice::WriteOnly) || file.write(out) != out.size() || !file.flush()) {
        std::fprintf(stderr, "varnokt_facts: cannot write %s\n", argv[1]);
        return 1;
    }
    return 0;
}
