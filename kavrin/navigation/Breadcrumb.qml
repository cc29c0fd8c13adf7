pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import Kavrin

// A breadcrumb trail: every crumb but the last is a link reporting its
// position; the host navigates and assigns a new model.
Item {
    id: root

    // Strings or maps with a "label" key, first to last.
    property var model: []
    property string separator: "/"

    signal crumbClicked(int index)

    implicitWidth: _row.implicitWidth
    implicitHeight: _row.implicitHeight

    RowLayout {
        id: _row
        spacing: 0

        Repeater {
            model: root.model
            delegate: RowLayout {
                id: _group
                required property var modelData
                required property int index
                readonly property string label: typeof modelData === "string" ? modelData
                    : (modelData !== null && modelData !== undefined
                       && modelData.label !== undefined && modelData.label !== null
                       ? String(modelData.label) : "")
                // A model without a numeric length (a count) has no last crumb.
                readonly property bool isLast: {
                    const m = root.model
                    const n = m !== null && m !== undefined ? m.length : undefined
                    return typeof n === "number" && index === n - 1
                }
                property bool _hov: false
                objectName: "_crumb" + index
                spacing: Theme.sp2

                Text {
                    objectName: "_separator"
                    visible: _group.index > 0
                    text: root.separator
                    textFormat: Text.PlainText
                    maximumLineCount: 1
                    color: Theme.textDisabled
                    font.family: Theme.fontFamily
                    font.pixelSize: Theme.textSm
                }

                Item {
                    id: _link
                    objectName: "_link"
                    implicitWidth: _label.implicitWidth
                    implicitHeight: _label.implicitHeight

                    // Each crumb but the last is a link: a Tab stop that
                    // Return or Space follows.
                    activeFocusOnTab: !_group.isLast
                    Accessible.role: _group.isLast ? Accessible.StaticText : Accessible.Link
                    Accessible.name: _group.label
                    Accessible.focusable: !_group.isLast
                    Keys.onPressed: event => {
                        if (_group.isLast || !(event.key === Qt.Key_Return || event.key === Qt.Key_Enter
                                || event.key === Qt.Key_Space))
                            return
                        event.accepted = true
                        root.crumbClicked(_group.index)
                    }

                    FocusRing {
                        objectName: "_focusRing"
                        gap: 2
                        shapeRadius: 2
                    }

                    Text {
                        id: _label
                        objectName: "_label"
                        text: _group.label
                        textFormat: Text.PlainText
                        maximumLineCount: 1
                        color: _group.isLast ? Theme.textPrimary
                             : (_group._hov ? Theme.primaryText : Theme.textSecondary)
                        Behavior on color { ColorAnimation { duration: Theme.durationFast } }
                        font.family: Theme.fontFamily
                        font.pixelSize: Theme.textSm
                        font.weight: _group.isLast ? Theme.weightMedium : Theme.weightRegular
                    }
                    Rectangle {
                        objectName: "_underline"
                        anchors.left: parent.left
                        anchors.right: parent.right
                        anchors.bottom: parent.bottom
                        height: 1
                        color: Theme.primary
                        visible: !_group.isLast && _group._hov
                    }
                    HoverHandler {
                        enabled: !_group.isLast
                        onHoveredChanged: _group._hov = hovered
                    }
                    MouseArea {
                        objectName: "_area"
                        anchors.fill: parent
                        enabled: !_group.isLast
                        cursorShape: Qt.PointingHandCursor
                        onClicked: root.crumbClicked(_group.index)
                    }
                }
            }
        }
    }
}
