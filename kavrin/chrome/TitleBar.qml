pragma ComponentBehavior: Bound
import QtQuick
import Kavrin
import "keyactions.js" as KeyActions

// The title strip of a frameless window: the title in the middle, window
// buttons on the right and a drag area reporting presses and moves in global
// screen coordinates. The host does the window work in answer to the signals.
Rectangle {
    id: root

    property string windowTitle: ""
    property bool maximized: false
    property bool showMinimize: true
    property bool showMaximize: true
    property bool showClose: true

    signal minimizeClicked()
    signal maximizeClicked()
    signal closeClicked()
    signal dragStarted(real x, real y)
    signal dragged(real dx, real dy)

    implicitWidth: 400
    implicitHeight: 38
    color: Theme.surfaceVariant

    Rectangle {
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        height: 1
        color: Theme.border
    }

    Text {
        objectName: "_title"
        anchors.centerIn: parent
        width: Math.min(implicitWidth, root.width - 160)
        text: root.windowTitle
        textFormat: Text.PlainText
        maximumLineCount: 1
        elide: Text.ElideMiddle
        color: Theme.textPrimary
        font.family: Theme.fontFamily
        font.pixelSize: Theme.textSm
        font.weight: Font.Medium
    }

    // Positions are global: the bar moves with the window it drags, so a
    // delta in its own coordinates would always be zero.
    MouseArea {
        id: _drag
        objectName: "_drag"
        property real pressX: 0
        property real pressY: 0
        anchors.left: parent.left
        anchors.top: parent.top
        anchors.bottom: parent.bottom
        width: Math.max(0, root.width - 120)
        onPressed: (mouse) => {
            const p = mapToGlobal(mouse.x, mouse.y)
            pressX = p.x
            pressY = p.y
            root.dragStarted(p.x, p.y)
        }
        onPositionChanged: (mouse) => {
            const p = mapToGlobal(mouse.x, mouse.y)
            root.dragged(p.x - pressX, p.y - pressY)
        }
        onDoubleClicked: root.maximizeClicked()
    }

    component WindowButton: Rectangle {
        id: _button
        property string glyph: ""
        property real glyphSize: 13
        property color hoverFill: Theme.hover
        property color hoverGlyph: Theme.textSecondary
        property string label: ""
        signal clicked()
        // A push button to the keyboard; its ring is drawn inside, as the
        // buttons touch each other and the bar's edges.
        activeFocusOnTab: visible
        Accessible.role: Accessible.Button
        Accessible.name: label
        Accessible.focusable: true
        Keys.onPressed: event => {
            if (KeyActions.activates(event))
                _button.clicked()
        }
        FocusRing { objectName: "_focusRing"; gap: -2 }
        width: 46
        height: root.height
        color: _hover.hovered ? hoverFill : "transparent"
        Behavior on color { ColorAnimation { duration: 80 } }
        HoverHandler { id: _hover }
        Icon {
            objectName: "_glyph"
            anchors.centerIn: parent
            name: _button.glyph
            color: _hover.hovered ? _button.hoverGlyph : Theme.textSecondary
            size: _button.glyphSize
        }
        MouseArea {
            anchors.fill: parent
            onClicked: _button.clicked()
        }
    }

    Row {
        anchors.right: parent.right
        anchors.top: parent.top
        anchors.bottom: parent.bottom
        spacing: 0

        WindowButton {
            objectName: "_minimize"
            visible: root.showMinimize
            glyph: Icons.minus
            label: "Minimize"
            onClicked: root.minimizeClicked()
        }
        WindowButton {
            objectName: "_maximize"
            visible: root.showMaximize
            glyph: root.maximized ? Icons.copySimple : Icons.square
            label: root.maximized ? "Restore" : "Maximize"
            onClicked: root.maximizeClicked()
        }
        WindowButton {
            objectName: "_close"
            visible: root.showClose
            glyph: Icons.x
            glyphSize: 11
            label: "Close"
            hoverFill: "#e81123"
            hoverGlyph: "white"
            onClicked: root.closeClicked()
        }
    }
}
