/*
 * Keeps colour themes as string-keyed maps in two lists: a built-in one made from a table at
 * start, and a custom one mirrored in the settings. Palette tables, stored JSON and imported JSON
 * all end up in the same map shape: accent colours at the top level, mode colours under "light"
 * and "dark". Lookups search the built-in list first, while edits work on the custom list. A
 * change goes into memory first and then to the settings, and the themesChanged signal comes last,
 * so a listener that reads back gets the new state. A problem found while loading stays recorded
 * and turns later saves of the list into no-ops.
 */
#include "thememanager.h"

#include "removerecordbyid.h"
#include "settingsrecords.h"
#include "jsonimportexport.h"
#include "localpath.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QSettings>

#include <array>

// Must equal the id in DefaultPalette: the constructor and removeTheme() fall back to this id, and
// themeById() would find nothing if the two differed.
const QString ThemeManager::BuiltinId = QStringLiteral("builtin-default");

namespace {
// ThemesKey and ActiveKey name entries in the settings. The keys after them are fields inside a
// theme map, and so also field names in stored and exported JSON: renaming one leaves existing
// data unread.
const QString ThemesKey = QStringLiteral("themes");
const QString ActiveKey = QStringLiteral("activeThemeId");
const QString IdKey = QStringLiteral("id");
const QString NameKey = QStringLiteral("name");
const QString BuiltinKey = QStringLiteral("builtin");
const QString VersionKey = QStringLiteral("version");

// One column of the palette tables: the accent and state colours, then the
// mode-dependent colours of the light and the dark mode.
struct Palette
{
    const char *id;
    const char *name;
    // The position gives a colour its meaning: accents[i] is stored under AccentKeys[i], and
    // light[i] and dark[i] under ModeKeys[i].
    std::array<const char *, 13> accents;
    std::array<const char *, 11> light;
    std::array<const char *, 11> dark;
};

// The order must match the accents column of the palettes. In DefaultPalette, index 0 makes
// "#1A60F2" the primary colour and index 4 makes "#FFFFFF" textOnPrimary. A new key needs a larger
// array size here and in Palette, and a value at the same place in each palette.
constexpr std::array<const char *, 13> AccentKeys{
    "primary", "primaryHover", "primaryActive", "primarySubtle", "textOnPrimary", "success", "successSubtle",
    "warning", "warningSubtle", "error", "errorSubtle", "info", "infoSubtle"};
// Serves both modes. Index 4 is overlay, whose values carry alpha first: "#66000000" in the dark
// mode is black at 0x66 = 102 of 255, or 40 percent.
constexpr std::array<const char *, 11> ModeKeys{
    "background", "panel", "surface", "surfaceVariant", "overlay", "border", "borderStrong",
    "textPrimary", "textSecondary", "textDisabled", "shadowColor"};

const Palette DefaultPalette{
    "builtin-default", "Default",
    {"#1A60F2", "#0D51DF", "#3A66D0", "#EEF3FD", "#FFFFFF", "#43783B", "#EEF8ED",
     "#A6570A", "#FEF4E7", "#D22528", "#FEF0F0", "#1270B2", "#EFF7FE"},
    {"#EDEEF6", "#F4F4FA", "#FFFFFF", "#F8F8FD", "#40000000", "#E2E5F0", "#C8CEDF",
     "#1E2030", "#505662", "#4F5764", "#141E2030"},
    {"#151922", "#171D27", "#1E2430", "#222A36", "#66000000", "#313B4C", "#475569",
     "#F4F7FB", "#AAB4C4", "#A4ACB7", "#3D000000"}};

// Seeds for the custom list, not built-in themes: once stored they can be edited and removed like
// the user's own. A change to this table does not reach a list that is already stored, because
// seeding happens only when the custom list is empty.
const std::array<Palette, 3> Presets{{
    {"preset-solvane", "Solvane",
     {"#CB1169", "#A80D56", "#860A44", "#FCEAF4", "#FFFFFF", "#587910", "#EEF7D5",
      "#A95A18", "#FEF0E3", "#C01818", "#FAE8E8", "#784ED7", "#EEE8FA"},
     {"#FFF7FB", "#FFFFFF", "#FFFFFF", "#FEF0F8", "#40000000", "#F8D8EC", "#EDAAD0",
      "#1A0810", "#6B3550", "#794B66", "#141A0810"},
     {"#140A10", "#1C101A", "#251624", "#2E1C2C", "#66000000", "#4A2844", "#6A3860",
      "#FFF0F8", "#E8AACB", "#BB9AAB", "#3D000000"}},
    {"preset-solarized", "Solarized",
     {"#1E6DA5", "#1A6091", "#1668A6", "#DDF0FA", "#FDF6E3", "#606F00", "#ECF0D5",
      "#846400", "#F5EDD5", "#C62421", "#F5E0DF", "#1E746D", "#DDF0EE"},
     {"#EEE8D5", "#FDF6E3", "#FDF6E3", "#EEE8D5", "#40000000", "#D3CCB8", "#B8B0A0",
      "#073642", "#44555B", "#4A5454", "#14073642"},
     {"#002B36", "#073642", "#073642", "#0A3D4A", "#66000000", "#1E4D5C", "#2E6375",
      "#FDF6E3", "#B5C0C0", "#B3C0C4", "#3D000000"}},
    {"preset-dracula", "Dracula",
     {"#8334F4", "#6E12F2", "#5F0CD5", "#F7F2FE", "#FFFFFF", "#037921", "#EAFEEF",
      "#A15300", "#FFF6ED", "#D40000", "#FFEBEB", "#027189", "#F1FCFF"},
     {"#F0EFF5", "#E8E7F0", "#FFFFFF", "#F4F3FA", "#40000000", "#D8D7E8", "#C0BED8",
      "#282A36", "#465177", "#43517A", "#14282936"},
     {"#282A36", "#21222C", "#313244", "#44475A", "#66000000", "#44475A", "#6272A4",
      "#F8F8F2", "#D7D7D7", "#D1D6E5", "#3D000000"}},
}};

// Builds the nested shape that the rest of the class expects. For DefaultPalette, theme["primary"]
// is "#1A60F2", while the background is found at theme["light"]["background"], "#EDEEF6".
QVariantMap themeFrom(const Palette &p, bool builtin)
{
    QVariantMap theme{{IdKey, QString::fromLatin1(p.id)},
                      {NameKey, QString::fromLatin1(p.name)},
                      {BuiltinKey, builtin}};
    for (size_t i = 0; i < AccentKeys.size(); ++i)
        theme.insert(QString::fromLatin1(AccentKeys[i]), QString::fromLatin1(p.accents[i]));
    QVariantMap light;
    QVariantMap dark;
    for (size_t i = 0; i < ModeKeys.size(); ++i) {
        light.insert(QString::fromLatin1(ModeKeys[i]), QString::fromLatin1(p.light[i]));
        dark.insert(QString::fromLatin1(ModeKeys[i]), QString::fromLatin1(p.dark[i]));
    }
    theme.insert(QStringLiteral("light"), light);
    theme.insert(QStringLiteral("dark"), dark);
    return theme;
}

// Nested maps become nested objects and back; Qt's own conversions recurse.
QJsonObject variantToJson(const QVariantMap &map)
{
    return QJsonObject::fromVariantMap(map);
}

QVariantMap jsonToVariant(const QJsonObject &object)
{
    return object.toVariantMap();
}

// The pointer leads into the given list and holds only until that list changes, so callers copy
// the map at once. The comparison is exact, case included; a map without an id compares as empty
// text.
const QVariantMap *findById(const QList<QVariantMap> &list, const QString &id)
{
    for (const QVariantMap &theme : list) {
        if (theme.value(IdKey).toString() == id)
            return &theme;
    }
    return nullptr;
}

constexpr auto result = &JsonImportExport::result;

// The theme tokens take any text as a colour (an unreadable one is only
// skipped with a warning), so an import must hold "#RRGGBB" or "#AARRGGBB"
// under every colour key it has. Returns the first key that does not, in
// the order of the palette tables, or an empty text. \A and \z bound the
// whole text: "$" would also match before a final line feed.
QString firstBadColour(const QVariantMap &theme)
{
    // "#1A60F2" and "#141E2030" match; "#FFF", "1A60F2" and a text with seven digits do not.
    static const QRegularExpression colour(QStringLiteral("\\A#(?:[0-9A-Fa-f]{6}|[0-9A-Fa-f]{8})\\z"));
    // The type is tested first, so a JSON number or object is refused before its text form is
    // looked at.
    const auto bad = [](const QVariant &value) {
        return value.typeId() != QMetaType::QString || !colour.match(value.toString()).hasMatch();
    };
    for (const char *key : AccentKeys) {
        const QString name = QString::fromLatin1(key);
        // A colour that is absent passes, so a partial theme can be imported.
        if (theme.contains(name) && bad(theme.value(name)))
            return name;
    }
    for (const char *mode : {"light", "dark"}) {
        // A mode that is not an object converts to an empty map and has nothing to check here;
        // importTheme() drops it afterwards.
        const QVariantMap colours = theme.value(QString::fromLatin1(mode)).toMap();
        for (const char *key : ModeKeys) {
            const QString name = QString::fromLatin1(key);
            if (colours.contains(name) && bad(colours.value(name)))
                return name;
        }
    }
    return QString();
}
}

