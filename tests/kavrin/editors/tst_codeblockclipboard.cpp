// ctest-labels: qml
// A host that passes the code block's copyRequested to the library's
// clipboard call puts the code on the real system clipboard (in-process
// under the offscreen platform) exactly as the block holds it.
#include "testmain.h"

#include <QClipboard>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>

#include <memory>

namespace {
// The alias is what lets the C++ side reach the block, as a QML id cannot be looked up from there.
// The handler hands on the signal's text unchanged.
const char *kHost = R"(
import QtQuick
import Kavrin
Window {
    width: 500
    height: 300
    visible: true
    property alias block: block
    CodeBlock {
        id: block
        width: 460
        onCopyRequested: (text) => KavrinClipboard.setText(text)
    }
}
)";
} // namespace

class TestCodeBlockClipboard : public QObject
{
    Q_OBJECT

private slots:
    void copyButtonPutsTheCodeOnTheClipboard_data()
    {
        QTest::addColumn<QString>("code");
        QTest::newRow("tabs and CR LF") << QStringLiteral("select\t1\r\nfrom\tt\r\n");
        // QTextDocument's plain text turns no-break spaces into ordinary ones, so a copy read back
        // from there would fail this row.
        QTest::newRow("no-break space") << QStringLiteral("a\u00A0=\u00A0'b'");
        // Both characters are surrogate pairs in UTF-16, which must not be split or replaced.
        QTest::newRow("non-BMP") << QStringLiteral("select '\U0001F600' -- \U00010348");
        QTest::newRow("markup") << QStringLiteral("<b>x</b><img src='http://127.0.0.1:9/p'>");
    }

    void copyButtonPutsTheCodeOnTheClipboard()
    {
        QFETCH(QString, code);
        QQmlEngine engine;
        engine.addImportPath(QStringLiteral("qrc:/qt/qml"));
        QQmlComponent component(&engine);
        component.setData(kHost, QUrl(QStringLiteral("file:///codeblockhost.qml")));
        std::unique_ptr<QQuickWindow> window(qobject_cast<QQuickWindow *>(component.create()));
        QVERIFY2(window, qPrintable(component.errorString()));
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
        auto *block = qvariant_cast<QQuickItem *>(window->property("block"));
        QVERIFY(block);
        block->setProperty("code", code);
        // A known text goes in first, so that a click that copies nothing leaves "before" and
        // fails instead of passing on an earlier row's code.
        QGuiApplication::clipboard()->setText(QStringLiteral("before"));
        auto *button = block->findChild<QQuickItem *>(QStringLiteral("_copyBtn"));
        QVERIFY(button);
        // Before layout the button may have no width, and its computed centre would then lie on
        // its edge.
        QTRY_VERIFY(button->width() > 0);
        const QPointF centre = button->mapToScene(QPointF(button->width() / 2, button->height() / 2));
        QTest::mouseClick(window.get(), Qt::LeftButton, {}, centre.toPoint());
        // The bytes are compared, so a changed line end or a swapped space counts as a difference.
        QCOMPARE(QGuiApplication::clipboard()->text().toUtf8(), code.toUtf8());
    }
};

VORLA_TEST_MAIN(TestCodeBlockClipboard)
#include "tst_codeblockclipboard.moc"
