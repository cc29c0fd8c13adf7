// A child process for the process tests: the program (or a helper) in a fresh
// home of its own, offscreen, without the caller's trace, display or session
// bus, its stderr split into lines as they arrive.
#pragma once

#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>
#include <QTest>

// Standard error travels from m_process through m_buffer, which holds the unfinished last line,
// into m_lines, and the line queries look only at m_lines. The environment is collected in m_env
// and handed over by start(), so setEnv() and unsetEnv() have no effect on a child that is already
// running.
class ChildProcess
{
public:
    ChildProcess()
    {
        const QString root = m_home.path();
        m_env = QProcessEnvironment::systemEnvironment();
        // A message pattern inherited from the caller could put text before each message, and the
        // prefix matches of hasLineStarting() and startupReport() would then miss.
        for (const char *k : {"VORLA_STARTUP_TRACE", "VORLA_STARTUP_T0", "DBUS_SESSION_BUS_ADDRESS", "DISPLAY",
                              "WAYLAND_DISPLAY", "QT_QPA_PLATFORM", "QT_MESSAGE_PATTERN"})
            m_env.remove(QString::fromLatin1(k));
        m_env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        m_env.insert(QStringLiteral("HOME"), root);
        m_env.insert(QStringLiteral("XDG_CONFIG_HOME"), root + QStringLiteral("/config"));
        m_env.insert(QStringLiteral("XDG_DATA_HOME"), root + QStringLiteral("/data"));
        m_env.insert(QStringLiteral("XDG_CACHE_HOME"), root + QStringLiteral("/cache"));
        m_env.insert(QStringLiteral("XDG_RUNTIME_DIR"), root + QStringLiteral("/runtime"));
        // Qt expects the runtime directory to belong to the user with mode 0700 and warns on
        // standard error otherwise, which would land among the captured lines.
        QDir().mkpath(root + QStringLiteral("/runtime"));
        QFile::setPermissions(root + QStringLiteral("/runtime"),
                              QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        QObject::connect(&m_process, &QProcess::readyReadStandardError, [this] { readMore(); });
    }
    ~ChildProcess()
    {
        // The child has to be gone before m_home deletes its directory. Ending it here also means
        // that late output reaches readMore() while m_buffer and m_lines, which are destroyed
        // before m_process, still exist.
        if (m_process.state() != QProcess::NotRunning) {
            m_process.kill();
            m_process.waitForFinished(5000);
        }
    }

    QString home() const { return m_home.path(); }
    QString dataDir() const { return m_home.path() + QStringLiteral("/data/vorla/vorla"); }
    void setEnv(const QString &key, const QString &value) { m_env.insert(key, value); }
    void unsetEnv(const QString &key) { m_env.remove(key); }

    void start(const QString &program, const QStringList &args = {}, const QString &workDir = {})
    {
        m_process.setProcessEnvironment(m_env);
        m_process.setProgram(program);
        m_process.setArguments(args);
        if (!workDir.isEmpty())
            m_process.setWorkingDirectory(workDir);
        m_process.start();
    }
    bool waitStarted() { return m_process.waitForStarted(10000); }
    bool running() const { return m_process.state() != QProcess::NotRunning; }

    // Waits for the process to end by itself.
    bool waitEnded(int ms = 30000)
    {
        // qWaitFor() keeps the event loop turning, so output is still collected during the wait.
        // Afterwards the remaining bytes are read before the partial line is flushed; the other
        // way round, a last line could be cut in two.
        const bool ended = QTest::qWaitFor([this] { return m_process.state() == QProcess::NotRunning; }, ms);
        readMore();
        flushPartial();
        return ended;
    }
    bool waitForLine(const QString &start, int ms = 30000)
    {
        // The wait also stops when the child ends, so an early exit doesn't cost the whole
        // timeout. The second check then tells a line that came from a child that died without
        // printing it.
        return QTest::qWaitFor([&] { return hasLineStarting(start) || !running(); }, ms)
            && hasLineStarting(start);
    }
    bool hasLineStarting(const QString &start) const
    {
        for (const QString &l : m_lines)
            if (l.startsWith(start))
                return true;
        return false;
    }
    QString lineStarting(const QString &start) const
    {
        // The first match wins and loses its prefix: with start "port ", the line "port 8080"
        // gives "8080". An empty result can mean no match or nothing after the prefix;
        // hasLineStarting() tells them apart.
        for (const QString &l : m_lines)
            if (l.startsWith(start))
                return l.mid(start.size());
        return {};
    }
    // Writes to the child's standard input.
    void write(const QByteArray &bytes) { m_process.write(bytes); }
    void kill()
    {
        m_process.kill();
        m_process.waitForFinished(5000);
    }

    QProcess::ExitStatus exitStatus() const { return m_process.exitStatus(); }
    int exitCode() const { return m_process.exitCode(); }
    qint64 pid() const { return m_process.processId(); }
    QStringList lines() const { return m_lines; }
    QString allText() const { return m_lines.join(QLatin1Char('\n')); }

    QStringList traceLines() const
    {
        QStringList out;
        // The text may stand anywhere in the line, so a "vorla-startup-report" line is included
        // too.
        for (const QString &l : m_lines)
            if (l.contains(QLatin1String("vorla-startup")))
                out += l;
        return out;
    }

    // The program's one "vorla-startup-report" line (VORLA_STARTUP_REPORT),
    // parsed; empty when there is none, or more than one.
    QJsonObject startupReport() const
    {
        const QString prefix = QStringLiteral("vorla-startup-report ");
        QJsonObject found;
        int seen = 0;
        for (const QString &l : m_lines) {
            if (!l.startsWith(prefix))
                continue;
            // Counted before parsing, so a report that isn't valid JSON still makes a second one
            // ambiguous.
            ++seen;
            found = QJsonDocument::fromJson(l.mid(prefix.size()).toUtf8()).object();
        }
        return seen == 1 ? found : QJsonObject();
    }

private:
    void readMore()
    {
        // A chunk can end inside a line or even inside a UTF-8 character, so bytes are kept raw
        // and decoded only once their newline is there. "ab\ncd" gives the line "ab" and leaves
        // "cd"; a following "e\n" completes "cde".
        m_buffer += m_process.readAllStandardError();
        int nl;
        while ((nl = m_buffer.indexOf('\n')) >= 0) {
            m_lines += QString::fromUtf8(m_buffer.left(nl));
            m_buffer.remove(0, nl + 1);
        }
    }
    void flushPartial()
    {
        if (!m_buffer.isEmpty())
            m_lines += QString::fromUtf8(m_buffer);
        m_buffer.clear();
    }

    // Declared first and so destroyed last, after the process that uses the directory.
    QTemporaryDir m_home;
    QProcessEnvironment m_env;
    QProcess m_process;
    QByteArray m_buffer;
    QStringList m_lines;
};
