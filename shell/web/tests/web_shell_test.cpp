// The window on the page and its event source against a page that records
// what it is asked and hands out the deliveries a test scripts: the road of
// a press, the journal's events, the box, what the page sees of the rules,
// what its log is handed, and the whole session on the page wired to the
// shared middle.
#include "shell/narration/narrated_window.h"
#include "shell/narration/narrator_words.h"
#include "shell/web/dom_window.h"
#include "shell/web/page.h"
#include "shell/web/page_session.h"
#include "shell/web/web_contract.h"
#include "shell/web/web_events.h"
#include "shell/web/web_log.h"

#include "game/controls.h"
#include "game/deaths.h"
#include "game/testing/window_model.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <deque>
#include <functional>
#include <string>
#include <vector>

using game::EventKind;
using Sub = shell::EventQueue::Sub;
namespace c = shell::web::contract;

namespace {

// The window's size as the scripted page writes it down, from the table.
std::string window_size()
{
    return std::to_string(game::kWindowWidth) + "x" + std::to_string(game::kWindowHeight);
}

// The expected texts below spell these identifiers as numbers: Google is 25, Text is 5 and the
// journal is 32.
constexpr int kGoogle = game::id(game::Control::Google);
constexpr int kText = game::id(game::Control::Text);
constexpr int kJournal = seam::kJournalId;

// Packs the three parts into one number, the reverse of decode_delivery. Leaving out the control
// and the sub gives a delivery with an other event alone, such as the pointer moving.
int code(int other, int control = 0, int sub = c::subs::none)
{
    return other + control * c::delivery_code::control_factor + sub * c::delivery_code::sub_factor;
}
// The other part is 0, so a press adds no other event of its own; the pointer or key deliveries
// before it bring those.
int press(int id) { return code(0, id, c::subs::click); }

std::string joined(std::string_view text)
{
    std::string s(text);
    std::replace(s.begin(), s.end(), '\n', '|');
    return s;
}

class ScriptedPage final : public shell::web::Page {
public:
    std::deque<int> deliveries;
    std::deque<int> during_box;  // delivered while the box is open
    std::vector<std::string> calls;
    std::vector<std::string> created;  // "ID KIND NAME X Y W H CAPTION"
    std::deque<std::string> journal;   // newest first
    // The polite log's entries, "LINES / AFTER" (lines joined by "|"), in
    // brackets when unheard.
    std::vector<std::string> log;
    int focused = 0;
    std::function<void()> on_wait;     // a sleep with nothing to deliver
    int slept = 0;

    void open_window(std::string_view title, int w, int h) override
    {
        calls.push_back("open " + std::string(title) + " " + std::to_string(w) + "x" + std::to_string(h));
    }
    void create_control(int id, int kind, std::string_view name, int x, int y, int w, int h,
                        std::string_view caption) override
    {
        std::string row = std::to_string(id) + " " + std::to_string(kind) + " " + std::string(name);
        for (int n : {x, y, w, h})
            row += " " + std::to_string(n);
        created.push_back(row + " " + std::string(caption));
    }
    void set_caption(int id, std::string_view text) override
    {
        calls.push_back("caption " + std::to_string(id) + " " + std::string(text));
    }
    void set_hidden(int id, bool h) override { calls.push_back("hidden " + std::to_string(id) + " " + (h ? "1" : "0")); }
    void set_disabled(int id, bool d) override
    {
        calls.push_back("disabled " + std::to_string(id) + " " + (d ? "1" : "0"));
    }
    void insert_top_line(int id, std::string_view text) override
    {
        calls.push_back("line " + std::to_string(id) + " " + std::string(text));
        if (id == kJournal)
            journal.emplace_front(text);
    }
    void open_box(std::string_view title, std::string_view text) override
    {
        calls.push_back("box " + std::string(title) + " " + std::string(text));
        deliveries.insert(deliveries.end(), during_box.begin(), during_box.end());
        during_box.clear();
    }
    int next_delivery() override
    {
        if (deliveries.empty())
            return -1;
        const int d = deliveries.front();
        deliveries.pop_front();
        return d;
    }
    void wait_delivery() override
    {
        ++slept;
        if (on_wait)
            return on_wait();
        // A move, so that the wait ends and the failure shows.
        ADD_FAILURE() << "the program slept with nothing to come";
        deliveries.push_back(code(c::deliveries::pointer_move));
    }
    int focused_control() override { return focused; }
    void log_entry(bool unheard, std::string_view lines, std::string_view after) override
    {
        const std::string entry = joined(lines) + " / " + std::string(after);
        log.push_back(unheard ? "(" + entry + ")" : entry);
    }
};

struct Rig {
    ScriptedPage page;
    shell::web::DomWindow* dom = nullptr;
    shell::web::WebEvents events{page, [this](int id) { return dom && dom->pressable(id); }};
    shell::web::DomWindow window{page, events};
    Rig()
    {
        dom = &window;
        window.open("Varnokt v0");
    }
    // Every event there is now, as "o" and "c<id>".
    std::string drain()
    {
        std::string out;
        while (auto e = events.poll_event()) {
            if (!out.empty())
                out += ' ';
            out += e->kind == EventKind::Other ? std::string("o") : "c" + std::to_string(e->control_id);
        }
        return out;
    }
};

}  // namespace

