// The foundation's module entries: the documents' qmldir lines and headers,
// the compiled glyph table, how URLs load, which import forms resolve the
// four types, and which of Theme's tokens the meta-object lets a caller write.
#include "testmain.h"

#include <QFile>
#include <QMetaProperty>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <memory>

namespace {
// Reads a whole resource as UTF-8. A resource that cannot be opened gives an empty string, so a
// caller has to check for content before it trusts a negative match.
QString resourceText(const QString &path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(f.readAll());
}

// These names do two jobs in resolves(): they select the probe's properties and decide which class
// each object is expected to have.
const QStringList kSingletons = {QStringLiteral("Theme"), QStringLiteral("Icons"),
                                 QStringLiteral("KeyLabels")};
// Icons is compiled: a document of its fifteen hundred glyphs cost the first
// frame a meta-object built of them all.
const QStringList kSingletonDocuments = {QStringLiteral("Theme"), QStringLiteral("KeyLabels")};
} // namespace

// Some tests read the module's resources or the generated header as text, and others compile small
// probe documents through create(). Each test runs on a new engine, so a singleton changed by one
// test is built afresh for the next. Type registrations are different: they belong to the process
// and outlast the engine.
class TestFoundationModule : public QObject
{
    Q_OBJECT

private:
    // Replaced by init() and destroyed by cleanup(). Probe objects are locals of the tests, so
    // they are gone before their engine is.
    std::unique_ptr<QQmlEngine> m_engine;

    // Compiles a document from memory and hands the root object to the caller. On failure the
    // result is null, and the reason is in error if the caller passed one.
    std::unique_ptr<QObject> create(const QByteArray &qml, QString *error = nullptr)
    {
        QQmlComponent component(m_engine.get());
        // The bytes come from the argument, so nothing has to exist at this URL. It serves as the
        // document's base address and names it in error messages.
        component.setData(qml, QUrl(QStringLiteral("qrc:/foundationmodule/Probe.qml")));
        std::unique_ptr<QObject> object(component.create());
        if (error)
            *error = component.errorString();
        return object;
    }

    // A singleton document cannot be instantiated by QQmlComponent, so each
    // spelling of the URL is registered as a singleton of a probe module of
    // its own and loaded through an import of that module.
    QObject *loadThemeFrom(const QUrl &url, std::unique_ptr<QObject> &holder, QString *error)
    {
        // The counter is static because registrations last for the whole process. Each call
        // therefore gets a new module name, ThemeUrlProbe1, then ThemeUrlProbe2, and never meets
        // the type an earlier row registered.
        static int probes = 0;
        const QByteArray uri = "ThemeUrlProbe" + QByteArray::number(++probes);
        if (qmlRegisterSingletonType(url, uri.constData(), 1, 0, "ProbeTheme") < 0) {
            *error = QStringLiteral("registration refused");
            return nullptr;
        }
        // Registration only records the URL. Reading ProbeTheme in this binding is what makes the
        // engine load the document and create the singleton.
        holder = create("import QtQuick\nimport " + uri + "\nQtObject { property QtObject theme: ProbeTheme }",
                        error);
        return holder ? holder->property("theme").value<QObject *>() : nullptr;
    }

private slots:
    void init()
    {
        m_engine = std::make_unique<QQmlEngine>();
        // The module's qmldir lies in :/qt/qml/Kavrin, so an import of Kavrin is resolved from
        // this directory.
        m_engine->addImportPath(QStringLiteral("qrc:/qt/qml"));
    }

    void cleanup() { m_engine.reset(); }

