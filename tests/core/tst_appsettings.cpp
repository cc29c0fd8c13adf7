/*
 * Checks that AppSettings reads and writes the user's QSettings store by fixed rules, and that its
 * text file helpers either do the whole job or leave things as they were. The settings tests share
 * one store on disk, which init() empties first, so no test may rely on what another one wrote.
 * Properties are mostly reached by name through the meta-object, which lets a single table-driven
 * test cover many of them. The file tests work in temporary folders or on a small tmpfs, where a
 * read-only or full disk can be produced for real.
 */
#include "appsettings.h"
#include "smalltmpfs.h"
#include "testmain.h"
#include "testservices.h"

#include <QDir>
#include <QFile>
#include <QMetaProperty>
#include <QSettings>
#include <QSignalSpy>
#include <QTemporaryDir>

#include <cmath>
#include <memory>

namespace {
// One write in a setter table. The signal count belongs to this write alone, and the value read
// afterwards may differ from the one set, as with 600 set and 480 read.
struct Step
{
    QVariant set;
    int emits;      // notify signals of the property
    QVariant reads; // the property afterwards
};
using Steps = QList<Step>;

// An unknown name gives index -1 and with it an invalid QMetaProperty, so a misspelt table row
// fails in the checks of the caller.
QMetaProperty metaProperty(const QObject &object, const char *name)
{
    const QMetaObject *meta = object.metaObject();
    return meta->property(meta->indexOfProperty(name));
}

// Every signal of the object, to show that a setter emits nothing else.
class AllSignals
{
public:
    explicit AllSignals(QObject *object)
    {
        const QMetaObject *meta = object->metaObject();
        // Starting at methodOffset leaves out what QObject itself declares, such as destroyed and
        // objectNameChanged.
        for (int i = meta->methodOffset(); i < meta->methodCount(); ++i) {
            const QMetaMethod m = meta->method(i);
            if (m.methodType() == QMetaMethod::Signal)
                m_spies.emplace_back(std::make_unique<QSignalSpy>(object, m));
        }
    }
    int total() const
    {
        int n = 0;
        for (const auto &spy : m_spies)
            n += spy->count();
        return n;
    }

private:
    // Held by pointer because a QSignalSpy can be neither copied nor moved, which a growing vector
    // would require.
    std::vector<std::unique_ptr<QSignalSpy>> m_spies;
};

// The file as a fresh process would read it: QSettings objects on the same
// file within one process share a cache, so read a copy.
QVariant fromDisk(const QString &key)
{
    // Pending changes must reach the file before it is copied, or the copy would show an older
    // state.
    QSettings().sync();
    QTemporaryDir dir;
    const QString copy = dir.filePath(QStringLiteral("copy.conf"));
    QFile::copy(QSettings().fileName(), copy);
    // The value is fully read before the temporary folder, and the copy in it, go away on return.
    return QSettings(copy, QSettings::IniFormat).value(key);
}

// The file is flushed and closed when f leaves scope, so the returned path can be read at once. It
// stays valid only as long as the caller keeps dir alive.
QString writeTemp(const QTemporaryDir &dir, const QString &name, const QByteArray &bytes)
{
    const QString path = dir.filePath(name);
    QFile f(path);
    f.open(QIODevice::WriteOnly);
    f.write(bytes);
    return path;
}

// The marker text keeps a file that cannot be opened apart from an empty one, which gives an empty
// array.
QByteArray bytesOf(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}
}

Q_DECLARE_METATYPE(Step)

