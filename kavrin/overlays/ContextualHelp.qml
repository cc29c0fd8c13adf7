pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls.Basic as QQC
import Kavrin
import "keyactions.js" as KeyActions

// A small "?" button beside a label or field; a click on it opens a card
// just below with an optional title and a body, a second click closes it.
// Escape or a press elsewhere closes it too, the press going on.
Item {
    id: root

    property string title: ""
    property string body: ""
    property int maxWidth: 260

    implicitWidth: 20
    implicitHeight: 20

    // The item that had the keyboard focus when the card opened.
    property Item _returnFocus: null
    // A press on the button closes an open card before the button sees it;
    // this remembers that the card was open until that press is handled.
    property bool _closedByPress: false

    function _isInsidePopup(item) {
        for (let p = item; p; p = p.parent) {
            if (p === _pop.contentItem || p === _pop.background)
                return true
        }
        return false
    }

    function _open() {
        const win = root.Window.window
        const current = win ? win.activeFocusItem : null
        _returnFocus = current && current !== win.contentItem && !_isInsidePopup(current) ? current : null
        _pop.open()
    }

    Rectangle {
        id: _face
        objectName: "_face"
        anchors.fill: parent
        radius: 10
        color: _hh.hovered ? Theme.hover : "transparent"
        border.width: 1
        border.color: _hh.hovered ? Theme.border : "transparent"
        Behavior on color { ColorAnimation { duration: Theme.durationFast } }

        HoverHandler { id: _hh }

        MouseArea {
            id: _area
            objectName: "_area"
            anchors.fill: parent
            cursorShape: Qt.PointingHandCursor
            property bool _wasOpen: false
            onPressed: _wasOpen = _pop.visible || root._closedByPress
            onClicked: {
                if (_wasOpen)
                    _pop.close()
                else
                    root._open()
            }
        }

        // A push button to the keyboard: Space or Return opens the help and
        // presses it again to close.
        activeFocusOnTab: true
        Accessible.role: Accessible.Button
        Accessible.name: "Help"
        Accessible.focusable: true
        Keys.onPressed: event => {
            if (!KeyActions.activates(event))
                return
            if (_pop.visible)
                _pop.close()
            else
                root._open()
        }

        FocusRing {
            objectName: "_focusRing"
            shapeRadius: height / 2 - gap
        }

        Text {
            objectName: "_label"
            anchors.centerIn: parent
            text: "?"
            color: Theme.textSecondary
            font.family: Theme.fontFamily
            font.pixelSize: Theme.textXs
            font.weight: Theme.weightSemibold
        }
    }

    QQC.Popup {
        id: _pop
        objectName: "_pop"
        parent: root
        x: -(root.maxWidth / 2 - root.width / 2)
        y: root.height + Theme.sp2
        width: root.maxWidth
        padding: 0
        focus: true
        closePolicy: QQC.Popup.CloseOnEscape | QQC.Popup.CloseOnPressOutside

        onClosed: {
            // The press that closed the card reaches the button after this.
            root._closedByPress = true
            Qt.callLater(() => { root._closedByPress = false })
            const back = root._returnFocus
            root._returnFocus = null
            const win = root.Window.window
            const now = win ? win.activeFocusItem : null
            if (back && back.visible && (!now || now === win.contentItem || root._isInsidePopup(now)))
                back.forceActiveFocus()
        }

        background: Rectangle {
            radius: Theme.radiusMd
            color: Theme.surface
            border.width: 1
            border.color: Theme.border
        }

        contentItem: Column {
            id: _col
            width: root.maxWidth
            padding: Theme.sp3
            spacing: Theme.sp2

            Text {
                objectName: "_title"
                visible: root.title !== ""
                width: _col.width - 2 * Theme.sp3
                text: root.title
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                color: Theme.textPrimary
                font.family: Theme.fontFamily
                font.pixelSize: Theme.textSm
                font.weight: Theme.weightSemibold
            }

            Text {
                objectName: "_body"
                width: _col.width - 2 * Theme.sp3
                text: root.body
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                lineHeight: 1.5
                lineHeightMode: Text.ProportionalHeight
                color: Theme.textSecondary
                font.family: Theme.fontFamily
                font.pixelSize: Theme.textSm
            }
        }
    }
}