    void qmldirEntries()
    {
        const QString qmldir = resourceText(QStringLiteral(":/qt/qml/Kavrin/qmldir"));
        // Splitting first means an entry has to equal a whole line. A search in the full text
        // would also accept a line with something before or after the entry.
        const QStringList lines = qmldir.split(u'\n');
        const QStringList expected = {
            QStringLiteral("singleton Theme 1.0 Theme.qml"),
            QStringLiteral("singleton KeyLabels 1.0 KeyLabels.qml"),
            QStringLiteral("Icon 1.0 Icon.qml")};
        QVERIFY2(!qmldir.contains(QLatin1String("Icons.qml")), "the glyph table is no document");
        int previous = -1;
        for (const QString &entry : expected) {
            const int at = lines.indexOf(entry);
            QVERIFY2(at > previous, qPrintable(entry + QStringLiteral(" missing or out of order")));
            previous = at;
        }
    }

    void documentHeaders_data()
    {
        QTest::addColumn<QStringList>("imports");
        QTest::addColumn<bool>("singleton");
        // The row's name is also the document's file name without its suffix, which
        // documentHeaders() uses to build the path.
        for (const QString &s : kSingletonDocuments)
            QTest::newRow(qPrintable(s)) << QStringList{QStringLiteral("QtQuick")} << true;
        QTest::newRow("Icon") << QStringList{QStringLiteral("QtQuick"), QStringLiteral("Kavrin")}
                              << false;
    }

    void documentHeaders()
    {
        QFETCH(QStringList, imports);
        QFETCH(bool, singleton);
        const QString text =
            resourceText(QStringLiteral(":/qt/qml/Kavrin/%1.qml").arg(QTest::currentDataTag()));
        // A wrong path yields empty text, so this fails with a clear cause before the header
        // checks run.
        QVERIFY(!text.isEmpty());
        QStringList found;
        // With the multiline option the anchor matches at every line start, so indented or
        // commented imports are not counted. Only the first word after the keyword is captured:
        // "import QtQuick 2.15" would give "QtQuick".
        const QRegularExpression importLine(QStringLiteral("^import\\s+(\\S+)"),
                                            QRegularExpression::MultilineOption);
        for (auto it = importLine.globalMatch(text); it.hasNext();)
            found.append(it.next().captured(1));
        // The lists are compared in order, so an extra import or a swapped pair fails too.
        QCOMPARE(found, imports);
        QVERIFY(text.contains(QRegularExpression(QStringLiteral("^pragma ComponentBehavior: Bound$"),
                                                 QRegularExpression::MultilineOption)));
        QCOMPARE(text.contains(QRegularExpression(QStringLiteral("^pragma Singleton$"),
                                                  QRegularExpression::MultilineOption)),
                 singleton);
    }

    // The singleton documents are plain QtObjects, Icons its compiled class
    // alone (no document meta-object above it) and Icon an Item; both import
    // forms resolve all four types.
    void resolves_data()
    {
        QTest::addColumn<QByteArray>("import");
        QTest::newRow("unversioned") << QByteArray("import Kavrin");
        QTest::newRow("1.0") << QByteArray("import Kavrin 1.0");
    }

    void resolves()
    {
        QFETCH(QByteArray, import);
        QString error;
        // A single document names all four types, so one type that does not resolve leaves probe
        // null, with the reason in error.
        auto probe = create("import QtQuick\n" + import + "\n"
                            "Item {\n"
                            "    property QtObject theme: Theme\n"
                            "    property QtObject icons: Icons\n"
                            "    property QtObject keyLabels: KeyLabels\n"
                            "    property Item icon: Icon { weight: Icon.Weight.Fill }\n"
                            "}",
                            &error);
        QVERIFY2(probe, qPrintable(error));
        for (const QString &s : kSingletons) {
            // Lower-casing the first letter turns the type name into the probe's property name:
            // "KeyLabels" becomes "keyLabels".
            const QByteArray key = s.at(0).toLower().toLatin1() + s.mid(1).toLatin1();
            auto *obj = probe->property(key).value<QObject *>();
            QVERIFY2(obj, key.constData());
            // The first C++ class under the document's own meta-object.
            const QMetaObject *mo = obj->metaObject();
            // Meta-objects the QML engine generates for documents have "_QML" in their class
            // names. Skipping them leads to the C++ class the document is built on.
            while (mo && QByteArray(mo->className()).contains("_QML"))
                mo = mo->superClass();
            QVERIFY(mo);
            if (s == QLatin1String("Icons")) {
                // Equality with the object's own meta-object means the loop skipped nothing, so no
                // document layer lies above the compiled class.
                QCOMPARE(mo, obj->metaObject());
                QCOMPARE(mo->className(), "KavrinIcons");
                QCOMPARE(mo->superClass(), &QObject::staticMetaObject);
            } else {
                QCOMPARE(mo->className(), "QObject");
            }
        }
        auto *icon = probe->property("icon").value<QObject *>();
        // The class is checked by its name, which needs no Qt Quick header in this test.
        QVERIFY(icon && icon->inherits("QQuickItem"));
        // The probe wrote the weight as Icon.Weight.Fill, so this also shows that the enum is
        // reachable through the type name and that Fill is 4.
        QCOMPARE(icon->property("weight").toInt(), 4);
    }