// The order matters: the stored state is read first, and the two fallbacks then fill in what it
// left empty.
ThemeManager::ThemeManager(QObject *parent)
    : QObject(parent)
{
    defaultTheme();
    load();
    // This fallback stays in memory and is not written to the settings. A stored id that matches
    // no theme is not empty and is therefore kept.
    if (m_activeThemeId.isEmpty())
        m_activeThemeId = BuiltinId;
    // After a failed read that yielded no themes the presets appear as well, but for this session
    // only, as saveCustomThemes() then writes nothing.
    if (m_custom.isEmpty())
        presetThemes();
}

void ThemeManager::defaultTheme()
{
    m_builtin = {themeFrom(DefaultPalette, true)};
}

void ThemeManager::load()
{
    m_activeThemeId = QSettings().value(ActiveKey).toString();
    // Elements that are not objects are skipped.
    QString problem;
    const QJsonArray array = readSettingsArray(ThemesKey, &problem);
    // Besides being shown to the user, a text in m_loadProblem is the switch that stops
    // saveCustomThemes().
    if (!problem.isEmpty())
        m_loadProblem = QStringLiteral("The custom themes could not be read (") + problem + QStringLiteral("). ")
            + keepSettingsFile() + QStringLiteral(" Changes to themes are not saved until they are mended.");
    for (const QJsonValue &element : array) {
        if (element.isObject())
            m_custom.append(jsonToVariant(element.toObject()));
    }
}

