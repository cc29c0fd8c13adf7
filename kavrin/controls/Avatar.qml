pragma ComponentBehavior: Bound
import QtQuick
import Kavrin

// A person as a photo, as initials on a colour taken from the name, or as a
// person icon; a circle or a rounded square in five sizes, with an optional
// presence dot. The same name always gets the same colour.
Item {
    id: root

    enum Size { Xs, Sm, Md, Lg, Xl }
    enum Status { None, Online, Away, Busy, Offline }

    property string source: ""
    property string name: ""
    property int size: Avatar.Size.Md
    property bool square: false
    property int status: Avatar.Status.None

    // Fixed colours, not theme tokens: a loaded theme leaves them alone. Each
    // is deep enough for the white initials to reach 4.5:1 on it.
    readonly property var _palette: ["#2B6BF3", "#488240", "#B15E0B", "#DB3437", "#8661C1", "#1479C0", "#3F7E87", "#B85176"]

    readonly property real _sz: {
        switch (size) {
        case Avatar.Size.Xs: return 24
        case Avatar.Size.Sm: return 32
        case Avatar.Size.Md: return 40
        case Avatar.Size.Lg: return 56
        case Avatar.Size.Xl: return 72
        default: return 40
        }
    }
    readonly property real _radius: square ? (_sz <= 32 ? Theme.radiusSm : Theme.radiusMd) : _sz / 2
    readonly property real _dotSz: Math.max(8, Math.round(_sz * 0.22))
    readonly property string _initials: {
        const words = root.name.trim().split(/\s+/).filter(w => w.length > 0)
        if (words.length === 0)
            return ""
        const first = words[0].charAt(0)
        return (words.length > 1 ? first + words[words.length - 1].charAt(0) : first).toUpperCase()
    }
    // Over the untrimmed name, one UTF-16 unit at a time; the modulo keeps
    // it an unsigned 32-bit value (a bitwise "| 0" would turn it negative).
    readonly property int _hashIndex: {
        let h = 0
        for (let i = 0; i < root.name.length; ++i)
            h = (h * 31 + root.name.charCodeAt(i)) % 4294967296
        return h % 8
    }
    readonly property color _bgColor: name === "" ? Theme.surfaceVariant : _palette[_hashIndex]

    implicitWidth: _sz
    implicitHeight: _sz

    Rectangle {
        id: _body
        objectName: "_body"
        width: root._sz
        height: root._sz
        radius: root._radius
        color: root.source !== "" ? Theme.surfaceVariant : root._bgColor
        clip: true
        Behavior on color { ColorAnimation { duration: Theme.durationFast } }

        Image {
            id: _photo
            objectName: "_photo"
            anchors.fill: parent
            visible: root.source !== "" && _photo.status === Image.Ready
            source: root.source
            fillMode: Image.PreserveAspectCrop
            asynchronous: true
        }

        Text {
            objectName: "_initialsText"
            anchors.centerIn: parent
            visible: root.source === "" && root._initials !== ""
            text: root._initials
            textFormat: Text.PlainText
            maximumLineCount: 1
            color: "#FFFFFF"
            font.family: Theme.fontFamily
            font.pixelSize: Math.round(root._sz * 0.36)
            font.weight: Theme.weightSemibold
        }

        Icon {
            objectName: "_personIcon"
            anchors.centerIn: parent
            visible: root.source === "" && root._initials === ""
            name: Icons.user
            size: Math.round(root._sz * 0.52)
            color: Theme.textDisabled
        }
    }

    Rectangle {
        objectName: "_dot"
        visible: root.status !== Avatar.Status.None
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        width: root._dotSz
        height: root._dotSz
        radius: width / 2
        color: {
            switch (root.status) {
            case Avatar.Status.Online: return Theme.success
            case Avatar.Status.Away: return Theme.warning
            case Avatar.Status.Busy: return Theme.error
            default: return Theme.textDisabled
            }
        }
        border.width: 2
        border.color: Theme.surface
    }
}
