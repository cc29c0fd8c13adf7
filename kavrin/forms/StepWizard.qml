pragma ComponentBehavior: Bound
import QtQuick
import Kavrin

// Leads through ordered steps: an indicator of numbered marks, one page per
// step holding the host's own item, and Back and Next buttons. It only
// navigates: `stepChanged` on each move, `finished` past the last step.
Item {
    id: root

    property var steps: []
    property int currentStep: 0
    property string finishLabel: "Finish"
    property string nextLabel: "Next"
    property string backLabel: "Back"

    signal finished()
    signal stepChanged(int step)

    // A new array rebuilds the groups and pages, also one of the same length.
    readonly property var _list: Array.isArray(steps) ? steps : []
    readonly property int _count: _list.length

    implicitWidth: 500
    implicitHeight: 400

    function next() {
        if (currentStep < _count - 1) {
            currentStep = currentStep + 1
            root.stepChanged(currentStep)
        } else {
            root.finished()
        }
    }

    function back() {
        if (currentStep > 0) {
            currentStep = currentStep - 1
            root.stepChanged(currentStep)
        }
    }

    function _entry(i) {
        const e = _list[i]
        return e !== null && typeof e === "object" ? e : ({})
    }

    function _title(i) {
        const t = _entry(i).title
        return t === undefined || t === null ? "" : String(t)
    }

    Column {
        anchors.fill: parent

        Rectangle {
            id: _indicator
            objectName: "_indicator"
            width: root.width
            height: 64
            color: Theme.surface
            border.width: 1
            border.color: Theme.border

            Row {
                anchors.centerIn: parent

                Repeater {
                    id: _groups
                    objectName: "_groups"
                    model: root._list

                    Row {
                        id: _group
                        required property int index
                        readonly property bool done: index < root.currentStep
                        readonly property bool current: index === root.currentStep
                        readonly property string title: root._title(index)
                        objectName: "_group" + index

                        Rectangle {
                            objectName: "_connector"
                            visible: _group.index > 0
                            anchors.verticalCenter: parent.verticalCenter
                            width: 40
                            height: 2
                            color: _group.index <= root.currentStep ? Theme.primary : Theme.border
                        }

                        Column {
                            anchors.verticalCenter: parent.verticalCenter
                            spacing: 4

                            Rectangle {
                                objectName: "_mark"
                                anchors.horizontalCenter: parent.horizontalCenter
                                width: 28
                                height: 28
                                radius: 14
                                color: _group.done || _group.current ? Theme.primary : Theme.panel
                                border.width: _group.current ? 2 : 1
                                border.color: _group.current ? Theme.primary : Theme.border
                                Text {
                                    objectName: "_markText"
                                    anchors.centerIn: parent
                                    visible: !_group.done
                                    text: String(_group.index + 1)
                                    color: _group.done || _group.current ? Theme.textOnPrimary : Theme.textDisabled
                                    font.family: Theme.fontFamily
                                    font.pixelSize: Theme.textXs
                                    font.weight: Theme.weightBold
                                }
                                // A done step's check, from the icon font.
                                Icon {
                                    objectName: "_markCheck"
                                    anchors.centerIn: parent
                                    visible: _group.done
                                    name: Icons.check
                                    weight: Icon.Weight.Bold
                                    color: Theme.textOnPrimary
                                    size: Theme.textXs + 2
                                }
                            }

                            Text {
                                objectName: "_title"
                                anchors.horizontalCenter: parent.horizontalCenter
                                visible: _group.title !== ""
                                text: _group.title
                                textFormat: Text.PlainText
                                maximumLineCount: 1
                                color: _group.current ? Theme.primaryText : Theme.textDisabled
                                font.family: Theme.fontFamily
                                font.pixelSize: Theme.textXs
                                font.weight: _group.current ? Theme.weightSemibold : Theme.weightRegular
                            }
                        }
                    }
                }
            }
        }

        Rectangle {
            id: _content
            objectName: "_content"
            width: root.width
            height: root.height - 124
            color: Theme.background
            clip: true

            Repeater {
                id: _pages
                objectName: "_pages"
                model: root._list

                Item {
                    id: _page
                    required property int index
                    objectName: "_page" + index
                    width: _content.width
                    height: _content.height
                    visible: index === root.currentStep
                    // The host's item moves in; the page never destroys it.
                    Component.onCompleted: {
                        const c = root._entry(index).content
                        if (c && c instanceof Item)
                            c.parent = _page
                    }
                }
            }
        }

        Rectangle {
            id: _footer
            objectName: "_footer"
            width: root.width
            height: 60
            color: Theme.surface
            border.width: 1
            border.color: Theme.border

            Text {
                objectName: "_progress"
                anchors.left: parent.left
                anchors.leftMargin: Theme.sp4
                anchors.verticalCenter: parent.verticalCenter
                text: "Step " + (root.currentStep + 1) + " of " + root._count
                color: Theme.textDisabled
                font.family: Theme.fontFamily
                font.pixelSize: Theme.textXs
            }

            Row {
                anchors.right: parent.right
                anchors.rightMargin: Theme.sp4
                anchors.verticalCenter: parent.verticalCenter
                spacing: Theme.sp2

                Button {
                    id: _back
                    objectName: "_back"
                    text: root.backLabel
                    variant: Button.Variant.Ghost
                    visible: root.currentStep > 0
                    onClicked: root.back()
                }
                Button {
                    id: _next
                    objectName: "_next"
                    text: root.currentStep === root._count - 1 ? root.finishLabel : root.nextLabel
                    onClicked: root.next()
                }
            }
        }
    }
}
