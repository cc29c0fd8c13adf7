#pragma once

#include <QObject>
#include <QString>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

// The value inspector's reading of a long value on the thread pool:
// JsonReprint, or where that is unsure the inspector's own script library
// (cellview.js) in a script engine of the worker's, so that a JSON document
// of megabytes is checked and printed again exactly as for a short value
// while the window keeps drawing.
class ValueReader : public QObject
{
    Q_OBJECT
    QML_ELEMENT

public:
    explicit ValueReader(QObject *parent = nullptr);

    // CellView.inspect(value) on the pool; inspected() brings its {kind,
    // text}. A later read supersedes an earlier one, whose answer never
    // comes.
    Q_INVOKABLE void read(const QString &value);
    // The read in progress, if any, never answers.
    Q_INVOKABLE void cancel() { ++m_serial; }

signals:
    void inspected(const QVariantMap &shown);

private:
    quint64 m_serial = 0;
};
