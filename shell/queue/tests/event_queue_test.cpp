// The pending events every front end shares: merging, muting, presses made
// void, and the box's rules, each as a script of raises and the events the
// game then takes.
#include "shell/queue/event_queue.h"

#include "game/controls.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

using game::EventKind;
using Sub = shell::EventQueue::Sub;

namespace {

constexpr int kJournal = game::id(game::Control::Journal);
constexpr int kGoogle = game::id(game::Control::Google);
constexpr int kText = game::id(game::Control::Text);
// The two need only differ from each other and from 0, the delivery `message_closed` raises with,
// so that a merge never hides one of them.
constexpr int kMove = 5, kKey = 6;  // two kinds of delivery

// One step of a script: a raise, or a change around the queue.
struct Step {
    enum What { Other, Press, Focus, Unfocus, Type, Mute, Unmute, BoxOpens, BoxCloses, Void } what;
    // Left at 0 where the step takes no value.
    int value = 0;  // the delivery of an `other`, the control of a press
};

// Events as the game takes them: "o" an other, "c25" a control event of 25.
std::string taken(shell::EventQueue& q, const std::set<int>& gone)
{
    // Only kind and control id are written out. Delivery and `Sub` are not, so a merge shows as a
    // missing entry: the journal's focus gain and loss both read "c32".
    std::string out;
    // `take` asks about a control only as its press comes to the front, and skips a void one
    // without ending the loop.
    while (auto e = q.take([&gone](int id) { return !gone.count(id); })) {
        if (!out.empty())
            out += ' ';
        if (e->kind == EventKind::Other) {
            out += 'o';
        } else {
            out += 'c';
            out += std::to_string(e->control_id);
        }
    }
    return out;
}

std::string run(const std::vector<Step>& script)
{
    shell::EventQueue q;
    // Read only once the script is over, so a `Void` step counts wherever it stands, also for
    // presses raised after it.
    std::set<int> gone;  // hidden or disabled controls
    // Nothing is taken between steps: each raise meets all that is still pending, but can merge
    // only with the newest. Type, Type, press, Type thus gives "c32 c25 c32".
    for (const Step& s : script) {
        switch (s.what) {
        case Step::Other: q.raise({EventKind::Other, 0}, s.value); break;
        case Step::Press: q.raise_control(s.value, Sub::Click); break;
        case Step::Focus: q.raise_control(kJournal, Sub::FocusIn); break;
        case Step::Unfocus: q.raise_control(kJournal, Sub::FocusOut); break;
        case Step::Type: q.raise_control(kJournal, Sub::Typing); break;
        case Step::Mute: q.mute(); break;
        case Step::Unmute: q.unmute(); break;
        case Step::BoxOpens: q.message_opening(); break;
        case Step::BoxCloses: q.message_closed(); break;
        // The queue itself is not told; the press stays pending until `take` drops it.
        case Step::Void: gone.insert(s.value); break;
        }
    }
    return taken(q, gone);
}

}  // namespace

TEST(EventQueue, Road)
{
    using S = Step;
    // The box row, traced: the Google press is dropped while the box is open, focus loss, key and
    // focus gain are queued, and closing adds an `other` of delivery 0, giving "c32 o c32 o". The
    // ids are spelled out as numbers, so renumbering a control means changing these strings.
    const struct {
        const char* name;
        std::vector<Step> script;
        const char* events;
    } rows[] = {
        {"a press after its deliveries, in order", {{S::Other, kMove}, {S::Other, kKey}, {S::Press, kGoogle}},
         "o o c25"},
        {"equal deliveries in a row merge", {{S::Other, kMove}, {S::Other, kMove}, {S::Other, kMove}}, "o"},
        {"different deliveries do not merge", {{S::Other, kMove}, {S::Other, kKey}, {S::Other, kMove}}, "o o o"},
        {"the journal's focus gain and loss stay apart", {{S::Focus}, {S::Unfocus}, {S::Focus}}, "c32 c32 c32"},
        {"typing twice merges, a press between splits it",
         {{S::Type}, {S::Type}, {S::Press, kGoogle}, {S::Type}}, "c32 c25 c32"},
        {"two presses of one button merge while pending",
         {{S::Press, kGoogle}, {S::Press, kGoogle}, {S::Press, kText}}, "c25 c5"},
        {"the game's own changes are dropped",
         {{S::Other, kMove}, {S::Mute}, {S::Type}, {S::Other, kKey}, {S::Unmute}, {S::Type}}, "o c32"},
        {"muting counts: two mutes need two unmutes",
         {{S::Mute}, {S::Mute}, {S::Unmute}, {S::Type}, {S::Unmute}, {S::Press, kGoogle}}, "c25"},
        {"a press whose button went since is void, its deliveries stay",
         {{S::Other, kKey}, {S::Press, kText}, {S::Void, kText}}, "o"},
        {"a box voids the pending presses, keeps the rest",
         {{S::Other, kKey}, {S::Press, kGoogle}, {S::Focus}, {S::BoxOpens}}, "o"},
        {"no press while the box is open, the journal's focus still counts",
         {{S::BoxOpens}, {S::Press, kGoogle}, {S::Unfocus}, {S::Other, kKey}, {S::Focus}, {S::BoxCloses}},
         "c32 o c32 o"},
        {"an event waits after the box, presses count again",
         {{S::BoxOpens}, {S::BoxCloses}, {S::Press, kGoogle}}, "o c25"},
    };
    for (const auto& row : rows) {
        // Names the row in a failure; the rows after it still run.
        SCOPED_TRACE(row.name);
        EXPECT_EQ(run(row.script), row.events);
    }
}

TEST(EventQueue, NothingAfterClose)
{
    shell::EventQueue q;
    q.raise({EventKind::Other, 0}, kMove);
    // Closing stops new events only; the move already pending can still be taken.
    q.close();
    q.raise_control(kGoogle, Sub::Click);
    // Would queue an `other` of delivery 0, which does not equal the pending move's 5, so a leak
    // would read "o o".
    q.message_closed();
    EXPECT_EQ(taken(q, {}), "o");
}
