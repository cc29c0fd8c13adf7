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

public:
    explicit BundledThemes(QObject *parent = nullptr);

    QVariantList themes() const { return m_themes; }

private:
    QVariantList m_themes;
};