TEST(WebShell, Decoding)
{
    const struct {
        const char* name;
        int code;
        bool valid;
        int other = 0;
        int control = 0;
        Sub sub = Sub::None;
    } rows[] = {
        {"a pointer going down", code(c::deliveries::pointer_down), true, 2, 0, Sub::None},
        {"a press", press(kGoogle), true, 0, kGoogle, Sub::Click},
        {"a key typed into the journal", code(c::deliveries::key_down, kJournal, c::subs::typing), true, 7, kJournal,
         Sub::Typing},
        {"nothing", -1, false},
        {"no delivery and no control", 0, false},
        {"a control without a sub", code(0, kGoogle), false},
        {"a sub without a control", code(2, 0, c::subs::click), false},
        {"a control past the table", press(game::kNoSuchControl), false},
        {"an unknown sub", code(0, kGoogle, c::subs::typing + 1), false},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        const auto d = shell::web::decode_delivery(row.code);
        ASSERT_EQ(d.has_value(), row.valid);
        if (row.valid) {
            EXPECT_EQ(d->other, row.other);
            EXPECT_EQ(d->control, row.control);
            EXPECT_EQ(d->sub, row.sub);
        }
    }
}

TEST(WebShell, Road)
{
    const int down = c::deliveries::pointer_down, up = c::deliveries::pointer_up;
    const int move = c::deliveries::pointer_move, key = c::deliveries::key_down;
    const struct {
        const char* name;
        std::vector<int> deliveries;
        const char* events;
    } rows[] = {
        {"the window shown, then a click: its other events, then the press",
         {code(down), code(move), code(up), press(kGoogle)}, "o o o o c25"},
        {"a click leaving the journal: its focus loss between down and up",
         {code(down), code(0, kJournal, c::subs::focus_out), code(up), press(kGoogle)}, "o o c32 o c25"},
        {"Space on a button: key down and up, then the press",
         {code(key), code(c::deliveries::key_up), press(kGoogle)}, "o o o c25"},
        {"a press of a hidden button is only its other events", {code(down), code(up), press(kText)}, "o o o"},
        {"a delivery that raises a control event comes first", {code(key, kJournal, c::subs::typing)}, "o o c32"},
        {"a code that makes no sense is dropped", {code(0, kGoogle), code(down)}, "o o"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        Rig r;
        r.window.set_hidden(kText, true);  // as a new game leaves it
        r.events.window_shown();
        r.page.deliveries.assign(row.deliveries.begin(), row.deliveries.end());
        EXPECT_EQ(r.drain(), row.events);
    }
}

TEST(WebShell, NoDeliveryTakenWhileAnEventIsPending)
{
    Rig r;
    r.page.deliveries = {code(c::deliveries::key_down), press(kGoogle)};
    EXPECT_TRUE(r.events.poll_event().has_value());
    EXPECT_EQ(r.page.deliveries.size(), 1u);
}

TEST(WebShell, Box)
{
    Rig r;
    r.page.deliveries = {code(c::deliveries::pointer_down), press(kGoogle)};
    r.page.during_box = {code(0, kJournal, c::subs::focus_out), press(kGoogle), code(0, kJournal, c::subs::focus_in)};
    r.window.show_message("Костлявая", "…");
    // The press delivered before the box is void; the journal's focus
    // going to the box and back counts, and an event waits after it.
    EXPECT_EQ(r.drain(), "o c32 c32 o");
}

TEST(WebShell, WaitSleepsOnlyWhenNothingIsThere)
{
    Rig r;
    r.events.window_shown();
    r.page.on_wait = [&r] { r.page.deliveries.push_back(press(kGoogle)); };
    EXPECT_EQ(r.events.wait_event().kind, EventKind::Other);
    EXPECT_EQ(r.page.slept, 0);
    EXPECT_EQ(r.events.wait_event(), (game::WindowEvent{EventKind::Control, kGoogle}));
    EXPECT_EQ(r.page.slept, 1);
}

// What the page's log is handed: the opening lines unheard, then one entry
// per input, what is said after the lines beside them.
TEST(WebShell, TheLogIsHandedWholeEntries)
{
    Rig r;
    shell::Narrator narrator([&r] { return r.page.focused_control(); });
    shell::web::WebLog log(r.page);
    narrator.add_sink(log);
    shell::NarratedWindow narrated(r.window, narrator);
    narrated.insert_top_line(kJournal, "Тема");
    narrator.about_to_wait();
    r.page.focused = kText;
    narrated.insert_top_line(kJournal, "нажали");
    narrated.set_caption(kText, "Text: 1");
    narrator.about_to_wait();
    narrated.insert_top_line(kJournal, "скрыли");
    narrated.set_hidden(kText, true);
    r.page.focused = 0;  // as the page leaves it
    narrator.about_to_wait();
    EXPECT_EQ(r.page.log, (std::vector<std::string>{"(Тема / )", "нажали / Text: 1",
                                                    std::string("скрыли / ") + shell::words::focus_lost}));
}

TEST(WebShell, OperationsReachThePageOnceAndCaptionsComeBack)
{
    Rig r;
    EXPECT_EQ(r.page.created.size(), std::size_t(game::kControlCount));
    ASSERT_FALSE(r.page.calls.empty());
    EXPECT_EQ(r.page.calls.front(), "open Varnokt v0 " + window_size());
    r.page.calls.clear();
    r.window.set_hidden(kText, true);
    r.window.set_hidden(kText, true);
    r.window.set_disabled(kText, true);
    r.window.set_caption(kText, "Text: 2");
    r.window.set_caption(kJournal, "ignored");
    r.window.set_caption(game::kNoSuchControl, "x");
    r.window.insert_top_line(kGoogle, "not a journal");
    r.window.insert_top_line(kJournal, "Строка");
    EXPECT_EQ(r.page.calls, (std::vector<std::string>{"hidden 5 1", "disabled 5 1", "caption 5 Text: 2", "line 32 Строка"}));
    EXPECT_EQ(r.window.get_caption(kText), "Text: 2");
    EXPECT_EQ(r.window.get_caption(kGoogle), "Google");
    EXPECT_EQ(r.window.get_caption(0), "");
    EXPECT_FALSE(r.window.pressable(kText));
    EXPECT_TRUE(r.window.pressable(kGoogle));
    r.window.set_hidden(kText, false);
    EXPECT_FALSE(r.window.pressable(kText));  // still disabled
}

// Texts reach the page and come back byte for byte: doubled and trailing
// spaces, underscores, Cyrillic.
TEST(WebShell, TextsAsTheyAre)
{
    Rig r;
    r.page.calls.clear();
    const std::string text = "Купили  1текст за_$90 ";
    r.window.set_caption(kText, text);
    r.window.insert_top_line(kJournal, text);
    r.window.show_message("Финиш ", text);
    EXPECT_EQ(r.window.get_caption(kText), text);
    EXPECT_EQ(r.page.calls, (std::vector<std::string>{"caption 5 " + text, "line 32 " + text, "box Финиш  " + text}));
}

// The program on the page: the window opened and filled from the table, the
// first game started by the first event, a press the page delivers reaching
// the rules through the shared middle, the box and the loop after it.
TEST(PageSession, FromThePageToTheRulesAndBack)
{
    ScriptedPage page;
    seam::FixedClock clock;
    seam::SeededRandom random(1);
    shell::web::PageSession session(page, clock, random);
    game::Game& game = session.middle.game;
    const auto next = [&](bool wait) { return shell::handle_next(game, session.events, wait); };

    ASSERT_EQ(page.calls.size(), 1u);
    EXPECT_EQ(page.calls[0], "open " + game::name_and_version(game::version()) + " " + window_size());
    std::vector<std::string> table;
    for (const game::ControlSpec& row : game::kControlTable) {
        const int kind = row.kind == game::ControlKind::Button  ? c::kinds::button
                         : row.kind == game::ControlKind::Label ? c::kinds::label
                                                                : c::kinds::text_box;
        table.push_back(std::to_string(int(row.id)) + " " + std::to_string(kind) + " " + row.name + " "
                        + std::to_string(row.x) + " " + std::to_string(row.y) + " " + std::to_string(row.width)
                        + " " + std::to_string(row.height) + " " + row.caption);
    }
    EXPECT_EQ(page.created, table);
    EXPECT_TRUE(page.journal.empty());

    // The same inputs on the in-memory window, with the same clock and seed.
    game::testing::Harness model;  // the first event
    ASSERT_EQ(next(true), (seam::WindowEvent{EventKind::Other, 0}));
    EXPECT_EQ(page.slept, 0);
    ASSERT_EQ(page.journal.size(), 4u);
    EXPECT_EQ(page.journal, model.window.lines());
    EXPECT_TRUE(page.log.empty());  // told when the game waits

    // A click on Google as the page delivers it, once the game sleeps.
    const std::vector<int> click = {code(c::deliveries::pointer_down), code(c::deliveries::pointer_up), press(kGoogle)};
    page.on_wait = [&] { page.deliveries.insert(page.deliveries.end(), click.begin(), click.end()); };
    while (next(true)->kind != EventKind::Control) {
    }
    model.press(kGoogle);
    EXPECT_EQ(page.slept, 1);
    EXPECT_EQ(game.state.google_visits, 1);
    EXPECT_EQ(page.journal, model.window.lines());
    const auto spoken = [&](std::size_t from, std::size_t to) {
        std::string s;
        for (std::size_t i = from; i < to; ++i)
            s += (s.empty() ? "" : "|") + shell::spoken_line(page.journal[i]);
        return s;
    };
    ASSERT_EQ(page.log.size(), 1u);
    // The header, top first, in one entry, unheard: the page shows it as it opens.
    EXPECT_EQ(page.log[0], "(" + spoken(1, 5) + " / )");
    next(false);  // nothing is there, and nothing sleeps
    EXPECT_EQ(page.slept, 1);
    EXPECT_EQ(page.log.size(), 1u);

    // Google's every day costs a life: it ends in the box. A press while the
    // box is open is the box's, as is the rest of the click that opened it;
    // after it an event is there at once and the next game starts without
    // a wait.
    page.during_box = {code(0, kJournal, c::subs::focus_out), press(kGoogle), code(0, kJournal, c::subs::focus_in)};
    const auto boxes = [&] {
        return std::count_if(page.calls.begin(), page.calls.end(),
                             [](const std::string& s) { return s.starts_with("box "); });
    };
    for (int event = 0; event < 100 && boxes() == 0; ++event)
        next(true);
    ASSERT_EQ(boxes(), 1);
    const auto starving = std::find_if(std::begin(game::kDeaths), std::end(game::kDeaths), [](const game::Death& d) {
        return d.counter == &game::GameState::dead_starving;
    });
    const std::string box = "box " + std::string(game::kDeathTitle) + " " + std::string(starving->box_text);
    EXPECT_NE(std::find(page.calls.begin(), page.calls.end(), box), page.calls.end());
    EXPECT_EQ(game.state.dead_starving, 1);
    const int slept = page.slept;
    while (next(false)) {
    }
    EXPECT_EQ(page.slept, slept);
    EXPECT_EQ(game.state.day, 0);
    EXPECT_EQ(game.state.google_visits, 0) << "a press of the box's counted";
    ASSERT_GE(page.journal.size(), 5u);
    EXPECT_EQ(page.journal[3], game::subject_line(game.state));
    EXPECT_EQ(page.journal[4], "=============");
}
