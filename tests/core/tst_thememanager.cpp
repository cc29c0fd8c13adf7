#include "smalltmpfs.h"
#include "testmain.h"
#include "testservices.h"
#include "thememanager.h"

#include <QColor>
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSettings>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTemporaryFile>
#include <QUuid>

// ThemeManager against the real native settings store (an INI file under the
// test's private XDG_CONFIG_HOME). What reached the file is read from a copy
// of it, since QSettings objects of one process share a cache.
namespace {
const QString ThemesKey = QStringLiteral("themes");
const QString ActiveKey = QStringLiteral("activeThemeId");
// Puts into one name the characters that commonly break quoting: both kinds of quote, a backslash,
// markup, a line feed, and U+1D11E, which takes two UTF-16 units in a QString. The name has to
// survive the JSON text and the INI escaping around it unchanged.
const QString HostileName = QStringLiteral("Night \"eu\" 'x' \\ <img src=\"http://127.0.0.1:9/x\"> ")
    + QString::fromUcs4(U"\U0001D11E") + QStringLiteral("\nline");

// Gives each read its own numbered copy of the settings file. QFile::copy refuses to overwrite an
// existing file, and a path already read could be answered from the cache, so the number must grow
// with each call.
class OnDisk
{
public:
    QVariant value(const QString &key)
    {
        // Pending changes may still sit in memory, so they are written out before the file is
        // copied.
        QSettings().sync();
        const QString copy = m_dir.filePath(QStringLiteral("copy%1.conf").arg(++m_reads));
        // The marker is a valid QVariant on purpose: a test that expects a key to be absent then
        // fails when there is no file at all, instead of passing for the wrong reason.
        if (!QFile::copy(QSettings().fileName(), copy))
            return QStringLiteral("<no settings file>");
        return QSettings(copy, QSettings::IniFormat).value(key);
    }

    QJsonArray themes()
    {
        // The themes are stored as one string of JSON text, not as a native settings array. Other
        // text gives an array holding one marker string, so its size of 1 cannot pass for the 3 or
        // 4 themes the tests expect.
        const QJsonDocument doc = QJsonDocument::fromJson(value(ThemesKey).toString().toUtf8());
        return doc.isArray() ? doc.array() : QJsonArray{QStringLiteral("<not a JSON array>")};
    }

private:
    QTemporaryDir m_dir;
    int m_reads = 0;
};

void store(const QString &key, const QVariant &value)
{
    // An invalid QVariant means "remove the key", which differs from storing an empty value:
    // init() relies on this to get a store in which the keys do not exist.
    QSettings settings;
    if (value.isValid())
        settings.setValue(key, value);
    else
        settings.remove(key);
    settings.sync();
}

QStringList names(const ThemeManager &tm)
{
    // Keeps the order of themes(), so comparing the result with a list checks the order and the
    // absence of extra entries as well as the names.
    QStringList out;
    for (const QVariant &t : tm.themes())
        out << t.toMap().value("name").toString();
    return out;
}

QStringList ids(const ThemeManager &tm)
{
    QStringList out;
    for (const QVariant &t : tm.themes())
        out << t.toMap().value("id").toString();
    return out;
}

QVariantMap custom(const QString &name, const QString &primary)
{
    // Leaves out "id" and "builtin", which the manager sets itself. The map nested inside "dark"
    // lies one level deeper than the colours, so a conversion that handled only the first level
    // would lose it.
    return {{"name", name},
            {"primary", primary},
            {"light", QVariantMap{{"background", "#FFFFFF"}}},
            {"dark", QVariantMap{{"background", "#000000"}, {"nested", QVariantMap{{"deep", 1}}}}}};
}

bool isUuid(const QString &id)
{
    // QUuid::fromString also accepts the form in braces, so the braces are excluded separately; it
    // returns a null UUID for malformed text.
    return !id.startsWith('{') && !QUuid::fromString(id).isNull();
}

// Runs parallel to SeededIds: the same index means the same theme. Index 0 is the built-in theme,
// so SeededIds.mid(1) yields just the removable presets.
const QStringList Seeded{"Default", "Solvane", "Solarized", "Dracula"};
const QStringList SeededIds{"builtin-default", "preset-solvane", "preset-solarized", "preset-dracula"};
}

