import QtQuick
import QtTest
import Vorla

// The documents of this folder run against the program's own services.
TestCase {
    name: "Singletons"

    function test_services_are_the_programs() {
        verify(ConnectionManager.availableDrivers.indexOf("QSQLITE") >= 0)
        compare(AppSettings.queryLimit, 1000)
        compare(WorkspaceManager.workspaces.length > 0, true)
    }

    function test_settings_write_reaches_the_store() {
        const before = AppSettings.queryLimit
        AppSettings.queryLimit = 250
        compare(AppSettings.queryLimit, 250)
        AppSettings.queryLimit = before
    }
}
