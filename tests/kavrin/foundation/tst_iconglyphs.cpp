// The glyph table as the engine sees it (the compiled Icons singleton) and the
// embedded icon fonts it points into.
#include "testmain.h"

#include <QFile>
#include <QMetaProperty>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QRawFont>
#include <QSet>

#include <algorithm>
#include <memory>

namespace {
// "arrowUDownLeft" -> "arrow-u-down-left", "_function" -> "function": the
// icon set's own name, whose order the table follows.
QString hyphenated(const QString &property)
{
    QString out;
    // One leading underscore is dropped before the conversion, so it has no part in the sort order
    // that order() checks.
    const QString name = property.startsWith(u'_') ? property.mid(1) : property;
    for (const QChar c : name) {
        // Every capital starts a new word, even next to another one: "fileCSharp" becomes
        // "file-c-sharp".
        if (c.isUpper()) {
            out += u'-';
            out += c.toLower();
        } else {
            out += c;
        }
    }
    return out;
}

// One row of the table as read from the engine: the property's name, underscore included, and the
// single character it holds.
struct Glyph
{
    QString name;
    char32_t code;
};
} // namespace

// The table is read once through the meta-object in initTestCase(). The other tests work on that
// list and leave it unchanged, and fonts() checks each embedded font against it.
class TestIconGlyphs : public QObject
{
    Q_OBJECT

private:
    QQmlEngine m_engine;
    // Declared after the engine and so destroyed before it, as an object created by an engine
    // should be.
    std::unique_ptr<QObject> m_holder;
    QList<Glyph> m_glyphs;

private slots:
    // Qt Test runs this once before the other tests and does not run them if it fails, so they can
    // rely on a filled list.
    void initTestCase()
    {
        m_engine.addImportPath(QStringLiteral("qrc:/qt/qml"));
        QQmlComponent component(&m_engine);
        component.setData("import QtQuick\nimport Kavrin\nQtObject { property QtObject icons: Icons }",
                          QUrl(QStringLiteral("qrc:/iconglyphs/Holder.qml")));
        m_holder.reset(component.create());
        QVERIFY2(m_holder, qPrintable(component.errorString()));
        auto *icons = m_holder->property("icons").value<QObject *>();
        QVERIFY(icons);

        // Every property beyond QObject's is a glyph, in declaration order.
        const QMetaObject *mo = icons->metaObject();
        for (int i = QObject::staticMetaObject.propertyCount(); i < mo->propertyCount(); ++i) {
            const QMetaProperty p = mo->property(i);
            QCOMPARE(p.metaType(), QMetaType::fromType<QString>());
            QVERIFY2(!p.isWritable(), p.name());
            // Constant: a binding that reads a glyph watches nothing.
            QVERIFY2(p.isConstant(), p.name());
            const QString value = p.read(icons).toString();
            // One UTF-16 unit per value means that at(0) is the whole code point. A character
            // beyond U+FFFF would take two units and fail here.
            QCOMPARE(value.size(), 1);
            m_glyphs.append({QString::fromLatin1(p.name()), value.at(0).unicode()});
        }
        // No functions and, the glyphs being constant, no change signals.
        QCOMPARE(mo->methodCount(), QObject::staticMetaObject.methodCount());
    }

    void table()
    {
        QCOMPARE(m_glyphs.size(), 1512);
        QSet<char32_t> codes;
        QSet<QString> names;
        int even = 0;
        // The bounds start at the opposite ends of the 16-bit range, so the first glyph replaces
        // both.
        char32_t low = 0xFFFF, high = 0;
        for (const Glyph &g : std::as_const(m_glyphs)) {
            codes.insert(g.code);
            names.insert(g.name);
            // The comparison adds 1 for an even code point and 0 for an odd one: U+E000 counts,
            // U+E3E9 does not. The total of 1504 leaves eight odd ones.
            even += g.code % 2 == 0;
            low = std::min(low, g.code);
            high = std::max(high, g.code);
        }
        // Sets drop duplicates, so a size equal to the number of rows proves that no code point or
        // name occurs twice.
        QCOMPARE(codes.size(), 1512);
        QCOMPARE(names.size(), 1512);
        QCOMPARE(even, 1504);
        QCOMPARE(low, char32_t(0xE000));
        QCOMPARE(high, char32_t(0xEE82));
    }

