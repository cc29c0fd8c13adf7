// The value inspector's JSON reading in C++ held against the script engine
// it stands in for: every character the engine's trim() takes away is
// trimmed, and a text it prints is printed as the engine prints it.
#include "jsonreprint.h"
#include "testmain.h"

#include <QJSEngine>

class TestJsonReprint : public QObject
{
    Q_OBJECT

    QJSEngine m_engine;

    // What the engine makes of `text`: the document printed again, or
    // nothing when it reads no JSON object or array there.
    QString engine(const QString &text)
    {
        QJSValue f = m_engine.evaluate(QStringLiteral(
            "(function (s) { var t = s.trim(); if (t.length < 2 || (t[0] !== '{' && t[0] !== '[')) return null;"
            " try { return JSON.stringify(JSON.parse(t), null, 2); } catch (e) { return null; } })"));
        const QJSValue v = f.call({text});
        return v.isString() ? v.toString() : QString();
    }

private slots:
    // Every character the engine trims, one by one, on both sides.
    void trimsWhatTheEngineTrims()
    {
        const QJSValue list = m_engine.evaluate(QStringLiteral(
            "(function () { var r = []; for (var c = 0; c < 0x10000; ++c) {"
            " if ((String.fromCharCode(c) + 'x').trim().length === 1) r.push(c); } return r; })()"));
        const int n = list.property(QStringLiteral("length")).toInt();
        QVERIFY(n > 20);
        for (int k = 0; k < n; ++k) {
            const QChar c(char16_t(list.property(quint32(k)).toInt()));
            const QString text = QString(c) + QStringLiteral("x") + QString(c);
            QCOMPARE(JsonReprint::trimmed(text).toString(), QStringLiteral("x"));
        }
        QCOMPARE(JsonReprint::trimmed(QStringLiteral("\u200bx")).toString(), QStringLiteral("\u200bx"));
    }

    void printsAsTheEngine_data()
    {
        QTest::addColumn<QString>("text");
        QTest::newRow("next line before an array") << QStringLiteral("\u0085[1, 2]");
        QTest::newRow("next line around an object") << QStringLiteral("\u0085{\"a\": 1}\u0085");
        QTest::newRow("no-break space before an object") << QStringLiteral("\u00a0{\"a\": [true, null]}");
        QTest::newRow("line separator after an array") << QStringLiteral("[\"x\"]\u2028");
    }
    void printsAsTheEngine()
    {
        QFETCH(QString, text);
        const QString expected = engine(text);
        QVERIFY(!expected.isEmpty());
        QString printed;
        QCOMPARE(JsonReprint::reprint(text, printed), JsonReprint::Outcome::Printed);
        QCOMPARE(printed, expected);
    }
};

VORLA_TEST_MAIN(TestJsonReprint)
#include "tst_jsonreprint.moc"
