pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import Kavrin
import "chartutil.js" as ChartUtil

// A documentation box that sets a note, tip, warning or danger apart: a tint
// with an accent border and stripe, a heading with the type's glyph, an
// optional message and a body for the declared children.
Item {
    id: root

    enum Type { Note, Tip, Warning, Danger }

    property int type: Callout.Type.Note
    property string title: ""
    property string message: ""
    default property alias content: _body.data

    readonly property color _accent: type === Callout.Type.Tip ? Theme.success
        : type === Callout.Type.Warning ? Theme.warning
        : type === Callout.Type.Danger ? Theme.error
        : Theme.info
    readonly property color _subtle: type === Callout.Type.Tip ? Theme.successSubtle
        : type === Callout.Type.Warning ? Theme.warningSubtle
        : type === Callout.Type.Danger ? Theme.errorSubtle
        : Theme.infoSubtle
    readonly property string _icon: type === Callout.Type.Tip ? Icons.lightbulb
        : type === Callout.Type.Warning ? Icons.warningCircle
        : type === Callout.Type.Danger ? Icons.xCircle
        : Icons.info
    readonly property string _label: type === Callout.Type.Tip ? "Tip"
        : type === Callout.Type.Warning ? "Warning"
        : type === Callout.Type.Danger ? "Danger"
        : "Note"

    implicitWidth: 300
    implicitHeight: _col.implicitHeight + 2 * Theme.sp4

    Rectangle {
        objectName: "_background"
        anchors.fill: parent
        color: root._subtle
        radius: Theme.radiusMd
        border.width: 1
        border.color: root._accent
    }

    Rectangle {
        objectName: "_stripe"
        anchors.left: parent.left
        anchors.top: parent.top
        anchors.bottom: parent.bottom
        width: 4
        radius: Theme.radiusMd
        color: root._accent
    }

    ColumnLayout {
        id: _col
        objectName: "_col"
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.top: parent.top
        anchors.topMargin: Theme.sp4
        anchors.leftMargin: Theme.sp4 + 4
        anchors.rightMargin: Theme.sp4
        spacing: Theme.sp2

        RowLayout {
            objectName: "_header"
            spacing: Theme.sp2

            Icon {
                objectName: "_glyph"
                name: root._icon
                size: 16
                color: root._accent
            }

            Text {
                objectName: "_heading"
                text: root.title !== "" ? root.title : root._label
                textFormat: Text.PlainText
                maximumLineCount: 1
                // The accent, taken toward the text colour as far as the
                // heading needs to read on the tint with room to spare:
                // state colours reach only 4.5:1 on their tints in some
                // themes, which a renderer's thinner glyphs fall below.
                color: ChartUtil.readable(root._accent, Theme.textPrimary, [root._subtle], 5.5)
                font.family: Theme.fontFamily
                font.pixelSize: Theme.textSm
                font.weight: Theme.weightSemibold
            }
        }

        Text {
            objectName: "_message"
            Layout.fillWidth: true
            visible: root.message !== ""
            text: root.message
            textFormat: Text.PlainText
            wrapMode: Text.WordWrap
            color: Theme.textSecondary
            font.family: Theme.fontFamily
            font.pixelSize: Theme.textSm
        }

        // Visible only with child items; it neither places nor sizes them.
        Item {
            id: _body
            objectName: "_body"
            Layout.fillWidth: true
            visible: children.length > 0
            implicitHeight: childrenRect.height
        }
    }
}
