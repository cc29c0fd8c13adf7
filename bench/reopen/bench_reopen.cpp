// The program starting with 1,000 saved connections, half of them at a
// loopback port that refuses and half at a listener that accepts and never
// answers, against the same program with none, in the same run:
//
//   build/bench/reopen/bench_reopen [runs]           (default 5 runs each)
//
// 1. The first frame: the program itself (VORLA_STARTUP_TRACE=exit, its own
//    trace from the exec), alternating the data folders; the ratio of the
//    medians (target: at most 1.10). A third folder holds a screenful of
//    connections (as many rows as the home screen shows), so that the cost of
//    drawing the rows stands apart from the cost of the other 988.
// 2. The frames while they reopen: the program's window (its services and
//    Main.qml) asked for a new frame after every frame for 4 s from the first
//    one; the longest gap between two frames (target: at most 100 ms).
// The listener runs in this process, so the program's threads are the only
// ones that wait on it.
#include "appservices.h"
#include "benchsupport.h"
#include "libraryfonts.h"
#include "localonlynetworkaccessmanagerfactory.h"

#include <QDateTime>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QGuiApplication>
#include <QHostAddress>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QQmlApplicationEngine>
#include <QQuickWindow>
#include <QStandardPaths>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>
#include <QtQml/qqmlextensionplugin.h>

#include <cstdio>

Q_IMPORT_QML_PLUGIN(VorlaPlugin)

namespace {
constexpr int kConnections = 1000;
// The rows the home screen shows at the program's first size.
constexpr int kScreenful = 12;

// connections.json of `count` records in `dataHome`'s program folder.
void writeConnections(const QString &dataHome, int count, quint16 refused, quint16 silent)
{
    QJsonArray records;
    for (int i = 0; i < count; ++i) {
        const bool quiet = i % 2 == 1;
        records.append(QJsonObject{
            // Names as a user might type them, hostile ones included.
            {QStringLiteral("name"), QStringLiteral("db %1 <b>'\"\\ %2").arg(i).arg(quiet ? "silent" : "refused")},
            {QStringLiteral("driver"), QStringLiteral("QPSQL")},
            {QStringLiteral("host"), QStringLiteral("127.0.0.1")},
            {QStringLiteral("port"), int(quiet ? silent : refused)},
            {QStringLiteral("database"), QStringLiteral("app")},
            {QStringLiteral("username"), QStringLiteral("app")},
            {QStringLiteral("timeout"), 10}});
    }
    const QString folder = dataHome + QStringLiteral("/vorla/vorla");
    QDir().mkpath(folder);
    QFile f(folder + QStringLiteral("/connections.json"));
    f.open(QIODevice::WriteOnly | QIODevice::Truncate);
    f.write(QJsonDocument(QJsonObject{{QStringLiteral("version"), 1}, {QStringLiteral("connections"), records}})
                .toJson());
}

QProcessEnvironment environmentFor(const QString &home)
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("HOME"), home);
    env.insert(QStringLiteral("XDG_DATA_HOME"), home + QStringLiteral("/data"));
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), home + QStringLiteral("/config"));
    env.insert(QStringLiteral("XDG_CACHE_HOME"), home + QStringLiteral("/cache"));
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    env.remove(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"));
    env.remove(QStringLiteral("VORLA_STARTUP_T0"));
    return env;
}

// Runs a program to its end while this process's event loop serves the
// listener; returns its standard output and error.
QByteArray runToEnd(const QString &program, const QStringList &args, const QProcessEnvironment &env)
{
    QProcess p;
    p.setProcessEnvironment(env);
    p.setProcessChannelMode(QProcess::MergedChannels);
    QEventLoop loop;
    QObject::connect(&p, &QProcess::finished, &loop, &QEventLoop::quit);
    QObject::connect(&p, &QProcess::errorOccurred, &loop, &QEventLoop::quit);
    QTimer::singleShot(300000, &loop, &QEventLoop::quit);
    p.start(program, args);
    loop.exec();
    if (p.state() != QProcess::NotRunning) {
        p.kill();
        p.waitForFinished();
    }
    return p.readAll();
}

double firstFrameMs(const QString &home)
{
    QProcessEnvironment env = environmentFor(home);
    env.insert(QStringLiteral("VORLA_STARTUP_TRACE"), QStringLiteral("exit"));
    // The origin is the moment just before the start, as the shell script sets it.
    env.insert(QStringLiteral("VORLA_STARTUP_T0"),
               QString::number(QDateTime::currentMSecsSinceEpoch() * qint64(1000000)));
    const QByteArray out = runToEnd(QStringLiteral(VORLA_BINARY), {}, env);
    for (const QByteArray &line : out.split('\n')) {
        if (line.startsWith("vorla-startup firstframe "))
            return line.mid(25).toDouble() / 1000;
    }
    std::fprintf(stderr, "no first frame:\n%s\n", out.constData());
    return -1;
}

