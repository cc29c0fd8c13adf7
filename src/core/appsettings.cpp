/*
 * Keeps the user's preferences in a QSettings store and reads and writes text files for the
 * interface. No setting is cached: a getter reads the store through read() and supplies the
 * default, and a setter hands the getter's present value and the new one to write(), which stores
 * and signals only a difference. Range limits are applied on reading, so the store may hold values
 * that the getters never return. A key string appears in both the getter and the setter of a
 * setting and must be the same in both.
 */
#include "appsettings.h"

#include "localpath.h"
#include "savefilewriter.h"
#include "settingsrecords.h"

#include <QFile>
#include <QFileInfo>

// The store belongs to the user and is found by these two names, so changing either would start
// from defaults. The native format depends on the platform: the registry on Windows, a property
// list on macOS, an INI-style file on other Unix systems.
AppSettings::AppSettings(QObject *parent)
    : QObject(parent)
    , m_settings(QSettings::NativeFormat, QSettings::UserScope, QStringLiteral("vorla"),
                 QStringLiteral("vorla"))
{
    // The problem text is set only for a damaged file; the text that keepSettingsFile() returns
    // becomes its last part.
    if (settingsFileDamaged())
        m_loadProblem = QStringLiteral("The settings file could not be read in full: some of it is not in the "
                                       "settings format, and what could not be read has its default. ")
            + keepSettingsFile();
}

// The fallback applies when the key is absent, not when its value fails to convert: with "abc"
// stored, an int setting reads 0. INI-style stores keep plain text, so "13" is turned back into 13
// by the conversion here.
template<typename T>
T AppSettings::read(const QString &key, const T &fallback) const
{
    return m_settings.value(key, QVariant::fromValue(fallback)).template value<T>();
}

// Texts compare exactly, lists element by element in order, doubles by value
// (a NaN never equals, so it is always written).
template<typename T>
void AppSettings::write(const QString &key, const T &current, const T &value,
                        void (AppSettings::*notify)())
{
    // The present value includes the default. Setting a font size of 13 in a fresh store therefore
    // writes nothing, and the key stays absent until a different size is chosen.
    if (value == current)
        return;
    // Stored before the signal, so that a handler which reads the property again gets the new
    // value. QSettings may write it to disk later.
    m_settings.setValue(key, QVariant::fromValue(value));
    emit(this->*notify)();
}

// Returned as stored, without a check against known modes, so the reader of this value has to
// handle an unknown text.
QString AppSettings::themeMode() const
{
    return read<QString>(QStringLiteral("themeMode"), QStringLiteral("system"));
}

int AppSettings::fontSize() const
{
    return read<int>(QStringLiteral("fontSize"), 13);
}

QString AppSettings::fontFamily() const
{
    return read<QString>(QStringLiteral("fontFamily"), QStringLiteral("JetBrains Mono"));
}

// There is no upper limit: a stored 50 reads as 400, while 100 and 950 are returned unchanged.
// Text that is no number converts to 0 and so gives 400 as well.
int AppSettings::fontWeight() const
{
    const int value = read<int>(QStringLiteral("fontWeight"), 400);
    // Weights start at 100; anything lighter is not a weight.
    return value < 100 ? 400 : value;
}

// No range is applied, so zero or a negative number comes back as stored.
int AppSettings::historyLimit() const
{
    return read<int>(QStringLiteral("historyLimit"), 500);
}

// When the store keeps text, QVariant reads "false", "0" and the empty string as false and any
// other text as true.
bool AppSettings::autoCloseOnLeave() const
{
    return read<bool>(QStringLiteral("autoCloseOnLeave"), false);
}

bool AppSettings::preserveCursorPosition() const
{
    return read<bool>(QStringLiteral("preserveCursorPosition"), true);
}

bool AppSettings::schemaInsertOnDoubleClick() const
{
    return read<bool>(QStringLiteral("schemaInsertOnDoubleClick"), true);
}

bool AppSettings::autoComplete() const
{
    return read<bool>(QStringLiteral("autoComplete"), true);
}

