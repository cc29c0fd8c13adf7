// Every pair of theme colours that the library draws text (or a chart mark)
// in and on, for every bundled theme in both modes, applied the way the
// window applies a theme (reset, then load of the theme's map): text reaches
// 4.5:1 against its fill, chart series 3:1 against the chart's backdrop
// and clearly apart from one another.
#include "testmain.h"

#include "thememanager.h"

#include <QColor>
#include <QQmlComponent>
#include <QQmlEngine>

#include <cmath>
#include <memory>
#include <utility>

namespace {
double channel(double v)
{
    return v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
}

double luminance(const QColor &c)
{
    return 0.2126 * channel(c.redF()) + 0.7152 * channel(c.greenF()) + 0.0722 * channel(c.blueF());
}

// A translucent colour is seen over the opaque one beneath it.
QColor over(const QColor &c, const QColor &backdrop)
{
    const double a = c.alphaF();
    return QColor::fromRgbF(c.redF() * a + backdrop.redF() * (1 - a),
                            c.greenF() * a + backdrop.greenF() * (1 - a),
                            c.blueF() * a + backdrop.blueF() * (1 - a));
}

double ratio(const QColor &a, const QColor &b)
{
    const double la = luminance(a);
    const double lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

struct Pairs
{
    QStringList texts;
    QStringList fills;
    double least;
};

const QStringList Fills = {"background", "panel", "surface", "surfaceVariant"};
const QStringList Accents = {"primary", "success", "warning", "error", "info"};
const QStringList Subtles = {"primarySubtle", "successSubtle", "warningSubtle", "errorSubtle",
                             "infoSubtle"};
const QStringList SmallAccents = {"primaryText", "successText", "warningText", "errorText", "infoText"};

// Which text colour the library draws on which fill: body, secondary and
// disabled text on every surface, the quiet ones at 6:1 (small type drawn
// anti-aliased loses up to a quarter of its contrast, and must still read at
// 4.5:1 as drawn); body and secondary text on the subtle
// fills of alerts, banners and callouts; accent text (links, errors, badge
// and chip labels) on every surface; small accent text (pill and toggle
// labels, counts, trends) at 6:1 on every surface, for the same reason as
// the quiet text; the text of filled buttons on every accent; chart series
// on the chart's surfaces.
const QList<Pairs> Table = {
    {{"textPrimary", "textSecondary", "textDisabled"}, Fills, 6.0},
    {{"textPrimary", "textSecondary"}, Subtles, 4.5},
    {Accents, Fills, 4.5},
    {SmallAccents, Fills, 6.0},
    {{"textOnPrimary"}, {"primary", "primaryHover", "primaryActive", "success", "warning", "error", "info"}, 4.5},
    {{"chart1", "chart2", "chart3", "chart4", "chart5", "chart6", "chart7", "chart8"}, Fills, 3.0},
};
} // namespace

class TestThemeContrast : public QObject
{
    Q_OBJECT

private:
    QQmlEngine m_engine;
    std::unique_ptr<QObject> m_probe;
    QObject *m_theme = nullptr;

    QColor token(const QString &name) const { return m_theme->property(name.toLatin1()).value<QColor>(); }

private slots:
    void initTestCase()
    {
        m_engine.addImportPath(QStringLiteral("qrc:/qt/qml"));
        QQmlComponent component(&m_engine);
        component.setData("import QtQuick\nimport Kavrin\nQtObject { property QtObject theme: Theme }",
                          QUrl(QStringLiteral("qrc:/themecontrast/Probe.qml")));
        m_probe.reset(component.create());
        QVERIFY2(m_probe, qPrintable(component.errorString()));
        m_theme = m_probe->property("theme").value<QObject *>();
        QVERIFY(m_theme);
    }

    void pairs_data()
    {
        QTest::addColumn<QVariantMap>("theme");
        QTest::addColumn<bool>("dark");
        ThemeManager themes;
        QCOMPARE(themes.themes().size(), 4);
        for (const QVariant &t : themes.themes()) {
            const QVariantMap map = t.toMap();
            for (bool dark : {false, true})
                QTest::newRow(qPrintable(map.value("name").toString() + (dark ? " dark" : " light")))
                    << map << dark;
        }
        QTest::newRow("reset alone light") << QVariantMap() << false;
        QTest::newRow("reset alone dark") << QVariantMap() << true;
    }

    void pairs()
    {
        QFETCH(QVariantMap, theme);
        QFETCH(bool, dark);
        QVERIFY(QMetaObject::invokeMethod(m_theme, "reset"));
        QVERIFY(QMetaObject::invokeMethod(m_theme, "load", Q_ARG(QVariant, QVariant(theme))));
        m_theme->setProperty("dark", dark);
        const QColor surface = token("surface");
        QStringList shortfalls;
        for (const Pairs &p : Table) {
            for (const QString &text : p.texts) {
                for (const QString &fill : p.fills) {
                    const QColor back = over(token(fill), surface);
                    const double r = ratio(over(token(text), back), back);
                    if (r < p.least)
                        shortfalls << QStringLiteral("%1 %2 on %3 %4: %5")
                                      .arg(text, token(text).name(), fill, token(fill).name())
                                      .arg(r, 0, 'f', 2);
                }
            }
        }
        // Each accent on its own subtle fill (badge, chip and callout
        // titles), and its small text there (the labels of pills, tinted
        // buttons and toggles).
        for (int i = 0; i < Accents.size(); ++i) {
            const QColor back = over(token(Subtles[i]), surface);
            for (const auto &[text, least] : {std::pair{Accents[i], 4.5}, std::pair{SmallAccents[i], 6.0}}) {
                const double r = ratio(token(text), back);
                if (r < least)
                    shortfalls << QStringLiteral("%1 on %2: %3").arg(text, Subtles[i]).arg(r, 0, 'f', 2);
            }
        }
        // The chart series stay told apart after any raising: no two alike.
        for (int i = 1; i <= 8; ++i) {
            for (int j = i + 1; j <= 8; ++j) {
                const QColor a = token(QStringLiteral("chart%1").arg(i));
                const QColor b = token(QStringLiteral("chart%1").arg(j));
                const double d = std::abs(a.redF() - b.redF()) + std::abs(a.greenF() - b.greenF())
                                 + std::abs(a.blueF() - b.blueF());
                if (d <= 0.25)
                    shortfalls << QStringLiteral("chart%1 %2 and chart%3 %4 alike")
                                      .arg(i).arg(a.name()).arg(j).arg(b.name());
            }
        }
        QVERIFY2(shortfalls.isEmpty(), qPrintable(shortfalls.join(QLatin1String("\n"))));
        m_theme->setProperty("dark", false);
        QVERIFY(QMetaObject::invokeMethod(m_theme, "reset"));
    }
};

VORLA_TEST_MAIN(TestThemeContrast)
#include "tst_themecontrast.moc"
