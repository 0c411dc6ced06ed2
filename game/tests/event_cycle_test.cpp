// placeholder
#include <QTest>
class EventCycleTest : public QObject { Q_OBJECT };
QTEST_GUILESS_MAIN(EventCycleTest)
#include "event_cycle_test.moc"
