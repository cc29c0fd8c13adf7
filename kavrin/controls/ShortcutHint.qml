pragma ComponentBehavior: Bound
import QtQuick
import Kavrin

// A keyboard shortcut as a row of small key caps, one per element of
// `keys`, labelled as the platform's keyboard prints them (through
// KeyLabels) unless nativeKeys is off. It splits nothing: "Ctrl+K" given as
// one element is one cap. Display only: no input, no signals.
Item {
    id: root

    property var keys: []
    // "sm", or anything else for the "md" metrics.
    property string size: "md"
    property bool nativeKeys: true

    readonly property real _h: size === "sm" ? 18 : 22
    readonly property real _fsz: size === "sm" ? 9 : Theme.textXs

    implicitWidth: _row.implicitWidth
    implicitHeight: _h

    Row {
        id: _row
        objectName: "_row"
        spacing: 2

        Repeater {
            model: root.keys

            Rectangle {
                id: _cap
                objectName: "_cap"
                required property var modelData
                readonly property string name: modelData === null || modelData === undefined ? "" : String(modelData)
                readonly property string label: root.nativeKeys ? String(KeyLabels.key(name)) : name

                width: _label.implicitWidth + 8
                height: root._h
                color: Theme.panel
                radius: Theme.radiusXs
                border.width: 1
                border.color: Theme.borderStrong

                // The thicker lower edge of a key.
                Rectangle {
                    objectName: "_edge"
                    anchors.left: parent.left
                    anchors.right: parent.right
                    anchors.bottom: parent.bottom
                    height: 2
                    radius: Theme.radiusXs
                    color: Theme.borderStrong
                }

                Text {
                    id: _label
                    objectName: "_label"
                    anchors.centerIn: parent
                    text: _cap.label
                    textFormat: Text.PlainText
                    maximumLineCount: 1
                    color: Theme.textSecondary
                    font.family: Theme.fontFamily
                    font.pixelSize: root._fsz
                    font.weight: Theme.weightMedium
                }
            }
        }
    }
}