// Only the exact text "lower" gives lower case; anything else, "LOWER" included, reads as "upper",
// so callers have two values to handle.
QString AppSettings::sqlKeywordCase() const
{
    const QString value = read<QString>(QStringLiteral("sqlKeywordCase"), QStringLiteral("upper"));
    return value == QLatin1String("lower") ? QStringLiteral("lower") : QStringLiteral("upper");
}

bool AppSettings::schemaQuickBrowse() const
{
    return read<bool>(QStringLiteral("schemaQuickBrowse"), true);
}

bool AppSettings::autoReconnect() const
{
    return read<bool>(QStringLiteral("autoReconnect"), true);
}

bool AppSettings::liveShareWarnOnStart() const
{
    return read<bool>(QStringLiteral("liveShareWarnOnStart"), true);
}

bool AppSettings::liveShareWarnOnStop() const
{
    return read<bool>(QStringLiteral("liveShareWarnOnStop"), true);
}

bool AppSettings::liveShareUseTls() const
{
    return read<bool>(QStringLiteral("liveShareUseTls"), false);
}

// Empty until the user sets a path. Neither this path nor the key path is checked for an existing
// file here.
QString AppSettings::liveShareCertPath() const
{
    return read<QString>(QStringLiteral("liveShareCertPath"), QString());
}

QString AppSettings::liveShareKeyPath() const
{
    return read<QString>(QStringLiteral("liveShareKeyPath"), QString());
}

bool AppSettings::liveShareAllowDownload() const
{
    return read<bool>(QStringLiteral("liveShareAllowDownload"), false);
}

bool AppSettings::liveShareLanVisible() const
{
    return read<bool>(QStringLiteral("liveShareLanVisible"), false);
}

// Bounded to 0 through 480: a stored -5 reads as 0 and 1000 reads as 480.
int AppSettings::liveShareAutoStopMinutes() const
{
    const int value = read<int>(QStringLiteral("liveShareAutoStopMinutes"), 0);
    return qBound(0, value, 480);
}

// The lower limit is 1, so a stored 0, or text that is no number, reads as 1; 800 reads as 500.
int AppSettings::liveShareMaxViewers() const
{
    const int value = read<int>(QStringLiteral("liveShareMaxViewers"), 50);
    return qBound(1, value, 500);
}

bool AppSettings::liveShareButtonPing() const
{
    return read<bool>(QStringLiteral("liveShareButtonPing"), true);
}

// The "sort/" prefix puts the key into a group of the store. Dropping it would leave sort orders
// saved earlier unread.
QString AppSettings::connectionsSortKey() const
{
    return read<QString>(QStringLiteral("sort/connectionsKey"), QStringLiteral("name"));
}

bool AppSettings::connectionsSortAsc() const
{
    return read<bool>(QStringLiteral("sort/connectionsAsc"), true);
}

QString AppSettings::sshSortKey() const
{
    return read<QString>(QStringLiteral("sort/sshKey"), QStringLiteral("name"));
}

bool AppSettings::sshSortAsc() const
{
    return read<bool>(QStringLiteral("sort/sshAsc"), true);
}

QString AppSettings::workspacesSortKey() const
{
    return read<QString>(QStringLiteral("sort/workspacesKey"), QStringLiteral("lastOpenedAt"));
}

// Descending by default, unlike the other three lists; together with the default key, the highest
// lastOpenedAt comes first.
bool AppSettings::workspacesSortAsc() const
{
    return read<bool>(QStringLiteral("sort/workspacesAsc"), false);
}

QString AppSettings::snippetsSortKey() const
{
    return read<QString>(QStringLiteral("sort/snippetsKey"), QStringLiteral("name"));
}

bool AppSettings::snippetsSortAsc() const
{
    return read<bool>(QStringLiteral("sort/snippetsAsc"), true);
}

// Returned as stored, like the history limit, with no lower or upper bound.
int AppSettings::queryLimit() const
{
    return read<int>(QStringLiteral("queryLimit"), 1000);
}

bool AppSettings::highlightCurrentLine() const
{
    return read<bool>(QStringLiteral("highlightCurrentLine"), true);
}

double AppSettings::lineHeight() const
{
    return read<double>(QStringLiteral("lineHeight"), 1.3);
}

