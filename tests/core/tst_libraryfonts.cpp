// The library fonts: built into the resources, readable by fontconfig, known
// to the font database by the family names components select, and drawing
// every weight and the scripts the editor shows with faces of their own.
#include "libraryfonts.h"
#include "scriptlibrary.h"
#include "testmain.h"

#include <QFontDatabase>
#include <QFontInfo>
#include <QFontMetricsF>
#include <QGlyphRun>
#include <QImage>
#include <QPainter>
#include <QProcess>
#include <QRawFont>
#include <QStandardPaths>
#include <QTextLayout>

namespace {
// File name in the resources and the family its name table gives, in the
// order of registration.
const QList<QPair<QString, QString>> kFonts = {
    {"Inter-Light.ttf", "Inter"},
    {"Inter-Regular.ttf", "Inter"},
    {"Inter-Medium.ttf", "Inter"},
    {"Inter-SemiBold.ttf", "Inter"},
    {"Inter-Bold.ttf", "Inter"},
    {"JetBrainsMono-Light.ttf", "JetBrains Mono"},
    {"JetBrainsMono-Regular.ttf", "JetBrains Mono"},
    {"JetBrainsMono-Medium.ttf", "JetBrains Mono"},
    {"JetBrainsMono-SemiBold.ttf", "JetBrains Mono"},
    {"JetBrainsMono-Bold.ttf", "JetBrains Mono"},
    {"Phosphor-Regular.ttf", "Phosphor"},
    {"Phosphor-Thin.ttf", "Phosphor-Thin"},
    {"Phosphor-Light.ttf", "Phosphor-Light"},
    {"Phosphor-Bold.ttf", "Phosphor-Bold"},
    {"Phosphor-Fill.ttf", "Phosphor-Fill"},
    {"Phosphor-Duotone.ttf", "Phosphor-Duotone"},
    {"NotoColorEmoji.ttf", "Noto Color Emoji"},
};
const QStringList kFamilies = {"Inter",          "JetBrains Mono", "Phosphor",      "Phosphor-Thin",
                               "Phosphor-Light", "Phosphor-Bold",  "Phosphor-Fill", "Phosphor-Duotone",
                               "Noto Color Emoji"};
const QString kEmoji = QStringLiteral("Noto Color Emoji");
// The weights the theme names (light, regular, medium, semibold, bold).
const QList<int> kWeights = {300, 400, 500, 600, 700};

QImage drawn(const QString &family, int weight, const QString &text)
{
    QFont font(family);
    font.setPixelSize(24);
    font.setWeight(QFont::Weight(weight));
    font.setStyleStrategy(QFont::NoFontMerging);
    QImage img(480, 40, QImage::Format_ARGB32_Premultiplied);
    img.fill(Qt::white);
    QPainter p(&img);
    p.setFont(font);
    p.setPen(Qt::black);
    p.drawText(QPointF(4, 30), text);
    return img;
}

// The families the layout of `text` actually draws with (fallback shows here).
QStringList familiesDrawing(const QFont &font, const QString &text)
{
    QTextLayout layout(text, font);
    layout.beginLayout();
    layout.createLine();
    layout.endLayout();
    QStringList out;
    for (const QGlyphRun &run : layout.glyphRuns())
        out << run.rawFont().familyName();
    return out;
}
} // namespace

