// The real window and the in-memory model the rules are tested against must
// agree: the same operations, or the same game, leave the same captions,
// visibility, enabled state, journal lines and message boxes in both.
#include "running_game.h"

#include "game/controls.h"
#include "game/event_cycle.h"
#include "game/testing/window_model.h"
#include "shell/qt_text.h"

#include <QPushButton>

#include <functional>

using game::testing::WindowModel;
using C = game::Control;

namespace {

// A scenario drives one window through the operations only, and one game
// through its own rules; each runs once on the model and once on widgets.
struct Scenario {
    const char* name;
    std::function<void(game::Window&)> operations;
    std::function<void(game::Game&)> play;
};

void google_and_death(game::Game& g)
{
    using game::EventKind;
    game::handle_event(g, {EventKind::Other, 0});  // the first game
    game::handle_event(g, {EventKind::Control, game::id(C::Google)});
    game::handle_event(g, {EventKind::Control, game::id(C::Journal)});
    game::handle_event(g, {EventKind::Other, 0});
    g.state.life = game::kGaugeMin - 1;
    game::handle_event(g, {EventKind::Other, 0});  // the starvation box
    game::handle_event(g, {EventKind::Other, 0});  // the new game
    g.state.mood = game::kGaugeMax + 1;
    game::handle_event(g, {EventKind::Control, game::id(C::Walk)});
    game::handle_event(g, {EventKind::Close, 0});
}

void work_lock_and_reveal(game::Game& g)
{
    using game::EventKind;
    game::handle_event(g, {EventKind::Other, 0});
    g.state.work_lock_until = 5;  // controls 5 to 8 go grey
    g.state.life = 2;             // the friend comes to help
    game::handle_event(g, {EventKind::Other, 0});
    g.state.day = game::kVirusPeriod;  // the virus strikes
    game::handle_event(g, {EventKind::Other, 0});
}

const std::vector<Scenario>& scenarios()
{
    static const std::vector<Scenario> all{
        {"operations in every state",
         [](game::Window& w) {
             w.set_caption(game::id(C::Backup), "Backup: Y");
             w.set_hidden(game::id(C::Backup), true);
             w.set_caption(game::id(C::Backup), "Backup: N");
             w.set_disabled(game::id(C::Backup), true);
             w.set_hidden(game::id(C::Backup), false);
             w.set_hidden(game::id(C::Backup), false);
             w.set_disabled(game::id(C::Domain), true);
             w.set_disabled(game::id(C::Domain), true);
             w.set_disabled(game::id(C::Domain), false);
             w.set_hidden(game::id(C::LabelHint), true);
             w.set_caption(game::id(C::LabelKnowledge), "R&D");
             w.set_caption(game::id(C::Text), "");
             w.insert_top_line(game::id(C::Journal), "первая");
             w.insert_top_line(game::id(C::Journal), "");
             w.insert_top_line(game::id(C::Journal), "  spaced  ");
             // Identifiers that name no control, and a line sent elsewhere.
             for (int id : {0, -3, game::kNoSuchControl}) {
                 w.set_caption(id, "x");
                 w.set_hidden(id, true);
                 w.set_disabled(id, true);
                 w.insert_top_line(id, "x");
             }
             w.insert_top_line(game::id(C::Google), "not a journal");
         },
         nullptr},
        {"a game with a press, a death and a restart", nullptr, google_and_death},
        {"a game with the work lock, the friend and a virus", nullptr, work_lock_and_reveal},
    };
    return all;
}

struct Seen {
    std::string caption;
    bool hidden = false;
    bool disabled = false;
    friend bool operator==(const Seen&, const Seen&) = default;
};

}  // namespace

class ContractTest : public QObject {
    Q_OBJECT

private slots:
    void same_result_data();
    void same_result();
};

void ContractTest::same_result_data()
{
    QTest::addColumn<int>("scenario");
    for (int i = 0; i < static_cast<int>(scenarios().size()); ++i)
        QTest::newRow(scenarios()[static_cast<std::size_t>(i)].name) << i;
}

// Model and widgets agree control by control, line by line, box by box.
void ContractTest::same_result()
{
    QFETCH(int, scenario);
    const Scenario& s = scenarios()[static_cast<std::size_t>(scenario)];

    game::testing::Harness model(false);
    shell::testing::RunningGame real;
    if (s.operations) {
        s.operations(model.window);
        s.operations(*real.window);
    } else {
        s.play(model.game);
        s.play(real.game);
        QCOMPARE(real.game.state, model.game.state);
    }

    for (int id = -3; id <= game::kControlCount + 1; ++id) {
        const QWidget* w = real.control(id);
        const Seen widgets{real.window->get_caption(id), w && w->isHidden(), w && !w->isEnabled()};
        const Seen expected{model.window.get_caption(id), model.window.hidden(id), model.window.disabled(id)};
        QVERIFY2(widgets == expected, qPrintable(QStringLiteral("control %1").arg(id)));
        if (auto* b = qobject_cast<const QPushButton*>(w))
            QCOMPARE(b->text().replace(QStringLiteral("&&"), QStringLiteral("&")),
                     shell::to_qstring(expected.caption));
    }
    QStringList model_lines;
    for (const std::string& line : model.window.lines())
        model_lines << shell::to_qstring(line);
    QCOMPARE(real.journal_lines(), model_lines);
    QCOMPARE(real.messages.size(), model.window.messages().size());
    for (std::size_t i = 0; i < real.messages.size(); ++i) {
        QCOMPARE(real.messages[i].title, shell::to_qstring(model.window.messages()[i].title));
        QCOMPARE(real.messages[i].text, shell::to_qstring(model.window.messages()[i].text));
    }
}

QTEST_MAIN(ContractTest)
#include "contract_test.moc"