int AppSettings::tabSize() const
{
    return read<int>(QStringLiteral("tabSize"), 4);
}

bool AppSettings::insertSpacesForTab() const
{
    return read<bool>(QStringLiteral("insertSpacesForTab"), true);
}

// In an INI-style store a list of one entry comes back as a plain string; the conversion in read()
// makes a list of one entry from it again.
QStringList AppSettings::hiddenResultTabs() const
{
    return read<QStringList>(QStringLiteral("hiddenResultTabs"), QStringList());
}

// The same default as the initial provider of AiClient; the two are separate literals and have to
// be changed together.
QString AppSettings::aiProvider() const
{
    return read<QString>(QStringLiteral("aiProvider"), QStringLiteral("anthropic"));
}

// Empty by default, which AiClient takes as a request for the provider's own default model.
QString AppSettings::aiModel() const
{
    return read<QString>(QStringLiteral("aiModel"), QString());
}

// Repeats the text of AiClient::DefaultOllamaUrl, so a change to one needs the same change to the
// other.
QString AppSettings::aiOllamaUrl() const
{
    return read<QString>(QStringLiteral("aiOllamaUrl"), QStringLiteral("http://localhost:11434"));
}

// All the setters follow this pattern. The type is named explicitly so that the getter's result,
// the new value and the default in the getter are handled as the same type.
void AppSettings::setThemeMode(const QString & value)
{
    write<QString>(QStringLiteral("themeMode"), themeMode(), value, &AppSettings::themeModeChanged);
}

void AppSettings::setFontSize(int value)
{
    write<int>(QStringLiteral("fontSize"), fontSize(), value, &AppSettings::fontSizeChanged);
}

void AppSettings::setFontFamily(const QString & value)
{
    write<QString>(QStringLiteral("fontFamily"), fontFamily(), value, &AppSettings::fontFamilyChanged);
}

// Stores the number as given and compares it with the corrected one: with 600 set, a call with 50
// saves 50 and signals, and the getter then returns 400.
void AppSettings::setFontWeight(int value)
{
    write<int>(QStringLiteral("fontWeight"), fontWeight(), value, &AppSettings::fontWeightChanged);
}

void AppSettings::setHistoryLimit(int value)
{
    write<int>(QStringLiteral("historyLimit"), historyLimit(), value, &AppSettings::historyLimitChanged);
}

void AppSettings::setAutoCloseOnLeave(bool value)
{
    write<bool>(QStringLiteral("autoCloseOnLeave"), autoCloseOnLeave(), value, &AppSettings::autoCloseOnLeaveChanged);
}

void AppSettings::setPreserveCursorPosition(bool value)
{
    write<bool>(QStringLiteral("preserveCursorPosition"), preserveCursorPosition(), value, &AppSettings::preserveCursorPositionChanged);
}

void AppSettings::setSchemaInsertOnDoubleClick(bool value)
{
    write<bool>(QStringLiteral("schemaInsertOnDoubleClick"), schemaInsertOnDoubleClick(), value, &AppSettings::schemaInsertOnDoubleClickChanged);
}

void AppSettings::setAutoComplete(bool value)
{
    write<bool>(QStringLiteral("autoComplete"), autoComplete(), value, &AppSettings::autoCompleteChanged);
}

// Any text is stored as it is; the getter reduces it to "upper" or "lower".
void AppSettings::setSqlKeywordCase(const QString & value)
{
    write<QString>(QStringLiteral("sqlKeywordCase"), sqlKeywordCase(), value, &AppSettings::sqlKeywordCaseChanged);
}

void AppSettings::setSchemaQuickBrowse(bool value)
{
    write<bool>(QStringLiteral("schemaQuickBrowse"), schemaQuickBrowse(), value, &AppSettings::schemaQuickBrowseChanged);
}

void AppSettings::setAutoReconnect(bool value)
{
    write<bool>(QStringLiteral("autoReconnect"), autoReconnect(), value, &AppSettings::autoReconnectChanged);
}

void AppSettings::setLiveShareWarnOnStart(bool value)
{
    write<bool>(QStringLiteral("liveShareWarnOnStart"), liveShareWarnOnStart(), value, &AppSettings::liveShareWarnOnStartChanged);
}

