pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls.Basic as QQC
import Kavrin
import "keyactions.js" as KeyActions
import "NumberFormat.js" as NumberFormat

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

    function _goTo(page) {
        const p = Math.max(1, Math.min(pageCount, page))
        if (p === currentPage)
            return
        currentPage = p
        pageChanged(currentPage)
    }
    // A step out stops at 20 % and a step in at 300 %; a host's scale past
    // the far end is only stepped towards the range.
    function _zoom(delta) {
        previewScale = delta < 0 ? Math.max(0.2, previewScale + delta) : Math.min(3.0, previewScale + delta)
    }

    component ToolButton: Rectangle {
        id: _button
        property string glyph
        property string label
        // False takes the button out of the Tab order (nothing to go to).
        property bool available: true
        activeFocusOnTab: available
        Accessible.role: Accessible.Button
        Accessible.name: label
        Accessible.focusable: available
        Keys.onPressed: event => {
            if (KeyActions.activates(event))
                _button.activated()
        }
        FocusRing {
            objectName: "_focusRing"
            gap: 1
            shapeRadius: 4
        }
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
                        label: "Previous page"
                        available: root._canPrev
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
                        label: "Next page"
                        available: root._canNext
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
                        label: "Zoom out"
                        glyph: Icons.minus
                        onActivated: root._zoom(-0.1)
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
                        label: "Zoom in"
                        glyph: Icons.plus
                        onActivated: root._zoom(0.1)
                    }
                    Rectangle { width: 1; height: 20; color: "#444" }
                    Text {
                        objectName: "_sizeLabel"
                        anchors.verticalCenter: parent.verticalCenter
                        text: root.pageWidthMm + "×" + root.pageHeightMm + "mm"
                        textFormat: Text.PlainText
                        // A quieter grey than the other labels that still
                        // reads at 5.9:1 on the tool bar's lighter fill.
                        color: "#bdbdbd"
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

                // The page from the keyboard: the arrows scroll it, Page Up
                // and Page Down turn to the previous and next page, Home and
                // End to the first and last, + and - zoom.
                activeFocusOnTab: true
                Accessible.role: Accessible.Pane
                Accessible.name: "Page " + NumberFormat.plain(root.currentPage) + " of " + NumberFormat.plain(root.pageCount)
                Accessible.description: NumberFormat.percent(root.previewScale)
                Accessible.focusable: true
                Keys.onPressed: event => {
                    const k = event.key
                    const f = _pageArea
                    if (k === Qt.Key_Up || k === Qt.Key_Down)
                        f.contentY = Math.max(0, Math.min(f.contentHeight - f.height, f.contentY + (k === Qt.Key_Up ? -40 : 40)))
                    else if (k === Qt.Key_Left || k === Qt.Key_Right)
                        f.contentX = Math.max(0, Math.min(f.contentWidth - f.width, f.contentX + (k === Qt.Key_Left ? -40 : 40)))
                    else if (k === Qt.Key_PageUp)
                        root._goTo(root.currentPage - 1)
                    else if (k === Qt.Key_PageDown)
                        root._goTo(root.currentPage + 1)
                    else if (k === Qt.Key_Home)
                        root._goTo(1)
                    else if (k === Qt.Key_End)
                        root._goTo(root.pageCount)
                    else if (k === Qt.Key_Plus || k === Qt.Key_Equal)
                        root._zoom(0.1)
                    else if (k === Qt.Key_Minus)
                        root._zoom(-0.1)
                    else
                        return
                    event.accepted = true
                }
                FocusRing {
                    objectName: "_focusRing"
                    parent: _pageArea
                    gap: 0
                }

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
