pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import QtQuick.Templates as T
import Kavrin
import "keyactions.js" as KeyActions

// A stack of short messages at the bottom centre of its parent. Each toast
// fades in, stays for its display time and fades out by itself or on its
// dismiss button; the stack keeps at most maxVisible of them.
Item {
    id: root

    enum Type { Info, Success, Warning, Error }

    property int maxVisible: 5

    property int _nextId: 0

    anchors.fill: parent
    z: 9000

    function show(message, type, duration, copyable) {
        const isMissing = (v) => v === undefined || v === null
        if (_model.count > 0 && _model.count >= maxVisible)
            _model.remove(0)
        _nextId += 1
        _model.append({
            toastId: _nextId,
            message: isMissing(message) ? "" : String(message),
            toastType: isMissing(type) ? Toaster.Type.Info : Number(type),
            duration: isMissing(duration) ? 3500 : Number(duration),
            copyable: isMissing(copyable) ? false : Boolean(copyable)
        })
    }

    function copyToClipboard(text) {
        KavrinClipboard.setText(text === undefined || text === null ? "" : String(text))
    }

    function _remove(id) {
        for (let i = 0; i < _model.count; ++i) {
            if (_model.get(i).toastId === id) {
                _model.remove(i)
                return
            }
        }
    }

    // The toast records, oldest first.
    readonly property ListModel _model: ListModel {}

    // A modal surface lays its scrim in the window's top item, above every
    // page: while one is laid there the toasts move into that item just
    // above it, over the same place, so that they stay undimmed and their
    // buttons take clicks. A click on a toast's body still goes on to what
    // lies beneath, which is then the scrim, never the page.
    readonly property Item _top: {
        let p = root.Window.window ? root.Window.window.contentItem : null
        while (p && p.parent)
            p = p.parent
        return p
    }
    // The z of the scrim laid in the top item; NaN while there is none.
    property real _scrimZ: NaN
    readonly property bool _lifted: _top !== null && !isNaN(_scrimZ)

    // A pop-up that dims (a modal one, say) draws its dimming in the
    // window's overlay, which stands above the top item's scrims. While one
    // is there the toasts show in a pop-up of their own above every other,
    // which dims nothing, takes no keys and never closes by itself: the
    // buttons take their clicks there, and a click on a toast's body stops
    // at the toast.
    readonly property Item _overlay: T.Overlay.overlay
    property bool _dimmed: false
    readonly property bool _popped: _dimmed && root.visible && _model.count > 0

    // The toaster's top-left corner in the coordinates of the layer the
    // toasts are shown in (the overlay lies over the top item, at its origin).
    property point _origin: Qt.point(0, 0)

    on_TopChanged: _findScrim()
    on_OverlayChanged: _findDim()
    Component.onCompleted: {
        _findScrim()
        _findDim()
    }
    on_LiftedChanged: _place()
    on_PoppedChanged: _place()
    onXChanged: Qt.callLater(root._place)
    onYChanged: Qt.callLater(root._place)

    Connections {
        target: root._top
        function onChildrenChanged() { root._findScrim() }
        // Anchored items settle after the window's own size changes.
        function onWidthChanged() { Qt.callLater(root._place) }
        function onHeightChanged() { Qt.callLater(root._place) }
    }

    Connections {
        target: root._overlay
        function onChildrenChanged() { root._findDim() }
    }

    function _findScrim() {
        let z = NaN
        const kids = _top ? _top.children : []
        for (let i = 0; i < kids.length; ++i) {
            if (kids[i].objectName === "_modalScrim")
                z = isNaN(z) ? kids[i].z : Math.max(z, kids[i].z)
        }
        if (z !== _scrimZ && !(isNaN(z) && isNaN(_scrimZ)))
            _scrimZ = z
    }

    // The overlay holds the item of each pop-up shown (a control, with a
    // content item) and, beneath a pop-up that dims, its dimming: any other
    // item there.
    function _findDim() {
        let dimmed = false
        const kids = _overlay ? _overlay.children : []
        for (let i = 0; i < kids.length && !dimmed; ++i)
            dimmed = kids[i].visible && kids[i].contentItem === undefined
        if (dimmed !== _dimmed)
            _dimmed = dimmed
    }

    function _place() {
        // A call left queued by an item torn down meanwhile finds no root.
        if (!root || !(_lifted || _popped))
            return
        const at = root.mapToItem(_top, 0, 0)
        if (at.x !== _origin.x || at.y !== _origin.y)
            _origin = at
    }

    T.Popup {
        id: _popup
        objectName: "_popup"
        parent: root._overlay
        visible: root._popped
        x: root._origin.x + _column._left
        y: root._origin.y + _column._upper
        width: _column.width
        height: _column.height
        z: 1000000
        modal: false
        dim: false
        focus: false
        closePolicy: T.Popup.NoAutoClose
        padding: 0
        margins: -1
        background: null
        contentItem: Item {
            id: _popupLayer
            objectName: "_popupLayer"

            // Beneath the column, whose buttons take the presses on them:
            // a press anywhere else on the stack stops here, where the
            // overlay would take it for a press outside the modal pop-up
            // and close it.
            MouseArea {
                anchors.fill: parent
                acceptedButtons: Qt.AllButtons
                onWheel: (wheel) => { wheel.accepted = true }
            }
        }
    }

    // Bottom centre of the toaster's area, wherever the column lies.
    // In the pop-up the column fills it, and the pop-up lies where the
    // column would.
    Column {
        id: _column
        objectName: "_column"
        readonly property bool _free: root._lifted && !root._popped
        // The corner in the toaster's area.
        readonly property real _left: Math.round((root.width - width) / 2)
        readonly property real _upper: root.height - Theme.sp6 - height
        parent: root._popped ? _popupLayer : _free ? root._top : root
        x: root._popped ? 0 : (_free ? root._origin.x : 0) + _left
        y: root._popped ? 0 : (_free ? root._origin.y : 0) + _upper
        z: _free ? root._scrimZ + 1 : 0
        // Lifted, it no longer takes the toaster's visibility from it.
        visible: root.visible
        width: Math.min(420, root.width - 2 * Theme.sp8)
        spacing: Theme.sp2

        Repeater {
            model: root._model

            delegate: Rectangle {
                id: _toast
                objectName: "_toast"
                required property int toastId
                required property string message
                required property int toastType
                required property int duration
                required property bool copyable

                property bool _copied: false
                readonly property color _accent: toastType === Toaster.Type.Success ? Theme.success
                    : toastType === Toaster.Type.Warning ? Theme.warning
                    : toastType === Toaster.Type.Error ? Theme.error : Theme.info
                readonly property color _subtle: toastType === Toaster.Type.Success ? Theme.successSubtle
                    : toastType === Toaster.Type.Warning ? Theme.warningSubtle
                    : toastType === Toaster.Type.Error ? Theme.errorSubtle : Theme.infoSubtle
                readonly property string _icon: toastType === Toaster.Type.Success ? Icons.checkCircle
                    : toastType === Toaster.Type.Warning ? Icons.warningCircle
                    : toastType === Toaster.Type.Error ? Icons.xCircle : Icons.info

                function _dismiss() {
                    if (_exit.running)
                        return
                    _enter.stop()
                    _exit.start()
                }

                width: _column.width
                height: _content.implicitHeight + 2 * Theme.sp3
                color: Theme.surface
                border.width: 1
                border.color: Theme.border
                opacity: 0

                Component.onCompleted: _enter.start()

                NumberAnimation {
                    id: _enter
                    objectName: "_enter"
                    target: _toast
                    property: "opacity"
                    from: 0
                    to: 1
                    duration: Theme.durationNormal
                    easing.type: Easing.OutCubic
                }

                SequentialAnimation {
                    id: _exit
                    objectName: "_exit"
                    NumberAnimation {
                        target: _toast
                        property: "opacity"
                        to: 0
                        duration: Theme.durationNormal
                        easing.type: Easing.InCubic
                    }
                    ScriptAction { script: root._remove(_toast.toastId) }
                }

                Timer {
                    interval: _toast.duration
                    running: true
                    onTriggered: _toast._dismiss()
                }

                Timer {
                    id: _copiedReset
                    objectName: "_copiedReset"
                    interval: 1500
                    onTriggered: _toast._copied = false
                }

                Rectangle {
                    width: 3
                    height: parent.height
                    color: _toast._accent
                }

                RowLayout {
                    id: _content
                    objectName: "_content"
                    anchors.left: parent.left
                    anchors.right: parent.right
                    anchors.verticalCenter: parent.verticalCenter
                    anchors.leftMargin: Theme.sp3 + 3
                    anchors.rightMargin: Theme.sp3
                    spacing: Theme.sp3

                    Rectangle {
                        Layout.preferredWidth: 32
                        Layout.preferredHeight: 32
                        Layout.alignment: Qt.AlignVCenter
                        radius: 16
                        color: _toast._subtle

                        Icon {
                            anchors.centerIn: parent
                            name: _toast._icon
                            size: 16
                            color: _toast._accent
                        }
                    }

                    Text {
                        id: _message
                        objectName: "_message"
                        Layout.fillWidth: true
                        Layout.alignment: Qt.AlignVCenter
                        text: _toast.message
                        textFormat: Text.PlainText
                        wrapMode: Text.WordWrap
                        color: Theme.textPrimary
                        font.family: Theme.fontFamily
                        font.pixelSize: Theme.textSm
                    }

                    Rectangle {
                        id: _copyButton
                        objectName: "_copyButton"
                        Layout.preferredWidth: 24
                        Layout.preferredHeight: 24
                        Layout.alignment: Qt.AlignVCenter
                        visible: _toast.copyable
                        radius: Theme.radiusSm
                        color: _copyHover.hovered ? Theme.hover : "transparent"
                        Behavior on color { ColorAnimation { duration: Theme.durationFast } }

                        HoverHandler { id: _copyHover }

                        // A push button to the keyboard.
                        activeFocusOnTab: _toast.copyable
                        Accessible.role: Accessible.Button
                        Accessible.name: "Copy message"
                        Accessible.focusable: _toast.copyable
                        Keys.onPressed: event => {
                            if (KeyActions.activates(event))
                                copy()
                        }

                        FocusRing {
                            objectName: "_focusRing"
                            shapeRadius: Theme.radiusSm
                        }

                        function copy() {
                            root.copyToClipboard(_toast.message)
                            _toast._copied = true
                            _copiedReset.restart()
                        }

                        Icon {
                            anchors.centerIn: parent
                            name: _toast._copied ? Icons.check : Icons.copy
                            size: 14
                            color: _toast._copied ? Theme.success : Theme.textSecondary
                            Behavior on color { ColorAnimation { duration: Theme.durationFast } }
                        }

                        MouseArea {
                            anchors.fill: parent
                            cursorShape: Qt.PointingHandCursor
                            onClicked: parent.copy()
                        }
                    }

                    Rectangle {
                        id: _dismissButton
                        objectName: "_dismissButton"
                        Layout.preferredWidth: 24
                        Layout.preferredHeight: 24
                        Layout.alignment: Qt.AlignVCenter
                        radius: Theme.radiusSm
                        color: _dismissHover.hovered ? Theme.hover : "transparent"
                        Behavior on color { ColorAnimation { duration: Theme.durationFast } }

                        HoverHandler { id: _dismissHover }

                        // A push button to the keyboard.
                        activeFocusOnTab: true
                        Accessible.role: Accessible.Button
                        Accessible.name: "Dismiss"
                        Accessible.focusable: true
                        Keys.onPressed: event => {
                            if (KeyActions.activates(event))
                                _toast._dismiss()
                        }

                        FocusRing {
                            objectName: "_focusRing"
                            shapeRadius: Theme.radiusSm
                        }

                        Text {
                            anchors.centerIn: parent
                            text: "×"
                            color: Theme.textSecondary
                            font.pixelSize: 16
                        }

                        MouseArea {
                            anchors.fill: parent
                            cursorShape: Qt.PointingHandCursor
                            onClicked: _toast._dismiss()
                        }
                    }
                }
            }
        }
    }
}
