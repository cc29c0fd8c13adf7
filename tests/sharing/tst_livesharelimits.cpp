// ctest-labels: unit
#include "livesharefixture.h"
#include "testmain.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QtEndian>

#include <fcntl.h>

// What the live-share server takes from its viewers, against real sockets on
// 127.0.0.1: how many viewers at once, how far one may fall behind before it
// is cut off, and how large a frame a viewer may send.
namespace {

// A viewer on a plain socket of its own: it does the WebSocket upgrade, then
// reads only when told to (a viewer that never reads leaves every frame in
// the server's buffers) and sends whatever bytes it is given.
class RawViewer
{
public:
    ~RawViewer()
    {
        if (m_fd >= 0)
            ::close(m_fd);
    }

    // Connects with a small receive buffer and waits for the "101" answer.
    bool open(quint16 port, const QString &token)
    {
        m_fd = loopbackSocket(port);
        if (m_fd < 0)
            return false;
        ::fcntl(m_fd, F_SETFL, ::fcntl(m_fd, F_GETFL) | O_NONBLOCK);
        if (!send(upgradeRequest("token=" + token.toUtf8())))
            return false;
        // Only the answer's head: the "init" frame behind it stays unread.
        QByteArray head;
        waitUntil(
            [&] {
                char c;
                while (!head.endsWith("\r\n\r\n") && ::recv(m_fd, &c, 1, 0) == 1)
                    head += c;
                return head.endsWith("\r\n\r\n");
            },
            5000);
        return head.startsWith("HTTP/1.1 101");
    }

    // Writes every byte, letting the event loop run while the socket is full.
    bool send(const QByteArray &bytes)
    {
        qsizetype done = 0;
        return waitUntil(
            [&] {
                while (done < bytes.size()) {
                    const ssize_t n = ::send(m_fd, bytes.constData() + done, size_t(bytes.size() - done), MSG_NOSIGNAL);
                    if (n <= 0)
                        return n < 0 && errno != EAGAIN;
                    done += n;
                }
                return true;
            },
            10000)
            && done == bytes.size();
    }

    // Reads until the server closes the stream; the bytes read, or what was
    // read by then when it does not close within the time.
    QByteArray readToEnd(int timeoutMs = 10000)
    {
        QByteArray all;
        m_ended = false;
        waitUntil(
            [&] {
                char buffer[65536];
                for (;;) {
                    const ssize_t n = ::recv(m_fd, buffer, sizeof buffer, 0);
                    if (n > 0) {
                        all.append(buffer, n);
                        continue;
                    }
                    m_ended = n == 0 || errno != EAGAIN;
                    return m_ended;
                }
            },
            timeoutMs);
        return all;
    }
    bool ended() const { return m_ended; }

private:
    int m_fd = -1;
    bool m_ended = false;
};

// One masked client frame (the mask is zero, so the payload goes as it is)
// that declares `declared` payload bytes and carries `payload`.
QByteArray clientFrame(int opcode, bool fin, quint64 declared, const QByteArray &payload)
{
    QByteArray frame;
    frame += char((fin ? 0x80 : 0) | opcode);
    if (declared < 126) {
        frame += char(0x80 | declared);
    } else if (declared <= 0xffff) {
        frame += char(0x80 | 126);
        frame += char(declared >> 8);
        frame += char(declared & 0xff);
    } else {
        frame += char(0x80 | 127);
        for (int shift = 56; shift >= 0; shift -= 8)
            frame += char((declared >> shift) & 0xff);
    }
    frame += QByteArray(4, '\0');
    return frame + payload;
}

// The close frame the server sends: code and reason.
QByteArray closePayload(QWebSocketProtocol::CloseCode code, const QString &reason)
{
    QByteArray payload(2, '\0');
    qToBigEndian(quint16(code), payload.data());
    return payload + reason.toUtf8();
}

// The rows a viewer was sent, over all its "rows" messages; -1 when one of
// them is larger than a message may be (one row past MessageBytes).
qsizetype rowsReceived(const QStringList &frames)
{
    qsizetype rows = 0;
    for (const QString &f : frames) {
        const QJsonObject o = QJsonDocument::fromJson(f.toUtf8()).object();
        if (o.value(QStringLiteral("type")).toString() != QLatin1String("rows"))
            continue;
        if (f.toUtf8().size() > LiveShareServer::MessageBytes + 2048)
            return -1;
        rows += o.value(QStringLiteral("rows")).toArray().size();
    }
    return rows;
}

// The server's frames in `bytes` as far as they are whole: each one's opcode,
// with 0x100 added when it is final, and in `rest` what follows the last
// whole one.
QList<int> wholeFrames(const QByteArray &bytes, QByteArray *rest)
{
    QList<int> opcodes;
    qsizetype at = 0;
    for (;;) {
        if (bytes.size() - at < 2)
            break;
        const quint8 first = quint8(bytes.at(at));
        quint64 length = quint8(bytes.at(at + 1)) & 0x7f;
        qsizetype head = 2;
        if (length == 126) {
            if (bytes.size() - at < 4)
                break;
            length = qFromBigEndian<quint16>(bytes.constData() + at + 2);
            head = 4;
        } else if (length == 127) {
            if (bytes.size() - at < 10)
                break;
            length = qFromBigEndian<quint64>(bytes.constData() + at + 2);
            head = 10;
        }
        if (quint64(bytes.size() - at - head) < length)
            break;
        opcodes << ((first & 0x80 ? 0x100 : 0) | (first & 0x0f));
        at += head + qsizetype(length);
    }
    *rest = bytes.mid(at);
    return opcodes;
}

// The process's resident memory in kB (VmRSS), or its peak since the last
// resetPeakMemory (VmHWM).
qint64 memoryKb(const char *field)
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray &line : status.readAll().split('\n')) {
        if (line.startsWith(field))
            return line.mid(qsizetype(qstrlen(field))).trimmed().split(' ').value(0).toLongLong();
    }
    return -1;
}
bool resetPeakMemory()
{
    QFile refs(QStringLiteral("/proc/self/clear_refs"));
    return refs.open(QIODevice::WriteOnly) && refs.write("5") == 1;
}

