// The SQL of a "vorla://" link on the command line, as Startup carries it.
#include "appservices.h"
#include "serviceslots.h"
#include "startup.h"
#include "testmain.h"

#include <QQmlComponent>
#include <QQmlEngine>
#include <memory>

// Checks the link parser from both ends. A table feeds hand-written argument lists to the static
// Startup::sqlFromArguments, and a round trip feeds it links built by the share menu's script.
// Between them, one case follows a link through AppServices into the Startup object and checks the
// ServiceSlots pointer before, during and after the services' life. An empty string is the result
// for no link as well as for a link without SQL.
class TestStartup : public QObject
{
    Q_OBJECT

private slots:
    void sqlFromArguments_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QString>("sql");

        const QString prog = QStringLiteral("/usr/bin/vorla");
        // The program path and "x" are passed over, the first link gives "SELECT 1", and the
        // second is not used.
        QTest::newRow("first link wins") << QStringList{prog, "x", "vorla://query?sql=SELECT%201", "vorla://query?sql=SELECT%202"}
                                         << QStringLiteral("SELECT 1");
        QTest::newRow("program path x") << QStringList{"x", "vorla://query?sql=SELECT%201", "vorla://query?sql=SELECT%202"}
                                        << QStringLiteral("SELECT 1");
        // A plus is not read as a space, as form encoding would have it, so a+b survives whether
        // or not the plus is encoded.
        QTest::newRow("plus stays plus") << QStringList{prog, "vorla://query?sql=a+b"} << QStringLiteral("a+b");
        QTest::newRow("encoded plus") << QStringList{prog, "vorla://query?sql=a%2Bb"} << QStringLiteral("a+b");
        // Three encoded bytes make up one character, so decoding must gather the bytes before it
        // reads them as UTF-8.
        QTest::newRow("euro as UTF-8") << QStringList{prog, "vorla://query?sql=%E2%82%AC"} << QStringLiteral("\u20AC");
        QTest::newRow("no sql item") << QStringList{prog, "vorla://query"} << QString();
        QTest::newRow("empty sql item") << QStringList{prog, "vorla://query?sql="} << QString();
        QTest::newRow("other item only") << QStringList{prog, "vorla://query?q=SELECT%201"} << QString();
        QTest::newRow("scheme is case-sensitive") << QStringList{prog, "VORLA://query?sql=SELECT%201"} << QString();
        // The first argument is the program path and is not searched, even when it looks like a
        // link.
        QTest::newRow("link as program path") << QStringList{"vorla://query?sql=SELECT%201"} << QString();
        QTest::newRow("link as program path, more args")
            << QStringList{"vorla://query?sql=SELECT%201", "x"} << QString();
        QTest::newRow("no arguments at all") << QStringList{} << QString();
        // The scan ends at the first link whether or not it carries SQL, so "SELECT 2" is not
        // picked up.
        QTest::newRow("first link without sql stops the scan")
            << QStringList{prog, "vorla://query", "vorla://query?sql=SELECT%202"} << QString();
        // Line feed, carriage return with line feed, tab and a character outside the basic plane
        // must all come through unchanged.
        QTest::newRow("multi-line")
            << QStringList{prog, "vorla://query?sql=SELECT%201%0AFROM%20t%0D%0AWHERE%20a%20%3D%20'%C3%A9'%09--%20%F0%9F%98%80"}
            << QStringLiteral("SELECT 1\nFROM t\r\nWHERE a = '\u00E9'\t-- ") + QString::fromUtf8("\xF0\x9F\x98\x80");
        // %25 becomes a percent sign, which leaves %41 in the text. Decoding a second time would
        // turn that into A.
        QTest::newRow("percent decoded once") << QStringList{prog, "vorla://query?sql=LIKE%20'100%2541'"}
                                              << QStringLiteral("LIKE '100%41'");
        // The query is split into items before decoding, so the encoded & and = stay in the value
        // while the raw & ends it.
        QTest::newRow("ampersand and equals inside")
            << QStringList{prog, "vorla://query?sql=SELECT%20'a%26b%3Dc'&other=1"} << QStringLiteral("SELECT 'a&b=c'");
        QTest::newRow("sql not the first item") << QStringList{prog, "vorla://query?x=1&sql=SELECT%203"}
                                                << QStringLiteral("SELECT 3");
        QTest::newRow("raw text in the link") << QStringList{prog, QStringLiteral("vorla://query?sql=SELECT 'ü'")}
                                              << QStringLiteral("SELECT '\u00FC'");
        QTest::newRow("host and path not examined") << QStringList{prog, "vorla://elsewhere/p?sql=SELECT%204"}
                                                    << QStringLiteral("SELECT 4");
        QTest::newRow("markup is just text")
            << QStringList{prog, "vorla://query?sql=%3Cimg%20src%3D%22http%3A%2F%2F127.0.0.1%2Fx.png%22%3E"}
            << QStringLiteral("<img src=\"http://127.0.0.1/x.png\">");
        QTest::newRow("prefix only, not a link") << QStringList{prog, "xvorla://query?sql=SELECT%201"} << QString();
    }

    void sqlFromArguments()
    {
        QFETCH(QStringList, arguments);
        QFETCH(QString, sql);
        QCOMPARE(Startup::sqlFromArguments(arguments), sql);
    }

    // AppServices is what start-up and the end-to-end tests build the program
    // from: it sets the link's SQL and fills the slot, and clears it again.
    void servicesFillAndClearSlot()
    {
        QCOMPARE(ServiceSlots::startup, nullptr);
        {
            AppServices services({QStringLiteral("vorla"), QStringLiteral("vorla://query?sql=SELECT%2042")});
            QCOMPARE(ServiceSlots::startup, &services.startup());
            QCOMPARE(services.startup().sql(), QStringLiteral("SELECT 42"));
        }
        // The slot must be null again once the services are gone, or it would point at a destroyed
        // Startup.
        QCOMPARE(ServiceSlots::startup, nullptr);
    }

    // Every link the share menu copies comes back as the exact text it was
    // made from: the menu's own script builds the links here.
    void sharedLinksComeBackExactly()
    {
        QQmlEngine engine;
        QQmlComponent component(&engine);
        // Imports the script by its resource URL, so the engine needs no import path for the Vorla
        // module.
        component.setData("import QtQml\n"
                          "import \"qrc:/qt/qml/Vorla/src/qml/common/activity.js\" as Activity\n"
                          "QtObject { function link(s) { return Activity.deepLink(s) } }",
                          QUrl(QStringLiteral("qrc:/linkmaker.qml")));
        std::unique_ptr<QObject> maker(component.create());
        QVERIFY2(maker, qPrintable(component.errorString()));
        // The texts hold characters with a meaning in URLs, line breaks, non-ASCII text and an
        // emoji. The literal %2B must itself be encoded, or it would come back as a plus; the
        // empty text gives a link with an empty sql item.
        const QStringList texts{QStringLiteral("SELECT name\nFROM caf\u00e9"),
                                QStringLiteral("SELECT 1 + 2 -- 100% \"done\" & more?"),
                                QStringLiteral("a\r\n\tb ; c = d # e / f , g : h"),
                                QString::fromUtf8("SELECT '\xF0\x9F\x98\x80' AS face"),
                                QStringLiteral("%2B stays %2B"),
                                QString()};
        for (const QString &text : texts) {
            QVariant link;
            // Untyped QML functions take and return QVariant, so both arguments must be declared
            // as such for the call to be found.
            QVERIFY(QMetaObject::invokeMethod(maker.get(), "link", Q_RETURN_ARG(QVariant, link), Q_ARG(QVariant, text)));
            QVERIFY2(link.toString().startsWith(QStringLiteral("vorla://query?sql=")), qPrintable(link.toString()));
            // The leading "vorla" fills the place of the program path, which the parser skips.
            QCOMPARE(Startup::sqlFromArguments({QStringLiteral("vorla"), link.toString()}), text);
        }
    }
};

VORLA_TEST_MAIN(TestStartup)
#include "tst_startup.moc"
