// ctest-links: Kavrin
// The text source a code editor reads its text through: a keystroke only
// marks the text changed, the text is read from the item once when asked,
// a change of format alone says nothing, and a follower picks up its item's
// change signal.
#include "kavrintextsource.h"
#include "testmain.h"

#include <QSignalSpy>
#include <QtTest>

namespace {
// A text item as the source sees one: a text, its length, a change signal,
// and a count of the times its text was read.
class TextItem : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QString text READ text WRITE setText NOTIFY textChanged)
    Q_PROPERTY(int length READ length NOTIFY textChanged)

public:
    QString text() const
    {
        ++reads;
        return m_text;
    }
    void setText(const QString &text)
    {
        m_text = text;
        emit textChanged();
    }
    int length() const { return int(m_text.size()); }

    mutable int reads = 0;

signals:
    void textChanged();

private:
    QString m_text;
};

// A source whose owner says when the text changes (follows off), as the
// code editor is, holding `text` as its item shows it.
struct Owned
{
    TextItem item;
    KavrinTextSource source;

    explicit Owned(const QString &text)
    {
        source.setFollows(false);
        source.setItem(&item);
        source.setText(text);
        item.setText(source.text());
        source.reread();
        item.reads = 0;
    }
};
} // namespace

class TestKavrinTextSource : public QObject
{
    Q_OBJECT

private slots:
    // Each edit that changes the length is passed on without a read; the
    // text is read once when asked and then kept.
    void editsAreReadOnlyWhenAsked()
    {
        Owned o(QStringLiteral("select 1"));
        TextItem &item = o.item;
        KavrinTextSource &source = o.source;
        QSignalSpy changed(&source, &KavrinTextSource::textChanged);
        for (const char *typed : {"select 12", "select 123", "select 1234"}) {
            item.setText(QString::fromLatin1(typed));
            source.edited();
        }
        QCOMPARE(changed.count(), 3);
        QCOMPARE(item.reads, 0);
        QCOMPARE(source.text(), QStringLiteral("select 1234"));
        QCOMPARE(source.slice(7, 100), QStringLiteral("1234"));
        QCOMPARE(source.slice(-5, 6), QStringLiteral("select"));
        QCOMPARE(item.reads, 1);
    }

    // A change that keeps the length: said only when the text differs.
    void sameLengthChanges_data()
    {
        QTest::addColumn<QString>("after");
        QTest::addColumn<int>("notices");
        QTest::newRow("a format only") << QStringLiteral("select 1") << 0;
        QTest::newRow("a character typed over another") << QStringLiteral("select 2") << 1;
    }
    void sameLengthChanges()
    {
        QFETCH(QString, after);
        QFETCH(int, notices);
        Owned o(QStringLiteral("select 1"));
        QSignalSpy changed(&o.source, &KavrinTextSource::textChanged);
        o.item.setText(after);
        o.source.edited();
        QCOMPARE(changed.count(), notices);
        QCOMPARE(o.source.text(), after);
    }

    // A host's text comes in through `text`; the same text again says
    // nothing, and the item's own form of it is taken on a reread.
    void hostWrites()
    {
        TextItem item;
        KavrinTextSource source;
        source.setFollows(false);
        source.setItem(&item);
        QSignalSpy changed(&source, &KavrinTextSource::textChanged);
        source.setText(QStringLiteral("a\r\nb"));
        source.setText(QStringLiteral("a\r\nb"));
        QCOMPARE(changed.count(), 1);
        item.setText(QStringLiteral("a\nb"));
        source.reread();
        QCOMPARE(changed.count(), 2);
        QCOMPARE(source.text(), QStringLiteral("a\nb"));
        source.reread();
        QCOMPARE(changed.count(), 2);
    }

    // A follower takes its item's change signal, and another item's text
    // once it names another item.
    void followsItsItem()
    {
        TextItem first;
        TextItem second;
        first.setText(QStringLiteral("one"));
        second.setText(QStringLiteral("two"));
        KavrinTextSource source;
        source.setItem(&first);
        QCOMPARE(source.text(), QStringLiteral("one"));
        QSignalSpy changed(&source, &KavrinTextSource::textChanged);
        first.setText(QStringLiteral("one more"));
        QCOMPARE(changed.count(), 1);
        QCOMPARE(source.text(), QStringLiteral("one more"));
        source.setItem(&second);
        QCOMPARE(changed.count(), 2);
        QCOMPARE(source.text(), QStringLiteral("two"));
        first.setText(QStringLiteral("not followed"));
        QCOMPARE(changed.count(), 2);
    }
};

VORLA_TEST_MAIN(TestKavrinTextSource)
#include "tst_kavrintextsource.moc"
