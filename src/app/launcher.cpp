#include "launcher.h"

#include "appservices.h"
#include "firstframehook.h"
#include "libraryfonts.h"
#include "localonlynetworkaccessmanagerfactory.h"
#include "singleinstance.h"
#include "startupreport.h"
#include "startuptrace.h"
#include "workpool.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFont>
#include <QFontDatabase>
#include <QFontMetricsF>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMessageBox>
#include <QApplication>
#include <QQmlApplicationEngine>
#include <QQmlComponent>
#include <QQuickWindow>
#include <QStandardPaths>
#include <QTimer>
#include <qpa/qplatformintegration.h>
#include <private/qguiapplication_p.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>

namespace {
// The active colour theme goes onto the library's tokens before the window's
// objects bind to them: applied once they exist, as the window does when it
// is made on its own, every colour binding of the first frame is worked out
// a second time.
bool applyThemeBeforeWindow(QQmlEngine &engine, const QVariantMap &colors)
{
    QQmlComponent component(&engine, QUrl(QStringLiteral("qrc:/qt/qml/Vorla/src/qml/ThemeAtStart.qml")));
    const std::unique_ptr<QObject> applier(component.create());
    return applier && QMetaObject::invokeMethod(applier.get(), "apply", Q_ARG(QVariant, QVariant(colors)));
}

// The faces the home screen draws with: the application's default font, the
// library's text face at its body, label and heading sizes and weights and
// the regular icon face at its icon sizes. A face is loaded the first time
// text is laid out in it on a thread, each time asking fontconfig for its
// rendering settings (about a millisecond each against the machine's fonts),
// and Qt keeps it per thread. Loaded here on the GUI thread while it would
// otherwise wait, the window's text finds them loaded; once nothing is left
// to wait for, the rest is loaded by the window as before. A face the home
// screen no longer draws only costs its load here.
void loadFirstFrameFaces(const std::function<bool()> &stillWaiting, const std::function<void()> &between)
{
    struct Face {
        const char *family;
        int pixelSize;
        int weight;
    };
    static const Face faces[] = {
        {nullptr, 0, 0},       {"Inter", 13, 400},    {"Inter", 15, 400},    {"Inter", 13, 500},
        {"Inter", 15, 500},    {"Inter", 13, 600},    {"Inter", 17, 600},    {"Inter", 20, 600},
        {"Phosphor", 12, 400}, {"Phosphor", 14, 400}, {"Phosphor", 16, 400}, {"Phosphor", 18, 400},
    };
    for (const Face &face : faces) {
        between();
        if (!stillWaiting())
            return;
        QFont font;
        if (face.family) {
            font.setFamily(QString::fromLatin1(face.family));
            font.setPixelSize(face.pixelSize);
            font.setWeight(QFont::Weight(face.weight));
        }
        QFontMetricsF(font).height();
    }
}

// A start that could not hand over says so in a window of its own as well as
// on standard error: started from the desktop, no one reads the latter.
// Traced to quit after the first frame, it closes the window once shown.
void showRefusal(const QString &text, const StartupTrace &trace)
{
    QMessageBox box(QMessageBox::Warning, QStringLiteral("Vorla is already running"), text, QMessageBox::Ok);
    box.setAccessibleName(QStringLiteral("Vorla is already running"));
    if (trace.quitAfterFirstFrame()) {
        QTimer::singleShot(0, &box, [&box, text] {
            if (qEnvironmentVariableIsSet("VORLA_STARTUP_REPORT")) {
                const QByteArray line = QJsonDocument(QJsonObject{{QStringLiteral("text"), text},
                                                                  {QStringLiteral("shown"), box.isVisible()}})
                                            .toJson(QJsonDocument::Compact);
                std::fprintf(stderr, "vorla-refusal-report %s\n", line.constData());
                std::fflush(stderr);
            }
            box.done(QMessageBox::Ok);
        });
    }
    box.exec();
}

} // namespace