void AppSettings::setLiveShareWarnOnStop(bool value)
{
    write<bool>(QStringLiteral("liveShareWarnOnStop"), liveShareWarnOnStop(), value, &AppSettings::liveShareWarnOnStopChanged);
}

// Changes this flag alone: the certificate and key paths are separate settings with signals of
// their own, and may still be empty when it is turned on.
void AppSettings::setLiveShareUseTls(bool value)
{
    write<bool>(QStringLiteral("liveShareUseTls"), liveShareUseTls(), value, &AppSettings::liveShareUseTlsChanged);
}

void AppSettings::setLiveShareCertPath(const QString & value)
{
    write<QString>(QStringLiteral("liveShareCertPath"), liveShareCertPath(), value, &AppSettings::liveShareCertPathChanged);
}

void AppSettings::setLiveShareKeyPath(const QString & value)
{
    write<QString>(QStringLiteral("liveShareKeyPath"), liveShareKeyPath(), value, &AppSettings::liveShareKeyPathChanged);
}

void AppSettings::setLiveShareAllowDownload(bool value)
{
    write<bool>(QStringLiteral("liveShareAllowDownload"), liveShareAllowDownload(), value, &AppSettings::liveShareAllowDownloadChanged);
}

void AppSettings::setLiveShareLanVisible(bool value)
{
    write<bool>(QStringLiteral("liveShareLanVisible"), liveShareLanVisible(), value, &AppSettings::liveShareLanVisibleChanged);
}

// The value is saved unbounded and limited when read, so after a call with 1000 the property reads
// 480. An interface that shows the setting should read it back after the signal.
void AppSettings::setLiveShareAutoStopMinutes(int value)
{
    write<int>(QStringLiteral("liveShareAutoStopMinutes"), liveShareAutoStopMinutes(), value, &AppSettings::liveShareAutoStopMinutesChanged);
}

// As above, the limit is applied on reading: a call with 0 saves 0, and the getter returns 1.
void AppSettings::setLiveShareMaxViewers(int value)
{
    write<int>(QStringLiteral("liveShareMaxViewers"), liveShareMaxViewers(), value, &AppSettings::liveShareMaxViewersChanged);
}

void AppSettings::setLiveShareButtonPing(bool value)
{
    write<bool>(QStringLiteral("liveShareButtonPing"), liveShareButtonPing(), value, &AppSettings::liveShareButtonPingChanged);
}

// Key and direction share one signal, here and for the other sorted lists. Changing both emits
// twice, and a handler of the first signal sees the new key with the old direction.
void AppSettings::setConnectionsSortKey(const QString & value)
{
    write<QString>(QStringLiteral("sort/connectionsKey"), connectionsSortKey(), value, &AppSettings::connectionsSortChanged);
}

void AppSettings::setConnectionsSortAsc(bool value)
{
    write<bool>(QStringLiteral("sort/connectionsAsc"), connectionsSortAsc(), value, &AppSettings::connectionsSortChanged);
}

void AppSettings::setSshSortKey(const QString & value)
{
    write<QString>(QStringLiteral("sort/sshKey"), sshSortKey(), value, &AppSettings::sshSortChanged);
}

void AppSettings::setSshSortAsc(bool value)
{
    write<bool>(QStringLiteral("sort/sshAsc"), sshSortAsc(), value, &AppSettings::sshSortChanged);
}

void AppSettings::setWorkspacesSortKey(const QString & value)
{
    write<QString>(QStringLiteral("sort/workspacesKey"), workspacesSortKey(), value, &AppSettings::workspacesSortChanged);
}

void AppSettings::setWorkspacesSortAsc(bool value)
{
    write<bool>(QStringLiteral("sort/workspacesAsc"), workspacesSortAsc(), value, &AppSettings::workspacesSortChanged);
}

void AppSettings::setSnippetsSortKey(const QString & value)
{
    write<QString>(QStringLiteral("sort/snippetsKey"), snippetsSortKey(), value, &AppSettings::snippetsSortChanged);
}

