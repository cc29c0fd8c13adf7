// ctest-links: Kavrinplugin
// The eight library fonts: built into the resources, readable by fontconfig,
// and known to the font database by the family names components select.
#include "libraryfonts.h"
#include "testmain.h"

#include <QFontDatabase>
#include <QRawFont>
#include <QProcess>
#include <QStandardPaths>

namespace {
// File name in the resources and the family its name table gives.
const QList<QPair<QString, QString>> kFonts = {
    {"InterVariable.ttf", "Inter Variable"},   {"JetBrainsMonoVariable.ttf", "JetBrains Mono"},
    {"Phosphor-Regular.ttf", "Phosphor"},      {"Phosphor-Thin.ttf", "Phosphor-Thin"},
    {"Phosphor-Light.ttf", "Phosphor-Light"},  {"Phosphor-Bold.ttf", "Phosphor-Bold"},
    {"Phosphor-Fill.ttf", "Phosphor-Fill"},    {"Phosphor-Duotone.ttf", "Phosphor-Duotone"},
};
} // namespace

class TestLibraryFonts : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        // The families must come from the embedded files, not from fonts the
        // machine happens to have installed.
        for (const auto &f : kFonts)
            QVERIFY2(!QFontDatabase::families().contains(f.second),
                     qPrintable(f.second + QStringLiteral(" is known before registration")));
        LibraryFonts::registerAll();
    }

    void familyKnown_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("family");
        for (const auto &f : kFonts)
            QTest::newRow(qPrintable(f.first)) << f.first << f.second;
    }

    void familyKnown()
    {
        QFETCH(QString, file);
        QFETCH(QString, family);
        QVERIFY2(QFontDatabase::families().contains(family), qPrintable(family));
        QVERIFY(QFontDatabase::hasFamily(family));
        // Registration order is the file order main uses.
        QCOMPARE(LibraryFonts::files().indexOf(file), kFonts.indexOf(qMakePair(file, family)));
        QCOMPARE(LibraryFonts::families().indexOf(family), kFonts.indexOf(qMakePair(file, family)));
    }

    void textFacesAreVariable_data()
    {
        QTest::addColumn<QString>("file");
        QTest::newRow("Inter") << QStringLiteral("InterVariable.ttf");
        QTest::newRow("JetBrains Mono") << QStringLiteral("JetBrainsMonoVariable.ttf");
    }

    // One file serves every weight of text: the faces carry a variation table
    // (a static face would only get synthesised bold).
    void textFacesAreVariable()
    {
        QFETCH(QString, file);
        QFile f(QStringLiteral(":/qt/qml/Kavrin/assets/fonts/") + file);
        QVERIFY(f.open(QIODevice::ReadOnly));
        const QRawFont raw(f.readAll(), 12);
        QVERIFY(raw.isValid());
        QVERIFY(!raw.fontTable("fvar").isEmpty());
        QVERIFY(!raw.fontTable("glyf").isEmpty()); // TrueType outlines, not WOFF2 data
    }

    void fcScanReadsBuiltFile_data() { familyKnown_data(); }

    void fcScanReadsBuiltFile()
    {
        QFETCH(QString, file);
        QFETCH(QString, family);
        const QString fcScan = QStandardPaths::findExecutable(QStringLiteral("fc-scan"));
        QVERIFY2(!fcScan.isEmpty(), "fc-scan is missing: run scripts/install-deps");
        const QString path = QStringLiteral(VORLA_BUILD_DIR "/kavrin/assets/fonts/") + file;
        QVERIFY2(QFileInfo::exists(path), qPrintable(path));
        QProcess p;
        p.start(fcScan, {QStringLiteral("--format"), QStringLiteral("%{family}\n"), path});
        QVERIFY(p.waitForFinished(30000));
        QCOMPARE(p.exitCode(), 0);
        QStringList families;
        for (const QString &line : QString::fromUtf8(p.readAllStandardOutput()).split(QLatin1Char('\n')))
            families += line.split(QLatin1Char(','));
        QVERIFY2(families.contains(family), qPrintable(families.join(QLatin1Char('|'))));
        // The resource holds exactly the built file.
        QFile built(path);
        QFile embedded(QStringLiteral(":/qt/qml/Kavrin/assets/fonts/") + file);
        QVERIFY(built.open(QIODevice::ReadOnly) && embedded.open(QIODevice::ReadOnly));
        QCOMPARE(embedded.size(), built.size());
        QVERIFY(embedded.readAll() == built.readAll());
    }
};

VORLA_TEST_MAIN(TestLibraryFonts)
#include "tst_libraryfonts.moc"