int Launcher::run(int argc, char **argv, const QUrl &mainDocument)
{
    StartupTrace trace = StartupTrace::fromEnvironment();

    // A QApplication, not a QGuiApplication: the save dialogs are QtWidgets'.
    QApplication app(argc, argv);
    QCoreApplication::setOrganizationName(QStringLiteral("vorla"));
    QCoreApplication::setApplicationName(QStringLiteral("vorla"));
    QCoreApplication::setApplicationVersion(QStringLiteral("0.44.10"));
    // The installed desktop entry, so that the shell matches the windows to it.
    QGuiApplication::setDesktopFileName(QStringLiteral("org.vorla.Vorla"));

    // The data folder holds the local store and the live-share key: made
    // owner-only when this start creates it. An existing folder keeps the
    // mode its owner gave it (a folder made read-only on purpose stays so,
    // and the store then works in memory).
    const QString dataDir = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
    if (!QFileInfo::exists(dataDir) && QDir().mkpath(dataDir))
        QFile::setPermissions(dataDir, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    // Before any store is read: a second program on the profile would save
    // its stores whole over this one's.
    SingleInstance instance(dataDir);
    const QString profile = QDir::toNativeSeparators(dataDir);
    switch (instance.claim(QCoreApplication::arguments())) {
    case SingleInstance::Claim::First:
        break;
    case SingleInstance::Claim::HandedOver:
        std::fprintf(stderr, "vorla: already running on this profile (%s); handed over to it.\n", qPrintable(profile));
        return 0;
    case SingleInstance::Claim::Refused:
        std::fprintf(stderr, "vorla: already running on this profile (%s), but %s; not starting a second one on it.\n",
                     qPrintable(profile), qPrintable(instance.refusal()));
        std::fflush(stderr);
        showRefusal(QStringLiteral("Vorla is already running on this profile (%1), but %2. No second Vorla was "
                                   "started on it.")
                        .arg(profile, instance.refusal()),
                    trace);
        return 1;
    }
    if (!instance.takenOver().isEmpty())
        std::fprintf(stderr, "vorla: took over the lock of this profile (%s) from %s.\n", qPrintable(profile),
                     qPrintable(instance.takenOver()));
    trace.mark("qguiapplication");

    // Where the scene graph draws with OpenGL, the platform's first GL query
    // loads the driver and makes a trial context (about a hundred
    // milliseconds for Mesa's software renderer): asked on a thread of its
    // own, it runs beside the services, the loader and the fonts instead of
    // when the window is made. The answer is kept for the window's own query.
    // Nothing on this thread makes a window or touches the platform's GL set-up
    // until the thread has ended (joined before the window is made). Only on
    // X11, whose trial context draws into an offscreen buffer of the GL
    // integration's own: elsewhere the query may make a window, which belongs
    // to this thread, and it is asked here later, as before.
    std::thread graphics;
    std::atomic<bool> graphicsAnswered{true};
    const bool openGL = QQuickWindow::graphicsApi() == QSGRendererInterface::OpenGL;
    if (openGL && QGuiApplication::platformName() == QLatin1String("xcb")) {
        if (QPlatformIntegration *platform = QGuiApplicationPrivate::platformIntegration()) {
            graphicsAnswered = false;
            graphics = std::thread([platform, &graphicsAnswered] {
                platform->hasCapability(QPlatformIntegration::ThreadedOpenGL);
                graphicsAnswered = true;
            });
        }
    }

    // The engine is made first so that its loader thread reads the window's
    // documents and imports their modules while this thread registers the
    // fonts and builds the services; the load below then only waits for what
    // is left. It holds no service yet: the singletons that read them are made
    // with the window's objects. The network guard outlives the engine, which
    // only borrows it.
    LocalOnlyNetworkAccessManagerFactory networkFactory;
    auto engine = std::make_unique<QQmlApplicationEngine>();
    engine->setNetworkAccessManagerFactory(&networkFactory);
    engine->addImportPath(QStringLiteral("qrc:/qt/qml"));
    auto *preload = new QQmlComponent(engine.get(), mainDocument, QQmlComponent::Asynchronous, engine.get());
    // The loader thread hands each module's engine set-up to this thread and
    // waits for it: those hand-overs (QEvent::User) are taken between steps.
    const auto serveLoader = [] { QCoreApplication::sendPostedEvents(nullptr, QEvent::User); };

    // The font database (thread-safe) takes the library's faces and reads the
    // system's fonts on a thread of its own, while this one builds the
    // services and serves the loader: nothing here draws or measures text
    // before that thread has ended.
    std::atomic<qint64> fontsAt{0};
    std::mutex fontsMutex;
    std::condition_variable fontsIn;
    std::thread fonts([&fontsAt, &fontsMutex, &fontsIn] {
        LibraryFonts::registerAll();
        QFontDatabase::families();
        {
            const std::lock_guard<std::mutex> lock(fontsMutex);
            fontsAt = StartupTrace::nowMicros();
        }
        fontsIn.notify_one();
    });

    int result = -1;
    {
        AppServices services(QCoreApplication::arguments());
        // The saved connections' keychain answers come back through the event
        // loop, so nothing has opened yet: their opens wait for the first frame.
        ConnectionManager &connections = services.connectionManager();
        connections.holdOpens();
        QObject::connect(&instance, &SingleInstance::argumentsReceived, &services.startup(), &Startup::takeArguments);
        if (!instance.takenOver().isEmpty())
            services.logManager().append(QStringLiteral("warn"), QStringLiteral("CONN"), QString(),
                                         QStringLiteral("Took over the lock of this profile from ")
                                             + instance.takenOver() + QLatin1Char('.'),
                                         {{QStringLiteral("lock"), instance.lockPath()}});
        if (qEnvironmentVariableIsSet("VORLA_STARTUP_REPORT")) {
            QObject::connect(&services.startup(), &Startup::linkReceived, [](const QString &sql) {
                const QByteArray line = QJsonDocument(QJsonObject{{QStringLiteral("sql"), sql}})
                                            .toJson(QJsonDocument::Compact);
                std::fprintf(stderr, "vorla-link-report %s\n", line.constData());
                std::fflush(stderr);
            });
        }
        const qint64 servicesAt = StartupTrace::nowMicros();

        serveLoader();
        // While the graphics driver loads, the faces are loaded once the
        // fonts thread has registered them; the loader's hand-overs are
        // served meanwhile, which it cannot announce, hence the short waits.
        // (Beside the loader alone, a face load would hold up its
        // hand-overs longer than it saves.)
        if (!graphicsAnswered) {
            {
                std::unique_lock<std::mutex> lock(fontsMutex);
                while (!fontsIn.wait_for(lock, std::chrono::microseconds(250), [&fontsAt] { return fontsAt != 0; })) {
                    lock.unlock();
                    serveLoader();
                    lock.lock();
                }
            }
            fonts.join();
            loadFirstFrameFaces([&graphicsAnswered] { return !graphicsAnswered; }, serveLoader);
        } else if (openGL && !graphics.joinable()) {
            // Asked here, the query loads the driver while the loader
            // thread finishes the documents instead of when the window is
            // made; the answer is kept for the window's own query.
            if (QPlatformIntegration *platform = QGuiApplicationPrivate::platformIntegration())
                platform->hasCapability(QPlatformIntegration::ThreadedOpenGL);
            serveLoader();
        }
        {
            // Waits for the loader thread (serving only its hand-overs), so
            // that the library's types exist; the load below then only makes
            // the objects.
            QQmlComponent loaded(engine.get(), mainDocument);
            if (loaded.isReady())
                services.startup().setThemeApplied(
                    applyThemeBeforeWindow(*engine, services.themeManager().activeThemeColors()));
        }
        if (fonts.joinable())
            fonts.join();
        if (graphics.joinable())
            graphics.join();
        // The fonts were in when their thread ended; the services made
        // meanwhile count from when both were there.
        trace.markAt("fonts", fontsAt);
        trace.markAt("objects", std::max(servicesAt, fontsAt.load()));
        engine->load(mainDocument);
        delete preload;

        if (!engine->rootObjects().isEmpty()) {
            auto *window = qobject_cast<QQuickWindow *>(engine->rootObjects().constFirst());
            if (window) {
                QObject::connect(window, &QQuickWindow::frameSwapped, &connections, &ConnectionManager::releaseOpens,
                                 Qt::ConnectionType(Qt::QueuedConnection | Qt::SingleShotConnection));
                // No view of the first frame shows the activity log: its
                // entries are read from the store after that frame, before
                // anyone can open the log.
                QObject::connect(window, &QQuickWindow::frameSwapped, &services.logManager(),
                                 &LogManager::ensureLoaded,
                                 Qt::ConnectionType(Qt::QueuedConnection | Qt::SingleShotConnection));
            }
            // A window that is never drawn (started minimised) still gets its
            // connections.
            QTimer::singleShot(2000, &connections, &ConnectionManager::releaseOpens);
            if (trace.enabled()) {
                trace.mark("engine");
                if (window) {
                    // The report is queued ahead of the hook's quit.
                    if (qEnvironmentVariableIsSet("VORLA_STARTUP_REPORT"))
                        StartupReport::attach(window, &services.startup());
                    FirstFrameHook::attach(window, &trace);
                }
            }
            result = app.exec();
        }
        // The engine goes first, then the services in reverse order of
        // creation.
        engine.reset();
    }
    // The pool's last tasks (a result freed, a file written) end while the
    // application object they may still post to is there; a wait on a
    // server that does not answer, left behind, is not waited for.
    WorkPool::waitForKeptWork();
    return result;
}
