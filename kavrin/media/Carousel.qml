pragma ComponentBehavior: Bound
import QtQuick
import Kavrin
import "keyactions.js" as KeyActions
import "NumberFormat.js" as NumberFormat

// One slide at a time from a horizontal strip, paged by swipes, two arrow
// discs and a row of dots. Slides come from `model` with `delegate`, or
// from the items declared inside; the host may read and write
// `currentIndex`, which the component never clamps.
Item {
    id: root

    property var model: null
    property Component delegate: null
    property int currentIndex: 0
    property bool showArrows: true
    property bool showDots: true
    property bool loop: false
    property int animDuration: Theme.durationNormal

    default property alias children_: _staticSlot.data

    signal indexChanged(int index)

    readonly property bool _usingModel: model !== null && model !== undefined && delegate !== null
    readonly property int _count: _usingModel ? _repeater.count : _staticSlot.slideCount
    property real _startX: 0
    readonly property bool _canPrevious: currentIndex > 0 || loop
    readonly property bool _canNext: currentIndex < _count - 1 || loop

    implicitWidth: 400
    implicitHeight: 260
    clip: true

    onCurrentIndexChanged: indexChanged(currentIndex)
    onWidthChanged: _placeAll()
    onHeightChanged: _placeAll()

    function next() {
        if (_count < 2)
            return
        if (currentIndex < _count - 1)
            currentIndex = currentIndex + 1
        else if (loop)
            currentIndex = 0
    }

    function previous() {
        if (_count < 2)
            return
        if (currentIndex > 0)
            currentIndex = currentIndex - 1
        else if (loop)
            currentIndex = _count - 1
    }

    // Only a finite number, or a text that reads as one, is an index; it is
    // range-checked as given and then cut to a whole slide.
    function goTo(i) {
        let v = NaN
        if (typeof i === "number")
            v = i
        else if (typeof i === "string" && i.trim() !== "")
            v = Number(i)
        if (!isFinite(v) || v < 0 || v >= _count)
            return
        currentIndex = Math.floor(v)
    }

    function _place(item, i) {
        item.x = i * width
        item.width = width
        item.height = height
    }

    function _placeAll() {
        for (let i = 0; i < _repeater.count; ++i) {
            const it = _repeater.itemAt(i)
            if (it)
                _place(it, i)
        }
        _staticSlot.reposition()
    }

    Item {
        id: _strip
        objectName: "_strip"
        width: root.width * Math.max(1, root._count)
        height: root.height
        x: -root.currentIndex * root.width
        Behavior on x { NumberAnimation { duration: root.animDuration; easing.type: Easing.OutCubic } }

        Repeater {
            id: _repeater
            objectName: "_repeater"
            model: root._usingModel ? root.model : 0
            delegate: root.delegate
            onItemAdded: (index, item) => root._place(item, index)
        }

        Item {
            id: _staticSlot
            objectName: "_staticSlot"
            property int slideCount: 0
            visible: !root._usingModel
            width: root.width * Math.max(1, slideCount)
            height: root.height

            // A repeater among the declared children makes slides of its
            // own; it is none itself.
            function slides() {
                const out = []
                for (let i = 0; i < children.length; ++i) {
                    const c = children[i]
                    if (typeof c.itemAt === "function" && c.delegate !== undefined)
                        continue
                    out.push(c)
                }
                return out
            }
            function reposition() {
                const s = slides()
                for (let i = 0; i < s.length; ++i)
                    root._place(s[i], i)
                slideCount = s.length
            }
            onChildrenChanged: reposition()
            Component.onCompleted: reposition()
        }
    }

    MouseArea {
        id: _swipe
        objectName: "_swipe"
        anchors.fill: parent
        onPressed: mouse => root._startX = mouse.x
        onReleased: mouse => {
            const delta = mouse.x - root._startX
            if (delta < -40)
                root.next()
            else if (delta > 40)
                root.previous()
        }
    }

    // The arrow layer takes no presses of its own: only an arrow that can
    // move does, so a press on a dimmed one reaches the swipe area.
    Item {
        id: _arrows
        objectName: "_arrows"
        anchors.fill: parent
        visible: root.showArrows && root._count > 1

        component ArrowDisc: Rectangle {
            id: disc
            required property bool canMove
            required property string glyph
            required property string name
            signal activated()
            width: 36
            height: 36
            radius: 18
            anchors.verticalCenter: parent.verticalCenter
            color: _discHover.hovered ? Theme.surface : Qt.rgba(0, 0, 0, 0.3)
            border.width: 1
            border.color: Theme.border
            opacity: canMove ? 1 : 0.3
            Behavior on color { ColorAnimation { duration: Theme.durationFast } }
            Behavior on opacity { NumberAnimation { duration: Theme.durationFast } }
            // A push button to the keyboard.
            activeFocusOnTab: true
            Accessible.role: Accessible.Button
            Accessible.name: disc.name
            // Which slide shows, told by the buttons that change it.
            Accessible.description: "Slide " + NumberFormat.plain(root.currentIndex + 1) + " of " + NumberFormat.plain(root._count)
            Accessible.focusable: true
            Keys.onPressed: event => {
                if (KeyActions.activates(event) && disc.canMove)
                    disc.activated()
            }

            FocusRing {
                objectName: "_focusRing"
                shapeRadius: height / 2 - gap
            }

            HoverHandler { id: _discHover }
            Icon {
                anchors.centerIn: parent
                name: disc.glyph
                size: 16
                color: Theme.textPrimary
            }
            MouseArea {
                objectName: disc.objectName + "Area"
                anchors.fill: parent
                enabled: disc.canMove
                cursorShape: Qt.PointingHandCursor
                onClicked: disc.activated()
            }
        }

        ArrowDisc {
            objectName: "_leftArrow"
            anchors.left: parent.left
            anchors.leftMargin: Theme.sp3
            canMove: root._canPrevious
            glyph: Icons.caretLeft
            name: "Previous"
            onActivated: root.previous()
        }
        ArrowDisc {
            objectName: "_rightArrow"
            anchors.right: parent.right
            anchors.rightMargin: Theme.sp3
            canMove: root._canNext
            glyph: Icons.caretRight
            name: "Next"
            onActivated: root.next()
        }
    }

    Row {
        id: _dots
        objectName: "_dots"
        visible: root.showDots && root._count > 1
        anchors.bottom: parent.bottom
        anchors.bottomMargin: Theme.sp3
        anchors.horizontalCenter: parent.horizontalCenter
        spacing: Theme.sp1

        Repeater {
            model: _dots.visible ? root._count : 0
            delegate: Rectangle {
                id: dot
                required property int index
                readonly property bool _sel: index === root.currentIndex
                objectName: "_dot" + index
                width: _sel ? 16 : 8
                height: 8
                radius: 4
                color: _sel ? Theme.primary : Theme.border
                Behavior on width { NumberAnimation { duration: Theme.durationFast; easing.type: Easing.OutCubic } }
                Behavior on color { ColorAnimation { duration: Theme.durationFast } }
                MouseArea {
                    anchors.fill: parent
                    cursorShape: Qt.PointingHandCursor
                    onClicked: root.goTo(dot.index)
                }
            }
        }
    }
}