void AppSettings::setSnippetsSortAsc(bool value)
{
    write<bool>(QStringLiteral("sort/snippetsAsc"), snippetsSortAsc(), value, &AppSettings::snippetsSortChanged);
}

// Independent of the history limit, and also stored without a range check.
void AppSettings::setQueryLimit(int value)
{
    write<int>(QStringLiteral("queryLimit"), queryLimit(), value, &AppSettings::queryLimitChanged);
}

void AppSettings::setHighlightCurrentLine(bool value)
{
    write<bool>(QStringLiteral("highlightCurrentLine"), highlightCurrentLine(), value, &AppSettings::highlightCurrentLineChanged);
}

// The doubles are compared exactly, with no tolerance, so a value that differs only by rounding is
// written and signalled.
void AppSettings::setLineHeight(double value)
{
    write<double>(QStringLiteral("lineHeight"), lineHeight(), value, &AppSettings::lineHeightChanged);
}

void AppSettings::setTabSize(int value)
{
    write<int>(QStringLiteral("tabSize"), tabSize(), value, &AppSettings::tabSizeChanged);
}

void AppSettings::setInsertSpacesForTab(bool value)
{
    write<bool>(QStringLiteral("insertSpacesForTab"), insertSpacesForTab(), value, &AppSettings::insertSpacesForTabChanged);
}

// Replaces the whole list. To hide one more tab, a caller reads the present list, adds the entry
// and passes the result; the same entries in another order count as a change.
void AppSettings::setHiddenResultTabs(const QStringList & value)
{
    write<QStringList>(QStringLiteral("hiddenResultTabs"), hiddenResultTabs(), value, &AppSettings::hiddenResultTabsChanged);
}

void AppSettings::setAiProvider(const QString & value)
{
    write<QString>(QStringLiteral("aiProvider"), aiProvider(), value, &AppSettings::aiProviderChanged);
}

void AppSettings::setAiModel(const QString & value)
{
    write<QString>(QStringLiteral("aiModel"), aiModel(), value, &AppSettings::aiModelChanged);
}

// The URL is not checked when it is saved. AiClient tests the one it is given at each request, so
// an unsuitable URL is reported only then.
void AppSettings::setAiOllamaUrl(const QString & value)
{
    write<QString>(QStringLiteral("aiOllamaUrl"), aiOllamaUrl(), value, &AppSettings::aiOllamaUrlChanged);
}

// An empty result can mean no path, a file that did not open or an empty file; a caller that must
// tell these apart uses readTextFile(). Text mode turns Windows line ends into "\n", and bytes
// that are not valid UTF-8 become replacement characters.
QString AppSettings::readFile(const QUrl &url) const
{
    const QString path = localPath(url);
    if (path.isEmpty())
        return QString();
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return QString();
    return QString::fromUtf8(file.readAll());
}

QVariantMap AppSettings::readTextFile(const QUrl &url) const
{
    const QString path = localPath(url);
    QFile file(path);
    // The file type is tested as well as the opening, so a directory or a device gives ok = false
    // and is not read.
    if (path.isEmpty() || !QFileInfo(path).isFile() || !file.open(QIODevice::ReadOnly | QIODevice::Text))
        return {{QStringLiteral("ok"), false}, {QStringLiteral("text"), QString()}};
    const QByteArray bytes = file.readAll();
    // readAll() has no way to report a failure, so the error state is asked for afterwards. After
    // a failed read the text is left empty, and a partial content does not pass for the whole
    // file.
    const bool ok = file.error() == QFileDevice::NoError;
    return {{QStringLiteral("ok"), ok}, {QStringLiteral("text"), ok ? QString::fromUtf8(bytes) : QString()}};
}

bool AppSettings::writeFile(const QUrl &url, const QString &content) const
{
    // A plain file write only shows a full disk at close, after the old
    // content is gone; the writer replaces the target only when everything
    // reached the disk.
    SaveFileWriter file(url, true);
    // Returns before any text is set, so false stands for a target that did not open as well as
    // for a failed commit.
    if (!file.isOpen())
        return false;
    // This only fills the writer's text; the result that counts is that of commit(), which must
    // come last.
    file.text() = content;
    return file.commit();
}
