// The narrator as a screen reader's sinks meet it: what each input wrote,
// told once, top first, to the sinks that listen; the start-up's lines held
// for a reader on its way and dropped once the player writes a line; the
// focused control's changed caption after the lines; the sentence of a focus
// gone with its control after the lines, in the same announcement.
#include "shell/narration/narrated_window.h"
#include "shell/narration/narrator.h"
#include "seam/testing/window_double.h"
#include "shell/narration/narrator_words.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace {

using Log = std::vector<std::string>;

constexpr int kBoost = 12;

// Writes down what it is told, as "NAME tell LINES" (lines joined by "|"),
// then " + caption ID TEXT" and " + focus lost" (the narrator's sentence) as
// the announcement holds them, " (opening)" for the game's opening lines;
// "NAME wake", "NAME stop", into one log shared with the window, so the
// order across them shows.
class FakeSink final : public shell::NarrationSink {
public:
    FakeSink(std::string name, Log& log) : name_(std::move(name)), log_(log) {}
    bool listens = false;

    bool listening() const override { return listens; }
    void tell(const shell::Announcement& a) override
    {
        std::string told = name_ + " tell";
        if (!a.lines.empty()) {
            std::string lines = a.lines;
            std::replace(lines.begin(), lines.end(), '\n', '|');
            told += ' ' + lines;
        }
        if (a.caption_id)
            told += " + caption " + std::to_string(a.caption_id) + " " + a.caption;
        if (!a.focus_lost.empty()) {
            EXPECT_EQ(a.focus_lost, shell::words::focus_lost);
            told += " + focus lost";
        }
        if (a.opening)
            told += " (opening)";
        log_.push_back(told);
    }
    void wake_when_listening() override { log_.push_back(name_ + " wake"); }
    void stop_waking() override { log_.push_back(name_ + " stop"); }

private:
    std::string name_;
    Log& log_;
};

// The window the narrated window shows things in: captions kept, a box
// written down when it opens.
class FakeWindow final : public seam::testing::WindowDouble {
public:
    explicit FakeWindow(Log& log) : log_(log) {}
    void show_message(std::string_view title, std::string_view text) override
    {
        log_.push_back("box " + std::string(title));
        WindowDouble::show_message(title, text);
    }

private:
    Log& log_;
};

// The first word of a step and what follows its space.
std::pair<std::string_view, std::string_view> split(std::string_view s)
{
    const std::size_t space = s.find(' ');
    if (space == std::string_view::npos)
        return {s, {}};
    return {s.substr(0, space), s.substr(space + 1)};
}

int number(std::string_view s) { return std::stoi(std::string(s)); }

}  // namespace

