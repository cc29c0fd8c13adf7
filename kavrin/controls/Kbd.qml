pragma ComponentBehavior: Bound
import QtQuick
import Kavrin

// A shortcut drawn as keycaps: one per element of `keys`, or per key name of
// the "+"-joined `shortcut` while `keys` is empty. Labels go through
// KeyLabels.key, so "Ctrl" prints as the user's keyboard names it.
Item {
    id: root

    property string shortcut: ""
    property var keys: []
    property bool nativeKeys: true

    readonly property var _keys: {
        if (keys && keys.length > 0) {
            const given = []
            for (let i = 0; i < keys.length; ++i)
                given.push(keys[i])
            return given
        }
        if (shortcut === "")
            return []
        const parts = []
        const pieces = shortcut.split("+")
        for (let i = 0; i < pieces.length; ++i) {
            const piece = pieces[i].trim()
            if (piece !== "")
                parts.push(piece)
        }
        return parts
    }

    implicitWidth: _keys.length > 0 ? _row.implicitWidth : 0
    implicitHeight: _keys.length > 0 ? _row.implicitHeight : 0

    // A positioner rather than a layout: it keeps the keycaps' fractional
    // widths, so the row is exactly their sum and the gaps.
    Row {
        id: _row
        objectName: "_row"
        spacing: Theme.sp1

        Repeater {
            model: root._keys

            Item {
                id: _cap
                objectName: "_cap"
                required property var modelData
                required property int index
                readonly property string label: root.nativeKeys ? String(KeyLabels.key(String(modelData))) : String(modelData)

                implicitHeight: 20
                implicitWidth: _label.implicitWidth + 2 * Theme.sp2

                Rectangle {
                    objectName: "_depth"
                    anchors.fill: parent
                    radius: Theme.radiusXs
                    color: Theme.borderStrong
                }

                Rectangle {
                    id: _face
                    objectName: "_face"
                    anchors.fill: parent
                    anchors.bottomMargin: 2
                    radius: Theme.radiusXs
                    color: Theme.panel
                    border.width: 1
                    border.color: Theme.border

                    Text {
                        id: _label
                        objectName: "_label"
                        anchors.centerIn: parent
                        text: _cap.label
                        textFormat: Text.PlainText
                        maximumLineCount: 1
                        color: Theme.textSecondary
                        font.family: Theme.fontFamilyMono
                        font.pixelSize: Theme.textXs
                        font.weight: Theme.weightMedium
                    }
                }
            }
        }
    }
}