// A result whose "rows" frame is about `megabytes` MB of JSON.
CellStore bulkyRows(int megabytes)
{
    const QString cell(1000, QLatin1Char('x'));
    CellStore rows(2);
    for (int i = 0; i < megabytes * 1000; ++i)
        rows.appendRow(QVariantList{i, cell});
    return rows;
}

} // namespace

class TestLiveShareLimits : public QObject
{
    Q_OBJECT

    std::unique_ptr<LiveShareServer> m_server;

    QUrl url() const { return socketUrl(*m_server, shareToken(*m_server)); }

private slots:
    void init()
    {
        m_server = std::make_unique<LiveShareServer>();
        m_server->start();
        QVERIFY(m_server->active());
    }
    void cleanup() { m_server.reset(); }

    // Fifty by default; one more is turned away with the reason, and a place
    // that comes free takes the next viewer.
    void viewerLimit()
    {
        QCOMPARE(m_server->maxViewers(), LiveShareServer::DefaultMaxViewers);
        QCOMPARE(LiveShareServer::DefaultMaxViewers, 50);
        m_server->setMaxViewers(3);
        std::vector<std::unique_ptr<Viewer>> viewers;
        for (int i = 0; i < 3; ++i) {
            viewers.push_back(std::make_unique<Viewer>());
            QVERIFY(viewers.back()->open(url()));
        }
        QCOMPARE(m_server->clientCount(), 3);
        Viewer extra;
        extra.socket.open(url());
        QVERIFY(extra.waitClosed());
        QCOMPARE(extra.closeCode, QWebSocketProtocol::CloseCodePolicyViolated);
        QCOMPARE(extra.closeReason, QStringLiteral("This share already has its most viewers (3)."));
        QVERIFY(extra.frames.isEmpty());
        QCOMPARE(m_server->clientCount(), 3);

        // The viewers in see the runs as before.
        m_server->onExecutionStarted(QStringLiteral("c"), QStringLiteral("SELECT 1"));
        for (auto &v : viewers)
            QVERIFY(v->waitFrames(2));

        viewers.front()->socket.close();
        QTRY_COMPARE(m_server->clientCount(), 2);
        Viewer next;
        QVERIFY(next.open(url()));
        QCOMPARE(m_server->clientCount(), 3);
        m_server->setMaxViewers(0);
        QCOMPARE(m_server->maxViewers(), 1);
        QCOMPARE(m_server->clientCount(), 3);
    }

    // A viewer that never reads is cut off once its unsent frames would pass
    // 64 MB; what it was sent is whole messages, its close frame last. A
    // viewer that reads gets every row, in messages of at most about
    // MessageBytes, and stays.
    void silentViewerIsCutOff()
    {
        RawViewer silent;
        QVERIFY(silent.open(m_server->port(), shareToken(*m_server)));
        Viewer reader;
        QVERIFY(reader.open(url()));
        QTRY_COMPARE(m_server->clientCount(), 2);

        const CellStore rows = bulkyRows(10);
        int sent = 0;
        for (; sent < 12 && m_server->clientCount() == 2; ++sent) {
            m_server->onResultsReady({QStringLiteral("i"), QStringLiteral("x")}, rows, false);
            const qsizetype want = rows.rowCount() * (sent + 1);
            QVERIFY(waitUntil([&] { return rowsReceived(reader.frames) >= want; }, 30000));
            QCOMPARE(rowsReceived(reader.frames), want);
        }
        QCOMPARE(m_server->clientCount(), 1);
        // Cut off with 64 MB pending: the seventh frame of 10 MB would pass it.
        QVERIFY2(sent >= 6 && sent <= 8, qPrintable(QString::number(sent)));
        QVERIFY(!reader.closed);

        const QByteArray received = silent.readToEnd(20000);
        QVERIFY(silent.ended());
        QByteArray rest;
        const QList<int> opcodes = wholeFrames(received, &rest);
        QVERIFY(opcodes.size() >= 2);
        QVERIFY(rest.isEmpty());
        // Text messages (a text frame, then continuations, the last final),
        // each whole, then the close frame.
        QCOMPARE(opcodes.constLast(), 0x108);
        QVERIFY((opcodes.at(opcodes.size() - 2) & 0x100) != 0);
        for (qsizetype i = 0; i + 1 < opcodes.size(); ++i) {
            const int opcode = opcodes.at(i) & 0x0f;
            const bool starts = i == 0 || (opcodes.at(i - 1) & 0x100) != 0;
            QCOMPARE(opcode, starts ? 1 : 0);
        }
        const QByteArray close = closePayload(QWebSocketProtocol::CloseCodePolicyViolated,
                                              QStringLiteral("The viewer fell more than 64 MB behind."));
        QVERIFY(received.endsWith(char(0x88) + QByteArray(1, char(close.size())) + close));
    }