    void order()
    {
        QStringList keys;
        for (const Glyph &g : std::as_const(m_glyphs))
            keys.append(hyphenated(g.name));
        // Plain code-unit order: "-" sorts before every letter.
        for (int i = 1; i < keys.size(); ++i)
            QVERIFY2(keys.at(i - 1) < keys.at(i), qPrintable(keys.at(i - 1) + QStringLiteral(" / ") + keys.at(i)));
        QCOMPARE(m_glyphs.first().name, QStringLiteral("acorn"));
        QCOMPARE(m_glyphs.last().name, QStringLiteral("youtubeLogo"));
        // Gives a glyph's position, or -1 for an unknown name.
        const auto at = [&](const char *name) {
            for (int i = 0; i < m_glyphs.size(); ++i)
                if (m_glyphs.at(i).name == QLatin1String(name))
                    return i;
            return -1;
        };
        // Without this check a missing name would pass the next line if "airplane" came first,
        // since -1 + 1 is 0.
        QVERIFY(at("airTrafficControl") >= 0);
        // "air-traffic-control" precedes "airplane" because the hyphen sorts before "p".
        QCOMPARE(at("airTrafficControl") + 1, at("airplane"));
        // "_function" stands among the names in "f". Sorted with its underscore it would come
        // before "acorn".
        QCOMPARE(at("framerLogo") + 1, at("_function"));
        QCOMPARE(at("_function") + 1, at("funnel"));
    }

    void tellingRows_data()
    {
        QTest::addColumn<uint>("code");
        const QList<QPair<const char *, uint>> rows = {
            {"pulse", 0xE000},        {"airplane", 0xE002},      {"database", 0xE1DE},
            {"gear", 0xE270},         {"heart", 0xE2A8},         {"magnifyingGlass", 0xE30C},
            {"question", 0xE3E8},     {"questionMark", 0xE3E9},  {"sun", 0xE472},
            {"x", 0xE4F6},            {"acorn", 0xEB9A},         {"_function", 0xEBE4},
            {"youtubeLogo", 0xE4FC},  {"addressBookTabs", 0xEE4E}, {"handDeposit", 0xEE82},
            {"arrowUDownLeft", 0xE07E}, {"fileCSharp", 0xEB30},  {"textHOne", 0xE6BC},
            // Words the grammar reserves keep the icon under a leading underscore.
            {"_export", 0xEAF0},      {"_package", 0xE390}};
        // The property name serves as the row's name, and tellingRows() reads it back from there.
        for (const auto &row : rows)
            QTest::newRow(row.first) << row.second;
    }

    void tellingRows()
    {
        const QString name = QString::fromLatin1(QTest::currentDataTag());
        QFETCH(uint, code);
        const auto it = std::find_if(m_glyphs.cbegin(), m_glyphs.cend(),
                                     [&](const Glyph &g) { return g.name == name; });
        // The end iterator must not be dereferenced, so an unknown name stops the test here and is
        // reported.
        QVERIFY2(it != m_glyphs.cend(), qPrintable(name));
        QCOMPARE(uint(it->code), code);
    }

    // The legacy aliases of the package share a code point with their icon
    // and must not appear as names of their own.
    void aliasesLeftOut_data()
    {
        QTest::addColumn<QString>("alias");
        for (const char *a : {"activity", "folderNotch", "caduceus", "archiveBox", "fileDotted",
                              "lemniscate", "circleWavy", "textBolder", "archiveTray"})
            QTest::newRow(a) << QString::fromLatin1(a);
    }

    void aliasesLeftOut()
    {
        QFETCH(QString, alias);
        for (const Glyph &g : std::as_const(m_glyphs))
            QVERIFY(g.name != alias);
    }

    // Every weight's font maps every code point of the table; the five
    // single-layer fonts also carry U+EE83, which the table does not name.
    void fonts_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<bool>("singleLayer");
        for (const char *f : {"Phosphor-Regular.ttf", "Phosphor-Thin.ttf", "Phosphor-Light.ttf",
                              "Phosphor-Bold.ttf", "Phosphor-Fill.ttf"})
            QTest::newRow(f) << QString::fromLatin1(f) << true;
        // The flag only switches off the extra check in fonts(). Nothing requires this font to
        // lack U+EE83.
        QTest::newRow("Phosphor-Duotone.ttf") << QStringLiteral("Phosphor-Duotone.ttf") << false;
    }

    void fonts()
    {
        QFETCH(QString, file);
        QFETCH(bool, singleLayer);
        QFile f(QStringLiteral(":/qt/qml/Kavrin/assets/fonts/") + file);
        QVERIFY2(f.open(QIODevice::ReadOnly), qPrintable(f.fileName()));
        // The font is built from the file's bytes, so the test asks this very font and not an
        // installed one of the same family. The pixel size has no effect on which characters it
        // supports.
        const QRawFont font(f.readAll(), 20);
        QVERIFY(font.isValid());
        QStringList missing;
        // Names are collected first, so one failure lists every glyph the font lacks.
        for (const Glyph &g : std::as_const(m_glyphs))
            if (!font.supportsCharacter(g.code))
                missing.append(g.name);
        QVERIFY2(missing.isEmpty(), qPrintable(missing.join(QStringLiteral(", "))));
        if (singleLayer)
            QVERIFY(font.supportsCharacter(char32_t(0xEE83)));
    }
};

VORLA_TEST_MAIN(TestIconGlyphs)
#include "tst_iconglyphs.moc"
