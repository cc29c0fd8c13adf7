pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls.Basic as QQC
import Kavrin

// One page of host content on a sheet of paper of a given size in
// millimetres, on a grey desk, with page navigation and zoom. The host owns
// the pages: it lays out a page in pixels at 96 dpi inside the component and
// shows another page's content when told the page changed.
Item {
    id: root

    property int pageCount: 1
    property int currentPage: 1
    property real pageWidthMm: 210
    property real pageHeightMm: 297
    property real previewScale: 0.8
    property string paperColor: "#ffffff"
    default property alias pageContent: _pageContent.data

    signal pageChanged(int page)

    readonly property real _pxPerMm: 96 / 25.4
    readonly property real _pw: pageWidthMm * _pxPerMm * previewScale
    readonly property real _ph: pageHeightMm * _pxPerMm * previewScale
    readonly property bool _canPrev: currentPage > 1
    readonly property bool _canNext: currentPage < pageCount

    implicitWidth: 540
    implicitHeight: 480

    component ToolButton: Rectangle {
        id: _button
        property string glyph
        property int glyphSize: 14
        property color glyphColor: "#cccccc"
        property bool tinted: _hover.hovered
        signal activated()
        width: 28
        height: 28
        radius: 4
        color: tinted ? Qt.rgba(1, 1, 1, 0x22 / 255) : "transparent"

        HoverHandler { id: _hover }

        Icon {
            anchors.centerIn: parent
            name: _button.glyph
            color: _button.glyphColor
            size: _button.glyphSize
        }
        MouseArea {
            anchors.fill: parent
            cursorShape: Qt.PointingHandCursor
            onClicked: _button.activated()
        }
    }

    Rectangle {
        id: _frame
        objectName: "_frame"
        anchors.fill: parent
        radius: Theme.radiusMd
        color: Theme.dark ? "#282828" : "#555555"
        border.width: 1
        border.color: Theme.border
        clip: true

        Column {
            anchors.fill: parent
            spacing: 0

            Rectangle {
                id: _toolBar
                objectName: "_toolBar"
                width: parent.width
                height: 40
                color: Theme.dark ? "#1e1e1e" : "#3c3c3c"

                Rectangle {
                    anchors.bottom: parent.bottom
                    width: parent.width
                    height: 1
                    color: "#222"
                }

                Row {
                    objectName: "_controls"
                    anchors.centerIn: parent
                    height: 28
                    spacing: Theme.sp3

                    ToolButton {
                        objectName: "_prevButton"
                        glyph: Icons.caretLeft
                        glyphSize: 11
                        glyphColor: root._canPrev ? "#ffffff" : "#666"
                        tinted: root._canPrev && _prevHover.hovered
                        HoverHandler { id: _prevHover }
                        onActivated: if (root._canPrev) {
                            root.currentPage = root.currentPage - 1
                            root.pageChanged(root.currentPage)
                        }
                    }
                    Text {
                        objectName: "_pageLabel"
                        anchors.verticalCenter: parent.verticalCenter
                        text: "Page " + root.currentPage + " of " + root.pageCount
                        textFormat: Text.PlainText
                        color: "#cccccc"
                        font.family: Theme.fontFamily
                        font.pixelSize: Theme.textSm
                    }
                    ToolButton {
                        objectName: "_nextButton"
                        glyph: Icons.caretRight
                        glyphSize: 11
                        glyphColor: root._canNext ? "#ffffff" : "#666"
                        tinted: root._canNext && _nextHover.hovered
                        HoverHandler { id: _nextHover }
                        onActivated: if (root._canNext) {
                            root.currentPage = root.currentPage + 1
                            root.pageChanged(root.currentPage)
                        }
                    }
                    Rectangle { width: 1; height: 20; color: "#444" }
                    ToolButton {
                        objectName: "_zoomOut"
                        glyph: Icons.minus
                        onActivated: root.previewScale = Math.max(0.2, root.previewScale - 0.1)
                    }
                    Text {
                        objectName: "_zoomLabel"
                        anchors.verticalCenter: parent.verticalCenter
                        width: 42
                        horizontalAlignment: Text.AlignHCenter
                        text: Math.round(root.previewScale * 100) + "%"
                        textFormat: Text.PlainText
                        color: "#cccccc"
                        font.family: Theme.fontFamily
                        font.pixelSize: 12
                    }
                    ToolButton {
                        objectName: "_zoomIn"
                        glyph: Icons.plus
                        onActivated: root.previewScale = Math.min(3.0, root.previewScale + 0.1)
                    }
                    Rectangle { width: 1; height: 20; color: "#444" }
                    Text {
                        objectName: "_sizeLabel"
                        anchors.verticalCenter: parent.verticalCenter
                        text: root.pageWidthMm + "×" + root.pageHeightMm + "mm"
                        textFormat: Text.PlainText
                        color: "#888888"
                        font.family: Theme.fontFamily
                        font.pixelSize: 11
                    }
                }
            }

            Flickable {
                id: _pageArea
                objectName: "_pageArea"
                width: parent.width
                height: root.height - 40
                clip: true
                contentWidth: Math.max(width, root._pw + 40)
                contentHeight: Math.max(height, root._ph + 40)

                QQC.ScrollBar.horizontal: QQC.ScrollBar { policy: QQC.ScrollBar.AsNeeded }
                QQC.ScrollBar.vertical: QQC.ScrollBar { policy: QQC.ScrollBar.AsNeeded }

                Rectangle {
                    objectName: "_shadow"
                    x: _paper.x + 4
                    y: _paper.y + 4
                    width: root._pw
                    height: root._ph
                    radius: 2
                    color: Qt.rgba(0, 0, 0, 0x60 / 255)
                }

                Rectangle {
                    id: _paper
                    objectName: "_paper"
                    x: (_pageArea.contentWidth - root._pw) / 2
                    y: (_pageArea.contentHeight - root._ph) / 2
                    width: root._pw
                    height: root._ph
                    radius: 2
                    color: root.paperColor
                    clip: true

                    Item {
                        id: _pageContent
                        objectName: "_pageContent"
                        width: root.pageWidthMm * root._pxPerMm
                        height: root.pageHeightMm * root._pxPerMm
                        transformOrigin: Item.TopLeft
                        scale: root.previewScale
                    }

                    Rectangle {
                        objectName: "_pageBorder"
                        anchors.fill: parent
                        radius: 2
                        color: "transparent"
                        border.width: 1
                        border.color: "#cccccc"
                    }
                }
            }
        }
    }
}
