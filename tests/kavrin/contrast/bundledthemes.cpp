#include "bundledthemes.h"

#include "thememanager.h"

#include <QCoreApplication>
#include <QQmlEngine>

BundledThemes::BundledThemes(QObject *parent)
    : QObject(parent)
{
    // A fresh store (the test's own home) holds no custom theme, so the
    // manager seeds the presets: what a first start offers.
    const QVariantList all = ThemeManager().themes();
    // The sweep over every theme is long: CTest runs it as one entry per
    // theme, each naming its theme here.
    const QString only = qEnvironmentVariable("VORLA_SWEEP_THEME");
    for (const QVariant &t : all)
        if (only.isEmpty() || t.toMap().value(QStringLiteral("name")).toString() == only)
            m_themes << t;
    // And one entry per look of each theme, since every type in each of its
    // states is more than one entry's time limit allows.
    m_look = qEnvironmentVariable("VORLA_SWEEP_LOOK");
}

static void registerBundledThemes()
{
    qmlRegisterSingletonType<BundledThemes>("BundledThemes", 1, 0, "Bundled",
                                            [](QQmlEngine *, QJSEngine *) -> QObject * { return new BundledThemes; });
}
Q_COREAPP_STARTUP_FUNCTION(registerBundledThemes)
