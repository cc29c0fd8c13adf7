/*
 * Builds one set of services in C++ and loads a small QML probe against it twice, each time in a
 * new engine. C++ calls the probe's functions, these write through the QML singletons into the
 * stores, and the outcome is checked from the returned values and from the C++ side. The services
 * outlive both engines, so the second round works on stores the first has already written to. Each
 * round therefore has to leave the history empty and must not assume that there are no tabs or
 * profiles yet.
 */
#include "appservices.h"
#include "testmain.h"

#include <QPointer>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QSettings>

#include <memory>

// What QML sees of the history, workspace and profile stores: the program's
// own instances, never owned by an engine, and what QML hands them (JS
// objects and arrays) arrives as the maps and lists they store.
class TestStoreServices : public QObject
{
    Q_OBJECT

private slots:
    void singletonsAreTheProgramsInstances()
    {
        // The saved profiles have to go before the services are built, so that none from an
        // earlier run is loaded.
        QSettings().remove(QStringLiteral("profiles"));
        AppServices services({QStringLiteral("vorla")});
        // A QPointer turns null when its object is destroyed, which is how the end of each round
        // can tell whether the engine took a service down with it.
        QPointer<QObject> history = &services.historyManager();
        QPointer<QObject> workspaces = &services.workspaceManager();
        QPointer<QObject> profiles = &services.profileManager();
        services.historyManager().clear();

        // One round shows that the services survive an engine; the second shows that a later
        // engine is given the very same objects.
        for (int round = 0; round < 2; ++round) {
            auto engine = std::make_unique<QQmlEngine>();
            engine->addImportPath(QStringLiteral("qrc:/qt/qml"));
            QQmlComponent component(engine.get());
            // The three var properties expose the singletons for comparison by address, while
            // limit, active and profileCount are bindings that follow the stores. The second tab
            // in save() has only a title, so a map with missing keys is covered too.
            component.setData(R"(
                import QtQml
                import Vorla
                QtObject {
                    property var history: HistoryManager
                    property var workspaces: WorkspaceManager
                    property var profiles: ProfileManager
                    property int limit: HistoryManager.limit
                    property int active: WorkspaceManager.activeWorkspaceId
                    property int profileCount: ProfileManager.profiles.length
                    function record() {
                        HistoryManager.add("lite", "SELECT 1", true, 3, 12)
                        return HistoryManager.entries(50)[0]
                    }
                    function cleared() { return HistoryManager.clear() }
                    function save() {
                        return WorkspaceManager.saveTabs(active, [
                            { connectionName: "lite", sql: "SELECT 2", cursorPosition: 5,
                              title: "Query 1", isActive: true, filePath: "" },
                            { title: "Query 2" } ])
                    }
                    function firstTab() { return WorkspaceManager.workspace(active).tabs[0] }
                    function addProfile() {
                        ProfileManager.addProfile({ name: "Prod", readOnly: true, color: "red" })
                        return ProfileManager.profile(ProfileManager.profiles[0].id)
                    }
                }
            )", QUrl(QStringLiteral("qrc:/test/Probe.qml")));
            std::unique_ptr<QObject> probe(component.create());
            QVERIFY2(probe, qPrintable(component.errorString()));
            QCOMPARE(probe->property("history").value<QObject *>(), history.data());
            QCOMPARE(probe->property("workspaces").value<QObject *>(), workspaces.data());
            QCOMPARE(probe->property("profiles").value<QObject *>(), profiles.data());
            // With C++ ownership the QML engine never deletes the object, neither by garbage
            // collection nor at its own end.
            for (QObject *service : {history.data(), workspaces.data(), profiles.data()})
                QCOMPARE(QQmlEngine::objectOwnership(service), QQmlEngine::CppOwnership);

            // The limit is 40 in the first round and 41 in the second, so the probe, created while
            // it was still 40, must be notified of the change.
            services.historyManager().setLimit(40 + round);
            QCOMPARE(probe->property("limit").toInt(), 40 + round);
            QCOMPARE(probe->property("active").toInt(), services.workspaceManager().activeWorkspaceId());

            QVariant entry;
            // A QML function without type annotations returns a QVariant, so the return argument
            // must be declared as one. The history is empty at this point, which makes
            // entries(50)[0] the entry just added.
            QMetaObject::invokeMethod(probe.get(), "record", Q_RETURN_ARG(QVariant, entry));
            const QVariantMap recorded = entry.toMap();
            QCOMPARE(recorded.value("connectionName").toString(), QString("lite"));
            QCOMPARE(recorded.value("success").toBool(), true);
            QCOMPARE(recorded.value("rowCount").toInt(), 3);
            QVariant cleared;
            QMetaObject::invokeMethod(probe.get(), "cleared", Q_RETURN_ARG(QVariant, cleared));
            QCOMPARE(cleared, QVariant(true));

            QVariant saved;
            QMetaObject::invokeMethod(probe.get(), "save", Q_RETURN_ARG(QVariant, saved));
            QCOMPARE(saved, QVariant(true));
            const QVariantList tabs = services.workspaceManager()
                                          .workspace(services.workspaceManager().activeWorkspaceId())
                                          .value("tabs")
                                          .toList();
            // Two tabs are expected in both rounds, so a save has to replace the earlier tabs and
            // not append to them.
            QCOMPARE(tabs.size(), 2);
            QCOMPARE(tabs.at(0).toMap().value("sql").toString(), QString("SELECT 2"));
            QCOMPARE(tabs.at(0).toMap().value("cursorPosition").toInt(), 5);
            QCOMPARE(tabs.at(0).toMap().value("isActive").toBool(), true);
            QCOMPARE(tabs.at(1).toMap().value("title").toString(), QString("Query 2"));
            QVariant first;
            QMetaObject::invokeMethod(probe.get(), "firstTab", Q_RETURN_ARG(QVariant, first));
            QCOMPARE(first.toMap().value("connectionName").toString(), QString("lite"));

            // The count is taken relative to this value because the first round's profile is still
            // there in the second.
            const int before = probe->property("profileCount").toInt();
            QVariant profile;
            QMetaObject::invokeMethod(probe.get(), "addProfile", Q_RETURN_ARG(QVariant, profile));
            QCOMPARE(probe->property("profileCount").toInt(), before + 1);
            QCOMPARE(profile.toMap().value("name").toString(), QString("Prod"));
            QCOMPARE(profile.toMap().value("readOnly"), QVariant(true));

            // The probe goes before the engine it was created in. Only after the engine's
            // destruction do the pointers below prove anything.
            probe.reset();
            engine.reset();
            QVERIFY(history);
            QVERIFY(workspaces);
            QVERIFY(profiles);
        }
    }
};

VORLA_TEST_MAIN(TestStoreServices)
#include "tst_storeservices.moc"
