pragma ComponentBehavior: Bound
import QtQuick
import Kavrin

// A launch screen a host lays over what loads: a logo square, a title, a
// subtitle, a progress track and a version line. When `progress` reaches 1
// it fades itself out and reports dismissed(); it takes no input and stays
// alive, what follows is the host's business.
Item {
    id: root

    property string title: "Kavrin"
    property string subtitle: "UI Component Library"
    property string version: "1.0.0"
    property string logo: ""
    property real progress: 0
    property int fadeDuration: 400

    signal dismissed()

    z: 1000
    visible: opacity > 0.005

    readonly property string _logoText: logo !== "" ? logo
        : title !== "" ? title.charAt(0).toUpperCase() : "K"
    // Set when dismissed() goes out, cleared when the opacity rises above
    // the threshold again: one report per fade-out, however many animation
    // steps land below it.
    property bool _dismissedSent: false

    onProgressChanged: {
        if (progress >= 1.0)
            opacity = 0
    }
    onOpacityChanged: {
        if (opacity <= 0.005) {
            if (!_dismissedSent) {
                _dismissedSent = true
                dismissed()
            }
        } else {
            _dismissedSent = false
        }
    }

    Behavior on opacity {
        NumberAnimation { duration: root.fadeDuration; easing.type: Easing.InQuad }
    }

    Rectangle {
        objectName: "_background"
        anchors.fill: parent
        color: Theme.background
    }

    Column {
        anchors.centerIn: parent
        spacing: Theme.sp5

        Rectangle {
            objectName: "_logoSquare"
            anchors.horizontalCenter: parent.horizontalCenter
            width: 64
            height: 64
            radius: Theme.radiusXl
            color: Theme.primary

            Text {
                objectName: "_logo"
                anchors.centerIn: parent
                text: root._logoText
                textFormat: Text.PlainText
                maximumLineCount: 1
                color: Theme.textOnPrimary
                font.family: Theme.fontFamily
                font.weight: Theme.weightBold
                font.pixelSize: root.logo !== "" ? 32 : 28
            }
        }

        Text {
            objectName: "_title"
            anchors.horizontalCenter: parent.horizontalCenter
            text: root.title
            textFormat: Text.PlainText
            maximumLineCount: 1
            color: Theme.textPrimary
            font.family: Theme.fontFamily
            font.pixelSize: Theme.text2xl
            font.weight: Theme.weightBold
        }

        Text {
            objectName: "_subtitle"
            anchors.horizontalCenter: parent.horizontalCenter
            visible: root.subtitle !== ""
            text: root.subtitle
            textFormat: Text.PlainText
            maximumLineCount: 1
            color: Theme.textSecondary
            font.family: Theme.fontFamily
            font.pixelSize: Theme.textBase
        }

        Item {
            objectName: "_track"
            anchors.horizontalCenter: parent.horizontalCenter
            width: 240
            height: 4

            Rectangle {
                anchors.fill: parent
                radius: 2
                color: Theme.panel
            }

            Rectangle {
                objectName: "_fill"
                height: 4
                radius: 2
                color: Theme.primary
                width: root.progress * 240
                Behavior on width { NumberAnimation { duration: 200; easing.type: Easing.OutCubic } }
            }
        }

        Text {
            objectName: "_version"
            anchors.horizontalCenter: parent.horizontalCenter
            visible: root.version !== ""
            text: "v" + root.version
            textFormat: Text.PlainText
            maximumLineCount: 1
            color: Theme.textDisabled
            font.family: Theme.fontFamilyMono
            font.pixelSize: Theme.textXs
        }
    }
}
