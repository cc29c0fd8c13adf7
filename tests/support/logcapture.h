#pragma once

#include <QByteArray>
#include <QStringList>
#include <QtGlobal>

// Collects the warnings of one logging category while it exists, for tests
// of what a service logs (and of what it must never log, such as a secret).
class LogCapture
{
public:
    explicit LogCapture(const char *category);
    ~LogCapture();

    LogCapture(const LogCapture &) = delete;
    LogCapture &operator=(const LogCapture &) = delete;

    QStringList warnings() const;

private:
    static void handler(QtMsgType type, const QMessageLogContext &context, const QString &text);

    QtMessageHandler m_previous = nullptr;
};
