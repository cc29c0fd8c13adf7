pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import Kavrin
import "keyactions.js" as KeyActions

// A step-by-step tour over its parent: a dimmed layer, a frame around the
// current step's target and a card with the step's texts and Skip, Back and
// Next. It reports through its signals and never calls its host. Only the
// buttons take input; everything else reaches the items beneath.
Item {
    id: root

    property var steps: []
    property int currentStep: 0

    signal started()
    signal stepChanged(int step)
    signal finished()

    anchors.fill: parent
    visible: false
    z: 9900

    readonly property int _count: steps ? steps.length : 0
    readonly property var _step: _count > 0 ? steps[Math.max(0, Math.min(currentStep, _count - 1))] : null
    readonly property Item _target: _step && _step.target ? _step.target : null
    readonly property bool _last: currentStep === _count - 1

    // The target's origin in the tour is read when the target changes (the
    // frame) and when a size changes (the card): a target moving on its own
    // is not followed.

    function start() {
        if (_finishAnim.running) {
            // A tour started again while fading out shows itself again;
            // the stopped fade reports nothing.
            _finishAnim.stop()
        }
        opacity = 1
        currentStep = 0
        if (!_holdsFocus())
            _returnFocus = root.Window.activeFocusItem
        visible = true
        // The keys go to the card's main button, so that Return goes on.
        _main.forceActiveFocus()
        started()
    }

    // The item that had the keys when the tour started; they go back to it
    // when the tour ends with the keys inside.
    property Item _returnFocus: null

    function _holdsFocus() {
        for (let p = root.Window.activeFocusItem; p; p = p.parent)
            if (p === root)
                return true
        return false
    }

    function next() {
        if (currentStep < _count - 1) {
            currentStep += 1
            stepChanged(currentStep)
        } else {
            _fadeOut()
        }
    }

    function previous() {
        if (currentStep > 0) {
            const hadKeys = _back.activeFocus
            currentStep -= 1
            if (hadKeys && !_back.visible)
                _main.forceActiveFocus()
            stepChanged(currentStep)
        }
    }

    function stop() {
        _fadeOut()
    }

    function _fadeOut() {
        if (_holdsFocus()) {
            const back = _returnFocus
            if (back && back.visible)
                back.forceActiveFocus()
            else
                _main.focus = false
        }
        _returnFocus = null
        if (!_finishAnim.running)
            _finishAnim.start()
    }

    function _origin() {
        const t = _target
        return t ? root.mapFromItem(t, 0, 0) : Qt.point(0, 0)
    }

    // Set here rather than bound, so that a new target's frame glides from
    // where the frame stood (-8, -8 without a target) straight to its place.
    function _placeFrame() {
        const o = _origin()
        _frame.x = o.x - Theme.sp2
        _frame.y = o.y - Theme.sp2
    }

    function _placeCardX() {
        const t = _target
        if (!t) {
            _card.x = width / 2 - _card.width / 2
            return
        }
        const o = _origin()
        _card.x = Math.max(Theme.sp4, Math.min(width - _card.width - Theme.sp4, o.x + t.width / 2 - _card.width / 2))
    }

    function _placeCardY() {
        const t = _target
        if (!t) {
            _card.y = height / 2 - _card.height / 2
            return
        }
        const o = _origin()
        const below = o.y + t.height + Theme.sp3 + Theme.sp2
        _card.y = below + _card.height < height - Theme.sp4 ? below : o.y - _card.height - Theme.sp3
    }

    function _placeAll() {
        _placeFrame()
        _placeCardX()
        _placeCardY()
    }

    on_TargetChanged: _placeAll()
    onWidthChanged: _placeCardX()
    onHeightChanged: _placeCardY()
    Component.onCompleted: _placeAll()

    Connections {
        target: root._target
        function onWidthChanged() { root._placeCardX() }
        function onHeightChanged() { root._placeCardY() }
    }

    NumberAnimation {
        id: _finishAnim
        target: root
        property: "opacity"
        to: 0
        duration: Theme.durationNormal
        onFinished: {
            root.visible = false
            root.opacity = 1
            root.finished()
        }
    }

    // The shade over the page: whole while no step points at an item, else
    // in four bands round the frame, so that the item a step points at reads
    // as it does on the page.
    Rectangle {
        id: _backdrop
        objectName: "_backdrop"
        anchors.fill: parent
        visible: root._target === null
        color: Theme.overlay
        opacity: 0.75
    }

    Repeater {
        model: root._target !== null ? 4 : 0
        Rectangle {
            required property int index
            readonly property real _l: Math.max(0, Math.min(root.width, _frame.x))
            readonly property real _t: Math.max(0, Math.min(root.height, _frame.y))
            readonly property real _r: Math.max(_l, Math.min(root.width, _frame.x + _frame.width))
            readonly property real _b: Math.max(_t, Math.min(root.height, _frame.y + _frame.height))
            objectName: "_band"
            // Above, below, left of and right of the frame.
            x: index === 3 ? _r : 0
            y: index === 0 ? 0 : index === 1 ? _b : _t
            width: index < 2 ? root.width : index === 2 ? _l : root.width - _r
            height: index === 0 ? _t : index === 1 ? root.height - _b : _b - _t
            color: Theme.overlay
            opacity: 0.75
        }
    }

    Rectangle {
        id: _frame
        objectName: "_frame"
        visible: root._target !== null
        x: -Theme.sp2
        y: -Theme.sp2
        width: root._target ? root._target.width + Theme.sp4 : 0
        height: root._target ? root._target.height + Theme.sp4 : 0
        color: "transparent"
        border.width: 2
        border.color: Theme.primary
        radius: Theme.radiusMd
        Behavior on x { NumberAnimation { duration: Theme.durationNormal; easing.type: Easing.OutCubic } }
        Behavior on y { NumberAnimation { duration: Theme.durationNormal; easing.type: Easing.OutCubic } }
        Behavior on width { NumberAnimation { duration: Theme.durationNormal; easing.type: Easing.OutCubic } }
        Behavior on height { NumberAnimation { duration: Theme.durationNormal; easing.type: Easing.OutCubic } }

        Rectangle {
            objectName: "_ring"
            anchors.fill: parent
            anchors.margins: -4
            radius: _frame.radius + 4
            color: "transparent"
            border.width: 4
            border.color: Qt.rgba(Theme.primary.r, Theme.primary.g, Theme.primary.b, 0.25)
        }
    }

    Rectangle {
        id: _card
        objectName: "_card"
        width: 300
        height: _content.height + 2 * Theme.sp5
        radius: Theme.radiusLg
        color: Theme.surface
        border.width: 1
        border.color: Theme.border
        onHeightChanged: root._placeCardY()
        Accessible.role: Accessible.Dialog
        Accessible.name: root._step && typeof root._step.title === "string" ? root._step.title : ""
        Accessible.description: root._step && typeof root._step.body === "string" ? root._step.body : ""
        // With the keys in the card: Escape skips the tour, the arrows step.
        Keys.onPressed: event => {
            switch (event.key) {
            case Qt.Key_Escape: root.stop(); break
            case Qt.Key_Right: root.next(); break
            case Qt.Key_Left: root.previous(); break
            default: return
            }
            event.accepted = true
        }
        Behavior on x { NumberAnimation { duration: Theme.durationNormal; easing.type: Easing.OutCubic } }
        Behavior on y { NumberAnimation { duration: Theme.durationNormal; easing.type: Easing.OutCubic } }

        Column {
            id: _content
            anchors.left: parent.left
            anchors.right: parent.right
            anchors.top: parent.top
            anchors.margins: Theme.sp5
            spacing: Theme.sp3

            Rectangle {
                objectName: "_counter"
                height: 22
                width: _counterText.implicitWidth + 2 * Theme.sp3
                radius: Theme.radiusFull
                color: Theme.primarySubtle

                Text {
                    id: _counterText
                    objectName: "_counterText"
                    anchors.centerIn: parent
                    text: (root.currentStep + 1) + " / " + root._count
                    color: Theme.primaryText
                    font.family: Theme.fontFamily
                    font.pixelSize: Theme.textXs
                    font.weight: Theme.weightSemibold
                }
            }

            Text {
                objectName: "_title"
                width: parent.width
                visible: text !== ""
                text: root._step && typeof root._step.title === "string" ? root._step.title : ""
                textFormat: Text.PlainText
                wrapMode: Text.WordWrap
                color: Theme.textPrimary
                font.family: Theme.fontFamily
                font.pixelSize: Theme.textBase
                font.weight: Theme.weightSemibold
            }

            Text {
                objectName: "_body"
                width: parent.width
                visible: text !== ""
                text: root._step && typeof root._step.body === "string" ? root._step.body : ""
                textFormat: Text.PlainText
                wrapMode: Text.WordWrap
                color: Theme.textSecondary
                font.family: Theme.fontFamily
                font.pixelSize: Theme.textSm
            }

            Row {
                objectName: "_dots"
                anchors.horizontalCenter: parent.horizontalCenter
                spacing: Theme.sp1

                Repeater {
                    model: root._count

                    Rectangle {
                        required property int index
                        objectName: "_dot"
                        height: 6
                        radius: 3
                        width: index === root.currentStep ? 16 : 6
                        color: index === root.currentStep ? Theme.primary : Theme.border
                        Behavior on width { NumberAnimation { duration: Theme.durationFast } }
                        Behavior on color { ColorAnimation { duration: Theme.durationFast } }
                    }
                }
            }

            RowLayout {
                width: parent.width
                spacing: Theme.sp2

                Rectangle {
                    id: _skip
                    objectName: "_skip"
                    visible: root._count > 1
                    Layout.preferredWidth: _skipText.implicitWidth + 2 * Theme.sp3
                    Layout.preferredHeight: 32
                    radius: Theme.radiusMd
                    color: _skipHover.hovered ? Theme.hover : "transparent"
                    Behavior on color { ColorAnimation { duration: Theme.durationFast } }
                    HoverHandler { id: _skipHover }
                    activeFocusOnTab: true
                    Accessible.role: Accessible.Button
                    Accessible.name: "Skip"
                    Accessible.focusable: true
                    Keys.onPressed: event => {
                        if (KeyActions.activates(event))
                            root.stop()
                    }
                    FocusRing { objectName: "_focusRing"; shapeRadius: Theme.radiusMd }
                    Text {
                        id: _skipText
                        anchors.centerIn: parent
                        text: "Skip"
                        color: Theme.textSecondary
                        font.family: Theme.fontFamily
                        font.pixelSize: Theme.textSm
                    }
                    MouseArea {
                        anchors.fill: parent
                        cursorShape: Qt.PointingHandCursor
                        onClicked: root.stop()
                    }
                }

                Item { Layout.fillWidth: true; Layout.preferredHeight: 1 }

                Rectangle {
                    id: _back
                    objectName: "_back"
                    visible: root.currentStep > 0
                    Layout.preferredWidth: _backText.implicitWidth + 2 * Theme.sp3
                    Layout.preferredHeight: 32
                    radius: Theme.radiusMd
                    color: _backHover.hovered ? Theme.surfaceVariant : Theme.panel
                    border.width: 1
                    border.color: Theme.border
                    Behavior on color { ColorAnimation { duration: Theme.durationFast } }
                    HoverHandler { id: _backHover }
                    activeFocusOnTab: true
                    Accessible.role: Accessible.Button
                    Accessible.name: "Back"
                    Accessible.focusable: true
                    Keys.onPressed: event => {
                        if (KeyActions.activates(event))
                            root.previous()
                    }
                    FocusRing { objectName: "_focusRing"; shapeRadius: Theme.radiusMd }
                    Text {
                        id: _backText
                        anchors.centerIn: parent
                        text: "Back"
                        color: Theme.textPrimary
                        font.family: Theme.fontFamily
                        font.pixelSize: Theme.textSm
                        font.weight: Theme.weightMedium
                    }
                    MouseArea {
                        anchors.fill: parent
                        cursorShape: Qt.PointingHandCursor
                        onClicked: root.previous()
                    }
                }

                Rectangle {
                    id: _main
                    objectName: "_main"
                    Layout.preferredWidth: _mainText.implicitWidth + 2 * Theme.sp4
                    Layout.preferredHeight: 32
                    radius: Theme.radiusMd
                    color: _mainHover.hovered ? Qt.darker(Theme.primary, 1.1) : Theme.primary
                    Behavior on color { ColorAnimation { duration: Theme.durationFast } }
                    HoverHandler { id: _mainHover }
                    activeFocusOnTab: true
                    Accessible.role: Accessible.Button
                    Accessible.name: root._last ? "Done" : "Next"
                    Accessible.focusable: true
                    Keys.onPressed: event => {
                        if (KeyActions.activates(event))
                            root.next()
                    }
                    FocusRing { objectName: "_focusRing"; shapeRadius: Theme.radiusMd }
                    Text {
                        id: _mainText
                        objectName: "_mainText"
                        anchors.centerIn: parent
                        text: root._last ? "Done" : "Next"
                        color: Theme.textOnPrimary
                        font.family: Theme.fontFamily
                        font.pixelSize: Theme.textSm
                        font.weight: Theme.weightMedium
                    }
                    MouseArea {
                        anchors.fill: parent
                        cursorShape: Qt.PointingHandCursor
                        onClicked: root.next()
                    }
                }
            }
        }
    }
}