    void themeUrls_data()
    {
        QTest::addColumn<QUrl>("url");
        // The three rows spell the same resource differently: the plain form, an empty authority
        // with a "." segment, and a path without its leading slash.
        QTest::newRow("one slash") << QUrl(QStringLiteral("qrc:/qt/qml/Kavrin/Theme.qml"));
        QTest::newRow("three slashes, dot") << QUrl(QStringLiteral("qrc:///qt/qml/Kavrin/./Theme.qml"));
        QTest::newRow("no leading slash") << QUrl(QStringLiteral("qrc:qt/qml/Kavrin/Theme.qml"));
    }

    void themeUrls()
    {
        QFETCH(QUrl, url);
        std::unique_ptr<QObject> holder;
        QString error;
        QObject *theme = loadThemeFrom(url, holder, &error);
        QVERIFY2(theme, qPrintable(error));
        // A colour, a number and a function call together show that the loaded object is a working
        // Theme and not merely a non-null one.
        QCOMPARE(theme->property("primary").value<QColor>(), QColor(QStringLiteral("#1A60F2")));
        QCOMPARE(theme->property("sp16").toReal(), 64.0);
        QVERIFY(QMetaObject::invokeMethod(theme, "reset"));
    }

    // A file copy is not a resource: the engine compiles it from its source,
    // so an edit in the copy shows.
    void themeFileCopy()
    {
        // The directory is deleted with this object. Being declared before holder, it outlives the
        // probe that loads the file inside it.
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        QString text = resourceText(QStringLiteral(":/qt/qml/Kavrin/Theme.qml"));
        // replace() does nothing when the text is not found. This check makes a changed spelling
        // in Theme.qml fail here instead of as a puzzling colour mismatch below.
        QVERIFY(text.contains(QStringLiteral("_primaryLight: \"#1A60F2\"")));
        text.replace(QStringLiteral("_primaryLight: \"#1A60F2\""), QStringLiteral("_primaryLight: \"#123456\""));
        QFile copy(dir.filePath(QStringLiteral("Theme.qml")));
        QVERIFY(copy.open(QIODevice::WriteOnly));
        copy.write(text.toUtf8());
        // Closing flushes the buffered text, so the engine finds the complete file when it opens
        // the path.
        copy.close();

        std::unique_ptr<QObject> holder;
        QString error;
        QObject *theme = loadThemeFrom(QUrl::fromLocalFile(copy.fileName()), holder, &error);
        QVERIFY2(theme, qPrintable(error));
        // The edited colour can come only from the copy, while the font family below shows that
        // the rest of the document came through unchanged.
        QCOMPARE(theme->property("primary").value<QColor>(), QColor(QStringLiteral("#123456")));
        QCOMPARE(theme->property("fontFamily").toString(), QStringLiteral("Inter"));
    }