// Each step: "line TEXT" (the rules write a journal line), "other TEXT" (a
// line into another control), "caption ID TEXT", "focus ID", "hide ID" and
// "disable ID" (the focus goes with the control), "box TITLE",
// "wait" (the game is about to wait), "A on", "A off", "B on", "B off" (a
// sink starts or stops listening). `told` is the log, in order.
TEST(Narrator, TellsWhatEachInputWrote)
{
    const std::string stamped = "2024.03.07 09:05:03 День:1 $:0 Настр:10 Жизн:9 погуглили";
    const struct {
        const char* name;
        std::vector<std::string> steps;
        Log told;
    } rows[] = {
        {"an input's lines, top first, as one",
         {"A on", "line first", "line second", "line third", "wait"},
         {"A tell third|second|first (opening)"}},
        {"a status line without its time",
         {"A on", "line " + stamped, "wait"},
         {"A tell День:1 $:0 Настр:10 Жизн:9 погуглили (opening)"}},
        {"each input once",
         {"A on", "line one", "wait", "wait", "line two", "wait", "wait"},
         {"A tell one (opening)", "A tell two"}},
        {"a line into another control is no journal line", {"A on", "other elsewhere", "wait"}, {}},
        {"before a box, then after it",
         {"A on", "line lethal", "box Костлявая", "line header", "line dead", "wait"},
         {"A tell lethal (opening)", "box Костлявая", "A tell dead|header"}},

        {"start-up held until a sink listens",
         {"line header", "line subject", "wait", "wait", "A on", "wait", "line press", "wait"},
         {"A wake", "B wake", "A tell subject|header (opening)", "A stop", "B stop", "A tell press"}},
        {"start-up dropped at the player's first line",
         {"line header", "wait", "line press", "wait", "A on", "line later", "wait"},
         {"A wake", "B wake", "A stop", "B stop", "A tell later"}},
        {"a sink listening from the start wants no wake", {"A on", "line header", "wait"}, {"A tell header (opening)"}},
        {"a reader that stops listening hears nothing more",
         {"A on", "line one", "wait", "A off", "line two", "wait", "A on", "wait"},
         {"A tell one (opening)"}},

        {"only the sinks that listen",
         {"B on", "line one", "wait", "A on", "B off", "line two", "wait"},
         {"B tell one (opening)", "A tell two"}},
        {"every sink that listens", {"A on", "B on", "line one", "wait"}, {"A tell one (opening)", "B tell one (opening)"}},
        {"held lines go to the sink that came",
         {"line header", "wait", "B on", "wait"},
         {"A wake", "B wake", "B tell header (opening)", "A stop", "B stop"}},

        {"the focused caption after the input's lines",
         {"A on", "focus 5", "line press", "caption 5 Text: 1", "line above", "wait"},
         {"A tell above|press + caption 5 Text: 1 (opening)"}},
        {"a caption changed twice in one input, the last",
         {"A on", "focus 12", "caption 12 Boost: Y", "caption 12 Boost: N", "line toggled", "wait"},
         {"A tell toggled + caption 12 Boost: N (opening)"}},
        {"a caption with no line",
         {"A on", "line header", "wait", "focus 12", "caption 12 Boost: Y", "wait"},
         {"A tell header (opening)", "A tell + caption 12 Boost: Y"}},
        {"a caption away from the focus is not told",
         {"A on", "focus 12", "caption 5 Text: 1", "line press", "wait"},
         {"A tell press (opening)"}},
        {"nothing focused", {"A on", "caption 5 Text: 1", "line press", "wait"}, {"A tell press (opening)"}},
        {"a caption set to what it was is no change",
         {"A on", "focus 5", "caption 5 Text: 1", "wait", "caption 5 Text: 1", "wait"},
         {"A tell + caption 5 Text: 1"}},
        {"a caption told once", {"A on", "focus 5", "caption 5 Text: 1", "wait", "wait"}, {"A tell + caption 5 Text: 1"}},
        {"a caption changed while nobody listened", {"focus 5", "caption 5 Text: 1", "A on", "wait"}, {}},
        {"the caption before a box is told before it",
         {"A on", "focus 5", "line press", "caption 5 Text: 2", "box Финиш", "wait"},
         {"A tell press + caption 5 Text: 2 (opening)", "box Финиш"}},

        {"a focused control hidden: the sentence after the input's lines",
         {"A on", "line header", "wait", "focus 5", "line press", "hide 5", "line above", "wait"},
         {"A tell header (opening)", "A tell above|press + focus lost"}},
        {"a focused control disabled, no line written",
         {"A on", "line header", "wait", "focus 5", "disable 5", "wait"},
         {"A tell header (opening)", "A tell + focus lost"}},
        {"a control hidden away from the focus",
         {"A on", "focus 12", "hide 5", "disable 6", "line press", "wait"},
         {"A tell press (opening)"}},
        {"the focus taken by another control since",
         {"A on", "focus 5", "hide 5", "focus 32", "line press", "wait"},
         {"A tell press (opening)"}},
        {"the focus lost told once",
         {"A on", "focus 5", "hide 5", "wait", "wait", "line later", "wait"},
         {"A tell + focus lost", "A tell later (opening)"}},
        {"the focus lost while nobody listened", {"focus 5", "hide 5", "A on", "wait"}, {}},
        {"the focus lost before a box is told before it",
         {"A on", "focus 5", "line press", "disable 5", "box Финиш", "wait"},
         {"A tell press + focus lost (opening)", "box Финиш"}},

        // The texts cross as bytes: doubled and trailing spaces, underscores.
        {"spaces and underscores as written",
         {"A on", "focus 5", "line Наткнулись_на  форум ", "caption 5 Text:  1 ", "wait"},
         {"A tell Наткнулись_на  форум  + caption 5 Text:  1  (opening)"}},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        Log log;
        FakeSink a("A", log);
        FakeSink b("B", log);
        int focused = 0;
        shell::Narrator narrator([&focused] { return focused; });
        narrator.add_sink(a);
        narrator.add_sink(b);
        FakeWindow shown(log);
        shell::NarratedWindow window(shown, narrator);

        for (const std::string& step : row.steps) {
            const auto [verb, rest] = split(step);
            if (verb == "line") {
                window.insert_top_line(seam::kJournalId, rest);
            } else if (verb == "other") {
                window.insert_top_line(kBoost, rest);
            } else if (verb == "caption") {
                const auto [id, text] = split(rest);
                window.set_caption(number(id), text);
            } else if (verb == "focus") {
                focused = number(rest);
            } else if (verb == "hide" || verb == "disable") {
                const int id = number(rest);
                if (verb == "hide")
                    window.set_hidden(id, true);
                else
                    window.set_disabled(id, true);
                if (focused == id)
                    focused = 0;  // as every window leaves it: no control focused
            } else if (verb == "box") {
                window.show_message(rest, "text");
            } else if (verb == "wait") {
                narrator.about_to_wait();
            } else {
                ASSERT_TRUE((verb == "A" || verb == "B") && (rest == "on" || rest == "off")) << step;
                (verb == "A" ? a : b).listens = rest == "on";
            }
        }
        EXPECT_EQ(log, row.told);
    }
}
