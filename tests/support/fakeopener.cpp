#include "fakeopener.h"

#include <QFile>

namespace {
// Ends each call's record in the log; no argument the tests pass holds it.
const QByteArray CallEnd = QByteArrayLiteral("\x1e\n");
}

FakeOpener::FakeOpener(int exitStatus)
    : m_oldPath(qgetenv("PATH"))
{
    if (!m_dir.isValid() || m_dir.path().contains(QLatin1Char('\'')))
        return;
    const QByteArray log = QFile::encodeName(m_dir.filePath(QStringLiteral("calls")));
    // The count first, so that an empty argument still shows.
    const QByteArray end = exitStatus < 0 ? QByteArrayLiteral("kill -KILL $$\n")
                                          : "exit " + QByteArray::number(exitStatus) + '\n';
    const QByteArray script = "#!/bin/sh\n"
                              "{ printf '%s\\n' \"$#\"; for a in \"$@\"; do printf '%s\\n' \"$a\"; done;"
                              " printf '\\036\\n'; } >> '" + log + "'\n" + end;
    const QString program = m_dir.filePath(QStringLiteral("xdg-open"));
    QFile file(program);
    if (!file.open(QIODevice::WriteOnly) || file.write(script) != script.size())
        return;
    file.close();
    if (!QFile::setPermissions(program, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner))
        return;
    qputenv("PATH", QFile::encodeName(m_dir.path()) + ':' + m_oldPath);
    m_ready = true;
}

FakeOpener::~FakeOpener()
{
    qputenv("PATH", m_oldPath);
}

QList<QStringList> FakeOpener::calls() const
{
    QFile file(m_dir.filePath(QStringLiteral("calls")));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    QList<QStringList> out;
    const QByteArray all = file.readAll();
    // Only whole records: a call may be writing its own right now.
    qsizetype from = 0;
    for (qsizetype at = all.indexOf(CallEnd, from); at >= 0; at = all.indexOf(CallEnd, from)) {
        QStringList lines = QString::fromUtf8(all.mid(from, at - from)).split(QLatin1Char('\n'));
        lines.removeLast(); // what follows the last line's end
        const int count = lines.isEmpty() ? -1 : lines.takeFirst().toInt();
        out.append(count == lines.size() ? lines : QStringList{QStringLiteral("<garbled call>")});
        from = at + CallEnd.size();
    }
    return out;
}
