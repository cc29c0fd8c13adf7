// ctest-labels: process
// The docking, resizing and canvas components drawn by a child process on a
// real X server (xvfb-run, xcb), one PNG per component in the build folder,
// a few pixels checked in each.
#include "libraryfonts.h"
#include "testenv.h"
#include "xvfbshots.h"

#include <QDir>
#include <QGuiApplication>
#include <QImage>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QSignalSpy>
#include <QtTest>

#include <memory>

namespace {
// Draws the canvas components once in a child process and checks the saved pictures in the parent.
// The same executable plays both roles: with VORLA_CANVAS_SHOTS set, main() hands over to shoot(),
// which shows this scene and writes the PNGs into the folder the variable names. Without it the
// tests run, and initTestCase() has to produce the pictures before the other test functions load
// them. The objectName strings tie the scene, the file names and the pixel rows together.
const char *kScene = R"(
import QtQuick
import Kavrin
Window {
    width: 1280
    height: 800
    color: "#808080"
    Grid {
        columns: 5
        spacing: 12
        Resizable {
            objectName: "Resizable"; width: 200; height: 120
            Rectangle { anchors.fill: parent; color: "#ff0000" }
        }
        WindowFrame {
            objectName: "WindowFrame"; width: 240; height: 160; title: "Frame"; showShadow: false
            Rectangle { anchors.fill: parent; color: "#0000ff" }
        }
        ZoomPan {
            objectName: "ZoomPan"; width: 240; height: 160; zoomLevel: 2
            Rectangle { width: 50; height: 50; color: "#ff0000" }
        }
        TabDock {
            objectName: "TabDock"; width: 240
            tabItems: [{ label: "One" }, { label: "Two", closable: true }]
        }
        Item {
            width: 240; height: 136
            Dock { objectName: "Dock"; anchors.fill: parent; apps: [{ label: "a", color: "#ff0000" }] }
        }
        Item {
            width: 240; height: 100
            Item { id: spot; x: 60; y: 70; width: 120; height: 20 }
            FloatingToolbar { objectName: "FloatingToolbar"; open: true; target: spot; actions: [{ icon: "" }, { icon: "" }] }
        }
        FloatingIsland { objectName: "FloatingIsland" }
        Rectangle {
            width: 200; height: 120; color: "#00ff00"
            SelectionRect { objectName: "SelectionRect"; anchors.fill: parent }
        }
        Item {
            width: 240; height: 160
            Flickable { id: view; width: 100; height: 100; contentWidth: 400; contentHeight: 400; contentY: 200 }
            MiniMap { objectName: "MiniMap"; x: 120; scrollTarget: view; thumbColor: "#ff0000" }
        }
        RulerBar { objectName: "RulerBar"; width: 240; guidePos: 120.5 }
    }
}
)";

// Each name needs an item with that objectName in the scene, because shoot() looks it up and uses
// the result directly. The same name becomes the PNG's base name.
const QStringList kTypes = {"Resizable", "WindowFrame", "ZoomPan", "TabDock", "Dock", "FloatingToolbar",
                            "FloatingIsland", "SelectionRect", "MiniMap", "RulerBar"};

// The child: shows the scene, waits for the ruler's paint, the dock's bar and
// the tool bar's fade, then writes one PNG a component.
int shoot(int argc, char *argv[], const QString &dir)
{
    QGuiApplication app(argc, argv);
    LibraryFonts::registerAll();
    QQmlEngine engine;
    // Lets the engine find the Kavrin module among the compiled-in resources when the scene
    // imports it.
    engine.addImportPath(QStringLiteral("qrc:/qt/qml"));
    QQmlComponent component(&engine);
    // The scene is compiled from memory; the URL just serves as its base address and as the name
    // shown in errors.
    component.setData(kScene, QUrl(QStringLiteral("qrc:/canvasshots/Scene.qml")));
    // Declared after the engine, so the window is destroyed before it. The pointer is null when
    // the QML fails to build or its root is no window.
    std::unique_ptr<QQuickWindow> window(qobject_cast<QQuickWindow *>(component.create()));
    if (!window) {
        qWarning("%s", qPrintable(component.errorString()));
        return 2;
    }
    auto *ruler = window->findChild<QQuickItem *>(QStringLiteral("RulerBar"));
    auto *toolbar = window->findChild<QQuickItem *>(QStringLiteral("FloatingToolbar"));
    window->show();
    // qWaitFor() keeps the event loop running while it polls, which painting and the fade both
    // need. A shot taken earlier could show an empty ruler or a half transparent tool bar.
    if (!QTest::qWaitFor([&] { return ruler->property("_paints").toInt() > 0 && toolbar->opacity() == 1.0; }, 20000)) {
        qWarning("the scene did not settle");
        return 3;
    }
    // The spy exists before update() asks for a frame, so the resulting swap cannot be missed.
    QSignalSpy frame(window.get(), &QQuickWindow::frameSwapped);
    window->update();
    // A threaded render loop may swap before the wait begins, so the count
    // is read rather than waited on.
    if (!QTest::qWaitFor([&] { return !frame.isEmpty(); }, 5000))
        return 4;
    const QImage shot = window->grabWindow();
    for (const QString &name : kTypes) {
        auto *item = window->findChild<QQuickItem *>(name);
        // Maps the item's own rectangle to window coordinates, wherever it is nested. WindowFrame,
        // for example, starts at x 252: the first column is 240 wide because of the tool bar's
        // holder, plus 12 of spacing.
        const QRectF r = item->mapRectToScene(QRectF(0, 0, item->width(), item->height()));
        // Scene units serve directly as image pixels, which holds at a device pixel ratio of 1.
        if (!shot.copy(r.toAlignedRect()).save(dir + QLatin1Char('/') + name + QStringLiteral(".png")))
            return 5;
    }
    return 0;
}

