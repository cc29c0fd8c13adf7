// The desktop colour scheme behind the "system" theme mode: read from the
// platform, re-read on theme and palette changes, injectable in tests, and the
// same instance for QML as for the program.
#include "appearance.h"
#include "appservices.h"
#include "testmain.h"

#include <QPalette>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QSignalSpy>
#include <QWindow>

#include <memory>

// Registers the enum with the metatype system, so that a test table can hold it as a column and
// QFETCH can read it back. The macro specialises a Qt template and therefore has to stand outside
// the anonymous namespace below.
Q_DECLARE_METATYPE(Appearance::Scheme)

namespace {
QPalette paletteWithWindow(const QColor &window)
{
    // Starts from the current palette, so the Window role is the one colour that differs and a
    // change in the result can come from nothing else.
    QPalette p = QGuiApplication::palette();
    p.setColor(QPalette::Window, window);
    return p;
}
}

class TestAppearance : public QObject
{
    Q_OBJECT

private slots:
    // Runs after every data row as well as every test, failed ones included. The application
    // palette is shared by the whole process: without this reset the "near black" row would leave
    // it dark, and the next row of paletteLightness would fail its check that a new Appearance
    // starts light.
    void cleanup() { QGuiApplication::setPalette(QPalette()); }

    void injectedScheme_data()
    {
        QTest::addColumn<Appearance::Scheme>("initial");
        QTest::addColumn<Appearance::Scheme>("next");
        QTest::addColumn<int>("event");
        QTest::addColumn<bool>("darkBefore");
        QTest::addColumn<bool>("darkAfter");
        QTest::addColumn<int>("notifications");

        using S = Appearance::Scheme;
        QTest::newRow("theme change to dark") << S::Light << S::Dark << int(QEvent::ThemeChange) << false << true << 1;
        QTest::newRow("palette change to light") << S::Dark << S::Light << int(QEvent::ApplicationPaletteChange) << true << false << 1;
        QTest::newRow("unknown reads light") << S::Dark << S::Unknown << int(QEvent::ThemeChange) << true << false << 1;
        QTest::newRow("same answer, no signal") << S::Dark << S::Dark << int(QEvent::ThemeChange) << true << true << 0;
        // The reader would answer Dark by now, yet dark() has to stay false: a font change must
        // not make the object ask again.
        QTest::newRow("other events read nothing") << S::Light << S::Dark << int(QEvent::FontChange) << false << false << 0;
    }

    void injectedScheme()
    {
        QFETCH(Appearance::Scheme, initial);
        QFETCH(Appearance::Scheme, next);
        QFETCH(int, event);
        QFETCH(bool, darkBefore);
        QFETCH(bool, darkAfter);
        QFETCH(int, notifications);

        // The reader captures this variable by reference, so assigning to it later changes the
        // next answer without telling the object. It is declared before the object so that it
        // outlives the reader.
        Appearance::Scheme reported = initial;
        Appearance appearance([&reported] { return reported; });
        QCOMPARE(appearance.dark(), darkBefore);
        // Attached after the first check, so the count covers what the event causes and not the
        // initial reading.
        QSignalSpy changed(&appearance, &Appearance::darkChanged);

        reported = next;
        // A theme change is delivered to the windows, a palette change to the
        // application object: both pass the application's filters.
        QWindow window;
        QEvent e(static_cast<QEvent::Type>(event));
        // sendEvent delivers before it returns, so the results can be compared without running an
        // event loop. The window never needs to be shown.
        QCoreApplication::sendEvent(&window, &e);
        QCOMPARE(appearance.dark(), darkAfter);
        QCOMPARE(changed.count(), notifications);
    }

    // Without a scheme from the platform theme (the offscreen platform
    // reports none) the application palette decides.
    void paletteLightness_data()
    {
        QTest::addColumn<QColor>("window");
        QTest::addColumn<bool>("dark");
        QTest::newRow("near black") << QColor(0x20, 0x20, 0x20) << true;
        // This row and the next pin the threshold: a window colour of lightness 127 is still dark,
        // 128 is already light.
        QTest::newRow("lightness 127") << QColor::fromHsl(0, 0, 127) << true;
        QTest::newRow("lightness 128") << QColor::fromHsl(0, 0, 128) << false;
        QTest::newRow("light grey") << QColor(0xef, 0xef, 0xef) << false;
    }

    void paletteLightness()
    {
        QFETCH(QColor, window);
        QFETCH(bool, dark);
        Appearance appearance;
        // Every row must start light, since the expected count depends on it: a dark palette is
        // then one change and gives one signal, a light one changes nothing and gives none.
        QVERIFY(!appearance.dark());
        QSignalSpy changed(&appearance, &Appearance::darkChanged);
        QGuiApplication::setPalette(paletteWithWindow(window));
        QCOMPARE(Appearance::platformScheme(), dark ? Appearance::Scheme::Dark : Appearance::Scheme::Light);
        QCOMPARE(appearance.dark(), dark);
        QCOMPARE(changed.count(), dark ? 1 : 0);
    }

    void qmlSeesTheProgramsInstance()
    {
        AppServices services({QStringLiteral("vorla")});
        // Declared after the services, so it is destroyed before them and no QML object outlives
        // the instance it refers to.
        QQmlEngine engine;
        engine.addImportPath(QStringLiteral("qrc:/qt/qml"));
        QQmlComponent component(&engine);
        component.setData("import QtQml\nimport Vorla\nQtObject {\n"
                          "  property QtObject instance: Appearance\n"
                          "  property bool dark: Appearance.dark\n}\n",
                          QUrl(QStringLiteral("qrc:/tst/Probe.qml")));
        std::unique_ptr<QObject> probe(component.create());
        QVERIFY2(probe, qPrintable(component.errorString()));
        QCOMPARE(probe->property("instance").value<QObject *>(), &services.appearance());
        // With C++ ownership the engine's garbage collector leaves the object alone, which matters
        // because AppServices holds it.
        QCOMPARE(QJSEngine::objectOwnership(&services.appearance()), QJSEngine::CppOwnership);
        QCOMPARE(probe->property("dark").toBool(), false);

        // The QML property is a binding, so it follows the palette only if the change is notified.
        // Going dark and back shows that it is evaluated again each time, not just once at
        // creation.
        QGuiApplication::setPalette(paletteWithWindow(QColor(0x10, 0x10, 0x10)));
        QCOMPARE(probe->property("dark").toBool(), true);
        QGuiApplication::setPalette(QPalette());
        QCOMPARE(probe->property("dark").toBool(), false);
    }
};

VORLA_TEST_MAIN(TestAppearance)
#include "tst_appearance.moc"
