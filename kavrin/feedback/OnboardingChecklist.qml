pragma ComponentBehavior: Bound
import QtQuick
import Kavrin
import "keyactions.js" as KeyActions

// A collapsible onboarding card: a header with the title, a done/total badge
// and a progress bar over a list of tasks. A click on a task assigns a new
// list with that task toggled, then reports it; dismissing is only reported.
Item {
    id: root

    property string title: "Get started"
    property var tasks: []
    property bool collapsed: false

    signal taskToggled(int index, bool done)
    signal dismissed()

    readonly property int _total: root.tasks ? root.tasks.length : 0
    readonly property int _doneCount: {
        let n = 0
        for (let i = 0; i < _total; ++i)
            if (root._isDone(root.tasks[i]))
                n += 1
        return n
    }
    readonly property real _progress: _total > 0 ? _doneCount / _total : 0
    readonly property color _completion: _progress >= 1 ? Theme.success : Theme.primary

    function _isDone(task) {
        return !!(task && task.done)
    }

    // The host's array and maps stay untouched; the toggled entry keeps every
    // key the host gave it.
    function _toggle(i) {
        const copy = root.tasks.slice()
        const old = copy[i]
        const done = !root._isDone(old)
        copy[i] = Object.assign({}, old, { done: done })
        root.tasks = copy
        root.taskToggled(i, done)
    }

    implicitWidth: 320
    implicitHeight: _content.implicitHeight

    Rectangle {
        id: _card
        objectName: "_card"
        anchors.fill: parent
        radius: Theme.radiusLg
        color: Theme.surface
        border.width: 1
        border.color: Theme.border
        clip: true

        Column {
            id: _content
            objectName: "_content"
            width: _card.width
            spacing: 0

            Item {
                id: _header
                objectName: "_header"
                width: _card.width
                height: 52

                Row {
                    id: _headerRow
                    anchors.fill: parent
                    anchors.leftMargin: Theme.sp4
                    anchors.rightMargin: Theme.sp3
                    spacing: Theme.sp2

                    Column {
                        id: _textBlock
                        objectName: "_textBlock"
                        anchors.verticalCenter: parent.verticalCenter
                        width: _headerRow.width - 56 - 2 * Theme.sp2
                        spacing: 4

                        Row {
                            spacing: Theme.sp2

                            Text {
                                objectName: "_title"
                                anchors.verticalCenter: parent.verticalCenter
                                visible: text !== ""
                                text: root.title
                                textFormat: Text.PlainText
                                maximumLineCount: 1
                                color: Theme.textPrimary
                                font.family: Theme.fontFamily
                                font.pixelSize: Theme.textSm
                                font.weight: Theme.weightSemibold
                            }

                            Rectangle {
                                objectName: "_badge"
                                anchors.verticalCenter: parent.verticalCenter
                                height: 16
                                radius: 8
                                width: _badgeText.implicitWidth + 2 * Theme.sp2
                                color: root._completion

                                Text {
                                    id: _badgeText
                                    objectName: "_badgeText"
                                    anchors.centerIn: parent
                                    text: root._doneCount + "/" + root._total
                                    color: Theme.textOn(parent.color)
                                    font.family: Theme.fontFamilyMono
                                    font.pixelSize: Theme.textXs
                                }
                            }
                        }

                        Rectangle {
                            objectName: "_track"
                            width: _textBlock.width
                            height: 4
                            radius: 2
                            color: Theme.border

                            Rectangle {
                                objectName: "_fill"
                                height: 4
                                radius: 2
                                width: parent.width * root._progress
                                color: root._completion
                                Behavior on width { NumberAnimation { duration: Theme.durationNormal } }
                            }
                        }
                    }

                    Rectangle {
                        objectName: "_collapse"
                        anchors.verticalCenter: parent.verticalCenter
                        width: 28
                        height: 28
                        radius: 14
                        color: _collapseHover.hovered ? Theme.hover : "transparent"

                        HoverHandler { id: _collapseHover }
                        // The header's buttons: collapse (a toggle) and dismiss.
                        activeFocusOnTab: true
                        Accessible.role: Accessible.Button
                        Accessible.name: root.collapsed ? "Expand" : "Collapse"
                        Accessible.focusable: true
                        Keys.onPressed: event => {
                            if (KeyActions.activates(event))
                                root.collapsed = !root.collapsed
                        }
                        FocusRing { objectName: "_focusRing"; shapeRadius: 14 }

                        Icon {
                            objectName: "_collapseGlyph"
                            anchors.centerIn: parent
                            name: root.collapsed ? Icons.caretDown : Icons.caretUp
                            color: Theme.textDisabled
                            size: 12
                        }

                        MouseArea {
                            anchors.fill: parent
                            onClicked: root.collapsed = !root.collapsed
                        }
                    }

                    Rectangle {
                        objectName: "_dismiss"
                        anchors.verticalCenter: parent.verticalCenter
                        width: 28
                        height: 28
                        radius: 14
                        color: _dismissHover.hovered ? Theme.hover : "transparent"

                        HoverHandler { id: _dismissHover }
                        activeFocusOnTab: true
                        Accessible.role: Accessible.Button
                        Accessible.name: "Dismiss"
                        Accessible.focusable: true
                        Keys.onPressed: event => {
                            if (KeyActions.activates(event))
                                root.dismissed()
                        }
                        FocusRing { objectName: "_focusRing"; shapeRadius: 14 }

                        Icon {
                            anchors.centerIn: parent
                            name: Icons.x
                            color: Theme.textDisabled
                            size: 10
                        }

                        MouseArea {
                            anchors.fill: parent
                            onClicked: root.dismissed()
                        }
                    }
                }
            }

            Column {
                id: _list
                objectName: "_list"
                visible: !root.collapsed
                width: _card.width
                spacing: 0

                Rectangle {
                    objectName: "_upperLine"
                    width: _card.width
                    height: 1
                    color: Theme.border
                }

                Repeater {
                    // A count as the model: a toggle assigns a list of the
                    // same length, and the clicked row stays as it is.
                    model: root._total

                    Rectangle {
                        id: _task
                        objectName: "_task"
                        required property int index
                        readonly property var entry: root.tasks[index]
                        readonly property bool done: root._isDone(entry)

                        width: _card.width
                        height: 44
                        color: _taskHover.hovered ? Theme.hover : "transparent"
                        Behavior on color { ColorAnimation { duration: Theme.durationFast } }

                        HoverHandler { id: _taskHover }
                        // A check box to the keyboard: Space or Return toggles
                        // the task.
                        activeFocusOnTab: true
                        Accessible.role: Accessible.CheckBox
                        Accessible.name: _task.entry && _task.entry.label != null ? String(_task.entry.label) : ""
                        Accessible.checkable: true
                        Accessible.checked: _task.done
                        Accessible.focusable: true
                        Keys.onPressed: event => {
                            if (KeyActions.activates(event))
                                root._toggle(_task.index)
                        }
                        FocusRing { objectName: "_focusRing"; gap: -2 }

                        Row {
                            anchors.fill: parent
                            anchors.leftMargin: Theme.sp4
                            anchors.rightMargin: Theme.sp4
                            spacing: Theme.sp3

                            Rectangle {
                                objectName: "_check"
                                anchors.verticalCenter: parent.verticalCenter
                                width: 18
                                height: 18
                                radius: 9
                                border.width: 2
                                border.color: _task.done ? Theme.success : Theme.border
                                color: _task.done ? Theme.success : "transparent"

                                Icon {
                                    objectName: "_checkMark"
                                    anchors.centerIn: parent
                                    visible: _task.done
                                    name: Icons.check
                                    color: Theme.textOnPrimary
                                    size: 12
                                }
                            }

                            Text {
                                objectName: "_label"
                                anchors.verticalCenter: parent.verticalCenter
                                text: _task.entry && _task.entry.label != null ? String(_task.entry.label) : ""
                                textFormat: Text.PlainText
                                maximumLineCount: 1
                                color: _task.done ? Theme.textDisabled : Theme.textPrimary
                                font.strikeout: _task.done
                                font.family: Theme.fontFamily
                                font.pixelSize: Theme.textSm
                            }
                        }

                        MouseArea {
                            objectName: "_taskArea"
                            anchors.fill: parent
                            onClicked: root._toggle(_task.index)
                        }
                    }
                }

                Rectangle {
                    objectName: "_lowerLine"
                    visible: root._total > 0
                    width: _card.width
                    height: 1
                    color: Theme.border
                }
            }
        }
    }
}