// In the child: the program's services and window, a frame after every
// frame for 4 s from the first one; prints the longest gap.
int framesChild()
{
    LibraryFonts::registerAll();
    AppServices services(QCoreApplication::arguments());
    LocalOnlyNetworkAccessManagerFactory factory;
    QQmlApplicationEngine engine;
    engine.setNetworkAccessManagerFactory(&factory);
    engine.addImportPath(QStringLiteral("qrc:/qt/qml"));
    engine.load(QUrl(QStringLiteral("qrc:/qt/qml/Vorla/src/qml/Main.qml")));
    if (engine.rootObjects().isEmpty())
        return 2;
    auto *window = qobject_cast<QQuickWindow *>(engine.rootObjects().constFirst());
    if (!window)
        return 2;
    QElapsedTimer sinceFirst;
    QElapsedTimer sinceLast;
    double longest = 0;
    int frames = 0;
    QEventLoop loop;
    QObject::connect(window, &QQuickWindow::frameSwapped, window, [&] {
        if (!sinceFirst.isValid()) {
            sinceFirst.start();
        } else {
            longest = qMax(longest, sinceLast.nsecsElapsed() / 1e6);
            ++frames;
        }
        sinceLast.start();
        if (sinceFirst.elapsed() >= 4000)
            loop.quit();
        else
            QTimer::singleShot(0, window, [window] { window->update(); });
    }, Qt::QueuedConnection);
    loop.exec();
    const int opened = services.connectionManager().connections().size();
    std::printf("longest %.1f\nframes %d\nconnections %d\n", longest, frames, opened);
    std::fflush(stdout);
    return 0;
}

QMap<QString, double> framesOf(const QString &home)
{
    const QByteArray out = runToEnd(QCoreApplication::applicationFilePath(), {QStringLiteral("--frames")},
                                    environmentFor(home));
    QMap<QString, double> values;
    for (const QByteArray &line : out.split('\n')) {
        const QList<QByteArray> parts = line.split(' ');
        if (parts.size() == 2)
            values.insert(QString::fromLatin1(parts.at(0)), parts.at(1).toDouble());
    }
    if (!values.contains(QStringLiteral("longest")))
        std::fprintf(stderr, "frames run failed:\n%s\n", out.constData());
    return values;
}
} // namespace

int main(int argc, char **argv)
{
    if (argc == 2 && qstrcmp(argv[1], "--frames") == 0) {
        qputenv("QT_QUICK_BACKEND", "software");
        QGuiApplication app(argc, argv);
        QCoreApplication::setOrganizationName(QStringLiteral("vorla"));
        QCoreApplication::setApplicationName(QStringLiteral("vorla"));
        return framesChild();
    }
    QCoreApplication app(argc, argv);
    const int runs = argc > 1 ? qMax(1, atoi(argv[1])) : 5;

    // Accepts and holds every connection without a word.
    QTcpServer silent;
    QList<QTcpSocket *> held;
    silent.listen(QHostAddress::LocalHost);
    QObject::connect(&silent, &QTcpServer::newConnection, [&] {
        while (QTcpSocket *s = silent.nextPendingConnection())
            held << s;
    });
    quint16 refused = 0;
    {
        QTcpServer probe;
        probe.listen(QHostAddress::LocalHost);
        refused = probe.serverPort();
    }

    const QString root = QStringLiteral(VORLA_BUILD_DIR "/bench-reopen-%1").arg(QCoreApplication::applicationPid());
    const QString empty = root + QStringLiteral("/empty");
    const QString many = root + QStringLiteral("/many");
    const QString screenful = root + QStringLiteral("/screenful");
    for (const QString &home : {empty, many, screenful}) {
        QDir().mkpath(home + QStringLiteral("/data"));
        QDir().mkpath(home + QStringLiteral("/config"));
    }
    writeConnections(many + QStringLiteral("/data"), kConnections, refused, silent.serverPort());
    writeConnections(screenful + QStringLiteral("/data"), kScreenful, refused, silent.serverPort());

    QList<double> none;
    QList<double> thousand;
    QList<double> few;
    for (int i = 0; i < runs; ++i) {
        none << firstFrameMs(empty);
        thousand << firstFrameMs(many);
        few << firstFrameMs(screenful);
    }
    const QMap<QString, double> quiet = framesOf(empty);
    const QMap<QString, double> busy = framesOf(many);
    QDir(root).removeRecursively();
    qDeleteAll(held);

    if (none.contains(-1) || thousand.contains(-1) || few.contains(-1) || !busy.contains(QStringLiteral("longest")))
        return 1;
    const double a = statsOf(none).median;
    const double b = statsOf(thousand).median;
    const double c = statsOf(few).median;
    std::printf("first frame, median of %d runs (offscreen): 0 connections %.1f ms, %d connections %.1f ms, "
                "ratio %.2f (target <= 1.10: %s)\n",
                runs, a, kConnections, b, b / a, b / a <= 1.10 ? "met" : "MISSED");
    std::printf("  a screenful (%d connections) %.1f ms: %d against a screenful %.2f, a screenful against none %.2f\n",
                kScreenful, c, kConnections, b / c, c / a);
    std::printf("longest gap between frames in the 4 s after the first: 0 connections %.1f ms (%g frames), "
                "%d connections (%g listed) %.1f ms (%g frames) (target <= 100 ms: %s)\n",
                quiet.value(QStringLiteral("longest")), quiet.value(QStringLiteral("frames")), kConnections,
                busy.value(QStringLiteral("connections")), busy.value(QStringLiteral("longest")),
                busy.value(QStringLiteral("frames")), busy.value(QStringLiteral("longest")) <= 100 ? "met" : "MISSED");
    return 0;
}