void ThemeManager::presetThemes()
{
    for (const Palette &p : Presets)
        m_custom.append(themeFrom(p, false));
    saveCustomThemes();
}

// Rewrites the whole list, so the array order is the order in which themes() shows the custom
// themes after the next start. Call it after m_custom has changed.
void ThemeManager::saveCustomThemes() const
{
    // The stored text still holds what could not be read.
    if (!m_loadProblem.isEmpty())
        return;
    QJsonArray array;
    for (const QVariantMap &theme : m_custom)
        array.append(variantToJson(theme));
    writeSettingsArray(ThemesKey, array);
}

QVariantList ThemeManager::themes() const
{
    QVariantList list;
    list.reserve(m_builtin.size() + m_custom.size());
    for (const QVariantMap &theme : m_builtin)
        list.append(theme);
    for (const QVariantMap &theme : m_custom)
        list.append(theme);
    return list;
}

QVariantMap ThemeManager::activeThemeColors() const
{
    return themeById(m_activeThemeId);
}

// An empty map stands for "not found", which exportTheme() relies on. As the built-in list is
// searched first, a custom theme with the same id cannot hide the built-in one.
QVariantMap ThemeManager::themeById(const QString &id) const
{
    if (const QVariantMap *hit = findById(m_builtin, id))
        return *hit;
    if (const QVariantMap *hit = findById(m_custom, id))
        return *hit;
    return {};
}

void ThemeManager::setActiveTheme(const QString &id)
{
    if (id == m_activeThemeId)
        return;
    // The member and the setting change before the signal, so a slot that calls
    // activeThemeColors() already gets the new theme.
    m_activeThemeId = id;
    QSettings().setValue(ActiveKey, id);
    emit activeThemeChanged();
}

void ThemeManager::addTheme(const QVariantMap &data)
{
    QVariantMap theme = data;
    // Both inserts overwrite what `data` brings along, so a map taken from themeById(), even the
    // built-in one, can be passed in to make an independent copy.
    theme.insert(IdKey, newRecordId());
    theme.insert(BuiltinKey, false);
    m_custom.append(theme);
    saveCustomThemes();
    emit themesChanged();
}

