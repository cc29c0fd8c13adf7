// Timings of the foundation types against their targets: the first access of
// the glyph table, drawing many icons (against plain texts of the same glyph),
// re-theming with bound items alive, and shortcut labels.
#include "libraryfonts.h"
#include "qmlbench.h"

#include <QElapsedTimer>
#include <QGuiApplication>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QtTest>

#include <algorithm>
#include <memory>

// Runs each QML operation repeatedly through Qt Test, takes the median in milliseconds, reports it
// beside a target, and fails the run when a checked limit is missed. Every test builds its own
// engine, creates its QML objects from inline source or a harness file, and drives them by name
// with invokeMethod. Only the span between starting the timer and appending its reading counts, so
// setup and result checks sit outside it. The slots share no members and depend only on
// initTestCase having run.
class BenchFoundation : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test calls this once before the first benchmark, so registration never falls inside a
    // timed span.
    void initTestCase() { LibraryFonts::registerAll(); }

    // The singleton's creation in an engine that has already imported the
    // module and created Theme, so only Icons itself is measured.
    void iconsFirstAccess()
    {
        QList<double> times;
        // A QML singleton is created once per engine, so each run needs a new engine; a second
        // call in the same one would time a mere lookup.
        for (int run = 0; run < 15; ++run) {
            auto engine = makeEngine();
            std::unique_ptr<QObject> harness(create(engine.get(),
                "import QtQuick\nimport Kavrin\nQtObject {\n"
                "    property color c: Theme.primary\n"
                "    function glyph() { return Icons.gear }\n"
                "}"));
            QVariant gear;
            QElapsedTimer t;
            t.start();
            QMetaObject::invokeMethod(harness.get(), "glyph", Q_RETURN_ARG(QVariant, gear));
            times.append(t.nsecsElapsed() / 1e6);
            // Checked after the reading is stored. A call that failed would leave gear invalid,
            // and its empty string would not match.
            QCOMPARE(gear.toString(), QStringLiteral("\ue270"));
        }
        const double ms = median(times);
        report("Icons first access", ms, 5);
        QVERIFY(ms < 5);
    }

    // 1000 items laid out in a grid, created and rendered once, Icon against
    // a Text with the same glyph and family.
    void thousandIcons()
    {
        const QByteArray icons = "import QtQuick\nimport Kavrin\nGrid { columns: 40\n"
                                 "Repeater { model: 1000; Icon { name: Icons.gear } } }";
        const QByteArray texts = "import QtQuick\nimport Kavrin\nGrid { columns: 40\n"
                                 "Repeater { model: 1000; Text { width: 20; height: 20; text: Icons.gear;"
                                 " font.family: \"Phosphor\"; font.pixelSize: 20;"
                                 " horizontalAlignment: Text.AlignHCenter; verticalAlignment: Text.AlignVCenter } } }";
        auto engine = makeEngine();
        QQuickWindow window;
        // The text grid fills this exactly: 40 columns of 20 px make 800, and 1000 / 40 = 25 rows
        // of 20 px make 500, so no item falls outside the rendered frame.
        window.resize(800, 500);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        const auto measure = [&](const QByteArray &qml) {
            QList<double> times;
            for (int run = 0; run < 9; ++run) {
                QElapsedTimer t;
                t.start();
                std::unique_ptr<QObject> grid(create(engine.get(), qml, &window));
                // grabWindow renders before it returns, so the reading covers creation and
                // drawing. The grid is destroyed at the end of the iteration, after the reading is
                // taken.
                const QImage frame = window.grabWindow();
                times.append(t.nsecsElapsed() / 1e6);
                // QVERIFY expands to a plain return, which a lambda returning double cannot use,
                // so a missing frame aborts instead.
                if (frame.isNull())
                    qFatal("no frame");
            }
            return median(times);
        };
        measure(icons); // warm the glyph caches and compiled units
        const double textMs = measure(texts);
        const double iconMs = measure(icons);
        // The texts are only the yardstick, so their target is set beyond reach.
        report("1000 Text items created and rendered", textMs, 1e9);
        report("1000 Icon items created and rendered", iconMs, 100);
        qInfo("%-48s %8.2f x (target <= 2.5 x)", "Icon / Text", iconMs / textMs);
        QVERIFY(iconMs < 100);
        // Both limits must hold: 90 ms against 30 ms passes the first but fails here at 3.0.
        QVERIFY(iconMs / textMs <= 2.5);
    }

    // reset() followed by load() of a full map with 500 bound items alive.
    void rethemeWithBoundItems()
    {
        auto engine = makeEngine();
        QQuickWindow window;
        window.resize(800, 600);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        std::unique_ptr<QObject> scene(create(engine.get(), harness("RethemeHarness.qml"), &window));
        double storedMs = 0;
        // The stored theme goes first, so its runs are timed before any map with families has been
        // applied.
        for (const bool families : {false, true}) {
            QList<double> times;
            for (int run = 0; run < 31; ++run) {
                QElapsedTimer t;
                t.start();
                QMetaObject::invokeMethod(scene.get(), "apply", Q_ARG(QVariant, families));
                times.append(t.nsecsElapsed() / 1e6);
            }
            const double ms = median(times);
            report(families ? "Theme.reset() + load(map with families), 500 items"
                            : "Theme.reset() + load(stored theme), 500 items",
                   ms, 5);
            // Only this median outlives the loop and is checked at the end; the one with families
            // is just reported.
            if (!families)
                storedMs = ms;
        }
        // Re-shaping 250 texts twice for new families has no target of its own.
        QVERIFY(storedMs <= 5);
    }

    void sequenceLabels_data()
    {
        QTest::addColumn<bool>("mac");
        QTest::newRow("linux") << false;
        QTest::newRow("mac") << true;
    }

    void sequenceLabels()
    {
        QFETCH(bool, mac);
        // Each data row gets its own engine, so nothing held by the linux row's engine carries
        // over to the mac row.
        auto engine = makeEngine();
        std::unique_ptr<QObject> labels(create(engine.get(), harness("SequenceHarness.qml")));
        QList<double> times;
        for (int run = 0; run < 11; ++run) {
            QVariant n;
            QElapsedTimer t;
            t.start();
            QMetaObject::invokeMethod(labels.get(), "run", Q_RETURN_ARG(QVariant, n), Q_ARG(QVariant, mac));
            times.append(t.nsecsElapsed() / 1e6);
            // A failed call leaves n invalid, which converts to 0 and stops the test before a
            // meaningless time is reported.
            QVERIFY(n.toInt() > 0);
        }
        // The cost of the bare calls, for judging how much of the sequence time is labelling. It
        // is reported but not checked.
        QList<double> floor;
        for (int run = 0; run < 11; ++run) {
            QVariant n;
            QElapsedTimer t;
            t.start();
            QMetaObject::invokeMethod(labels.get(), "calls", Q_RETURN_ARG(QVariant, n));
            floor.append(t.nsecsElapsed() / 1e6);
        }
        QList<double> fresh;
        for (int run = 0; run < 11; ++run) {
            QVariant n;
            QElapsedTimer t;
            t.start();
            // The run number, 0 to 10, differs on every call, so the harness can build bindings
            // that no earlier run has used.
            QMetaObject::invokeMethod(labels.get(), "fresh", Q_RETURN_ARG(QVariant, n), Q_ARG(QVariant, mac),
                                      Q_ARG(QVariant, run));
            fresh.append(t.nsecsElapsed() / 1e6);
        }
        const double ms = median(times);
        qInfo("%-48s %8.3f ms", "10000 calls of KeyLabels.key (mac false)", median(floor));
        qInfo("%-48s %8.3f ms", "10000 bindings never labelled before", median(fresh));
        report(mac ? "KeyLabels.sequence x 10000 (mac)" : "KeyLabels.sequence x 10000", ms, 20);
        // 20 ms over 10000 labels allows 2 microseconds for each.
        QVERIFY(ms < 20);
    }
};

QTEST_MAIN(BenchFoundation)
#include "bench_foundation.moc"