class TestThemeManager : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test calls this before each test function and before each data row, so themes saved by
    // one row are gone when the next manager is constructed.
    void init()
    {
        store(ThemesKey, QVariant());
        store(ActiveKey, QVariant());
    }

    void aFreshStoreSeedsThePresets()
    {
        OnDisk disk;
        ThemeManager tm;
        QCOMPARE(names(tm), Seeded);
        QCOMPARE(ids(tm), SeededIds);
        QCOMPARE(tm.activeThemeId(), QStringLiteral("builtin-default"));
        const QVariantMap builtin = tm.themes().at(0).toMap();
        QCOMPARE(builtin.value("builtin").toBool(), true);
        QCOMPARE(builtin.value("primary").toString(), QStringLiteral("#1A60F2"));
        QCOMPARE(builtin.value("dark").toMap().value("shadowColor").toString(), QStringLiteral("#3D000000"));
        // A preset is an ordinary theme with "builtin" false, which is why it can be removed while
        // the built-in one cannot.
        const QVariantMap dracula = tm.themeById("preset-dracula");
        QCOMPARE(dracula.value("builtin").toBool(), false);
        QCOMPARE(dracula.value("infoSubtle").toString(), QStringLiteral("#F1FCFF"));
        QCOMPARE(dracula.value("light").toMap().value("shadowColor").toString(), QStringLiteral("#14282936"));
        QCOMPARE(dracula.value("dark").toMap().size(), 11);

        // The presets are stored at once, the built-in theme never; the active
        // id is only remembered in memory.
        const QJsonArray stored = disk.themes();
        QCOMPARE(stored.size(), 3);
        // The stored array has no built-in theme, so its indexes are one lower than those of
        // themes(): Dracula is at 3 in the list but at 2 here.
        QCOMPARE(stored.at(0).toObject().value("id").toString(), QStringLiteral("preset-solvane"));
        QCOMPARE(stored.at(2).toObject().value("dark").toObject().value("background").toString(),
                 QStringLiteral("#282A36"));
        QVERIFY(!disk.value(ActiveKey).isValid());
    }

    void readsWhatIsStored_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("expected");
        // The only valid theme in the table. It is used in an array, among other values, and bare
        // at the top level, so the rows differ just in what surrounds it.
        const QString one = QStringLiteral("{\"id\":\"a\",\"name\":\"Mine\",\"light\":{\"panel\":\"#010203\"}}");
        QTest::newRow("one theme") << QString("[" + one + "]") << QStringList{"Default", "Mine"};
        QTest::newRow("non-objects skipped")
            << QString("[1, \"x\", null, [] ," + one + "]") << QStringList{"Default", "Mine"};
        QTest::newRow("damaged text seeds") << QString("[{\"id\":") << Seeded;
        QTest::newRow("top-level object seeds") << one << Seeded;
        QTest::newRow("empty array seeds") << QString("[]") << Seeded;
        // Entries that are not objects are dropped first, which leaves nothing here, so the
        // outcome is the same as for an empty array: the presets are seeded.
        QTest::newRow("only scalars seed") << QString("[1, 2]") << Seeded;
    }

    void readsWhatIsStored()
    {
        QFETCH(QString, text);
        QFETCH(QStringList, expected);
        store(ThemesKey, text);
        ThemeManager tm;
        QCOMPARE(names(tm), expected);
        if (expected.contains("Mine"))
            QCOMPARE(tm.themeById("a").value("light").toMap().value("panel").toString(), QStringLiteral("#010203"));
    }

    void activeThemeFollowsTheStoredIdUnchecked()
    {
        OnDisk disk;
        {
            ThemeManager tm;
            QSignalSpy active(&tm, &ThemeManager::activeThemeChanged);
            // This id is already active on a fresh store, so the call must not emit a signal; the
            // count of 0 checks that.
            tm.setActiveTheme("builtin-default");
            QCOMPARE(active.size(), 0);
            QCOMPARE(tm.activeThemeColors().value("name").toString(), QStringLiteral("Default"));

            tm.setActiveTheme("preset-solarized");
            QCOMPARE(active.size(), 1);
            QCOMPARE(tm.activeThemeColors().value("primary").toString(), QStringLiteral("#1E6DA5"));
            QCOMPARE(disk.value(ActiveKey).toString(), QStringLiteral("preset-solarized"));

            // The id is not looked up when it is set: it becomes active, the signal is emitted,
            // and only the colours come back as an empty map. Code that uses activeThemeColors()
            // has to cope with that.
            tm.setActiveTheme("no-such-theme");
            QCOMPARE(active.size(), 2);
            QCOMPARE(tm.activeThemeId(), QStringLiteral("no-such-theme"));
            QVERIFY(tm.activeThemeColors().isEmpty());
        }
        // The first manager is gone by now, so the unknown id can only have come from the settings
        // store; loading does not replace it by the built-in theme either.
        ThemeManager again;
        QCOMPARE(again.activeThemeId(), QStringLiteral("no-such-theme"));
        QVERIFY(again.themeById("").isEmpty());
        // Ids are compared with regard to case, unlike the names checked on import.
        QVERIFY(again.themeById("PRESET-DRACULA").isEmpty());
    }

    void addAndUpdateKeepOrderAndIds()
    {
        OnDisk disk;
        ThemeManager tm;
        QSignalSpy themes(&tm, &ThemeManager::themesChanged);
        QSignalSpy active(&tm, &ThemeManager::activeThemeChanged);
        QVariantMap data = custom(HostileName, "#112233");
        // The caller's "id" and "builtin" must lose to the manager's own values, or a caller could
        // create a duplicate id or a theme that cannot be removed. An unknown key such as "extra"
        // is kept.
        data.insert("id", "x");
        data.insert("builtin", true);
        data.insert("extra", "kept");
        tm.addTheme(data);
        QCOMPARE(themes.size(), 1);
        // Adding a theme does not select it, so there is no signal for the active theme.
        QCOMPARE(active.size(), 0);
        const QVariantMap added = tm.themes().constLast().toMap();
        const QString id = added.value("id").toString();
        QVERIFY2(isUuid(id), qPrintable(id));
        QCOMPARE(added.value("builtin").toBool(), false);
        QCOMPARE(added.value("name").toString(), HostileName);
        QCOMPARE(added.value("extra").toString(), QStringLiteral("kept"));
        QCOMPARE(tm.activeThemeId(), QStringLiteral("builtin-default"));

        // What was saved reads back whole, nested maps included.
        QCOMPARE(disk.themes().size(), 4);
        {
            ThemeManager reread;
            // Compares the whole map, so a key lost or changed on the way through JSON shows up
            // even if no other line names it.
            QCOMPARE(reread.themeById(id), added);
            QCOMPARE(reread.themeById(id).value("dark").toMap().value("nested").toMap().value("deep").toInt(), 1);
        }

        // An update replaces the record whole in its place; only the active
        // theme's update re-applies colours.
        tm.updateTheme(id, {{"name", "Renamed"}, {"builtin", true}, {"id", "other"}});
        QCOMPARE(themes.size(), 2);
        QCOMPARE(active.size(), 0);
        const QVariantMap updated = tm.themes().constLast().toMap();
        // Nothing of the old record is merged in: "primary", "light", "dark" and "extra" are gone
        // because the update did not carry them. The id comes from the argument rather than from
        // "other", and "builtin" is forced back to false.
        QCOMPARE(updated, (QVariantMap{{"id", id}, {"name", "Renamed"}, {"builtin", false}}));
        tm.setActiveTheme(id);
        tm.updateTheme(id, custom("Again", "#445566"));
        // One signal comes from setActiveTheme and one from the update of the theme that is now
        // active, 1 + 1 = 2. The earlier update, made while Default was active, added none.
        QCOMPARE(active.size(), 2);
        QCOMPARE(tm.activeThemeColors().value("primary").toString(), QStringLiteral("#445566"));
        QCOMPARE(names(tm), (QStringList{"Default", "Solvane", "Solarized", "Dracula", "Again"}));

        // The built-in theme and unknown ids are never updated, and say nothing.
        const int before = themes.size();
        tm.updateTheme("builtin-default", custom("Hijack", "#000000"));
        tm.updateTheme("missing", custom("Ghost", "#000000"));
        QCOMPARE(themes.size(), before);
        QCOMPARE(tm.themeById("builtin-default").value("name").toString(), QStringLiteral("Default"));
    }

    void removeFallsBackToTheBuiltinTheme()
    {
        OnDisk disk;
        ThemeManager tm;
        tm.setActiveTheme("preset-dracula");
        QStringList order;
        // Both signals write into one list because two separate spies would give counts but not
        // the order between them.
        connect(&tm, &ThemeManager::activeThemeChanged, this, [&] { order << "active"; });
        connect(&tm, &ThemeManager::themesChanged, this, [&] { order << "themes"; });

        tm.removeTheme("preset-dracula");
        // The active theme falls back before the list is announced, so a slot on themesChanged
        // already sees a valid active id.
        QCOMPARE(order, (QStringList{"active", "themes"}));
        QCOMPARE(tm.activeThemeId(), QStringLiteral("builtin-default"));
        QCOMPARE(disk.value(ActiveKey).toString(), QStringLiteral("builtin-default"));
        QCOMPARE(names(tm), (QStringList{"Default", "Solvane", "Solarized"}));

        // The built-in theme stays, yet the call saves and notifies.
        order.clear();
        // The active id is "builtin-default" at this point, so the call names the active theme and
        // both signals are emitted; the unknown id below matches nothing and gives only the signal
        // for the list.
        tm.removeTheme("builtin-default");
        QCOMPARE(order, (QStringList{"active", "themes"}));
        QCOMPARE(names(tm).first(), QStringLiteral("Default"));
        order.clear();
        tm.removeTheme("unknown");
        QCOMPARE(order, QStringList{"themes"});
    }

    void presetsReturnOnlyWhenNoCustomThemeIsLeft()
    {
        {
            ThemeManager tm;
            // Removing the last preset does not bring the presets back within the session. They
            // return when the next manager is constructed and finds no custom theme, as the second
            // block shows.
            for (const QString &id : SeededIds.mid(1))
                tm.removeTheme(id);
            QCOMPARE(names(tm), QStringList{"Default"});
        }
        {
            ThemeManager tm;
            QCOMPARE(names(tm), Seeded);
            for (const QString &id : SeededIds.mid(1))
                tm.removeTheme(id);
            tm.addTheme(custom("Only", "#123456"));
        }
        // One custom theme is enough to stop the seeding, so presets the user has removed stay
        // removed.
        ThemeManager tm;
        QCOMPARE(names(tm), (QStringList{"Default", "Only"}));
    }

    void exportAndImportRoundTrip()
    {
        QTemporaryDir dir;
        ThemeManager tm;
        tm.addTheme(custom("Mine", "#ABCDEF"));
        const QString id = tm.themes().constLast().toMap().value("id").toString();
        const QString path = dir.filePath("mine.json");

        // A failed export returns false, and for an unknown id it must not leave an empty file
        // behind either.
        QVERIFY(!tm.exportTheme("missing", QUrl::fromLocalFile(dir.filePath("none.json"))));
        QVERIFY(!QFile::exists(dir.filePath("none.json")));
        QVERIFY(!tm.exportTheme(id, QUrl::fromLocalFile(dir.filePath("no/such/dir/x.json"))));
        // Only local files are export targets; a network URL is refused.
        QVERIFY(!tm.exportTheme(id, QUrl(QStringLiteral("http://127.0.0.1:9/x.json"))));

        QVERIFY(tm.exportTheme(id, QUrl::fromLocalFile(path)));
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QByteArray bytes = file.readAll();
        QVERIFY(bytes.contains("\n    \"")); // indented
        const QJsonObject object = QJsonDocument::fromJson(bytes).object();
        // Export adds the "version" key to the file. Import strips it again, so it does not end up
        // in the stored theme, as checked further down.
        QCOMPARE(object.value("version").toInt(), 1);
        QCOMPARE(object.value("id").toString(), id);
        QCOMPARE(object.value("builtin").toBool(), false);
        QCOMPARE(object.value("dark").toObject().value("nested").toObject().value("deep").toInt(), 1);

        // Its name is taken while the theme exists.
        QSignalSpy themes(&tm, &ThemeManager::themesChanged);
        QVariantMap r = tm.importTheme(QUrl::fromLocalFile(path));
        QCOMPARE(r.value("success").toBool(), false);
        QCOMPARE(r.value("message").toString(), QStringLiteral("Theme \"Mine\" already exists. Nothing imported."));
        // A refused import must leave the list untouched, so there is no signal.
        QCOMPARE(themes.size(), 0);

        tm.removeTheme(id);
        r = tm.importTheme(QUrl::fromLocalFile(path));
        QCOMPARE(r.value("success").toBool(), true);
        QCOMPARE(r.value("message").toString(), QStringLiteral("Theme \"Mine\" imported."));
        const QVariantMap imported = tm.themes().constLast().toMap();
        // The old id is free again after the removal, yet the id in the file is ignored and a new
        // UUID is made, so an import cannot collide with an existing theme.
        QVERIFY(imported.value("id").toString() != id);
        QVERIFY(isUuid(imported.value("id").toString()));
        QVERIFY(!imported.contains("version"));
        QCOMPARE(imported.value("primary").toString(), QStringLiteral("#ABCDEF"));
        QCOMPARE(tm.activeThemeId(), QStringLiteral("builtin-default"));

        // An exported Default never imports: the built-in theme keeps its name.
        QVERIFY(tm.exportTheme("builtin-default", QUrl::fromLocalFile(dir.filePath("default.json"))));
        r = tm.importTheme(QUrl::fromLocalFile(dir.filePath("default.json")));
        QCOMPARE(r.value("message").toString(), QStringLiteral("Theme \"Default\" already exists. Nothing imported."));
    }

    void importRefusals_data()
    {
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<QString>("message");
        QTest::newRow("not JSON") << QByteArray("{\"name\": ") << "Invalid JSON: ";
        QTest::newRow("array") << QByteArray("[{\"name\":\"x\"}]") << "Expected a JSON object.";
        QTest::newRow("no name") << QByteArray("{\"primary\":\"#000000\"}") << "Theme must have a name.";
        QTest::newRow("blank name") << QByteArray("{\"name\":\"  \\t \"}") << "Theme must have a name.";
        // The name is trimmed and compared without regard to case: " dracula " becomes "dracula"
        // and meets the preset "Dracula". The message shows the trimmed text in the file's own
        // spelling.
        QTest::newRow("taken ignoring case and spaces")
            << QByteArray("{\"name\":\" dracula \"}") << "Theme \"dracula\" already exists. Nothing imported.";
        // Empty content stands for "do not create the file" in the test body, not for an empty
        // file.
        QTest::newRow("missing file") << QByteArray() << "Cannot open file.";
    }

    void importRefusals()
    {
        QFETCH(QByteArray, content);
        QFETCH(QString, message);
        QTemporaryDir dir;
        const QString path = dir.filePath("theme.json");
        if (!content.isEmpty()) {
            QFile f(path);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(content);
        }
        ThemeManager tm;
        QSignalSpy themes(&tm, &ThemeManager::themesChanged);
        const QVariantMap r = tm.importTheme(QUrl::fromLocalFile(path));
        QCOMPARE(r.value("success").toBool(), false);
        // Only the start is compared because the JSON row goes on with the parser's own error
        // text; the size check below makes sure that some detail does follow.
        QVERIFY2(r.value("message").toString().startsWith(message), qPrintable(r.value("message").toString()));
        if (message == "Invalid JSON: ")
            QVERIFY(r.value("message").toString().size() > message.size());
        QCOMPARE(themes.size(), 0);
        QCOMPARE(names(tm), Seeded);
    }

    void importedNameKeepsItsSpacesOnceFree()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath("theme.json");
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly));
        // The file claims the id of the preset removed below. Trimming serves the comparison and
        // the message only: the stored name keeps its blanks.
        f.write("{\"name\":\" dracula \",\"id\":\"preset-dracula\",\"version\":1,\"light\":{\"panel\":\"#ABABAB\"}}");
        f.close();
        ThemeManager tm;
        tm.removeTheme("preset-dracula");
        const QVariantMap r = tm.importTheme(QUrl::fromLocalFile(path));
        QCOMPARE(r.value("message").toString(), QStringLiteral("Theme \"dracula\" imported."));
        const QVariantMap imported = tm.themes().constLast().toMap();
        QCOMPARE(imported.value("name").toString(), QStringLiteral(" dracula "));
        QVERIFY(imported.value("id").toString() != QStringLiteral("preset-dracula"));
        QCOMPARE(imported.value("light").toMap().value("panel").toString(), QStringLiteral("#ABABAB"));
    }

    // A mode that is not a set of colours is skipped and counted in the
    // message; the rest of the theme is imported as read.
    void importCountsMalformedModes_data()
    {
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QStringList>("modes"); // the mode keys the stored theme keeps
        // An empty object still counts as a set of colours, so "dark" is kept here and nothing is
        // reported.
        QTest::newRow("both maps") << QByteArray("{\"name\":\"Fine\",\"light\":{\"panel\":\"#111111\"},\"dark\":{}}")
                                   << "Theme \"Fine\" imported." << QStringList{"dark", "light"};
        QTest::newRow("light a text")
            << QByteArray("{\"name\":\"Half\",\"light\":\"#111111\",\"dark\":{\"panel\":\"#222222\"},\"extra\":1}")
            << "Theme \"Half\" imported. Skipped 1 malformed entry: \"light\" is not a set of colours."
            << QStringList{"dark"};
        // An array and a null are both counted, and two entries switch the message to its plural
        // form.
        QTest::newRow("both malformed") << QByteArray("{\"name\":\"Bare\",\"light\":[1],\"dark\":null}")
                                        << "Theme \"Bare\" imported. Skipped 2 malformed entries: \"light\" and \"dark\" "
                                           "are not sets of colours."
                                        << QStringList{};
    }
    void importCountsMalformedModes()
    {
        QFETCH(QByteArray, content);
        QFETCH(QString, message);
        QFETCH(QStringList, modes);
        QTemporaryFile file(QDir::tempPath() + QStringLiteral("/theme-XXXXXX.json"));
        // The file stays open while the import reads it by name, so the bytes have to be flushed
        // out of Qt's buffer first.
        QVERIFY(file.open() && file.write(content) == content.size() && file.flush());
        ThemeManager tm;
        const QVariantMap r = tm.importTheme(QUrl::fromLocalFile(file.fileName()));
        QCOMPARE(r.value("message").toString(), message);
        QCOMPARE(r.value("success").toBool(), true);
        const QVariantMap imported = tm.themes().constLast().toMap();
        QStringList kept;
        // Collects the keys in the order dark, light, the same order as in the expected lists,
        // because QCOMPARE on string lists is sensitive to order.
        for (const char *mode : {"dark", "light"})
            if (imported.contains(mode))
                kept << mode;
        QCOMPARE(kept, modes);
        if (content.contains("extra"))
            QCOMPARE(imported.value("extra").toInt(), 1);
        // What is stored reads back the same after a restart.
        ThemeManager again;
        QCOMPARE(again.themes().constLast().toMap(), imported);
    }

    // Qt reads "#AARRGGBB": the translucent colours of every shipped theme
    // keep their colour bytes and carry the intended alpha.
    void translucentColoursAreAlphaFirst_data()
    {
        QTest::addColumn<QString>("id");
        QTest::addColumn<QString>("lightShadowRgb");
        QTest::newRow("Default") << "builtin-default" << "#1e2030";
        QTest::newRow("Solvane") << "preset-solvane" << "#1a0810";
        QTest::newRow("Solarized") << "preset-solarized" << "#073642";
        QTest::newRow("Dracula") << "preset-dracula" << "#282936";
    }

    void translucentColoursAreAlphaFirst()
    {
        QFETCH(QString, id);
        QFETCH(QString, lightShadowRgb);
        ThemeManager tm;
        const QVariantMap theme = tm.themeById(id);
        // Captures the theme by reference and parses the text with QColor, so the test sees the
        // colour as Qt reads it and not just the stored string.
        const auto colour = [&](const char *mode, const char *key) {
            return QColor(theme.value(mode).toMap().value(key).toString());
        };
        // The order of the bytes matters: "#14282936" reads as alpha 0x14 = 20 with colour
        // #282936. With the alpha at the end, "#28293614" would read as alpha 0x28 = 40 with
        // colour #293614, and both comparisons would fail.
        const struct
        {
            const char *mode;
            const char *key;
            int alpha;
            QString rgb;
        } expected[] = {{"light", "overlay", 0x40, "#000000"},
                        {"dark", "overlay", 0x66, "#000000"},
                        {"dark", "shadowColor", 0x3D, "#000000"},
                        {"light", "shadowColor", 0x14, lightShadowRgb}};
        for (const auto &e : expected) {
            const QColor c = colour(e.mode, e.key);
            QVERIFY2(c.isValid(), e.key);
            QCOMPARE(c.alpha(), e.alpha);
            // QColor::name returns lower-case digits, so the expected texts must be written in
            // lower case.
            QCOMPARE(c.name(QColor::HexRgb), e.rgb);
        }
    }

    void importRefusesUnreadableColours_data()
    {
        QTest::addColumn<QByteArray>("colours"); // the theme's keys besides its name
        QTest::addColumn<QString>("message");    // "" = imported
        // QColor itself understands "red", so this row shows that the import is stricter than Qt
        // and takes hexadecimal notation only.
        QTest::newRow("a name for a colour") << QByteArray("\"primary\":\"red\"") << "Invalid colour for \"primary\".";
        QTest::newRow("five digits in dark")
            << QByteArray("\"dark\":{\"background\":\"#000000\",\"overlay\":\"#12345\"}")
            << "Invalid colour for \"overlay\".";
        QTest::newRow("seven digits") << QByteArray("\"info\":\"#1234567\"") << "Invalid colour for \"info\".";
        QTest::newRow("a number") << QByteArray("\"light\":{\"panel\":123}") << "Invalid colour for \"panel\".";
        // The JSON escapes put a real line feed or carriage return into the
        // text; "$" alone matched before a final line feed.
        QTest::newRow("a final line feed") << QByteArray("\"primary\":\"#112233\\n\"")
                                           << "Invalid colour for \"primary\".";
        QTest::newRow("a line feed in between")
            << QByteArray("\"dark\":{\"panel\":\"#112233\\n#445566\"}") << "Invalid colour for \"panel\".";
        QTest::newRow("a final carriage return") << QByteArray("\"info\":\"#11223344\\r\"")
                                                 << "Invalid colour for \"info\".";
        QTest::newRow("a leading blank") << QByteArray("\"info\":\" #112233\"") << "Invalid colour for \"info\".";
        QTest::newRow("markup") << QByteArray("\"light\":{\"textPrimary\":\"<b>#000000</b>\"}")
                                << "Invalid colour for \"textPrimary\".";
        // Only one key is reported, and it follows a fixed order of checking. "success" comes last
        // in the file and after "dark" and "light" in the alphabet, yet it is the one named.
        QTest::newRow("first bad key in table order")
            << QByteArray("\"dark\":{\"border\":\"x\"},\"light\":{\"panel\":\"y\"},\"warning\":\"z\",\"success\":\"w\"")
            << "Invalid colour for \"success\".";
        QTest::newRow("alpha-first and plain pass")
            << QByteArray("\"primary\":\"#5B8DF6\",\"light\":{\"overlay\":\"#40000000\"},\"dark\":{\"panel\":\"#abcdef\"}")
            << QString();
        // Only known colour keys are checked, at the top level as well as inside a mode, so a
        // theme may carry further keys with free text.
        QTest::newRow("other keys are kept unchecked")
            << QByteArray("\"author\":\"me\",\"light\":{\"accentGlow\":\"glow\"}") << QString();
    }

    void importRefusesUnreadableColours()
    {
        QFETCH(QByteArray, colours);
        QFETCH(QString, message);
        QTemporaryDir dir;
        const QString path = dir.filePath("theme.json");
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly));
        // The row supplies only the members after the name; the braces and the separating comma
        // are added here, so a row must not be empty.
        f.write("{\"name\":\"Imported\"," + colours + "}");
        f.close();
        ThemeManager tm;
        QSignalSpy themes(&tm, &ThemeManager::themesChanged);
        const QVariantMap r = tm.importTheme(QUrl::fromLocalFile(path));
        if (message.isEmpty()) {
            QCOMPARE(r.value("message").toString(), QStringLiteral("Theme \"Imported\" imported."));
            QCOMPARE(themes.size(), 1);
            QCOMPARE(names(tm).constLast(), QStringLiteral("Imported"));
        } else {
            QCOMPARE(r.value("message").toString(), message);
            QCOMPARE(r.value("success").toBool(), false);
            QCOMPARE(themes.size(), 0);
            // One bad colour refuses the whole theme, in contrast to a malformed mode, which is
            // skipped while the rest is imported.
            QCOMPARE(names(tm), Seeded);
        }
    }

    void exportOnAFullDiskKeepsTheOldFile()
    {
        VORLA_REQUIRE_TMPFS();
        SmallTmpfs tmpfs(64);
        QVERIFY2(tmpfs.isMounted(), qPrintable(tmpfs.error()));
        const QString path = tmpfs.path() + "/theme.json";
        {
            QFile f(path);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write("old");
        }
        ThemeManager tm;
        QVariantMap big = custom("Big", "#123456");
        // Makes the exported JSON more than 200 * 1024 = 204800 bytes long, so that writing it
        // runs out of space on the small file system.
        big.insert("notes", QString(200 * 1024, QLatin1Char('n')));
        tm.addTheme(big);
        const QString id = tm.themes().constLast().toMap().value("id").toString();
        QVERIFY(!tm.exportTheme(id, QUrl::fromLocalFile(path)));
        QFile f(path);
        QVERIFY(f.open(QIODevice::ReadOnly));
        QCOMPARE(f.readAll(), QByteArray("old"));
        // Hidden files are listed too, so a partly written temporary file left beside the target
        // would fail the comparison.
        QCOMPARE(QDir(tmpfs.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"theme.json"});
    }
};

VORLA_TEST_MAIN(TestThemeManager)
#include "tst_thememanager.moc"
