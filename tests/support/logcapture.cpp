/*
 * Keeps one category's warnings in globals, because Qt's message handler is a plain function;
 * other messages are dropped until the destructor restores the previous handler. A new capture
 * clears the list.
 */
#include "logcapture.h"

namespace {
QByteArray g_category;
QStringList g_warnings;
}

LogCapture::LogCapture(const char *category)
{
    g_category = category;
    g_warnings.clear();
    m_previous = qInstallMessageHandler(&LogCapture::handler);
}

LogCapture::~LogCapture()
{
    qInstallMessageHandler(m_previous);
}

QStringList LogCapture::warnings() const
{
    return g_warnings;
}

void LogCapture::handler(QtMsgType type, const QMessageLogContext &context, const QString &text)
{
    if (type == QtWarningMsg && context.category && g_category == context.category)
        g_warnings << text;
}
