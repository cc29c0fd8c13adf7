pragma ComponentBehavior: Bound
import QtQuick
import Kavrin
import "Initials.js" as Initials

// Overlapping circular avatars of up to `max` people, the first on top,
// and a chip counting the rest. Display only: no input, no signals.
Item {
    id: root

    property var model: []
    property int max: 5
    property int size: 32
    property int overlap: 8

    readonly property int _length: Array.isArray(model) ? model.length : 0
    // A negative maximum shows no avatars, as 0 does, and the chip counts
    // every person.
    readonly property int _shown: Math.min(_length, Math.max(0, max))
    readonly property int _overflow: _length - _shown
    readonly property int _step: size - overlap

    implicitWidth: _shown * _step + overlap + (_overflow > 0 ? _step : 0)
    implicitHeight: size

    Repeater {
        objectName: "_avatars"
        model: root._shown
        delegate: Item {
            id: avatar
            required property int index
            readonly property var _item: {
                const e = Array.isArray(root.model) ? root.model[index] : undefined
                return e !== null && typeof e === "object" ? e : ({})
            }
            readonly property string _initials: Initials.initials(_item.name)
            objectName: "_avatar" + index
            x: index * root._step
            z: root._shown - index
            width: root.size
            height: root.size

            Rectangle {
                id: _circle
                objectName: "_circle"
                anchors.fill: parent
                radius: root.size / 2
                color: avatar._item.color === undefined || avatar._item.color === null
                    ? Theme.primary : avatar._item.color
                border.width: 2
                border.color: Theme.surface
            }
            Image {
                objectName: "_photo"
                anchors.fill: parent
                source: avatar._item.src === undefined || avatar._item.src === null ? "" : String(avatar._item.src)
                fillMode: Image.PreserveAspectCrop
                visible: source.toString() !== "" && status === Image.Ready
            }
            Text {
                objectName: "_initialsText"
                anchors.centerIn: parent
                text: avatar._initials
                textFormat: Text.PlainText
                maximumLineCount: 1
                color: Theme.textOn(_circle.color)
                font.family: Theme.fontFamily
                font.pixelSize: Math.round(root.size * 0.32)
                font.weight: Theme.weightSemibold
            }
        }
    }

    Rectangle {
        objectName: "_chip"
        visible: root._overflow > 0
        x: root._shown * root._step
        z: 0
        width: root.size
        height: root.size
        radius: root.size / 2
        color: Theme.surfaceVariant
        border.width: 2
        border.color: Theme.surface
        Text {
            objectName: "_chipText"
            anchors.centerIn: parent
            text: "+" + root._overflow
            color: Theme.textSecondary
            font.family: Theme.fontFamily
            font.pixelSize: Math.round(root.size * 0.28)
            font.weight: Theme.weightSemibold
        }
    }
}
