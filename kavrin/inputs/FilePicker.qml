pragma ComponentBehavior: Bound
import QtQuick
import Kavrin
import "keyactions.js" as KeyActions

// A one-line field that shows a chosen file path behind a file icon, with a
// clear control inside the box and a browse button beside it. It opens no
// dialog and reads no file: the host answers browseClicked with its own
// dialog and writes the chosen path into filePath.
//
// The clear control empties filePath itself before it emits cleared, which
// replaces any plain binding a host had on filePath. A host whose field must
// keep following a stored path binds it with a Binding element instead
// (Binding { target: picker; property: "filePath"; value: store.path }): that
// one writes again on every change of the stored path, after a clear too.
Item {
    id: root

    property string filePath: ""
    property string placeholder: "No file selected"
    property string buttonText: "Browse\u2026"

    signal browseClicked()
    signal cleared()

    function _clearPath() {
        filePath = ""
        cleared()
    }

    readonly property bool _hasPath: filePath !== ""

    implicitWidth: 320
    implicitHeight: 36

    Rectangle {
        id: _box
        objectName: "_box"
        x: 0
        width: _browse.x - 6
        height: root.height
        radius: Theme.radiusSm
        color: Theme.surface
        border.width: 1
        border.color: Theme.border
        clip: true

        // From the icon font: the emoji it once drew were in no installed
        // font and showed a box.
        Icon {
            id: _icon
            objectName: "_icon"
            x: 8
            anchors.verticalCenter: parent.verticalCenter
            name: root._hasPath ? Icons.file : Icons.folder
            size: 14
            color: Theme.textSecondary
        }

        Text {
            id: _path
            objectName: "_path"
            x: _icon.x + _icon.width + 6
            width: Math.max(0, _clear.x - 4 - x)
            anchors.verticalCenter: parent.verticalCenter
            text: root._hasPath ? root.filePath : root.placeholder
            textFormat: Text.PlainText
            maximumLineCount: 1
            elide: Text.ElideLeft
            color: root._hasPath ? Theme.textPrimary : Theme.textDisabled
            font.family: Theme.fontFamily
            font.pixelSize: Theme.textSm
        }

        // Keeps its place while hidden, so the path's room never changes.
        Rectangle {
            id: _clear
            objectName: "_clear"
            x: _box.width - 6 - width
            anchors.verticalCenter: parent.verticalCenter
            width: 18
            height: 18
            radius: 9
            visible: root._hasPath
            color: _clearHover.hovered ? Theme.hover : "transparent"
            Behavior on color { ColorAnimation { duration: 80 } }

            HoverHandler {
                id: _clearHover
                objectName: "_clearHover"
                cursorShape: Qt.PointingHandCursor
            }

            // A push button to the keyboard.
            activeFocusOnTab: root._hasPath
            Accessible.role: Accessible.Button
            Accessible.name: "Clear file"
            Accessible.focusable: root._hasPath
            Keys.onPressed: event => {
                if (KeyActions.activates(event))
                    root._clearPath()
            }

            FocusRing {
                objectName: "_focusRing"
                shapeRadius: Theme.radiusSm
            }

            Icon {
                objectName: "_clearGlyph"
                anchors.centerIn: parent
                name: Icons.x
                color: Theme.textDisabled
                size: 8
            }

            MouseArea {
                objectName: "_clearMouse"
                anchors.fill: parent
                cursorShape: Qt.PointingHandCursor
                onClicked: root._clearPath()
            }
        }
    }

    Rectangle {
        id: _browse
        objectName: "_browse"
        x: root.width - width
        width: _browseLabel.implicitWidth + 20
        height: root.height
        radius: Theme.radiusSm
        color: _browseHover.hovered ? Qt.darker(Theme.primary, 1.1) : Theme.primary
        Behavior on color { ColorAnimation { duration: 100 } }

        HoverHandler {
            id: _browseHover
            objectName: "_browseHover"
            cursorShape: Qt.PointingHandCursor
        }

        // A push button to the keyboard.
        activeFocusOnTab: true
        Accessible.role: Accessible.Button
        Accessible.name: root.buttonText
        Accessible.focusable: true
        Keys.onPressed: event => {
            if (KeyActions.activates(event))
                root.browseClicked()
        }

        FocusRing {
            objectName: "_focusRing"
            shapeRadius: Theme.radiusSm
        }

        Text {
            id: _browseLabel
            objectName: "_browseLabel"
            anchors.centerIn: parent
            text: root.buttonText
            textFormat: Text.PlainText
            maximumLineCount: 1
            color: Theme.textOnPrimary
            font.family: Theme.fontFamily
            font.pixelSize: Theme.textSm
        }

        MouseArea {
            objectName: "_browseMouse"
            anchors.fill: parent
            cursorShape: Qt.PointingHandCursor
            onClicked: root.browseClicked()
        }
    }
}