    // The generated table as written: its header names the font and the
    // licence, and every glyph is one constant property read by a getter of
    // the same name that returns one \u escape with lower-case digits, in the
    // properties' order.
    void iconsTable()
    {
        QFile f(QStringLiteral(VORLA_SOURCE_DIR "/kavrin/kavrinicons.h"));
        QVERIFY(f.open(QIODevice::ReadOnly));
        const QString text = QString::fromUtf8(f.readAll());
        const int body = text.indexOf(QStringLiteral("class KavrinIcons : public QObject"));
        // A missing class gives -1 and a class at the very start gives 0. Both fail, because the
        // header checked next is the text before the class.
        QVERIFY(body > 0);
        const QString header = text.left(body);
        for (const char *needle : {"Phosphor", "Regular weight", "MIT", "https://phosphoricons.com",
                                   "assets/fonts/Phosphor-Regular.ttf"})
            QVERIFY2(header.contains(QLatin1String(needle)), needle);
        // The back-reference ties the getter's name to the property's, as in "Q_PROPERTY(QString
        // acorn READ acornGlyph CONSTANT)" after four spaces. Names consist of ASCII letters with
        // at most one leading underscore.
        const QRegularExpression property(
            QStringLiteral("^    Q_PROPERTY\\(QString (_?[a-z][A-Za-z]*) READ \\1Glyph CONSTANT\\)$"));
        const QRegularExpression getter(QStringLiteral(
            "^    QString (_?[a-z][A-Za-z]*)Glyph\\(\\) const \\{ return QStringLiteral\\(u\"\\\\u[0-9a-f]{4}\"\\); \\}$"));
        QStringList properties;
        QStringList getters;
        for (const QString &line : text.mid(body).split(u'\n')) {
            // A loose test picks the line and the strict pattern then has to match it, so an entry
            // in a different form fails instead of being passed over. Property lines have no
            // parentheses after "Glyph" and thus never reach the second branch.
            if (line.contains(QLatin1String("Q_PROPERTY"))) {
                const auto m = property.match(line);
                QVERIFY2(m.hasMatch(), qPrintable(line));
                properties += m.captured(1);
            } else if (line.contains(QLatin1String("Glyph()"))) {
                const auto m = getter.match(line);
                QVERIFY2(m.hasMatch(), qPrintable(line));
                getters += m.captured(1);
            }
        }
        QCOMPARE(properties.size(), 1512);
        // Equal lists mean that every property has its getter, no getter stands alone and both
        // follow the same order.
        QCOMPARE(getters, properties);
    }

    // The back end hands theme maps over as QVariantMap; load() takes them
    // like script objects, nested maps included.
    void themeLoadsBackEndMap()
    {
        auto probe = create("import QtQuick\nimport Kavrin\nQtObject { property QtObject theme: Theme }");
        QVERIFY(probe);
        auto *theme = probe->property("theme").value<QObject *>();
        QVERIFY(theme);
        // The accent colour sits at the top level, while the mode-aware colours sit in the nested
        // light and dark maps.
        const QVariantMap map{{QStringLiteral("id"), QStringLiteral("t1")},
                              {QStringLiteral("primary"), QStringLiteral("#102030")},
                              {QStringLiteral("light"),
                               QVariantMap{{QStringLiteral("background"), QStringLiteral("#405060")}}},
                              {QStringLiteral("dark"),
                               QVariantMap{{QStringLiteral("overlay"), QStringLiteral("#80000000")}}}};
        QVERIFY(QMetaObject::invokeMethod(theme, "load", Q_ARG(QVariant, map)));
        QCOMPARE(theme->property("primary").value<QColor>(), QColor(QStringLiteral("#102030")));
        QCOMPARE(theme->property("background").value<QColor>(), QColor(QStringLiteral("#405060")));
        // Dark mode stays off, so the dark overlay is read from its backing property. The
        // background above can be read by its public name because light is the active mode.
        QCOMPARE(theme->property("_overlayDark").value<QColor>(), QColor(QStringLiteral("#80000000")));
        QCOMPARE(theme->property("dark"), QVariant(false));
        QVERIFY(QMetaObject::invokeMethod(theme, "reset"));
        // Reading the default again shows that reset() undoes what load() set.
        QCOMPARE(theme->property("primary").value<QColor>(), QColor(QStringLiteral("#1A60F2")));
    }

