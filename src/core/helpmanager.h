#pragma once

#include <QObject>
#include <QString>

// Opens the program's documentation, a self-contained HTML page embedded in
// the resources, in the desktop's default browser. The page is copied first
// (a browser cannot read the resources) into the user's own cache folder,
// "<CacheLocation>/help", kept owner-only. A copy that cannot be written
// opens nothing; that, and a browser that cannot be started, is said in the
// call's answer, which names the file.
class HelpManager : public QObject
{
    Q_OBJECT

public:
    static const QString PagePath; // ":/qt/qml/Vorla/resources/docs/help.html"

    explicit HelpManager(QObject *parent = nullptr);

    // Every call writes a fresh copy (replacing whatever lies at its path)
    // and opens it as a file: URL. "" when the browser was asked to open it,
    // else a sentence for the user that names the copy (or its folder).
    Q_INVOKABLE QString openHelp();

    // Empty until the first call, then the path of the last copy.
    QString copyPath() const { return m_copyPath; }

private:
    QString m_copyPath;
};
