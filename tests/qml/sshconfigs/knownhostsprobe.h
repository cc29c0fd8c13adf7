#pragma once

#include <QObject>
#include <QString>

// The test HOME's known_hosts file, and files for the form's file dialog
// (which takes only files that exist), for the SSH configuration documents.
class KnownHostsProbe : public QObject
{
    Q_OBJECT

public:
    using QObject::QObject;

    // The file's text, empty when there is none.
    Q_INVOKABLE QString text() const;
    // No ~/.ssh at all: the test server is unknown again.
    Q_INVOKABLE void forget() const;
    // An empty file of that name in the test's temporary root; its path.
    Q_INVOKABLE QString scratchFile(const QString &name) const;
};
