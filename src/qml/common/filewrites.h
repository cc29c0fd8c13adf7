#pragma once

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

// QML singleton "FileWrites": why the latest file write failed. Services
// answer a save with true or false; the screen that tells the user reads the
// message here: "Could not write <path>: <reason>." ("the disk is full", or
// the system's error text), or "Could not write file." when the write never
// reached a file.
class FileWrites : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    explicit FileWrites(QObject *parent = nullptr);

    Q_INVOKABLE QString lastFailure() const;
};