    // Fifty viewers that never read and one that does, sent a 20 MB result:
    // the viewers share the one frame, so the server holds about two
    // messages per silent viewer beside it, where a copy of the whole frame
    // each came to about a gigabyte. The reader gets every row.
    void silentViewersShareOneFrame()
    {
        QCOMPARE(m_server->maxViewers(), 50);
        std::vector<std::unique_ptr<RawViewer>> silent;
        for (int i = 0; i < 49; ++i) {
            silent.push_back(std::make_unique<RawViewer>());
            QVERIFY(silent.back()->open(m_server->port(), shareToken(*m_server)));
        }
        Viewer reader;
        QVERIFY(reader.open(url()));
        QTRY_COMPARE(m_server->clientCount(), 50);

        const CellStore rows = bulkyRows(20);
        const qint64 before = memoryKb("VmRSS:");
        QVERIFY(before > 0);
        QVERIFY(resetPeakMemory());
        m_server->onResultsReady({QStringLiteral("i"), QStringLiteral("x")}, rows, false);
        QVERIFY(waitUntil([&] { return rowsReceived(reader.frames) >= rows.rowCount(); }, 60000));
        QCOMPARE(rowsReceived(reader.frames), rows.rowCount());
        QCOMPARE(m_server->clientCount(), 50);
        const qint64 grown = memoryKb("VmHWM:") - before;
        qInfo("peak growth with 49 silent viewers of a 20 MB frame: %lld MB", grown / 1024);
        // The frame as text (40 MB), its UTF-8 while made, and at most two
        // messages of 1 MB in each socket's buffer: well under 300 MB.
        QVERIFY2(grown < 300 * 1024, qPrintable(QString::number(grown / 1024)));
    }

    // Viewers never need to send more than a few bytes: a frame or message
    // over 64 KB closes the socket before its payload is read; one below
    // stays, and the server still answers a ping after it.
    void incomingFrames_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<bool>("closes");
        const QByteArray fits(60 * 1024, 'a');
        const QByteArray half(40 * 1024, 'a');
        QTest::newRow("60 KB frame") << clientFrame(0x1, true, fits.size(), fits) << false;
        QTest::newRow("64 KB frame") << clientFrame(0x1, true, 64 * 1024, QByteArray(64 * 1024, 'a')) << false;
        QTest::newRow("64 KB + 1 frame") << clientFrame(0x1, true, 64 * 1024 + 1, QByteArray(64 * 1024 + 1, 'a'))
                                          << true;
        QTest::newRow("100 MB declared, 1 MB sent") << clientFrame(0x2, true, quint64(100) << 20, QByteArray(1 << 20, 'a'))
                                                    << true;
        QTest::newRow("300 MB declared, header only") << clientFrame(0x2, true, quint64(300) << 20, QByteArray()) << true;
        QTest::newRow("1000 MB declared, a little sent")
            << clientFrame(0x1, true, quint64(1000) << 20, QByteArray(1024, 'a')) << true;
        QTest::newRow("two fragments of 40 KB") << clientFrame(0x1, false, half.size(), half)
                                                       + clientFrame(0x0, true, half.size(), half)
                                                << true;
    }
    void incomingFrames()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(bool, closes);
        RawViewer viewer;
        QVERIFY(viewer.open(m_server->port(), shareToken(*m_server)));
        QTRY_COMPARE(m_server->clientCount(), 1);
        QVERIFY(viewer.send(bytes));
        if (closes) {
            QTRY_COMPARE(m_server->clientCount(), 0);
            const QByteArray received = viewer.readToEnd();
            QVERIFY(viewer.ended());
            QVERIFY2(received.contains(char(0x88)), received.toHex().constData());
            return;
        }
        QVERIFY(viewer.send(clientFrame(0x9, true, 4, "ping")));
        QByteArray received;
        QVERIFY(waitUntil(
            [&] {
                received += viewer.readToEnd(0);
                return received.contains(QByteArray("\x8a\x04ping", 6));
            },
            10000));
        QCOMPARE(m_server->clientCount(), 1);
    }
};

VORLA_TEST_MAIN(TestLiveShareLimits)
#include "tst_livesharelimits.moc"