void ThemeManager::updateTheme(const QString &id, const QVariantMap &data)
{
    for (QVariantMap &theme : m_custom) {
        if (theme.value(IdKey).toString() != id)
            continue;
        // `theme` refers to the list element, so the record keeps its place in the list. Nothing
        // is merged: a key missing from `data` is gone afterwards.
        theme = data;
        theme.insert(IdKey, id);
        theme.insert(BuiltinKey, false);
        saveCustomThemes();
        emit themesChanged();
        // The id stays the same but its colours may not, so users of the active theme must be told
        // too.
        if (id == m_activeThemeId)
            emit activeThemeChanged();
        // Leaving here also means that the loop does not go on over a list that a slot may have
        // changed. An unknown id reaches the end without a save or a signal.
        return;
    }
}

void ThemeManager::removeTheme(const QString &id)
{
    // The built-in theme lives in the other list and is not touched. Removing the last custom
    // theme saves an empty list, so the next start seeds the presets again.
    removeRecordById(m_custom, id);
    // The record is already out of the list, so the active id has to move to one that still
    // resolves before listeners ask for the colours.
    if (id == m_activeThemeId) {
        m_activeThemeId = BuiltinId;
        QSettings().setValue(ActiveKey, m_activeThemeId);
        emit activeThemeChanged();
    }
    saveCustomThemes();
    emit themesChanged();
}

bool ThemeManager::exportTheme(const QString &id, const QUrl &fileUrl) const
{
    QVariantMap theme = themeById(id);
    if (theme.isEmpty())
        return false;
    QJsonObject object = variantToJson(theme);
    // Belongs to the file format only; importTheme() takes it out again.
    object.insert(VersionKey, 1);
    return JsonImportExport::write(localPath(fileUrl), object);
}

// The checks that can refuse the file come before the first change to m_custom, so a refused
// import leaves the list and the settings as they were.
QVariantMap ThemeManager::importTheme(const QUrl &fileUrl)
{
    const JsonImportExport::Read file = JsonImportExport::read(localPath(fileUrl), QStringLiteral("Cannot open file."),
                                                               QStringLiteral("Invalid JSON: "));
    if (!file.failure.isEmpty())
        return result(false, file.failure);
    const QJsonDocument &doc = file.document;
    if (!doc.isObject())
        return result(false, QStringLiteral("Expected a JSON object."));

    QVariantMap theme = jsonToVariant(doc.object());
    const QString name = theme.value(NameKey).toString().trimmed();
    if (name.isEmpty())
        return result(false, QStringLiteral("Theme must have a name."));
    // The built-in names count too and case is ignored: a file named "default" is refused because
    // of "Default".
    for (const QList<QVariantMap> *list : {&m_builtin, &m_custom}) {
        for (const QVariantMap &other : *list) {
            if (other.value(NameKey).toString().compare(name, Qt::CaseInsensitive) == 0)
                return result(false, QStringLiteral("Theme \"%1\" already exists. Nothing imported.").arg(name));
        }
    }
    const QString badColour = firstBadColour(theme);
    if (!badColour.isEmpty())
        return result(false, QStringLiteral("Invalid colour for \"%1\".").arg(badColour));
    // A mode that is not a set of colours would be kept as read and never
    // shown (the editor and the tokens take only a map): it is skipped,
    // and said so.
    QStringList skipped;
    // For example, "dark": "#000000" or a JSON array under "dark" is removed here, while a missing
    // mode is not reported.
    for (const QString mode : {QStringLiteral("light"), QStringLiteral("dark")}) {
        if (theme.contains(mode) && theme.value(mode).typeId() != QMetaType::QVariantMap) {
            theme.remove(mode);
            skipped << QLatin1Char('"') + mode + QLatin1Char('"');
        }
    }
    theme.remove(VersionKey);
    // The file's own id is replaced, so importing an exported theme again under another name
    // cannot clash with the original's id.
    theme.insert(IdKey, newRecordId());
    theme.insert(BuiltinKey, false);
    m_custom.append(theme);
    saveCustomThemes();
    emit themesChanged();
    // The name is filled in before the second sentence is appended with its own arg(), so a "%1"
    // inside the name is left alone.
    QString message = QStringLiteral("Theme \"%1\" imported.").arg(name);
    // Two modes are tested, so two is the most that can be skipped. With both, the text reads:
    // Skipped 2 malformed entries: "light" and "dark" are not sets of colours.
    if (skipped.size() == 1)
        message += QStringLiteral(" Skipped 1 malformed entry: %1 is not a set of colours.").arg(skipped.first());
    else if (skipped.size() == 2)
        message += QStringLiteral(" Skipped 2 malformed entries: %1 are not sets of colours.")
                       .arg(skipped.join(QLatin1String(" and ")));
    return result(true, message);
}