class TestLibraryFonts : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        // The families must come from the embedded files, not from fonts the
        // machine happens to have installed.
        // (The emoji face's package installs it for the whole machine too;
        // the fallback never picks it there, so the library embeds its own.)
        for (const QString &family : kFamilies)
            QVERIFY2(family == kEmoji || !QFontDatabase::families().contains(family),
                     qPrintable(family + QStringLiteral(" is known before registration")));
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
        QVERIFY(LibraryFonts::families().contains(family));
    }

    void familiesOnce() { QCOMPARE(LibraryFonts::families(), kFamilies); }

    void textFacesAreStatic_data()
    {
        QTest::addColumn<QString>("file");
        for (const auto &f : kFonts)
            if (!f.first.startsWith(QLatin1String("Phosphor")) && f.second != kEmoji)
                QTest::newRow(qPrintable(f.first)) << f.first;
    }

    // One static instance per weight: a variable table would make Qt 6.4 draw
    // the file's default instance at every weight.
    void textFacesAreStatic()
    {
        QFETCH(QString, file);
        QFile f(QStringLiteral(":/qt/qml/Kavrin/assets/fonts/") + file);
        QVERIFY(f.open(QIODevice::ReadOnly));
        const QRawFont raw(f.readAll(), 12);
        QVERIFY(raw.isValid());
        QVERIFY(raw.fontTable("fvar").isEmpty());
        QVERIFY(!raw.fontTable("glyf").isEmpty()); // TrueType outlines, not WOFF2 data
    }

    void weightsDrawDistinctly_data()
    {
        QTest::addColumn<QString>("family");
        QTest::addColumn<QString>("text");
        QTest::newRow("Inter") << QStringLiteral("Inter") << QStringLiteral("Hamburgefonstiv 0123");
        QTest::newRow("JetBrains Mono") << QStringLiteral("JetBrains Mono") << QStringLiteral("select * from t;");
        QTest::newRow("JetBrains Mono, Cyrillic and box")
            << QStringLiteral("JetBrains Mono") << QStringLiteral("Жизнь ─┼─ Ωμέγα");
    }

    // Each theme weight picks its own face (not the regular face, nor a
    // synthesised bold shared by two weights), so no two draw alike.
    void weightsDrawDistinctly()
    {
        QFETCH(QString, family);
        QFETCH(QString, text);
        QList<QImage> images;
        for (int w : kWeights) {
            QFont font(family);
            font.setWeight(QFont::Weight(w));
            const QFontInfo info(font);
            QCOMPARE(info.family(), family);
            QCOMPARE(info.weight(), w);
            images << drawn(family, w, text);
        }
        for (int i = 0; i < images.size(); ++i)
            for (int j = i + 1; j < images.size(); ++j)
                QVERIFY2(images[i] != images[j],
                         qPrintable(QStringLiteral("%1 draws %2 and %3 alike")
                                        .arg(family)
                                        .arg(kWeights[i])
                                        .arg(kWeights[j])));
        // Heavier faces cover more of the line.
        auto ink = [](const QImage &img) {
            qint64 sum = 0;
            for (int y = 0; y < img.height(); ++y)
                for (int x = 0; x < img.width(); ++x)
                    sum += 255 - qGray(img.pixel(x, y));
            return sum;
        };
        for (int i = 1; i < images.size(); ++i)
            QVERIFY2(ink(images[i]) > ink(images[i - 1]), qPrintable(QString::number(kWeights[i])));
    }

    void monoCoversScripts_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("weight");
        QTest::newRow("Greek, Cyrillic, box") << QStringLiteral("Ωж─") << 400;
        QTest::newRow("Greek, Cyrillic, box, bold") << QStringLiteral("Ωж─") << 700;
        QTest::newRow("Greek word") << QStringLiteral("λόγος") << 400;
        QTest::newRow("Cyrillic word") << QStringLiteral("Привет") << 500;
        QTest::newRow("box corners") << QStringLiteral("┌┬┐├┼┤└┴┘│═║╬") << 400;
        QTest::newRow("blocks") << QStringLiteral("█▓▒░") << 600;
    }

    // Greek, Cyrillic and box drawing come from the monospace face itself, at
    // its one advance, so result grids and drawn tables keep their columns.
    void monoCoversScripts()
    {
        QFETCH(QString, text);
        QFETCH(int, weight);
        QFont font(QStringLiteral("JetBrains Mono"));
        font.setPixelSize(14);
        font.setWeight(QFont::Weight(weight));
        const QStringList drawing = familiesDrawing(font, text);
        QVERIFY(!drawing.isEmpty());
        for (const QString &f : drawing)
            QCOMPARE(f, QStringLiteral("JetBrains Mono"));
        const QFontMetricsF fm(font);
        const QString latin = QString(text.size(), QLatin1Char('a'));
        QCOMPARE(fm.horizontalAdvance(text), fm.horizontalAdvance(latin));
        QCOMPARE(fm.horizontalAdvance(QStringLiteral("Ωж─")), fm.horizontalAdvance(QStringLiteral("abc")));
    }

    // Every emoji the picker offers and the reactions suggest draws whole from
    // the embedded emoji face, in colour: a machine without an emoji font
    // would otherwise show empty boxes for most of them.
    void emojiFaceDrawsEveryOffer()
    {
        QJSEngine js;
        const QJSValue done = evaluateScriptLibrary(js, QStringLiteral(VORLA_SOURCE_DIR "/kavrin/media/EmojiTable.js"),
                                                    QStringLiteral(";[].concat(...categories.map(c => c.emojis))"));
        QVERIFY2(!done.isError(), qPrintable(done.toString()));
        QStringList offers = done.toVariant().toStringList();
        QVERIFY(offers.size() > 100);
        // The reaction bar's own suggestions, as written in its document.
        QFile bar(QStringLiteral(VORLA_SOURCE_DIR "/kavrin/chat/ReactionBar.qml"));
        QVERIFY(bar.open(QIODevice::ReadOnly));
        const QString barText = QString::fromUtf8(bar.readAll());
        const int from = barText.indexOf(QStringLiteral("pickerEmojis: ["));
        QVERIFY(from > 0);
        const QJSValue suggested = js.evaluate(barText.mid(from + 14, barText.indexOf(QLatin1Char(']'), from) - from - 13));
        QVERIFY2(suggested.isArray(), qPrintable(suggested.toString()));
        offers += suggested.toVariant().toStringList();

        QFont font(kEmoji);
        font.setPixelSize(20);
        QStringList missing;
        for (const QString &e : offers) {
            // Variation selectors and joiners draw nothing themselves (the
            // shaper may take them from any face); what they join must be here.
            QString drawn = e;
            drawn.remove(QChar(0xFE0F)).remove(QChar(0xFE0E)).remove(QChar(0x200D));
            QTextLayout layout(drawn, font);
            layout.beginLayout();
            layout.createLine();
            layout.endLayout();
            const QList<QGlyphRun> runs = layout.glyphRuns();
            bool whole = !runs.isEmpty();
            for (const QGlyphRun &run : runs)
                whole = whole && run.rawFont().familyName() == kEmoji && !run.glyphIndexes().contains(0);
            if (!whole)
                missing << e;
        }
        QVERIFY2(missing.isEmpty(), qPrintable(missing.join(QLatin1Char(' '))));

        QImage img(40, 40, QImage::Format_ARGB32_Premultiplied);
        img.fill(Qt::white);
        {
            QPainter p(&img);
            p.setFont(font);
            p.drawText(QPointF(4, 30), offers.first());
        }
        int coloured = 0;
        for (int y = 0; y < img.height(); ++y)
            for (int x = 0; x < img.width(); ++x) {
                const QColor c = img.pixelColor(x, y);
                coloured += c.saturation() > 100 && c.value() > 100;
            }
        QVERIFY2(coloured > 50, qPrintable(QString::number(coloured)));
    }

    // A font choice stored when the library embedded "Inter Variable" still
    // draws with the library's text face.
    void oldFamilyNameDrawsInter()
    {
        QFont font(QStringLiteral("Inter Variable"));
        QCOMPARE(QFontInfo(font).family(), QStringLiteral("Inter"));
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
