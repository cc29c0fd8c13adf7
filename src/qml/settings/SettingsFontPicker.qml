pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls.Basic as QQC
import Kavrin

// A picker of the editor's font: a styled combo box whose closed box and
// rows show each choice in the look it names. With `familyRows` the model
// is a list of family names and every row is drawn in its family; otherwise
// the model is a list of { label, value } weights and every row is drawn at
// its weight. `markedIndex` is the row of the stored choice (-1 when the box
// shows a fallback). The host writes on `activated` only.
QQC.ComboBox {
    id: root

    property bool familyRows: false
    property int markedIndex: -1
    // What the closed box draws its text in.
    property string boxFamily: Theme.fontFamily
    property int boxWeight: Font.Normal

    implicitHeight: 36
    textRole: familyRows ? "" : "label"

    background: Rectangle {
        objectName: "_box"
        implicitWidth: 120
        implicitHeight: 36
        radius: Theme.radiusSm
        color: Theme.surface
        border.width: root.popup.visible ? 2 : 1
        border.color: root.popup.visible ? Theme.primary : Theme.border
        Behavior on border.color {
            ColorAnimation { duration: Theme.durationFast }
        }
    }

    contentItem: Text {
        objectName: "_boxText"
        leftPadding: Theme.sp3
        rightPadding: root.indicator ? root.indicator.width + Theme.sp1 : 0
        text: root.displayText
        textFormat: Text.PlainText
        maximumLineCount: 1
        elide: Text.ElideRight
        verticalAlignment: Text.AlignVCenter
        color: Theme.textPrimary
        font.family: root.boxFamily
        font.weight: root.boxWeight
        font.pixelSize: Theme.textSm
    }

    delegate: QQC.ItemDelegate {
        id: _row
        required property int index
        required property var modelData
        readonly property bool marked: index === root.markedIndex
        objectName: "_row" + index
        width: ListView.view ? ListView.view.width : root.width
        height: 30
        padding: 0
        highlighted: root.highlightedIndex === index
        contentItem: Text {
            objectName: "_rowText"
            leftPadding: Theme.sp3
            text: root.familyRows ? String(_row.modelData) : String(_row.modelData.label)
            textFormat: Text.PlainText
            maximumLineCount: 1
            elide: Text.ElideRight
            verticalAlignment: Text.AlignVCenter
            color: _row.marked ? Theme.primary : Theme.textPrimary
            font.family: root.familyRows ? String(_row.modelData) : Theme.fontFamily
            font.weight: root.familyRows ? Font.Normal : Number(_row.modelData.value)
            font.pixelSize: Theme.textSm
        }
        background: Rectangle {
            color: _row.highlighted ? Qt.rgba(Theme.primary.r, Theme.primary.g, Theme.primary.b, 0.08)
                 : _row.marked ? Theme.panel : "transparent"
        }
    }

    popup: QQC.Popup {
        objectName: "_popup"
        y: root.height + 2
        width: root.width
        height: Math.min(contentItem.implicitHeight + 2 * padding, 260)
        padding: 1

        contentItem: ListView {
            objectName: "_list"
            clip: true
            implicitHeight: contentHeight
            model: root.delegateModel
            // Every family row loads its own font the first time it is drawn:
            // make only the rows in view.
            cacheBuffer: 0
            currentIndex: root.highlightedIndex
            boundsBehavior: Flickable.StopAtBounds
            flickableDirection: Flickable.VerticalFlick
            QQC.ScrollBar.vertical: QQC.ScrollBar {}
        }

        background: Rectangle {
            radius: Theme.radiusSm
            color: Theme.surface
            border.width: 1
            border.color: Theme.border
        }
    }
}
