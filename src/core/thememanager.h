#pragma once

#include <QList>
#include <QObject>
#include <QString>
#include <QUrl>
#include <QVariantList>
#include <QVariantMap>

// The colour themes: one built-in theme ("Default", never stored, edited or
// removed), the user's custom themes and the id of the active one. The store
// only keeps and hands out theme maps and draws nothing; an imported file
// must hold "#RRGGBB" or "#AARRGGBB" (alpha first) under its colour keys
// (the window loads the active map into the library's design tokens).
//
// Settings keys (the native store, opened afresh for every read and write):
// "themes" holds the custom list as one compact JSON array text, saved after
// every change; "activeThemeId" the active id, written only when the user
// activates a theme or the active one is removed. A start with no custom
// theme seeds three presets and saves them.
class ThemeManager : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QVariantList themes READ themes NOTIFY themesChanged)
    Q_PROPERTY(QString activeThemeId READ activeThemeId NOTIFY activeThemeChanged)

public:
    static const QString BuiltinId; // "builtin-default"

    explicit ThemeManager(QObject *parent = nullptr);

    // The built-in theme first, then the custom ones in stored order.
    QVariantList themes() const;
    // Why the stored custom themes could not be read, with the kept copy's
    // name, or "" when they could; such a list is not saved over in this
    // session.
    QString loadProblem() const { return m_loadProblem; }
    QString activeThemeId() const { return m_activeThemeId; }

    // The active theme's whole map, or an empty map when its id names none.
    Q_INVOKABLE QVariantMap activeThemeColors() const;
    // The first theme (built-in first) whose id is exactly `id`, else empty.
    Q_INVOKABLE QVariantMap themeById(const QString &id) const;
    // Stores the id (unchecked) and notifies; the same id does nothing.
    Q_INVOKABLE void setActiveTheme(const QString &id);
    // Appends a copy under a new id, never built-in, never activated.
    Q_INVOKABLE void addTheme(const QVariantMap &data);
    // Replaces the first custom theme with this id whole, keeping the id.
    Q_INVOKABLE void updateTheme(const QString &id, const QVariantMap &data);
    // Removes every custom theme with this id; saves and notifies always.
    Q_INVOKABLE void removeTheme(const QString &id);
    // Writes one theme as an indented JSON object with "version": 1.
    Q_INVOKABLE bool exportTheme(const QString &id, const QUrl &fileUrl) const;
    // Reads one theme file into the custom list: {success, message}.
    Q_INVOKABLE QVariantMap importTheme(const QUrl &fileUrl);

signals:
    void themesChanged();
    void activeThemeChanged();

private:
    void defaultTheme();
    void load();
    void presetThemes();
    void saveCustomThemes() const;

    QList<QVariantMap> m_builtin;
    QList<QVariantMap> m_custom;
    QString m_loadProblem;
    QString m_activeThemeId;
};