class TestAppSettings : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test runs this before each test function and again before each data row. The sync carries
    // the clearing to the file, so a row starts without keys both in memory and on disk.
    void init()
    {
        QSettings s;
        s.clear();
        s.sync();
    }

    void storeIsTheNativeUserFile()
    {
        AppSettings settings;
        settings.setFontSize(20);
        // A setter's change may still sit in the cache that QSettings objects on this file share,
        // so any of them can flush it before the raw bytes are read.
        QSettings().sync();
        // Relies on XDG_CONFIG_HOME being set; without it the expected path would shrink to
        // "/vorla/vorla.conf".
        const QString expected = qEnvironmentVariable("XDG_CONFIG_HOME") + QStringLiteral("/vorla/vorla.conf");
        QCOMPARE(QSettings().fileName(), expected);
        QVERIFY(bytesOf(expected).contains("fontSize=20"));
    }

    // Walks the properties that AppSettings declares itself and compares each with the table. A
    // default changed in the class has to be changed here as well.
    void freshStoreReadsDefaults()
    {
        AppSettings settings;
        const QVariantMap expected{
            {"themeMode", "system"},
            {"fontSize", 13},
            {"fontFamily", "JetBrains Mono"},
            {"fontWeight", 400},
            {"historyLimit", 500},
            {"autoCloseOnLeave", false},
            {"preserveCursorPosition", true},
            {"schemaInsertOnDoubleClick", true},
            {"autoComplete", true},
            {"sqlKeywordCase", "upper"},
            {"schemaQuickBrowse", true},
            {"autoReconnect", true},
            {"liveShareWarnOnStart", true},
            {"liveShareWarnOnStop", true},
            {"liveShareUseTls", false},
            {"liveShareCertPath", ""},
            {"liveShareKeyPath", ""},
            {"liveShareAllowDownload", false},
            {"liveShareLanVisible", false},
            {"liveShareAutoStopMinutes", 0},
            {"liveShareMaxViewers", 50},
            {"liveShareButtonPing", true},
            {"connectionsSortKey", "name"},
            {"connectionsSortAsc", true},
            {"sshSortKey", "name"},
            {"sshSortAsc", true},
            {"workspacesSortKey", "lastOpenedAt"},
            {"workspacesSortAsc", false},
            {"snippetsSortKey", "name"},
            {"snippetsSortAsc", true},
            {"queryLimit", 1000},
            {"highlightCurrentLine", true},
            {"lineHeight", 1.3},
            {"tabSize", 4},
            {"insertSpacesForTab", true},
            {"hiddenResultTabs", QStringList()},
            {"aiProvider", "anthropic"},
            {"aiModel", ""},
            {"aiOllamaUrl", "http://localhost:11434"},
        };
        const QMetaObject *meta = settings.metaObject();
        // The loop alone would not notice a property that was removed from the class but is still
        // in the table. The count catches that, and has to be raised together with the table when
        // a property is added.
        QCOMPARE(meta->propertyCount() - meta->propertyOffset(), 39);
        for (int i = meta->propertyOffset(); i < meta->propertyCount(); ++i) {
            const QMetaProperty p = meta->property(i);
            QVERIFY2(expected.contains(p.name()), p.name());
            QVERIFY2(p.isWritable() && p.hasNotifySignal(), p.name());
            const QVariant value = p.read(&settings);
            const QVariant want = expected.value(p.name());
            // QVariant compares numbers across types, so an int 13 equals a double 13.0 in the
            // check below; the type is therefore compared separately.
            QCOMPARE(value.metaType(), p.metaType());
            if (p.metaType().id() == QMetaType::QStringList)
                QCOMPARE(value.toStringList(), want.toStringList());
            else
                QVERIFY2(value == want, qPrintable(QStringLiteral("%1: %2").arg(p.name(), value.toString())));
        }
        // Reading wrote nothing.
        QVERIFY(QSettings().allKeys().isEmpty());
    }

    // Each row names a property, its key in the store, its notify signal and a run of writes on
    // one object. The steps build on each other, so their order matters: a write counts as a
    // change when it differs from what the property reads at that moment, not from what is stored.
    void setterRule_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("signal");
        QTest::addColumn<Steps>("steps");
        const double nan = std::nan("");

        QTest::newRow("fontSize") << "fontSize" << "fontSize" << "fontSizeChanged()"
                                  << Steps{{13, 0, 13}, {14, 1, 14}, {14, 0, 14}};
        // 50 differs from the default 400, so it is stored and signalled, yet it reads as 400.
        // Writing 50 again differs from 400 once more and signals again, while writing 400 matches
        // the reading and does nothing, leaving 50 in the store.
        QTest::newRow("fontWeight below 100") << "fontWeight" << "fontWeight" << "fontWeightChanged()"
                                              << Steps{{50, 1, 400}, {50, 1, 400}, {400, 0, 400}, {700, 1, 700}};
        // The range is 0 to 480. 600 reads as 480, so a following 480 is no change; -3 reads as 0,
        // so a following 0 is none either.
        QTest::newRow("auto-stop clamp") << "liveShareAutoStopMinutes" << "liveShareAutoStopMinutes"
                                         << "liveShareAutoStopMinutesChanged()"
                                         << Steps{{600, 1, 480}, {480, 0, 480}, {-3, 1, 0}, {0, 0, 0}};
        // The range is 1 to 500, so 0 reads as 1 here, unlike the minutes above, where 0 is a
        // valid value.
        QTest::newRow("viewer limit clamp") << "liveShareMaxViewers" << "liveShareMaxViewers"
                                            << "liveShareMaxViewersChanged()"
                                            << Steps{{600, 1, 500}, {500, 0, 500}, {0, 1, 1}, {50, 1, 50}};
        // "LOWER" is not the exact text "lower" and so reads as "upper". It still signals, because
        // it differs from the "upper" read before.
        QTest::newRow("keyword case") << "sqlKeywordCase" << "sqlKeywordCase" << "sqlKeywordCaseChanged()"
                                      << Steps{{"LOWER", 1, "upper"}, {"upper", 0, "upper"},
                                               {"lower", 1, "lower"}, {"lower", 0, "lower"}};
        // The key lies in the "sort" group under a shorter name than the property, and the signal
        // is shared with the sort key in the next row.
        QTest::newRow("sort direction") << "connectionsSortAsc" << "sort/connectionsAsc"
                                        << "connectionsSortChanged()"
                                        << Steps{{true, 0, true}, {false, 1, false}};
        QTest::newRow("sort key") << "connectionsSortKey" << "sort/connectionsKey" << "connectionsSortChanged()"
                                  << Steps{{"name", 0, "name"}, {"host", 1, "host"}};
        // The default is descending here, so false is the write that changes nothing.
        QTest::newRow("workspaces newest first") << "workspacesSortAsc" << "sort/workspacesAsc"
                                                 << "workspacesSortChanged()"
                                                 << Steps{{false, 0, false}, {true, 1, true}};
        QTest::newRow("text case-sensitive") << "themeMode" << "themeMode" << "themeModeChanged()"
                                             << Steps{{"system", 0, "system"}, {"System", 1, "System"}};
        // Lists are compared item by item in order, so the same two tabs swapped count as a
        // change.
        QTest::newRow("list order") << "hiddenResultTabs" << "hiddenResultTabs" << "hiddenResultTabsChanged()"
                                    << Steps{{QStringList{}, 0, QStringList{}},
                                             {QStringList{"chart", "plan"}, 1, QStringList{"chart", "plan"}},
                                             {QStringList{"plan", "chart"}, 1, QStringList{"plan", "chart"}},
                                             {QStringList{"plan", "chart"}, 0, QStringList{"plan", "chart"}}};
        // A difference of 0.0000001 is enough to count as a change; no rounding is applied.
        QTest::newRow("double exact") << "lineHeight" << "lineHeight" << "lineHeightChanged()"
                                      << Steps{{1.3, 0, 1.3}, {1.3000001, 1, 1.3000001}};
        // NaN is unequal even to itself, so writing it a second time still signals.
        QTest::newRow("NaN always differs") << "lineHeight" << "lineHeight" << "lineHeightChanged()"
                                            << Steps{{nan, 1, nan}, {nan, 1, nan}};
    }

    void setterRule()
    {
        QFETCH(QString, name);
        QFETCH(QString, key);
        QFETCH(QString, signal);
        QFETCH(Steps, steps);
        AppSettings settings;
        const QMetaProperty p = metaProperty(settings, name.toLatin1().constData());
        QCOMPARE(QString::fromLatin1(p.notifySignal().methodSignature()), signal);
        QSignalSpy spy(&settings, p.notifySignal());
        // Watches the notify signal too, so its total equals the expected count only if no other
        // signal of the class fired.
        AllSignals all(&settings);
        int emitted = 0;
        bool everWritten = false;
        for (int i = 0; i < steps.size(); ++i) {
            const Step &step = steps[i];
            QVariant set = step.set;
            // The table holds plain literals; converting them first hands the setter a value of
            // the property's own type and makes a row with an unfit value fail here.
            QVERIFY(set.convert(p.metaType()));
            QVERIFY(p.write(&settings, set));
            // The spies are never cleared, so the counts are compared as running totals over the
            // steps.
            emitted += step.emits;
            everWritten = everWritten || step.emits > 0;
            QVERIFY2(spy.count() == emitted, qPrintable(QStringLiteral("step %1: %2 signals").arg(i).arg(spy.count())));
            QCOMPARE(all.total(), emitted);
            // A value that changed nothing leaves a fresh store without the key.
            QCOMPARE(QSettings().contains(key), everWritten);
            // After the write of 600 minutes the store holds "600" while the property reads 480:
            // limits are applied on reading, not on storing.
            if (step.emits)
                QCOMPARE(QSettings().value(key).toString(), set.toString()); // stored without the rule
            const QVariant read = p.read(&settings);
            QVariant want = step.reads;
            QVERIFY(want.convert(p.metaType()));
            // An ordinary comparison of two NaN values fails, so this case is tested with isnan.
            if (p.metaType().id() == QMetaType::Double && std::isnan(want.toDouble()))
                QVERIFY(std::isnan(read.toDouble()));
            else
                QVERIFY2(read == want, qPrintable(QStringLiteral("step %1 reads %2").arg(i).arg(read.toString())));
        }
    }

    // Each row puts a raw value into the store and states what the property makes of it, as
    // happens with a file edited by hand. The key and the property name are separate columns
    // because sort settings differ in the two.
    void storedValuesConvert_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QVariant>("stored");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QVariant>("reads");
        // Text that is no number converts to 0; the default 13 applies only when the key is
        // absent.
        QTest::newRow("text for int") << "fontSize" << QVariant("abc") << "fontSize" << QVariant(0);
        QTest::newRow("number text for int") << "tabSize" << QVariant("8") << "tabSize" << QVariant(8);
        QTest::newRow("false text") << "autoComplete" << QVariant("false") << "autoComplete" << QVariant(false);
        QTest::newRow("zero text") << "autoComplete" << QVariant("0") << "autoComplete" << QVariant(false);
        QTest::newRow("true text") << "autoCloseOnLeave" << QVariant("true") << "autoCloseOnLeave" << QVariant(true);
        // The limit is 100 itself: 99 falls back to 400, while 100 in the next row is kept.
        QTest::newRow("stored weight below 100") << "fontWeight" << QVariant(99) << "fontWeight" << QVariant(400);
        QTest::newRow("stored weight 100") << "fontWeight" << QVariant(100) << "fontWeight" << QVariant(100);
        // "abc" first converts to 0, which is below 100 and therefore reads as 400.
        QTest::newRow("stored weight text") << "fontWeight" << QVariant("abc") << "fontWeight" << QVariant(400);
        QTest::newRow("stored minutes 481") << "liveShareAutoStopMinutes" << QVariant(481)
                                            << "liveShareAutoStopMinutes" << QVariant(480);
        QTest::newRow("stored viewers 0") << "liveShareMaxViewers" << QVariant(0) << "liveShareMaxViewers" << QVariant(1);
        QTest::newRow("stored lower case") << "sqlKeywordCase" << QVariant("lower") << "sqlKeywordCase" << QVariant("lower");
        QTest::newRow("stored Lower") << "sqlKeywordCase" << QVariant("Lower") << "sqlKeywordCase" << QVariant("upper");
        QTest::newRow("sort key in its group") << "sort/snippetsKey" << QVariant("folder") << "snippetsSortKey"
                                               << QVariant("folder");
        // A value stored without the group prefix is not looked at, so the default "name" remains.
        QTest::newRow("sort key outside the group") << "snippetsSortKey" << QVariant("folder")
                                                    << "snippetsSortKey" << QVariant("name");
        QTest::newRow("double text") << "lineHeight" << QVariant("1.5") << "lineHeight" << QVariant(1.5);
        // QSettings reads a list of one item back from an INI file as plain text, so a single
        // string has to be accepted as a list.
        QTest::newRow("single list item") << "hiddenResultTabs" << QVariant("chart") << "hiddenResultTabs"
                                          << QVariant(QStringList{"chart"});
    }

    void storedValuesConvert()
    {
        QFETCH(QString, key);
        QFETCH(QVariant, stored);
        QFETCH(QString, name);
        QFETCH(QVariant, reads);
        AppSettings settings;
        // Written by another object after AppSettings exists: reads go through.
        QSettings().setValue(key, stored);
        const QMetaProperty p = metaProperty(settings, name.toLatin1().constData());
        QVariant want = reads;
        QVERIFY(want.convert(p.metaType()));
        QCOMPARE(p.read(&settings), want);
    }

    // The store also holds keys that AppSettings does not manage here, and its setters must
    // neither change nor drop them.
    void leavesOtherKeysAlone()
    {
        {
            QSettings other;
            other.setValue("profiles", "[{\"id\":\"p\"}]");
            other.setValue("sshConfigs", "[]");
            other.setValue("themes", "[{\"id\":\"preset-dracula\"}]");
            other.setValue("activeThemeId", "preset-dracula");
        }
        AppSettings settings;
        // All three values differ from their defaults; a default value would not be written, and
        // its key would be absent from the list below.
        settings.setThemeMode("dark");
        settings.setSshSortKey("host");
        settings.setHiddenResultTabs({"chart"});
        QSettings s;
        QCOMPARE(s.value("profiles").toString(), QStringLiteral("[{\"id\":\"p\"}]"));
        QCOMPARE(s.value("activeThemeId").toString(), QStringLiteral("preset-dracula"));
        QStringList keys = s.allKeys();
        keys.sort();
        // The four keys from the start plus exactly one for each setter called.
        QCOMPARE(keys, (QStringList{"activeThemeId", "hiddenResultTabs", "profiles", "sort/sshKey",
                                    "sshConfigs", "themeMode", "themes"}));
    }

    void hiddenResultTabsRoundTrip_data()
    {
        QTest::addColumn<QStringList>("tabs");
        // Commas separate list items in an INI file, and quotes and leading blanks have a meaning
        // there too, so these items survive only if they are escaped.
        QTest::newRow("awkward items") << QStringList{"a,b", "with blank", "say \"x\"", " lead", "plain"};
        QTest::newRow("one item with a comma") << QStringList{"x,y"};
        QTest::newRow("empty") << QStringList{};
    }

    void hiddenResultTabsRoundTrip()
    {
        QFETCH(QStringList, tabs);
        AppSettings settings;
        // On a fresh store an empty list equals the default and would not be written. Storing
        // another list first makes the "empty" row perform a real write.
        settings.setHiddenResultTabs({"before"});
        settings.setHiddenResultTabs(tabs);
        QCOMPARE(settings.hiddenResultTabs(), tabs);
        // The getter may be answered from the cache; only the copy from disk shows that the list
        // survives being written and parsed.
        QCOMPARE(fromDisk("hiddenResultTabs").toStringList(), tabs);
    }

    void readFile_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("text");
        // Line ends arrive as a bare LF, so the text is two characters shorter than the file.
        QTest::newRow("CR LF") << QByteArray("SELECT 1;\r\nSELECT 2;\r\n") << "SELECT 1;\nSELECT 2;\n";
        QTest::newRow("UTF-8") << QByteArray("-- \xe2\x82\xac \xf0\x9f\x98\x80\nx") << QString::fromUtf8("-- € 😀\nx");
        QTest::newRow("empty") << QByteArray() << "";
    }

    void readFile()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, text);
        QTemporaryDir dir;
        const QString path = writeTemp(dir, "script.sql", bytes);
        QCOMPARE(AppSettings().readFile(QUrl::fromLocalFile(path)), text);
        // The read that tells an empty file from a missing one.
        const QVariantMap read = AppSettings().readTextFile(QUrl::fromLocalFile(path));
        QCOMPARE(read.value("ok").toBool(), true);
        QCOMPARE(read.value("text").toString(), text);
    }

    // None of these addresses is a readable local file. They cover a missing path, a folder, other
    // URL schemes and an empty URL, and each has to end in empty text with ok false.
    void readFileGivesEmptyText_data()
    {
        QTest::addColumn<QUrl>("url");
        QTest::newRow("missing file") << QUrl::fromLocalFile(QDir::tempPath() + "/no/such/file.sql");
        QTest::newRow("folder") << QUrl::fromLocalFile(QDir::tempPath());
        QTest::newRow("http") << QUrl("http://127.0.0.1:1/script.sql");
        QTest::newRow("resource") << QUrl("qrc:/qt/qml/Vorla/src/qml/Main.qml");
        QTest::newRow("empty") << QUrl();
    }

    void readFileGivesEmptyText()
    {
        QFETCH(QUrl, url);
        QCOMPARE(AppSettings().readFile(url), QString());
        const QVariantMap read = AppSettings().readTextFile(url);
        QCOMPARE(read.value("ok").toBool(), false);
        QCOMPARE(read.value("text").toString(), QString());
    }

    void writeFileReplacesContent()
    {
        QTemporaryDir dir;
        // The old content is far longer than the new text, so a write that did not shorten the
        // file would leave some x characters behind.
        const QString path = writeTemp(dir, "out.sql", QByteArray(1000, 'x'));
        const QString text = QString::fromUtf8("SELECT '€';\nSELECT 2;\n");
        QVERIFY(AppSettings().writeFile(QUrl::fromLocalFile(path), text));
        QCOMPARE(bytesOf(path), text.toUtf8()); // no byte-order mark, no CR, old tail gone
        const QString fresh = dir.filePath("new.csv");
        // Writing a null string is still a success and creates an empty file.
        QVERIFY(AppSettings().writeFile(QUrl::fromLocalFile(fresh), QString()));
        QCOMPARE(bytesOf(fresh), QByteArray());
        // Only out.sql and new.csv may exist; hidden files are listed too, so a leftover temporary
        // file would raise the count.
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden).size(), 2);
    }

    void writeFileRefuses_data()
    {
        QTest::addColumn<QString>("where");
        QTest::newRow("missing folder") << "missing folder";
        QTest::newRow("not a local file") << "http";
        QTest::newRow("read-only file") << "read-only";
    }

    void writeFileRefuses()
    {
        QFETCH(QString, where);
        QTemporaryDir dir;
        // Declared outside the branches so that the mount lasts until the checks at the end of the
        // function.
        std::unique_ptr<SmallTmpfs> tmpfs;
        QUrl url;
        QString path;
        if (where == QLatin1String("missing folder")) {
            path = dir.filePath("missing/out.sql");
            url = QUrl::fromLocalFile(path);
        } else if (where == QLatin1String("http")) {
            url = QUrl("http://127.0.0.1:1/out.sql");
        } else if (SmallTmpfs::canMount()) {
            // Root writes through permission bits: make the file system read-only.
            tmpfs = std::make_unique<SmallTmpfs>(64);
            QVERIFY2(tmpfs->isMounted(), qPrintable(tmpfs->error()));
            path = tmpfs->path() + "/out.sql";
            QFile f(path);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write("old");
            // Closing writes the buffered text out, and a file system cannot normally turn
            // read-only while a file on it is open for writing.
            f.close();
            QVERIFY2(tmpfs->setReadOnly(true), qPrintable(tmpfs->error()));
            url = QUrl::fromLocalFile(path);
        } else {
            path = writeTemp(dir, "out.sql", "old");
            // Used where no tmpfs can be mounted. The folder itself stays writable, so here the
            // refusal rests on the permissions of the file.
            QFile::setPermissions(path, QFileDevice::ReadOwner);
            url = QUrl::fromLocalFile(path);
        }
        QVERIFY(!AppSettings().writeFile(url, QStringLiteral("new content")));
        // A refused write must not create the missing folder on the way.
        if (where == QLatin1String("missing folder"))
            QVERIFY(!QFileInfo::exists(dir.filePath("missing")));
        // The old text has to be intact and out.sql the only file in its folder, whichever of the
        // two read-only setups was used.
        if (where == QLatin1String("read-only")) {
            QCOMPARE(bytesOf(path), QByteArray("old"));
            QCOMPARE(QDir(QFileInfo(path).path()).entryList(QDir::Files | QDir::Hidden).size(), 1);
        }
    }

    // A write larger than the disk fails part-way; a small one on a nearly
    // full disk only fails when the buffer is flushed.
    void writeFileOnFullDiskKeepsOldContent_data()
    {
        QTest::addColumn<int>("fillerKiB");
        QTest::addColumn<int>("textKiB");
        QTest::newRow("100 KiB onto 64 KiB") << 0 << 100;
        // With pages of 4 KiB the short script occupies one page and the filler 56 KiB, which
        // leaves 64 - 56 - 4 = 4 KiB for a text of 8 KiB.
        QTest::newRow("8 KiB onto the last 4 KiB") << 56 << 8;
    }

    void writeFileOnFullDiskKeepsOldContent()
    {
        QFETCH(int, fillerKiB);
        QFETCH(int, textKiB);
        VORLA_REQUIRE_TMPFS();
        SmallTmpfs tmpfs(64);
        QVERIFY2(tmpfs.isMounted(), qPrintable(tmpfs.error()));
        const QString path = tmpfs.path() + "/script.sql";
        const QUrl url = QUrl::fromLocalFile(path);
        // The old content goes in while there is still room; it is what must survive the failing
        // write.
        QVERIFY(AppSettings().writeFile(url, QStringLiteral("SELECT 1;\n")));
        QStringList files{"script.sql"};
        if (fillerKiB) {
            QFile filler(tmpfs.path() + "/filler");
            QVERIFY(filler.open(QIODevice::WriteOnly));
            QCOMPARE(filler.write(QByteArray(fillerKiB * 1024, 'f')), qint64(fillerKiB) * 1024);
            // Until the flush, part of the filler could still be in the buffer and the disk would
            // have more room than the row assumes.
            QVERIFY(filler.flush());
            // Placed in front because the folder listing below is sorted by name.
            files.prepend("filler");
        }

        // Each letter is one byte in UTF-8, so the length in characters is also the size on disk.
        const QString text(textKiB * 1024, QLatin1Char('a'));
        QVERIFY(!AppSettings().writeFile(url, text));
        QCOMPARE(bytesOf(path), QByteArray("SELECT 1;\n"));
        // No half-written file is left beside it.
        QCOMPARE(QDir(tmpfs.path()).entryList(QDir::Files | QDir::Hidden, QDir::Name), files);
    }
};

VORLA_TEST_MAIN(TestAppSettings)
#include "tst_appsettings.moc"
