#pragma once

#include <QObject>
#include <QSqlDatabase>
#include <QString>
#include <QUrl>
#include <QVariantList>

#include <memory>

class FakeOpener;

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
    // From now on the desktop's opener is a stand-in that starts no browser
    // and ends with `exitStatus` (3 is xdg-open's "no method available").
    Q_INVOKABLE void useOpener(int exitStatus);
    // What the stand-in was asked to open so far, in order.
    Q_INVOKABLE QVariantList fileOpens() const;

private:
    QSqlDatabase db();

    std::unique_ptr<FakeOpener> m_opener;
};
