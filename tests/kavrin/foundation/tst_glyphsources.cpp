// Every glyph the library's documents write comes from a font the library
// carries: an icon is an Icons value drawn by Icon in the Phosphor font, and
// a symbol written as text must be one the text font draws itself. Emoji and
// pictographs the text font lacks would be drawn by whatever fallback font a
// machine has (a box where it has none), and a private-use code point in the
// text font picks any font that uses that point.
#include "testmain.h"

#include <QDirIterator>
#include <QFile>
#include <QRawFont>
#include <QRegularExpression>

namespace {
// Documents whose emoji are content, not icons: the emoji picker's table and
// the reaction bar's choice of reactions (the glyph table itself is
// compiled, kavrinicons.h). The editor documents (code editor, schema browser, Markdown view)
// are held to the rule like every other.
bool exempt(const QString &relative)
{
    return relative == QLatin1String("media/EmojiTable.js")
           || relative == QLatin1String("chat/ReactionBar.qml");
}

bool privateUse(char32_t c)
{
    return (c >= 0xE000 && c <= 0xF8FF) || c >= 0xF0000;
}

// Spaces, joiners, marks and line or paragraph separators: code handles
// them, nothing draws them as glyphs.
bool formatting(char32_t c)
{
    return (c >= 0x2000 && c <= 0x200F) || (c >= 0x2028 && c <= 0x202F) || (c >= 0x2060 && c <= 0x206F)
           || c == 0xFEFF;
}

// Whether `c`, written as text, would not come from the text font itself:
// a private-use point, or any symbol past the Latin, Greek and Cyrillic
// letters that the text font lacks (pictographs and emoji, geometric shapes,
// Braille, mathematical operators, box drawing).
bool drawnElsewhere(const QRawFont &text, char32_t c)
{
    if (privateUse(c))
        return true;
    if (c < 0x2000 || formatting(c))
        return false;
    return !text.supportsCharacter(uint(c));
}

// The code points a line writes, literally or as \uXXXX, \u{X…} escapes
// (a surrogate pair of escapes counts as the one character it makes).
QList<char32_t> codePoints(const QString &line)
{
    static const QRegularExpression escape(QStringLiteral(R"(\\u\{([0-9A-Fa-f]+)\}|\\u([0-9A-Fa-f]{4}))"));
    QString decoded;
    qsizetype at = 0;
    auto it = escape.globalMatch(line);
    while (it.hasNext()) {
        const auto m = it.next();
        decoded += line.mid(at, m.capturedStart() - at);
        const uint value = (m.captured(1).isEmpty() ? m.captured(2) : m.captured(1)).toUInt(nullptr, 16);
        if (value > 0xFFFF)
            decoded += QString::fromUcs4(reinterpret_cast<const char32_t *>(&value), 1);
        else
            decoded += QChar(char16_t(value));
        at = m.capturedEnd();
    }
    decoded += line.mid(at);
    QList<char32_t> out;
    for (char32_t c : decoded.toUcs4())
        out << c;
    return out;
}
} // namespace

class TestGlyphSources : public QObject
{
    Q_OBJECT

private slots:
    void noFallbackGlyphs()
    {
        const QRawFont text(QStringLiteral(":/qt/qml/Kavrin/assets/fonts/Inter-Regular.ttf"), 16);
        QVERIFY(text.isValid());
        const QString root = QStringLiteral(VORLA_SOURCE_DIR "/kavrin");
        QStringList found;
        int documents = 0;
        QDirIterator files(root, {QStringLiteral("*.qml"), QStringLiteral("*.js")}, QDir::Files,
                           QDirIterator::Subdirectories);
        while (files.hasNext()) {
            const QString path = files.next();
            const QString relative = QDir(root).relativeFilePath(path);
            if (exempt(relative))
                continue;
            QFile f(path);
            QVERIFY(f.open(QIODevice::ReadOnly));
            ++documents;
            const QStringList lines = QString::fromUtf8(f.readAll()).split(u'\n');
            for (int n = 0; n < lines.size(); ++n) {
                if (lines[n].trimmed().startsWith(QLatin1String("//")))
                    continue;
                for (char32_t c : codePoints(lines[n])) {
                    if (drawnElsewhere(text, c))
                        found << QStringLiteral("%1:%2 U+%3").arg(relative).arg(n + 1).arg(uint(c), 4, 16, QLatin1Char('0'));
                }
            }
        }
        QVERIFY(documents > 200);
        QVERIFY2(found.isEmpty(), qPrintable(found.join(QLatin1Char('\n'))));
    }

    // The rule itself: an emoji, a pictograph the text font lacks and a
    // private-use point are caught, written literally or escaped; a symbol
    // the text font has is not.
    void theRuleCatches_data()
    {
        QTest::addColumn<QString>("line");
        QTest::addColumn<bool>("bad");
        QTest::newRow("emoji") << QStringLiteral("text: \"\U0001F50D\"") << true;
        QTest::newRow("escaped pair") << QStringLiteral("text: \"\\uD83D\\uDD0D\"") << true;
        QTest::newRow("braced") << QStringLiteral("return \"\\u{1F511}\"") << true;
        QTest::newRow("dingbat the font lacks") << QStringLiteral("text: \"\u2715\"") << true;
        QTest::newRow("private use") << QStringLiteral("text: \"\\ue4f6\"") << true;
        QTest::newRow("triangle the font lacks") << QStringLiteral("text: \"\\u25B8\"") << true;
        QTest::newRow("Braille the font lacks") << QStringLiteral("text: \"\u283F\"") << true;
        QTest::newRow("box drawing the font lacks") << QStringLiteral("text: \"\u2502\"") << true;
        QTest::newRow("paragraph separator in code") << QStringLiteral("t.indexOf(\"\\u2029\")") << false;
        QTest::newRow("check mark the font has") << QStringLiteral("text: \"\u2713\"") << false;
        QTest::newRow("arrow") << QStringLiteral("text: \"\u2192\"") << false;
    }

    void theRuleCatches()
    {
        QFETCH(QString, line);
        QFETCH(bool, bad);
        const QRawFont text(QStringLiteral(":/qt/qml/Kavrin/assets/fonts/Inter-Regular.ttf"), 16);
        bool caught = false;
        for (char32_t c : codePoints(line))
            caught = caught || drawnElsewhere(text, c);
        QCOMPARE(caught, bad);
    }
};

VORLA_TEST_MAIN(TestGlyphSources)
#include "tst_glyphsources.moc"
