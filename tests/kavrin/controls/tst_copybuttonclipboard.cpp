// ctest-labels: qml
// A host that wires the copy button's request to the library's clipboard
// helper puts the text on the real system clipboard (in-process under the
// offscreen platform) exactly as given.
#include "testmain.h"
#include "windowhost.h"

#include <QClipboard>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>

#include <memory>

// Each data row shows a button with its text, clicks it with a simulated mouse and compares the
// clipboard with that text as UTF-8 bytes. init and cleanup give each row its own window host, and
// the handler in the QML source joins the button to the clipboard helper.
class TestCopyButtonClipboard : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        m_host = std::make_unique<WindowHost>();
        QGuiApplication::clipboard()->setText(QStringLiteral("before"));
    }

    void cleanup()
    {
        m_host.reset();
    }

    void clickCopiesExactly_data()
    {
        QTest::addColumn<QString>("text");
        // A path through a text document would fail here, since its plain text turns no-break
        // spaces into spaces and line separators into line feeds.
        QTest::newRow("no-break space, CR LF, lone CR, line separator, tab")
            << QStringLiteral("a\u00A0b\r\nc\rd\u2028e\tf");
        QTest::newRow("markup stays text") << QStringLiteral("<b>x</b>&amp;");
        // The first character takes two UTF-16 units, so a copy that splits or drops half of the
        // pair is caught.
        QTest::newRow("non-BMP") << QStringLiteral("\U0001F600 select 1;");
    }

    void clickCopiesExactly()
    {
        QFETCH(QString, text);
        QQuickItem *button = makeButton(text);
        QVERIFY(button);
        const QPointF centre = button->mapToScene(QPointF(button->width() / 2, button->height() / 2));
        QTest::mouseClick(m_host->window(), Qt::LeftButton, {}, centre.toPoint());
        // Nothing waits here, so the copy must be done by the time the click returns.
        QCOMPARE(QGuiApplication::clipboard()->text().toUtf8(), text.toUtf8());
        QCOMPARE(button->property("_copied").toBool(), true);
    }

private:
    QQuickItem *makeButton(const QString &text)
    {
        auto *button = m_host->make("import QtQuick\nimport Kavrin\n"
                          "Window { width: 200; height: 100; visible: true\n"
                          "  property alias button: button\n"
                          "  CopyButton { id: button; x: 20; y: 20; label: \"Copy\"\n"
                          "    onCopyRequested: (t) => KavrinClipboard.setText(t) } }",
                                    "button");
        // Setting the text as a property keeps quotes and line breaks out of the QML source, where
        // they would need escaping.
        if (button)
            button->setProperty("text", text);
        return button;
    }

    std::unique_ptr<WindowHost> m_host;
};

VORLA_TEST_MAIN(TestCopyButtonClipboard)
#include "tst_copybuttonclipboard.moc"
