pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import Kavrin

// A display-only row of numbered steps joined by bars: done steps show a
// check on the accent, the current one is highlighted, later ones muted.
// The host moves it by assigning currentStep.
Item {
    id: root

    // Strings, or maps with "label" and "description".
    property var steps: []
    property int currentStep: 0

    readonly property real _circleSz: 28
    readonly property real _connH: 2

    implicitWidth: 300
    implicitHeight: _row.implicitHeight

    function _text(entry, key) {
        if (entry === null || entry === undefined || typeof entry !== "object")
            return ""
        const v = entry[key]
        return v === undefined || v === null ? "" : String(v)
    }

    RowLayout {
        id: _row
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.top: parent.top
        spacing: 0

        Repeater {
            id: _steps
            model: root.steps
            delegate: RowLayout {
                id: _step
                required property var modelData
                required property int index
                readonly property bool isCompleted: index < root.currentStep
                readonly property bool isActive: index === root.currentStep
                readonly property bool isPending: index > root.currentStep
                readonly property string stepLabel: typeof modelData === "string" ? modelData : root._text(modelData, "label")
                readonly property string stepDesc: typeof modelData === "string" ? "" : root._text(modelData, "description")
                objectName: "_step" + index
                Layout.fillWidth: true
                // Every step from the top, so the circles stay on one line
                // when some steps have descriptions and others not.
                Layout.alignment: Qt.AlignTop
                spacing: 0

                Rectangle {
                    objectName: "_left"
                    Layout.fillWidth: true
                    // At the circle's middle, clear of the label below it.
                    Layout.alignment: Qt.AlignTop
                    Layout.topMargin: (root._circleSz - root._connH) / 2
                    implicitHeight: root._connH
                    opacity: _step.index === 0 ? 0 : 1
                    color: _step.index <= root.currentStep ? Theme.primary : Theme.border
                    Behavior on color { ColorAnimation { duration: Theme.durationNormal } }
                }

                ColumnLayout {
                    objectName: "_column"
                    Layout.alignment: Qt.AlignTop
                    spacing: Theme.sp2

                    Rectangle {
                        objectName: "_circle"
                        Layout.alignment: Qt.AlignHCenter
                        implicitWidth: root._circleSz
                        implicitHeight: root._circleSz
                        radius: root._circleSz / 2
                        color: _step.isCompleted ? Theme.primary : (_step.isActive ? Theme.primarySubtle : Theme.surface)
                        border.color: _step.isPending ? Theme.border : Theme.primary
                        border.width: _step.isActive ? 2 : 1
                        Behavior on color { ColorAnimation { duration: Theme.durationNormal } }
                        Behavior on border.color { ColorAnimation { duration: Theme.durationNormal } }

                        Icon {
                            objectName: "_check"
                            anchors.centerIn: parent
                            visible: _step.isCompleted
                            name: Icons.check
                            color: "#FFFFFF"
                            size: 14
                        }
                        Text {
                            objectName: "_number"
                            anchors.centerIn: parent
                            visible: !_step.isCompleted
                            text: String(_step.index + 1)
                            color: _step.isActive ? Theme.primaryText : Theme.textDisabled
                            Behavior on color { ColorAnimation { duration: Theme.durationNormal } }
                            font.family: Theme.fontFamily
                            font.pixelSize: Theme.textXs
                            font.weight: Theme.weightSemibold
                        }
                    }

                    Text {
                        objectName: "_label"
                        Layout.alignment: Qt.AlignHCenter
                        text: _step.stepLabel
                        textFormat: Text.PlainText
                        maximumLineCount: 1
                        horizontalAlignment: Text.AlignHCenter
                        color: _step.isPending ? Theme.textDisabled : Theme.textPrimary
                        Behavior on color { ColorAnimation { duration: Theme.durationNormal } }
                        font.family: Theme.fontFamily
                        font.pixelSize: Theme.textXs
                        font.weight: _step.isActive ? Theme.weightSemibold : Theme.weightRegular
                    }

                    Text {
                        objectName: "_description"
                        Layout.alignment: Qt.AlignHCenter
                        Layout.maximumWidth: 80
                        visible: _step.stepDesc !== ""
                        text: _step.stepDesc
                        textFormat: Text.PlainText
                        wrapMode: Text.WordWrap
                        horizontalAlignment: Text.AlignHCenter
                        color: Theme.textSecondary
                        font.family: Theme.fontFamily
                        font.pixelSize: Theme.textXs
                    }
                }

                Rectangle {
                    objectName: "_right"
                    Layout.fillWidth: true
                    // At the circle's middle, clear of the label below it.
                    Layout.alignment: Qt.AlignTop
                    Layout.topMargin: (root._circleSz - root._connH) / 2
                    implicitHeight: root._connH
                    opacity: _step.index === _steps.count - 1 ? 0 : 1
                    color: _step.index < root.currentStep ? Theme.primary : Theme.border
                    Behavior on color { ColorAnimation { duration: Theme.durationNormal } }
                }
            }
        }
    }
}