// Compares channel by channel with the limit included, and ignores alpha. Against a wanted 128, a
// value of 140 passes and 141 fails.
bool near(const QColor &c, const QColor &want, int tol = 12)
{
    return qAbs(c.red() - want.red()) <= tol && qAbs(c.green() - want.green()) <= tol
        && qAbs(c.blue() - want.blue()) <= tol;
}
} // namespace

class TestCanvasShots : public QObject
{
    Q_OBJECT

private:
    QString m_dir;

    QImage shot(const QString &name) { return shotImage(m_dir, name); }

private slots:
    void initTestCase()
    {
        m_dir = QStringLiteral(VORLA_BUILD_DIR "/canvas-shots");
        // The variable name must be the one main() reads, and the screen has the same 1280 by 800
        // size as the scene's window.
        const XvfbShots run = shootUnderXvfb(QStringLiteral("VORLA_CANVAS_SHOTS"), m_dir, QStringLiteral("1280x800x24"));
        VERIFY_XVFB_SHOTS(run);
    }

    void everyComponentShot()
    {
        for (const QString &name : kTypes) {
            const QImage img = shot(name);
            QVERIFY2(!img.isNull(), qPrintable(name));
            // The lower limit catches a component whose layout collapsed to a sliver yet still
            // gave a file.
            QVERIFY2(img.width() >= 16 && img.height() >= 16, qPrintable(name));
        }
    }

    void pixels_data()
    {
        // Points are counted from the component's own top left corner, not the window's.
        QTest::addColumn<QString>("type");
        QTest::addColumn<QPoint>("at");
        QTest::addColumn<QColor>("expect");
        QTest::newRow("resizable content") << "Resizable" << QPoint(100, 60) << QColor("#ff0000");
        // 4 px in from the bottom right corner of the 200 by 120 item.
        QTest::newRow("resizable grip") << "Resizable" << QPoint(196, 116) << QColor("#C8CEDF");
        QTest::newRow("window title bar") << "WindowFrame" << QPoint(120, 4) << QColor("#F8F8FD");
        QTest::newRow("window close dot") << "WindowFrame" << QPoint(16, 18) << QColor("#ff5f57");
        QTest::newRow("window expand dot") << "WindowFrame" << QPoint(54, 18) << QColor("#28c840");
        QTest::newRow("window content") << "WindowFrame" << QPoint(120, 100) << QColor("#0000ff");
        // The 50 px square at zoom level 2 covers 100 px. So 90 is still red, while 110 in the
        // next row shows the window's grey.
        QTest::newRow("zoomed content, inside") << "ZoomPan" << QPoint(90, 90) << QColor("#ff0000");
        QTest::newRow("zoomed content, outside") << "ZoomPan" << QPoint(110, 60) << QColor("#808080");
        // This row and the next sit one pixel apart, so a shift of either the indicator or the
        // line by a pixel shows up.
        QTest::newRow("tab indicator above the line") << "TabDock" << QPoint(10, 36) << QColor("#1A60F2");
        QTest::newRow("tab bottom line") << "TabDock" << QPoint(10, 37) << QColor("#E2E5F0");
        QTest::newRow("dock tile") << "Dock" << QPoint(120, 80) << QColor("#ff0000");
        QTest::newRow("tool bar surface") << "FloatingToolbar" << QPoint(4, 23) << QColor("#FFFFFF");
        QTest::newRow("island pill") << "FloatingIsland" << QPoint(10, 16) << QColor("#0d0d0d");
        // The green belongs to the rectangle under the overlay and must come through unchanged.
        QTest::newRow("selection overlay draws nothing at rest") << "SelectionRect" << QPoint(100, 60) << QColor("#00ff00");
        QTest::newRow("minimap background") << "MiniMap" << QPoint(50, 10) << QColor("#F8F8FD");
        QTest::newRow("minimap thumb border") << "MiniMap" << QPoint(12, 60) << QColor("#ff0000");
        QTest::newRow("ruler background") << "RulerBar" << QPoint(55, 5) << QColor("#e8e8ee");
        // A one pixel line centred on 120.5 fills exactly pixel column 120.
        QTest::newRow("ruler guide") << "RulerBar" << QPoint(120, 3) << QColor("#1A60F2");
    }

    void pixels()
    {
        QFETCH(QString, type);
        QFETCH(QPoint, at);
        QFETCH(QColor, expect);
        const QImage img = shot(type);
        QVERIFY(!img.isNull());
        const QColor c = img.pixelColor(at);
        QVERIFY2(near(c, expect), qPrintable(c.name() + QStringLiteral(" for ") + expect.name()));
    }
};

int main(int argc, char *argv[])
{
    // Decided before anything else is set up: shoot() creates its own QGuiApplication, and a
    // process may hold just one.
    const QString dir = qEnvironmentVariable("VORLA_CANVAS_SHOTS");
    if (!dir.isEmpty())
        return shoot(argc, argv, dir);
    TestEnv::prepare();
    QGuiApplication app(argc, argv);
    TestCanvasShots tc;
    return QTest::qExec(&tc, argc, argv);
}

#include "tst_canvasshots.moc"
