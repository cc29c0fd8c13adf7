#pragma once

#include <QObject>
#include <QSqlDatabase>
#include <QString>
#include <QUrl>
#include <QVariantList>

// What the snippet documents check outside the program's own objects: the
// local store read through a connection of its own, an exclusive lock held
// on it, and files written and read beside the test's temporary root.
class SnippetProbe : public QObject
{
    Q_OBJECT

public:
    explicit SnippetProbe(QObject *parent = nullptr);
    ~SnippetProbe() override;

    // Rows of a SELECT on vorla.db as arrays of column values; ["<error>"]
    // when it fails.
    Q_INVOKABLE QVariantList rows(const QString &sql);
    // Takes (true) or releases (false) an exclusive lock on vorla.db.
    Q_INVOKABLE bool holdExclusiveLock(bool hold);
    // A file URL below the temporary root, and its text.
    Q_INVOKABLE QUrl fileUrl(const QString &name) const;
    Q_INVOKABLE bool writeText(const QUrl &url, const QString &text) const;
    Q_INVOKABLE QString readText(const QUrl &url) const;
    // From the first call on, the desktop's file: opens come here instead of
    // to a browser; the list of them so far.
    Q_INVOKABLE QVariantList fileOpens();

public slots:
    void openFile(const QUrl &url) { m_opened.append(url); }

private:
    QSqlDatabase db();

    bool m_capturing = false;
    QVariantList m_opened;
};
