pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import Kavrin

// The activity window: the activity log and the slow-query ranking as two
// tabs of a free top-level window. Both pages live together, so their
// filters survive switching and hiding; closing only hides it. Requests to
// put SQL into the editor are passed on unchanged.
Window {
    id: root

    signal openSqlInEditor(string sql)

    property int _tab: 0

    title: "Activity \u00B7 vorla"
    width: 900
    height: 560
    minimumWidth: 640
    minimumHeight: 380
    color: Theme.background
    flags: Qt.Window
    // A free window, not one kept above the main window: Qt gives a window
    // made inside an item that item's window as its transient parent.
    transientParent: null
    Component.onCompleted: transientParent = null

    ColumnLayout {
        anchors.fill: parent
        spacing: 0

        TabBar {
            objectName: "_tabBar"
            Layout.fillWidth: true
            model: ["Activity Log", "Slow Queries"]
            currentIndex: root._tab
            onTabClicked: index => root._tab = index
        }

        StackLayout {
            objectName: "_pages"
            Layout.fillWidth: true
            Layout.fillHeight: true
            currentIndex: root._tab

            LogView {
                objectName: "logView"
                onOpenSqlInEditor: sql => root.openSqlInEditor(sql)
            }
            SlowQueriesView {
                objectName: "slowQueriesView"
                onOpenSqlInEditor: sql => root.openSqlInEditor(sql)
            }
        }
    }
}
