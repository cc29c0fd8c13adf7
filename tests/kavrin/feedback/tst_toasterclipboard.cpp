// ctest-labels: qml
// The toast stack's copying reaches the real system clipboard (in-process
// under the offscreen platform) and leaves the text exactly as given, which a
// hidden text editor would not.
#include "testmain.h"
#include "windowhost.h"

#include <QClipboard>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>

#include <memory>

namespace {
// No-break space, CR LF, a lone CR, a line separator and a tab.
const QString kTricky = QStringLiteral("a\u00A0b\r\nc\rd\u2028e\tf");

// Depth-first search over visual children, the root itself included, returning the first match in
// child order. It follows childItems() rather than QObject parentage, and a null root gives
// nullptr.
QQuickItem *findNamed(QQuickItem *root, const QString &name)
{
    if (!root)
        return nullptr;
    if (root->objectName() == name)
        return root;
    const auto children = root->childItems();
    for (QQuickItem *child : children) {
        if (QQuickItem *found = findNamed(child, name))
            return found;
    }
    return nullptr;
}
} // namespace

// Each test gets its own window and engine. The clipboard belongs to the whole process, so init()
// also puts a known text there, which keeps one test's copy from satisfying the next.
class TestToasterClipboard : public QObject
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

    void copyToClipboardKeepsEveryCharacter()
    {
        QQuickItem *toaster = makeToaster();
        QVERIFY(toaster);
        // An untyped parameter of a QML function is a QVariant to the meta-object, so the string
        // is wrapped to match that signature.
        QVERIFY(QMetaObject::invokeMethod(toaster, "copyToClipboard", Q_ARG(QVariant, QVariant(kTricky))));
        const QString got = QGuiApplication::clipboard()->text();
        QCOMPARE(got.toUtf8(), kTricky.toUtf8());
    }

    void emptyTextLeavesTheClipboardAlone()
    {
        QQuickItem *toaster = makeToaster();
        QVERIFY(toaster);
        QVERIFY(QMetaObject::invokeMethod(toaster, "copyToClipboard", Q_ARG(QVariant, QVariant(QString()))));
        // The text is the one init() set. A copy carried out with the empty string would have
        // replaced it.
        QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("before"));
    }

    void copyButtonCopiesTheMessageExactly()
    {
        QQuickItem *toaster = makeToaster();
        QVERIFY(toaster);
        QVERIFY(QMetaObject::invokeMethod(toaster, "show", Q_ARG(QVariant, QVariant(kTricky)),
                                          Q_ARG(QVariant, QVariant(0)), Q_ARG(QVariant, QVariant(60000)),
                                          Q_ARG(QVariant, QVariant(true))));
        QQuickItem *button = nullptr;
        // The macro evaluates the whole expression again until it holds, so each try searches the
        // tree anew and leaves the pointer in button. Searching from the content item finds the
        // button wherever in the window the toast is parented.
        QTRY_VERIFY((button = findNamed(m_host->window()->contentItem(), QStringLiteral("_copyButton")))
                    && button->width() > 0 && button->isVisible());
        QTest::qWait(200); // the toast's layout and fade-in
        // The centre is computed in the button's own coordinates, while mouseClick() wants window
        // ones. A 20 by 20 button at (400, 250) is clicked at (410, 260).
        const QPointF centre = button->mapToScene(QPointF(button->width() / 2, button->height() / 2));
        QTest::mouseClick(m_host->window(), Qt::LeftButton, {}, centre.toPoint());
        QCOMPARE(QGuiApplication::clipboard()->text().toUtf8(), kTricky.toUtf8());
    }

    // Why the library does not copy through a hidden text editor.
    void hiddenTextEditChangesTheText()
    {
        QQmlComponent component(&m_host->engine());
        component.setData("import QtQuick\nTextEdit { visible: false }", QUrl(QStringLiteral("file:///textedit.qml")));
        std::unique_ptr<QObject> edit(component.create());
        QVERIFY2(edit, qPrintable(component.errorString()));
        edit->setProperty("text", kTricky);
        QMetaObject::invokeMethod(edit.get(), "selectAll");
        QMetaObject::invokeMethod(edit.get(), "copy");
        const QString got = QGuiApplication::clipboard()->text();
        // The text must differ as a whole, and the no-break space and both carriage returns must
        // be gone.
        QVERIFY(got != kTricky);
        QVERIFY(!got.contains(QChar(0x00A0)));
        QVERIFY(!got.contains(QLatin1Char('\r')));
    }

private:
    // An id is not visible outside its document, so the alias exposes the Toaster as a property of
    // the window.
    QQuickItem *makeToaster()
    {
        return m_host->make("import QtQuick\nimport Kavrin\n"
                          "Window { width: 500; height: 300; visible: true\n"
                          "  property alias toaster: toaster\n"
                          "  Toaster { id: toaster } }",
                            "toaster");
    }

    std::unique_ptr<WindowHost> m_host;
};

VORLA_TEST_MAIN(TestToasterClipboard)
#include "tst_toasterclipboard.moc"
