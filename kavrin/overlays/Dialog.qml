pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import QtQuick.Controls.Basic as QQC
import Kavrin
import Kavrin.Private
import "focusreturn.js" as FocusReturn

// A modal dialog: a dimming backdrop over its parent item and a centred box
// with a header, a body for the declared children and an optional footer;
// while it is shown the rest of the window is dimmed too, and nothing in the
// window but the dialog gets the pointer, the wheel or the keys.
// The box never grows past its parent: a body taller than the room the
// header and the footer leave scrolls between them, and the item the
// keyboard moves to inside it is scrolled into view.
FocusScope {
    id: root

    property string title: ""
    property string subtitle: ""
    property bool closeable: true
    property int preferredWidth: 480
    default property alias content: _body.data
    property alias footer: _footer.data

    signal closed()
    // For the library's dialogs built on this one: Escape closed the dialog,
    // or Return or Enter was pressed while it was open and not closing.
    signal _escaped()
    signal _returned()

    anchors.fill: parent
    visible: false
    z: 1000

    // The item that had the keyboard focus when the dialog took it, so that
    // closing can give it back.
    property Item _returnFocus: null
    property bool _tookFocus: false
    readonly property bool _closing: _closeAnim.running
    // Drops the header row and its divider and the body's margins, for a
    // dialog that lays out its whole box itself.
    property bool _bare: false

    function open() {
        _closeAnim.stop()
        if (!visible || !_tookFocus)
            _takeFocus()
        visible = true
        if (!_openAnim.running)
            _openAnim.start()
    }

    function close() {
        _openAnim.stop()
        if (!_closeAnim.running)
            _closeAnim.start()
    }

    function _takeFocus() {
        const win = root.Window.window
        const current = win ? win.activeFocusItem : null
        _returnFocus = current && !_isInside(current) ? current : null
        _tookFocus = true
        root.forceActiveFocus()
    }

    function _isInside(item) {
        return _isInsideOf(item, root)
    }

    function _finishClose() {
        visible = false
        if (_tookFocus) {
            _tookFocus = false
            const back = _returnFocus
            _returnFocus = null
            FocusReturn.giveBack(root, back, root.Window.window)
        }
        root.closed()
    }

    // Tab and Backtab move among the dialog's own focusable items, in tree
    // order and round, and never out to the rest of the window.
    function _moveFocus(forward) {
        const win = root.Window.window
        _shield.moveFocus(forward, win ? win.activeFocusItem : null)
    }

    function _isInsideOf(item, ancestor) {
        return _shield.isInsideOf(item, ancestor)
    }

    // A hidden dialog answers no key: were the keys ever left on it, Return
    // would confirm what it no longer shows.
    Keys.onShortcutOverride: (event) => {
        if (!root.visible) {
            event.accepted = false
            return
        }
        _shield.noteKey(event)
        event.accepted = true
    }
    Keys.onPressed: (event) => {
        if (!root.visible) {
            event.accepted = false
            return
        }
        if (event.key === Qt.Key_Escape) {
            if (root.closeable && !root._closing) {
                root.close()
                root._escaped()
            }
        } else if ((event.key === Qt.Key_Return || event.key === Qt.Key_Enter) && !event.isAutoRepeat) {
            if (!root._closing)
                root._returned()
        } else if (event.key === Qt.Key_Tab) {
            root._moveFocus(true)
        } else if (event.key === Qt.Key_Backtab) {
            root._moveFocus(false)
        }
        event.accepted = true
    }
    Keys.onReleased: (event) => { event.accepted = root.visible }

    // While it is shown the dialog holds the whole window, wherever its host
    // declared it: a scrim over the rest of the window takes the presses
    // (a left click there closes a closeable dialog, as on the backdrop),
    // and the keys stay inside.
    ModalShield {
        id: _shield
        surface: root
        holes: [_backdrop, _box]
        box: _box
        shown: root.visible
        trapping: root.visible && root._tookFocus && !root._closing
        dim: _backdrop.opacity
        onOutsideClicked: {
            if (root.closeable)
                root.close()
        }
        onEntered: (item) => root._reveal(item)
    }

    // The height the box may take: its parent's, or the window's where the
    // parent is a smaller item the box already stands out of.
    readonly property real _areaHeight: Math.max(root.height, root.Window.window ? root.Window.height : 0)
    // The room the body may take: that height less the box's margin and
    // whatever the header and the footer hold.
    readonly property real _bodyRoom: Math.max(48, _areaHeight - 2 * Theme.sp4
        - (_header.visible ? _header.implicitHeight + 2 * Theme.sp5 + 1 : 0)
        - (_footer.visible ? _footer.implicitHeight + 2 * Theme.sp4 + 1 : 0))

    // Scrolls the body so that the whole of an item inside it shows (its top
    // where it is taller than the view).
    function _reveal(item) {
        if (!_bodyView.interactive || !_isInsideOf(item, _body))
            return
        const at = item.mapToItem(_bodyView.contentItem, 0, 0)
        const view = _bodyView
        let y = view.contentY
        if (at.y + item.height > y + view.height)
            y = at.y + item.height - view.height + Theme.sp2
        if (at.y < y)
            y = at.y - Theme.sp2
        view.contentY = Math.max(0, Math.min(y, view.contentHeight - view.height))
    }

    Rectangle {
        id: _backdrop
        objectName: "_backdrop"
        anchors.fill: parent
        color: Theme.overlay
        opacity: 0

        MouseArea {
            anchors.fill: parent
            acceptedButtons: Qt.AllButtons
            onClicked: (mouse) => {
                if (mouse.button === Qt.LeftButton && root.closeable)
                    root.close()
            }
            onWheel: (wheel) => { wheel.accepted = true }
        }
    }

    Rectangle {
        id: _box
        objectName: "_box"
        anchors.centerIn: parent
        width: Math.min(root.preferredWidth, root.width - 2 * Theme.sp8)
        height: _col.implicitHeight
        color: Theme.surface
        radius: Theme.radiusLg
        border.width: 1
        border.color: Theme.border
        opacity: 0
        scale: 0.96
        // While the close animation runs the box takes no input, so a button
        // clicked again after close() acts only once.
        enabled: !root._closing

        // Takes what the box's children leave: a press on a passive part of
        // the box never reaches the backdrop or anything beneath.
        MouseArea {
            anchors.fill: parent
            acceptedButtons: Qt.AllButtons
            onWheel: (wheel) => { wheel.accepted = true }
        }

        ColumnLayout {
            id: _col
            objectName: "_col"
            width: parent.width
            spacing: 0

            RowLayout {
                id: _header
                Layout.fillWidth: true
                visible: !root._bare
                Layout.leftMargin: Theme.sp6
                Layout.rightMargin: Theme.sp4
                Layout.topMargin: Theme.sp5
                Layout.bottomMargin: Theme.sp5
                spacing: Theme.sp3

                ColumnLayout {
                    Layout.fillWidth: true
                    Layout.alignment: Qt.AlignVCenter
                    spacing: Theme.sp1

                    Text {
                        id: _title
                        objectName: "_title"
                        Layout.fillWidth: true
                        visible: root.title !== ""
                        text: root.title
                        textFormat: Text.PlainText
                        maximumLineCount: 1
                        color: Theme.textPrimary
                        font.family: Theme.fontFamily
                        font.pixelSize: Theme.textLg
                        font.weight: Theme.weightSemibold
                    }

                    Text {
                        id: _subtitle
                        objectName: "_subtitle"
                        Layout.fillWidth: true
                        visible: root.subtitle !== ""
                        text: root.subtitle
                        textFormat: Text.PlainText
                        wrapMode: Text.WordWrap
                        color: Theme.textSecondary
                        font.family: Theme.fontFamily
                        font.pixelSize: Theme.textSm
                    }
                }

                Rectangle {
                    id: _closeButton
                    objectName: "_closeButton"
                    Layout.alignment: Qt.AlignVCenter
                    Layout.preferredWidth: 28
                    Layout.preferredHeight: 28
                    visible: root.closeable
                    radius: Theme.radiusSm
                    color: _closeMouse.containsMouse ? Theme.border : "transparent"

                    Text {
                        anchors.centerIn: parent
                        text: "×"
                        color: Theme.textSecondary
                        font.pixelSize: 18
                    }

                    MouseArea {
                        id: _closeMouse
                        objectName: "_closeMouse"
                        anchors.fill: parent
                        hoverEnabled: true
                        cursorShape: Qt.PointingHandCursor
                        onClicked: root.close()
                    }
                }
            }

            Rectangle {
                Layout.fillWidth: true
                Layout.preferredHeight: 1
                visible: !root._bare
                color: Theme.border
            }

            Flickable {
                id: _bodyView
                objectName: "_bodyView"
                readonly property real _margin: root._bare ? 0 : Theme.sp6
                Layout.fillWidth: true
                Layout.preferredHeight: Math.min(contentHeight, root._bodyRoom)
                contentWidth: width
                contentHeight: _body.implicitHeight + 2 * _margin
                interactive: contentHeight > height + 0.5
                clip: interactive
                boundsBehavior: Flickable.StopAtBounds
                QQC.ScrollBar.vertical: QQC.ScrollBar {
                    objectName: "_bodyScrollBar"
                    policy: _bodyView.interactive ? QQC.ScrollBar.AlwaysOn : QQC.ScrollBar.AlwaysOff
                }

                Column {
                    id: _body
                    objectName: "_body"
                    x: _bodyView._margin
                    y: _bodyView._margin
                    // Beside the scroll bar, never under it.
                    width: _bodyView.width - 2 * _bodyView._margin - (_bodyView.interactive ? Theme.sp3 : 0)
                    spacing: root._bare ? 0 : Theme.sp3
                }
            }

            Rectangle {
                id: _footerDivider
                objectName: "_footerDivider"
                Layout.fillWidth: true
                Layout.preferredHeight: 1
                visible: _footer.children.length > 0
                color: Theme.border
            }

            Row {
                id: _footer
                objectName: "_footer"
                Layout.alignment: Qt.AlignRight
                Layout.rightMargin: Theme.sp4
                Layout.topMargin: Theme.sp4
                Layout.bottomMargin: Theme.sp4
                visible: children.length > 0
                spacing: Theme.sp2
            }
        }
    }

    ParallelAnimation {
        id: _openAnim
        objectName: "_openAnim"
        NumberAnimation { target: _backdrop; property: "opacity"; to: 1.0; duration: Theme.durationNormal; easing.type: Easing.OutCubic }
        NumberAnimation { target: _box; property: "opacity"; to: 1.0; duration: Theme.durationNormal; easing.type: Easing.OutCubic }
        NumberAnimation { target: _box; property: "scale"; to: 1.0; duration: Theme.durationNormal; easing.type: Easing.OutCubic }
    }

    SequentialAnimation {
        id: _closeAnim
        objectName: "_closeAnim"
        ParallelAnimation {
            NumberAnimation { target: _backdrop; property: "opacity"; to: 0.0; duration: Theme.durationNormal; easing.type: Easing.InCubic }
            NumberAnimation { target: _box; property: "opacity"; to: 0.0; duration: Theme.durationNormal; easing.type: Easing.InCubic }
            NumberAnimation { target: _box; property: "scale"; to: 0.96; duration: Theme.durationNormal; easing.type: Easing.InCubic }
        }
        ScriptAction { script: root._finishClose() }
    }
}
