pragma ComponentBehavior: Bound
import QtQuick
import Kavrin
import "keyactions.js" as KeyActions

// The frame of a form filled in over numbered steps: an indicator, the
// current step's title, room for the host's content and Back and Next
// buttons. Next acts only while the current step is marked valid; the host
// shows each step's content itself, where `_stepContent` reserves room.
Rectangle {
    id: root

    property var formSteps: []
    property int currentStep: 0
    readonly property bool canAdvance: {
        const n = _steps.length
        if (n < 1 || currentStep >= n || currentStep < 0)
            return false
        const e = _steps[currentStep]
        if (e === null || e === undefined || typeof e !== "object")
            return false
        return !!e.valid
    }

    signal stepChanged(int step)
    signal completed()

    // Anything but an array acts as no steps at all.
    readonly property var _steps: Array.isArray(formSteps) ? formSteps : []
    readonly property bool _isLast: currentStep >= _steps.length - 1
    readonly property string _titleLine: {
        const n = _steps.length
        if (currentStep < 0 || currentStep >= n)
            return ""
        const t = _titleOf(currentStep)
        return t !== "" ? t : "Step " + (currentStep + 1)
    }

    function _titleOf(i) {
        const e = _steps[i]
        if (e === null || e === undefined || typeof e !== "object" || !e.title)
            return ""
        return String(e.title)
    }

    function _next() {
        if (!canAdvance)
            return
        if (_isLast) {
            root.completed()
            return
        }
        currentStep = currentStep + 1
        root.stepChanged(currentStep)
    }

    function _back() {
        const hadKeys = _backButton.activeFocus
        currentStep = currentStep - 1
        // Back hides on the first step: its keys go on to Next.
        if (hadKeys && !_backButton.visible)
            _nextButton.forceActiveFocus()
        root.stepChanged(currentStep)
    }

    implicitWidth: 480
    implicitHeight: 360
    radius: Theme.radiusMd
    color: Theme.surface
    border.width: 1
    border.color: Theme.border

    Column {
        id: _col
        anchors.fill: parent
        spacing: 0

        Rectangle {
            id: _band
            objectName: "_band"
            width: root.width
            height: 60
            color: Theme.surfaceVariant
            radius: Theme.radiusMd

            Rectangle {
                anchors.left: parent.left
                anchors.right: parent.right
                anchors.bottom: parent.bottom
                height: parent.radius
                color: parent.color
            }

            Row {
                anchors.centerIn: parent
                spacing: 0

                Repeater {
                    id: _groups
                    objectName: "_groups"
                    model: root._steps

                    Row {
                        id: _group
                        required property int index
                        readonly property bool isDone: index < root.currentStep
                        readonly property bool isCurrent: index === root.currentStep
                        objectName: "_group" + index
                        spacing: 0

                        Rectangle {
                            objectName: "_connector"
                            visible: _group.index > 0
                            anchors.verticalCenter: parent.verticalCenter
                            width: 40
                            height: 2
                            // It joins the previous step to this one and turns with
                            // the previous step done.
                            color: _group.index - 1 < root.currentStep ? Theme.primary : Theme.border
                            Behavior on color { ColorAnimation { duration: 200 } }
                        }

                        Column {
                            anchors.verticalCenter: parent.verticalCenter
                            spacing: 3

                            Rectangle {
                                objectName: "_circle"
                                anchors.horizontalCenter: parent.horizontalCenter
                                width: 28
                                height: 28
                                radius: 14
                                border.width: 2
                                border.color: _group.isDone || _group.isCurrent ? Theme.primary : Theme.border
                                color: _group.isDone ? Theme.primary
                                     : (_group.isCurrent ? Qt.rgba(Theme.primary.r, Theme.primary.g, Theme.primary.b, 0.12)
                                                         : Theme.surfaceVariant)
                                Behavior on color { ColorAnimation { duration: 200 } }

                                Text {
                                    objectName: "_number"
                                    anchors.centerIn: parent
                                    visible: !_group.isDone
                                    text: String(_group.index + 1)
                                    color: _group.isCurrent ? Theme.primaryText : Theme.textDisabled
                                    Behavior on color { ColorAnimation { duration: 200 } }
                                    font.family: Theme.fontFamily
                                    font.pixelSize: 11
                                    font.weight: Font.Bold
                                }
                                // A done step's check, from the icon font.
                                Icon {
                                    objectName: "_check"
                                    anchors.centerIn: parent
                                    visible: _group.isDone
                                    name: Icons.check
                                    weight: Icon.Weight.Bold
                                    color: Theme.textOnPrimary
                                    size: 13
                                }
                            }

                            Text {
                                objectName: "_caption"
                                anchors.horizontalCenter: parent.horizontalCenter
                                text: root._titleOf(_group.index)
                                textFormat: Text.PlainText
                                maximumLineCount: 1
                                color: _group.isCurrent ? Theme.primaryText : Theme.textDisabled
                                Behavior on color { ColorAnimation { duration: 200 } }
                                font.family: Theme.fontFamily
                                font.pixelSize: 9
                            }
                        }
                    }
                }
            }
        }

        Rectangle { width: root.width; height: 1; color: Theme.border }

        Item {
            width: root.width
            height: 40
            Text {
                objectName: "_titleLine"
                anchors.left: parent.left
                anchors.leftMargin: Theme.sp5
                anchors.verticalCenter: parent.verticalCenter
                text: root._titleLine
                textFormat: Text.PlainText
                maximumLineCount: 1
                color: Theme.textPrimary
                font.family: Theme.fontFamily
                font.pixelSize: Theme.textBase
                font.weight: Font.Medium
            }
        }

        Item {
            id: _stepContent
            objectName: "_stepContent"
            width: root.width
            height: root.height - 154
        }

        Rectangle { width: root.width; height: 1; color: Theme.border }

        Item {
            width: root.width
            height: 52

            Row {
                anchors.right: parent.right
                anchors.rightMargin: Theme.sp4
                anchors.verticalCenter: parent.verticalCenter
                spacing: Theme.sp3

                Rectangle {
                    id: _backButton
                    objectName: "_backButton"
                    visible: root.currentStep > 0
                    width: _backText.implicitWidth + 24
                    height: 34
                    radius: Theme.radiusMd
                    border.width: 1
                    border.color: Theme.border
                    color: _backHover.hovered ? Theme.hover : "transparent"
                    Behavior on color { ColorAnimation { duration: 100 } }
                    HoverHandler { id: _backHover }
                    activeFocusOnTab: true
                    Accessible.role: Accessible.Button
                    Accessible.name: "Back"
                    Accessible.focusable: true
                    Keys.onPressed: event => {
                        if (KeyActions.activates(event))
                            root._back()
                    }
                    FocusRing { objectName: "_focusRing"; shapeRadius: Theme.radiusMd }
                    Text {
                        id: _backText
                        anchors.centerIn: parent
                        text: "Back"
                        color: Theme.textSecondary
                        font.family: Theme.fontFamily
                        font.pixelSize: Theme.textSm
                    }
                    MouseArea {
                        objectName: "_backArea"
                        anchors.fill: parent
                        cursorShape: Qt.PointingHandCursor
                        onClicked: root._back()
                    }
                }

                Rectangle {
                    id: _nextButton
                    objectName: "_nextButton"
                    width: _nextText.implicitWidth + 24
                    height: 34
                    radius: Theme.radiusMd
                    color: root.canAdvance ? (_nextHover.hovered ? Qt.darker(Theme.primary, 1.1) : Theme.primary)
                                           : Theme.surfaceVariant
                    Behavior on color { ColorAnimation { duration: 100 } }
                    HoverHandler { id: _nextHover; enabled: root.canAdvance }
                    // A Tab stop also while the step is not valid, so the
                    // keys can learn why it does nothing yet.
                    activeFocusOnTab: true
                    Accessible.role: Accessible.Button
                    Accessible.name: _nextText.text
                    Accessible.description: root.canAdvance ? root._titleLine : "Not available until this step is complete"
                    Accessible.focusable: true
                    Keys.onPressed: event => {
                        if (KeyActions.activates(event))
                            root._next()
                    }
                    FocusRing { objectName: "_focusRing"; shapeRadius: Theme.radiusMd }
                    Text {
                        id: _nextText
                        objectName: "_nextText"
                        anchors.centerIn: parent
                        text: root._isLast ? "Complete" : "Next"
                        color: root.canAdvance ? Theme.textOnPrimary : Theme.textDisabled
                        font.family: Theme.fontFamily
                        font.pixelSize: Theme.textSm
                        font.weight: Font.Medium
                    }
                    MouseArea {
                        id: _nextArea
                        objectName: "_nextArea"
                        anchors.fill: parent
                        cursorShape: root.canAdvance ? Qt.PointingHandCursor : Qt.ArrowCursor
                        onClicked: root._next()
                    }
                }
            }
        }
    }
}