    // A fresh engine's KeyLabels follows the platform (never macOS here) and
    // lets a caller switch it.
    void keyLabelsPlatform()
    {
        auto probe = create("import QtQuick\nimport Kavrin\nQtObject { property QtObject keys: KeyLabels }");
        QVERIFY(probe);
        auto *keys = probe->property("keys").value<QObject *>();
        QVERIFY(keys);
        // Comparing QVariants is stricter than calling toBool(): a property that did not exist
        // would give an invalid QVariant, which toBool() would also turn into false.
        QCOMPARE(keys->property("mac"), QVariant(false));
        // setProperty() returns true only for a declared property that accepts the value. An
        // undeclared name would become a dynamic property and return false.
        QVERIFY(keys->setProperty("mac", true));
        QVariant label;
        QVERIFY(QMetaObject::invokeMethod(keys, "sequence", Q_RETURN_ARG(QVariant, label),
                                          Q_ARG(QVariant, QStringLiteral("Ctrl+K"))));
        // On macOS the Ctrl modifier is shown as the command sign and joined to the key without a
        // plus.
        QCOMPARE(label.toString(), QStringLiteral("\u2318K"));
    }

    // Exactly dark, the thirteen accent and state colours, the two families
    // and the backing colours of every mode-aware colour (each accent and
    // state colour among them, and the eight chart colours) can be written.
    void themeWritableTokens()
    {
        auto probe = create("import QtQuick\nimport Kavrin\nQtObject { property QtObject theme: Theme }");
        QVERIFY(probe);
        auto *theme = probe->property("theme").value<QObject *>();
        QVERIFY(theme);
        QStringList expected = {
            QStringLiteral("dark"),          QStringLiteral("primary"),
            QStringLiteral("primaryHover"),  QStringLiteral("primaryActive"),
            QStringLiteral("primarySubtle"), QStringLiteral("success"),
            QStringLiteral("warning"),       QStringLiteral("error"),
            QStringLiteral("info"),          QStringLiteral("successSubtle"),
            QStringLiteral("warningSubtle"), QStringLiteral("errorSubtle"),
            QStringLiteral("infoSubtle"),    QStringLiteral("textOnPrimary"),
            QStringLiteral("fontFamily"),    QStringLiteral("fontFamilyMono")};
        // Each token adds two names, so "hover" yields "_hoverLight" and "_hoverDark". The 33
        // tokens give 66 names, and with the 16 above the list holds 82.
        for (const char *token : {"background", "panel", "surface", "surfaceVariant", "hover",
                                  "overlay", "border", "borderStrong", "textPrimary",
                                  "textSecondary", "textDisabled", "shadowColor",
                                  "primary", "primaryHover", "primaryActive", "primarySubtle",
                                  "success", "warning", "error", "info", "successSubtle",
                                  "warningSubtle", "errorSubtle", "infoSubtle", "textOnPrimary",
                                  "chart1", "chart2", "chart3", "chart4", "chart5", "chart6",
                                  "chart7", "chart8"}) {
            expected.append(QStringLiteral("_%1Light").arg(QLatin1String(token)));
            expected.append(QStringLiteral("_%1Dark").arg(QLatin1String(token)));
        }
        QStringList writable;
        const QMetaObject *mo = theme->metaObject();
        // Starting after QObject's own properties leaves out objectName, which is writable and
        // would otherwise appear in the list.
        for (int i = QObject::staticMetaObject.propertyCount(); i < mo->propertyCount(); ++i)
            if (mo->property(i).isWritable())
                writable.append(QString::fromLatin1(mo->property(i).name()));
        // Sorting makes the declaration order irrelevant. The lists must still be equal, so a
        // token that becomes writable, or stops being so, needs a change to the expected names.
        expected.sort();
        writable.sort();
        QCOMPARE(writable, expected);
    }
};

VORLA_TEST_MAIN(TestFoundationModule)
#include "tst_foundationmodule.moc"
