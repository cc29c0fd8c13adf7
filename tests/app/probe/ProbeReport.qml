import QtQuick
import Vorla

// Reports what start-up handed to QML, then quits; on the way out it reads
// the service once more, which only works while the services outlive the
// engine.
Item {
    Component.onCompleted: {
        console.log("probe-report " + JSON.stringify({
            sql: Startup.sql,
            organization: Qt.application.organization,
            name: Qt.application.name,
            version: Qt.application.version,
            fonts: Qt.fontFamilies()
        }));
        Qt.callLater(Qt.quit);
    }
    Component.onDestruction: console.log("probe-teardown " + JSON.stringify(Startup.sql))
}
