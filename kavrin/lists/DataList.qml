pragma ComponentBehavior: Bound
import QtQuick
import Kavrin
import "listrows.js" as ListRows

// A read-only list of label-value pairs, one a row; a row whose `badge` is
// the boolean true repeats its value in a pill at the right end.
Item {
    id: root

    property var model: []
    property bool striped: false
    property bool divided: true
    property real labelMinWidth: 100
    property real rowHeight: 40

    readonly property int _count: model && model.length > 0 ? model.length : 0

    implicitWidth: 300
    implicitHeight: _count * rowHeight

    function _text(v) {
        return v === undefined || v === null ? "" : String(v)
    }

    Column {
        width: root.width

        Repeater {
            objectName: "_rows"
            model: ListRows.positions(root.model)

            delegate: Item {
                id: _row
                required property int index
                readonly property var modelData: root.model[index]
                readonly property string _value: root._text(modelData ? modelData.value : undefined)
                objectName: "_row" + index
                width: root.width
                height: root.rowHeight

                Rectangle {
                    objectName: "_stripe"
                    anchors.fill: parent
                    color: root.striped && _row.index % 2 === 1 ? Theme.panel : "transparent"
                }

                Rectangle {
                    objectName: "_divider"
                    visible: root.divided && _row.index < root._count - 1
                    anchors.bottom: parent.bottom
                    width: parent.width
                    height: 1
                    color: Theme.border
                }

                // Positioned by hand rather than by a layout: every row is
                // made at once.
                Text {
                    id: _label
                    objectName: "_label"
                    x: Theme.sp4
                    width: root.labelMinWidth
                    anchors.verticalCenter: parent.verticalCenter
                    text: root._text(_row.modelData ? _row.modelData.label : undefined)
                    textFormat: Text.PlainText
                    maximumLineCount: 1
                    color: Theme.textSecondary
                    font.family: Theme.fontFamily
                    font.pixelSize: Theme.textSm
                    font.weight: Theme.weightMedium
                }

                Text {
                    objectName: "_value"
                    x: _label.x + _label.width + Theme.sp4
                    width: Math.max(0, (_pill.visible ? _pill.x - Theme.sp4 : _row.width - Theme.sp4) - x)
                    anchors.verticalCenter: parent.verticalCenter
                    text: _row._value
                    textFormat: Text.PlainText
                    maximumLineCount: 1
                    elide: Text.ElideRight
                    color: Theme.textPrimary
                    font.family: Theme.fontFamily
                    font.pixelSize: Theme.textSm
                }

                Rectangle {
                    id: _pill
                    objectName: "_pill"
                    visible: !!_row.modelData && _row.modelData.badge === true
                    anchors.right: parent.right
                    anchors.rightMargin: Theme.sp4
                    anchors.verticalCenter: parent.verticalCenter
                    width: _pillText.implicitWidth + 2 * Theme.sp2
                    height: 20
                    radius: Theme.radiusSm
                    color: Theme.primarySubtle

                    Text {
                        id: _pillText
                        objectName: "_pillText"
                        anchors.centerIn: parent
                        text: _row._value
                        textFormat: Text.PlainText
                        maximumLineCount: 1
                        color: Theme.primaryText
                        font.family: Theme.fontFamily
                        font.pixelSize: Theme.textXs
                        font.weight: Theme.weightSemibold
                    }
                }
            }
        }
    }
}
