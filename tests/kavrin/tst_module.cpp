// The component library's frame: its module definition in the resources, the
// documents it registers (whatever number exists so far), the private module
// of the parts its documents share, its script libraries, the fonts and the
// static plug-in.
#include "testmain.h"

#include <QDirIterator>
#include <QPluginLoader>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQmlEngineExtensionPlugin>
#include <QResource>

#include <memory>

namespace {
// What types.txt says, split by kind. A singleton counts as a public type too, so it stands in
// both names and singletons, while an internal part stands in internals alone.
struct TypeList
{
    QStringList names;   // the public types, in order
    QStringList singletons;
    QStringList internals; // parts the library's documents share
};

// Reads the list line by line, skipping blank lines and those that begin with #. The word before a
// name sorts it: "singleton Theme" adds Theme to singletons and names, "internal X" adds X to
// internals, and a bare "Button" goes to names. The order of the lines is kept, since the tests
// compare positions.
TypeList readTypeList()
{
    TypeList list;
    QFile f(QStringLiteral(VORLA_SOURCE_DIR "/kavrin/types.txt"));
    // An unreadable file gives an empty list instead of a failure here; typeListIsComplete then
    // fails on its count, and the tests that need internal parts check that there are some.
    if (!f.open(QIODevice::ReadOnly | QIODevice::Text))
        return list;
    for (QString line : QString::fromUtf8(f.readAll()).split(QLatin1Char('\n'))) {
        line = line.trimmed();
        if (line.isEmpty() || line.startsWith(QLatin1Char('#')))
            continue;
        if (line.startsWith(QLatin1String("internal "))) {
            // The prefix with its space is 9 characters long, so mid(9) leaves the bare name. The
            // continue keeps the part out of the public names.
            list.internals += line.mid(9).trimmed();
            continue;
        }
        if (line.startsWith(QLatin1String("singleton "))) {
            // Here the prefix is 10 characters. There is no continue, so the stripped name falls
            // through to names as well and keeps its place in the order.
            line = line.mid(10).trimmed();
            list.singletons += line;
        }
        list.names += line;
    }
    return list;
}

// The private module's resource folder is spelled with a capital P, its source folder with a small
// one. Resource paths are case-sensitive, so the two can't be swapped.
const QString kPrivateFolder = QStringLiteral(":/qt/qml/Kavrin/Private/");

// Returns the non-empty lines of a folder's qmldir, by default the public module's. A missing file
// gives an empty list, over which a loop would pass without checking anything, so
// moduleDefinitionHeader verifies for both folders that there are lines.
QStringList resourceQmldir(const QString &folder = QStringLiteral(":/qt/qml/Kavrin/"))
{
    QFile f(folder + QStringLiteral("qmldir"));
    if (!f.open(QIODevice::ReadOnly | QIODevice::Text))
        return {};
    return QString::fromUtf8(f.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

// One type entry of a qmldir: "singleton Theme 1.0 Theme.qml" becomes true, Theme, 1.0 and
// Theme.qml.
struct TypeLine
{
    bool singleton;
    QString name;
    QString version;
    QString file;
};

// Picks the type entries out of a qmldir and keeps their order. A type name must begin with a
// capital, so directives such as "module Kavrin" or "depends QtQuick" don't match and are dropped
// without notice.
QList<TypeLine> typeLines(const QStringList &qmldir)
{
    static const QRegularExpression re(QStringLiteral("^(singleton )?([A-Z]\\w*) (\\S+) (\\S+)$"));
    QList<TypeLine> out;
    for (const QString &line : qmldir) {
        const auto m = re.match(line);
        // The first group is optional and captures nothing for an ordinary type, so a non-empty
        // capture is the singleton mark.
        if (m.hasMatch())
            out.append({!m.captured(1).isEmpty(), m.captured(2), m.captured(3), m.captured(4)});
    }
    return out;
}

// Whether a line of the application's sources reaches the private module:
// imports it, or names one of its documents by resource path.
bool reachesPrivateModule(const QString &line)
{
    // The first alternative is tied to the start of the line, so a comment that mentions the
    // module doesn't match; the second finds the folder path anywhere in the line. The \b ends the
    // module name, so a longer name that merely begins with Kavrin.Private is not taken for it.
    static const QRegularExpression re(QStringLiteral("^\\s*import\\s+Kavrin\\.Private\\b|/qt/qml/Kavrin/Private/"));
    return re.match(line).hasMatch();
}

// Every .qml file of the library's source tree.
QStringList sourceDocuments()
{
    QStringList files;
    QDirIterator it(QStringLiteral(VORLA_SOURCE_DIR "/kavrin"), {QStringLiteral("*.qml")}, QDir::Files,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        if (!path.contains(QLatin1String("/node_modules/")))
            files += path;
    }
    // A directory iterator promises no order; sorting makes the tests visit the files, and report
    // the first failure, in the same order on each run.
    files.sort();
    return files;
}
} // namespace

// Each private slot is a test of its own, and a slot ending in _data supplies the rows for the
// test of that name. The class keeps no state: a test reads the list, the resources or the source
// tree afresh, so the tests don't depend on their order. A failed QVERIFY or QCOMPARE returns from
// its function at once, so one run reports a test's first failure and not those behind it.
class TestKavrinModule : public QObject
{
    Q_OBJECT

private slots:
    void typeListIsComplete()
    {
        const TypeList list = readTypeList();
        // The count covers public types, singletons included and internal parts left out. Adding
        // or removing a public type in types.txt means changing this number and the one below.
        QCOMPARE(list.names.size(), 267);
        // A set drops repeats, so an equal size shows that no name is listed twice.
        QCOMPARE(QSet<QString>(list.names.begin(), list.names.end()).size(), 267);
        QCOMPARE(list.singletons, (QStringList{"Theme", "Icons", "KeyLabels", "IrcPalette"}));
        QCOMPARE(list.names.mid(0, 4), (QStringList{"Theme", "Icons", "KeyLabels", "Button"}));
        // Positions count from zero. This one pins a singleton that stands far from the other
        // three, so a name inserted or removed before it shows up here.
        QCOMPARE(list.names.indexOf(QStringLiteral("IrcPalette")), 88);
        QCOMPARE(list.names.last(), QStringLiteral("FocusRing"));
    }

    void moduleDefinitionHeader_data()
    {
        QTest::addColumn<QString>("folder");
        QTest::addColumn<QStringList>("lines");
        QTest::newRow("Kavrin") << QStringLiteral(":/qt/qml/Kavrin/")
                                << QStringList{"module Kavrin",           "linktarget Kavrinplugin",
                                               "optional plugin Kavrinplugin", "classname KavrinPlugin",
                                               "typeinfo Kavrin.qmltypes", "prefer :/qt/qml/Kavrin/",
                                               "depends QtQuick"};
        QTest::newRow("Kavrin.Private") << kPrivateFolder
                                        << QStringList{"module Kavrin.Private", "prefer :/qt/qml/Kavrin/Private/",
                                                       "depends QtQuick"};
    }

    void moduleDefinitionHeader()
    {
        QFETCH(QString, folder);
        QFETCH(QStringList, lines);
        const QStringList qmldir = resourceQmldir(folder);
        // This must come before the call to first() below, which is not allowed on an empty list.
        QVERIFY(!qmldir.isEmpty());
        for (const QString &line : lines)
            QVERIFY2(qmldir.contains(line), qPrintable(line));
        // The loop accepts the lines in whatever order they stand; only the module line has a
        // fixed place, at the top.
        QCOMPARE(qmldir.first(), lines.first());
    }

    // The registered types follow the type list, carry their singleton mark,
    // and name flat files that exist at the module's resource folder.
    void typeLinesFollowTheList()
    {
        const TypeList list = readTypeList();
        const QList<TypeLine> lines = typeLines(resourceQmldir());
        // Starting at -1 lets the first type sit at index 0. Each index must then exceed the one
        // before, which refuses a wrong order and also a type registered twice, since indexOf
        // gives the same index both times. Gaps are allowed: indexes 0, 1, 3 pass, so a listed
        // type may be without a document so far.
        int previous = -1;
        for (const TypeLine &t : lines) {
            const int index = list.names.indexOf(t.name);
            QVERIFY2(index >= 0, qPrintable(t.name + QStringLiteral(" is not in types.txt")));
            QVERIFY2(index > previous, qPrintable(t.name + QStringLiteral(" is out of order")));
            previous = index;
            QCOMPARE(t.singleton, list.singletons.contains(t.name));
            QCOMPARE(t.version, QStringLiteral("1.0"));
            QCOMPARE(t.file, t.name + QStringLiteral(".qml"));
            QVERIFY2(QFile::exists(QStringLiteral(":/qt/qml/Kavrin/") + t.file), qPrintable(t.file));
        }
        // The internal parts are the private module's types, in the order
        // of the list, and the public module names none of them.
        QStringList internals;
        for (const TypeLine &t : typeLines(resourceQmldir(kPrivateFolder))) {
            QVERIFY2(!t.singleton, qPrintable(t.name));
            QCOMPARE(t.version, QStringLiteral("1.0"));
            QCOMPARE(t.file, t.name + QStringLiteral(".qml"));
            QVERIFY2(QFile::exists(kPrivateFolder + t.file), qPrintable(t.file));
            internals += t.name;
        }
        // Unlike the public types, the internal parts must match the list exactly: gaps are not
        // accepted here.
        QCOMPARE(internals, list.internals);
        for (const QString &line : resourceQmldir()) {
            // The word boundaries keep a part's name from being found inside a longer public name,
            // yet still catch it in a file name, as the dot before "qml" ends the word.
            for (const QString &name : std::as_const(list.internals))
                QVERIFY2(!line.contains(QRegularExpression(QStringLiteral("\\b%1\\b").arg(name))), qPrintable(line));
        }
        // Exactly the documents of the source tree are registered, as a
        // public type or as an internal part.
        QStringList registered;
        for (const TypeLine &t : lines)
            registered += t.file;
        for (const QString &name : std::as_const(internals)) {
            // A name may be public or internal but not both; otherwise its file would be counted
            // twice in the comparison below.
            QVERIFY2(!list.names.contains(name), qPrintable(name));
            registered += name + QStringLiteral(".qml");
        }
        QStringList onDisk;
        for (const QString &path : sourceDocuments())
            onDisk += QFileInfo(path).fileName();
        // Both lists are sorted because one follows the type list and the other the source paths.
        // Repeats are kept, so two source documents with the same file name in different folders
        // fail the comparison, as they would claim one flat resource path.
        registered.sort();
        onDisk.sort();
        QCOMPARE(registered, onDisk);
    }

    // A part marked internal sits in the private folder, and only those do.
    void internalPartsLiveInPrivate()
    {
        const TypeList list = readTypeList();
        QVERIFY(!list.internals.isEmpty());
        const QDir root(QStringLiteral(VORLA_SOURCE_DIR "/kavrin"));
        for (const QString &path : sourceDocuments()) {
            const QString rel = root.relativeFilePath(path);
            const bool internal = list.internals.contains(QFileInfo(path).completeBaseName());
            // Comparing the two truth values checks both directions at once: an internal part
            // outside private/ fails, and so does a document inside it that the list doesn't mark
            // internal.
            QVERIFY2(internal == rel.startsWith(QLatin1String("private/")), qPrintable(rel));
            // Exactly one slash means the part lies directly in private/ and not in a folder below
            // it.
            if (internal)
                QCOMPARE(rel.count(QLatin1Char('/')), 1);
        }
    }

    void documentsAreBoundAndFlat()
    {
        static const QRegularExpression bound(QStringLiteral("^\\s*pragma\\s+ComponentBehavior\\s*:\\s*Bound\\s*;?\\s*$"),
                                              QRegularExpression::MultilineOption);
        for (const QString &path : sourceDocuments()) {
            QFile f(path);
            QVERIFY(f.open(QIODevice::ReadOnly));
            QVERIFY2(bound.match(QString::fromUtf8(f.readAll())).hasMatch(),
                     qPrintable(path + QStringLiteral(" lacks pragma ComponentBehavior: Bound")));
            const QString rel = QDir(QStringLiteral(VORLA_SOURCE_DIR "/kavrin")).relativeFilePath(path);
            const QString name = QFileInfo(path).fileName();
            // The source folder decides the resource folder: private/X.qml is expected at
            // Private/X.qml, and a document from any other folder directly under Kavrin/.
            const QString folder =
                rel.startsWith(QLatin1String("private/")) ? kPrivateFolder : QStringLiteral(":/qt/qml/Kavrin/");
            QVERIFY2(QFile::exists(folder + name), qPrintable(name));
            if (rel != name) // a document in a family folder is not at its folder path
                QVERIFY2(!QFile::exists(QStringLiteral(":/qt/qml/Kavrin/") + rel), qPrintable(rel));
        }
        // Nothing but the definition files, documents and fonts in the tree.
        QDirIterator it(QStringLiteral(":/qt/qml/Kavrin"), QDir::Files, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            QString rel = it.next().mid(QStringLiteral(":/qt/qml/Kavrin/").size());
            // Dropping the 8 characters of "Private/" puts both modules under one rule:
            // Private/qmldir is judged as qmldir. After that, a remaining slash is accepted only
            // under assets/fonts/, so files in a further subfolder are refused.
            if (rel.startsWith(QLatin1String("Private/")))
                rel = rel.mid(8);
            QVERIFY2(rel == QLatin1String("qmldir") || !rel.contains(QLatin1Char('/'))
                         || rel.startsWith(QLatin1String("assets/fonts/")),
                     qPrintable(rel));
        }
    }

    // Script libraries keep flat resource paths beside the documents, are
    // libraries of their own (.pragma library), register no type and load.
    void scriptLibrariesAreFlat()
    {
        QStringList scripts;
        QDirIterator it(QStringLiteral(VORLA_SOURCE_DIR "/kavrin"), {QStringLiteral("*.js")}, QDir::Files,
                        QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString path = it.next();
            if (!path.contains(QLatin1String("/node_modules/")))
                scripts += path;
        }
        // Without this, a wrong search path would leave the list empty and the loop would pass
        // with nothing checked.
        QVERIFY(!scripts.isEmpty());
        const QStringList qmldir = resourceQmldir();
        for (const QString &path : std::as_const(scripts)) {
            const QString name = QFileInfo(path).fileName();
            const QString rel = QDir(QStringLiteral(VORLA_SOURCE_DIR "/kavrin")).relativeFilePath(path);
            QFile f(path);
            QVERIFY(f.open(QIODevice::ReadOnly));
            QVERIFY2(f.readLine().trimmed() == ".pragma library", qPrintable(name));
            QVERIFY2(QFile::exists(QStringLiteral(":/qt/qml/Kavrin/") + name), qPrintable(name));
            if (rel != name)
                QVERIFY2(!QFile::exists(QStringLiteral(":/qt/qml/Kavrin/") + rel), qPrintable(rel));
            // Scripts are reached by their URL, as in the small document below, so their names
            // must not appear in any qmldir line.
            for (const QString &line : qmldir)
                QVERIFY2(!line.contains(name), qPrintable(line));
            // Each script gets a new engine, so nothing loaded for one can help the next. The
            // engine is declared before the object made from it and therefore outlives it.
            QQmlEngine engine;
            engine.addImportPath(QStringLiteral("qrc:/qt/qml"));
            QQmlComponent component(&engine);
            component.setData(QStringLiteral("import QtQml\nimport \"qrc:/qt/qml/Kavrin/%1\" as Script\n"
                                             "QtObject { readonly property bool loaded: typeof Script === \"object\" }\n")
                                  .arg(name)
                                  .toUtf8(),
                              QUrl(QStringLiteral("qrc:/tst/UsesScript.qml")));
            // create() returns null when the script can't be found or parsed, and the component's
            // error text then says why.
            std::unique_ptr<QObject> obj(component.create());
            QVERIFY2(obj, qPrintable(name + QStringLiteral(": ") + component.errorString()));
            QVERIFY2(obj->property("loaded").toBool(), qPrintable(name));
        }
    }

    void fontsStoredPlain_data()
    {
        QTest::addColumn<QString>("file");
        for (const char *f : {"Inter-Light.ttf", "Inter-Regular.ttf", "Inter-Medium.ttf", "Inter-SemiBold.ttf",
                              "Inter-Bold.ttf", "JetBrainsMono-Light.ttf", "JetBrainsMono-Regular.ttf",
                              "JetBrainsMono-Medium.ttf", "JetBrainsMono-SemiBold.ttf", "JetBrainsMono-Bold.ttf",
                              "Phosphor-Regular.ttf", "Phosphor-Thin.ttf", "Phosphor-Light.ttf", "Phosphor-Bold.ttf",
                              "Phosphor-Fill.ttf", "Phosphor-Duotone.ttf"})
            QTest::newRow(f) << QString::fromLatin1(f);
    }

    // The resource must exist, be stored uncompressed and be larger than 50000 bytes, which rules
    // out an empty or cut-off file. The expected header is built with an explicit length of 4
    // because it begins with a zero byte: without the length, QByteArray would stop there and be
    // empty.
    void fontsStoredPlain()
    {
        QFETCH(QString, file);
        const QResource res(QStringLiteral(":/qt/qml/Kavrin/assets/fonts/") + file);
        QVERIFY(res.isValid());
        QCOMPARE(res.compressionAlgorithm(), QResource::NoCompression);
        QVERIFY(res.size() > 50000);
        // A TrueType file begins with its sfnt version 0x00010000.
        QCOMPARE(res.uncompressedData().left(4), QByteArray("\x00\x01\x00\x00", 4));
    }

    void staticPluginMetadata()
    {
        int found = 0;
        // Other static plug-ins may be linked into the same program, so the loop passes over those
        // with another class name. The metadata is read before an instance is asked for.
        for (const QStaticPlugin &plugin : QPluginLoader::staticPlugins()) {
            const QJsonObject meta = plugin.metaData();
            if (meta.value(QStringLiteral("className")).toString() != QLatin1String("KavrinPlugin"))
                continue;
            ++found;
            QCOMPARE(meta.value(QStringLiteral("IID")).toString(),
                     QStringLiteral("org.qt-project.Qt.QQmlEngineExtensionInterface"));
            // The whole array is compared, so the plug-in must declare this one URI and no second
            // one.
            QCOMPARE(meta.value(QStringLiteral("uri")).toArray(), QJsonArray{QStringLiteral("Kavrin")});
            QObject *first = plugin.instance();
            QVERIFY(first);
            QCOMPARE(first->metaObject()->className(), "KavrinPlugin");
            QVERIFY(qobject_cast<QQmlEngineExtensionPlugin *>(first));
            // Asking again must give the same object, not a second plug-in.
            QCOMPARE(plugin.instance(), first);
        }
        // If no plug-in matched, the checks inside the loop would not have run at all; a count of
        // 2 would mean it is registered twice.
        QCOMPARE(found, 1);
        int instances = 0;
        // The comparison yields 0 or 1, so the sum counts the instances of this class.
        for (QObject *o : QPluginLoader::staticInstances())
            instances += qstrcmp(o->metaObject()->className(), "KavrinPlugin") == 0;
        QCOMPARE(instances, 1);
    }

    void importResolvesTypes_data()
    {
        QTest::addColumn<QString>("import");
        QTest::newRow("unversioned") << QStringLiteral("import Kavrin");
        QTest::newRow("version 1.0") << QStringLiteral("import Kavrin 1.0");
    }

    // Every registered type resolves through the import without a warning:
    // singletons by their instance, components as property types (which
    // resolves the type without needing its required properties).
    void importResolvesTypes()
    {
        QFETCH(QString, import);
        // The pattern matches any warning with at least one character, so a document that loads
        // but complains still fails. It is set before the engine exists, to cover the loading as
        // well.
        QTest::failOnWarning(QRegularExpression(QStringLiteral(".")));
        QString body;
        // The test document is built from the qmldir, so a newly registered type is covered
        // without a change here. Theme gives "readonly property var s_Theme: Theme", Button gives
        // "property Button c_Button: null". The prefixes are needed because a QML property name
        // can't begin with a capital.
        for (const TypeLine &t : typeLines(resourceQmldir())) {
            if (t.singleton)
                body += QStringLiteral("  readonly property var s_%1: %1\n").arg(t.name);
            else
                body += QStringLiteral("  property %1 c_%1: null\n").arg(t.name);
        }
        QQmlEngine engine;
        engine.addImportPath(QStringLiteral("qrc:/qt/qml"));
        QQmlComponent component(&engine);
        component.setData((QStringLiteral("import QtQuick\n") + import + QStringLiteral("\nItem {\n") + body
                           + QStringLiteral("}\n"))
                              .toUtf8(),
                          QUrl(QStringLiteral("qrc:/tst/UsesKavrin.qml")));
        std::unique_ptr<QObject> obj(component.create());
        QVERIFY2(obj, qPrintable(component.errorString()));
        // Only singletons are read back, since they must have produced a live object. The
        // component properties are null by design, and their types were already resolved when the
        // document compiled.
        for (const TypeLine &t : typeLines(resourceQmldir())) {
            if (t.singleton)
                QVERIFY2(obj->property(qPrintable(QStringLiteral("s_") + t.name)).value<QObject *>(),
                         qPrintable(t.name));
        }
    }

    // An internal part serves the library's own documents (which import the
    // private module) but is no type of the public import.
    void internalPartsAreNotOffered()
    {
        const TypeList list = readTypeList();
        QVERIFY(!list.internals.isEmpty());
        for (const QString &name : list.internals) {
            // Both cases are needed: the refusal without the private import means something only
            // if the same document works with it, which shows that the name itself is right.
            for (const bool withPrivate : {false, true}) {
                // A new engine for each case keeps the modules loaded in one from affecting the
                // other.
                QQmlEngine engine;
                engine.addImportPath(QStringLiteral("qrc:/qt/qml"));
                QQmlComponent component(&engine);
                component.setData(QStringLiteral("import QtQuick\nimport Kavrin\n%1Item { property %2 part: null }\n")
                                      .arg(withPrivate ? QStringLiteral("import Kavrin.Private\n") : QString(), name)
                                      .toUtf8(),
                                  QUrl(QStringLiteral("qrc:/tst/UsesInternal.qml")));
                if (withPrivate) {
                    QVERIFY2(!component.isError(), qPrintable(component.errorString()));
                    std::unique_ptr<QObject> obj(component.create());
                    QVERIFY2(obj, qPrintable(name + QStringLiteral(": ") + component.errorString()));
                } else {
                    QVERIFY2(component.isError(), qPrintable(name));
                    // The error has to mention the part; otherwise some unrelated mistake in the
                    // document would pass as the expected refusal.
                    QVERIFY2(component.errorString().contains(name), qPrintable(component.errorString()));
                }
            }
        }
    }

    void privateModuleReach_data()
    {
        QTest::addColumn<QString>("line");
        QTest::addColumn<bool>("reaches");
        QTest::newRow("import") << QStringLiteral("import Kavrin.Private") << true;
        QTest::newRow("indented, versioned") << QStringLiteral("    import Kavrin.Private 1.0") << true;
        QTest::newRow("qualified") << QStringLiteral("import Kavrin.Private as P") << true;
        QTest::newRow("by resource path")
            << QStringLiteral("Qt.createComponent(\"qrc:/qt/qml/Kavrin/Private/ModalShield.qml\")") << true;
        QTest::newRow("public import") << QStringLiteral("import Kavrin") << false;
        QTest::newRow("a word of a comment") << QStringLiteral("// the Kavrin.Private parts") << false;
    }

    // The matcher the next check reads the application with.
    void privateModuleReach()
    {
        QFETCH(QString, line);
        QFETCH(bool, reaches);
        QCOMPARE(reachesPrivateModule(line), reaches);
    }

    // The private module is the library's own: no application source
    // imports it or loads one of its documents.
    void applicationLeavesPrivateModule()
    {
        // Counts the files opened, so that a wrong folder, which yields no files, fails at the end
        // instead of passing with nothing checked.
        int read = 0;
        QDirIterator it(QStringLiteral(VORLA_SOURCE_DIR "/src"),
                        {QStringLiteral("*.qml"), QStringLiteral("*.js"), QStringLiteral("*.cpp"), QStringLiteral("*.h")},
                        QDir::Files, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            QFile f(it.next());
            QVERIFY2(f.open(QIODevice::ReadOnly | QIODevice::Text), qPrintable(f.fileName()));
            ++read;
            const QStringList lines = QString::fromUtf8(f.readAll()).split(QLatin1Char('\n'));
            // The index starts at 0, so the message adds 1 to give the line as an editor counts
            // it.
            for (qsizetype i = 0; i < lines.size(); ++i)
                QVERIFY2(!reachesPrivateModule(lines.at(i)),
                         qPrintable(QStringLiteral("%1:%2: %3").arg(f.fileName()).arg(i + 1).arg(lines.at(i))));
        }
        QVERIFY(read > 0);
    }

    // The check above is able to fail: a name the module lacks is an error.
    void unknownTypeIsRefused()
    {
        QQmlEngine engine;
        engine.addImportPath(QStringLiteral("qrc:/qt/qml"));
        QQmlComponent component(&engine);
        component.setData("import QtQuick\nimport Kavrin\nItem { property NoSuchKavrinType x: null }\n",
                          QUrl(QStringLiteral("qrc:/tst/Unknown.qml")));
        // An unknown type is found while the document compiles, so the error is there without
        // calling create().
        QVERIFY(component.isError());
        QVERIFY2(component.errorString().contains(QLatin1String("NoSuchKavrinType")), qPrintable(component.errorString()));
    }
};

// The class with Q_OBJECT is defined in this source file, so its moc output is included at the
// end, after the full class definition that it needs.
VORLA_TEST_MAIN(TestKavrinModule)
#include "tst_module.moc"
