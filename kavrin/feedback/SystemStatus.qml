pragma ComponentBehavior: Bound
import QtQuick
import Kavrin

// A service-status card: one row per service of the host's list under a
// header with the worst state of the list. It claims "Operational" only
// when every service says so: an empty list, or one with a service of no
// known state (and nothing worse), reads "Unknown".
Rectangle {
    id: root
    // Endless animations run only while this is on screen: a hidden one
    // would have its window draw a frame for every step.
    readonly property bool _shown: visible && Window.visibility !== Window.Hidden
                                   && Window.visibility !== Window.Minimized

    property var services: []
    readonly property string overallStatus: {
        const list = root.services || []
        let outage = false, degraded = false, maintenance = false, unknown = list.length === 0
        for (let i = 0; i < list.length; ++i) {
            const s = list[i] ? list[i].status : undefined
            if (s === "outage")
                outage = true
            else if (s === "degraded")
                degraded = true
            else if (s === "maintenance")
                maintenance = true
            else if (s !== "operational")
                unknown = true
        }
        if (outage)
            return "outage"
        if (degraded)
            return "degraded"
        if (maintenance)
            return "maintenance"
        return unknown ? "unknown" : "operational"
    }

    function _statusColor(s) {
        switch (s) {
        case "operational": return Theme.success
        case "degraded": return Theme.warning
        case "outage": return Theme.error
        case "maintenance": return Theme.primary
        default: return Theme.textDisabled
        }
    }

    function _statusLabel(s) {
        switch (s) {
        case "operational": return "Operational"
        case "degraded": return "Degraded"
        case "outage": return "Outage"
        case "maintenance": return "Maintenance"
        default: return "Unknown"
        }
    }

    implicitWidth: 360
    implicitHeight: _content.implicitHeight + 2 * Theme.sp4
    radius: Theme.radiusMd
    color: Theme.surface
    border.width: 1
    border.color: Theme.border

    Column {
        id: _content
        objectName: "_content"
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.top: parent.top
        anchors.margins: Theme.sp4
        spacing: Theme.sp3

        Row {
            objectName: "_header"
            width: parent.width
            spacing: Theme.sp3

            Rectangle {
                id: _overallDot
                objectName: "_overallDot"
                anchors.verticalCenter: parent.verticalCenter
                width: 10
                height: 10
                radius: 5
                color: root._statusColor(root.overallStatus)
            }

            Column {
                spacing: 1

                Text {
                    objectName: "_title"
                    text: "System Status"
                    color: Theme.textPrimary
                    font.family: Theme.fontFamily
                    font.pixelSize: Theme.textBase
                    font.weight: Font.DemiBold
                }

                Text {
                    objectName: "_overallLabel"
                    text: root._statusLabel(root.overallStatus)
                    color: root._statusColor(root.overallStatus)
                    font.family: Theme.fontFamily
                    font.pixelSize: Theme.textXs
                }
            }
        }

        Rectangle {
            objectName: "_divider"
            width: parent.width
            height: 1
            color: Theme.border
        }

        Repeater {
            model: root.services

            Row {
                id: _service
                objectName: "_service"
                required property var modelData
                required property int index
                readonly property var entry: root.services[index]
                readonly property string status: entry && entry.status ? String(entry.status) : ""
                width: _content.width
                height: 32

                Rectangle {
                    objectName: "_dot"
                    anchors.verticalCenter: parent.verticalCenter
                    width: 8
                    height: 8
                    radius: 4
                    color: root._statusColor(_service.status)
                }

                Text {
                    objectName: "_name"
                    anchors.verticalCenter: parent.verticalCenter
                    width: _service.width * 0.55
                    leftPadding: 10
                    text: _service.entry && _service.entry.name ? String(_service.entry.name) : ""
                    textFormat: Text.PlainText
                    maximumLineCount: 1
                    color: Theme.textPrimary
                    font.family: Theme.fontFamily
                    font.pixelSize: Theme.textSm
                }

                Item {
                    width: 1
                    height: 1
                    anchors.verticalCenter: parent.verticalCenter
                }

                Text {
                    objectName: "_statusLabel"
                    anchors.verticalCenter: parent.verticalCenter
                    text: root._statusLabel(_service.status)
                    color: root._statusColor(_service.status)
                    font.family: Theme.fontFamily
                    font.pixelSize: Theme.textXs
                    font.weight: Font.Medium
                }
            }
        }
    }

    // A stopped pulse leaves the dot steady at full opacity.
    SequentialAnimation {
        id: _pulse
        objectName: "_pulse"
        running: root.overallStatus === "outage" && root._shown
        loops: Animation.Infinite
        NumberAnimation { target: _overallDot; property: "opacity"; to: 0.3; duration: 600 }
        NumberAnimation { target: _overallDot; property: "opacity"; to: 1.0; duration: 600 }
        onRunningChanged: if (!running) _overallDot.opacity = 1
    }
}
