#pragma once

#include <QObject>
#include <QVariantList>

// The colour themes the program bundles (its built-in theme and the presets
// a first start seeds), as the window hands them to the library's Theme: the
// library's own sweeps read every text over each of them.
class BundledThemes : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QVariantList themes READ themes CONSTANT)
    // The one look the run sweeps ("light", "dark", "switched", "light page"
    // or "dark page"), or "" for all of them.
    Q_PROPERTY(QString look READ look CONSTANT)

public:
    explicit BundledThemes(QObject *parent = nullptr);

    QVariantList themes() const { return m_themes; }
    QString look() const { return m_look; }

private:
    QVariantList m_themes;
    QString m_look;
};
