#pragma once

#include <QObject>
#include <QString>

// Opens the program's documentation, a self-contained HTML page embedded in
// the resources, in the desktop's default browser. The page is copied first
// (a browser cannot read the resources) into the user's own cache folder,
// "<CacheLocation>/help", kept owner-only. A copy that cannot be written
// opens nothing; that, and a browser that cannot be started, is said with
// the file's name.
//
// The desktop's opener, xdg-open from the search path, is started as a
// process of its own with the copy's file: URL as its one argument (no
// shell reads it), and its exit status is watched: QDesktopServices reports
// success as soon as xdg-open starts, whatever it then finds, so a desktop
// without a browser would say nothing.
class HelpManager : public QObject
{
    Q_OBJECT

public:
    static const QString PagePath; // ":/vorla/docs/help.html"

    explicit HelpManager(QObject *parent = nullptr);
    ~HelpManager() override;

    // Every call writes a fresh copy (replacing whatever lies at its path)
    // and starts the opener on it. "" when the opener started (should it
    // then fail, openFailed() says so), else a sentence for the user that
    // names the copy (or its folder).
    Q_INVOKABLE QString openHelp();

    // Empty until the first call, then the path of the last copy.
    QString copyPath() const { return m_copyPath; }

signals:
    // An opener that openHelp() started ended without opening the page (an
    // exit status other than 0, or a crash): the sentence that names the copy.
    void openFailed(const QString &message);

private:
    static QString noBrowser(const QString &target);

    QString m_copyPath;
};
