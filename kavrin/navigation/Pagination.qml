pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import Kavrin

// Page navigation: previous, a page list with ellipses for the runs left out,
// next. It only asks for a page through pageChanged; the host loads it and
// assigns currentPage, which this control never writes.
Item {
    id: root
    // One Tab stop: Left and Right ask for the previous and the next page,
    // Home and End for the first and the last.
    activeFocusOnTab: totalPages > 1
    Accessible.role: Accessible.PageTabList
    Accessible.name: "Page " + currentPage + " of " + totalPages
    Accessible.focusable: totalPages > 1
    Keys.onPressed: event => {
        let page = -1
        switch (event.key) {
        case Qt.Key_Left: page = currentPage - 1; break
        case Qt.Key_Right: page = currentPage + 1; break
        case Qt.Key_Home: page = 1; break
        case Qt.Key_End: page = totalPages; break
        default: return
        }
        event.accepted = true
        if (page >= 1 && page <= totalPages && page !== currentPage)
            pageChanged(page)
    }

    FocusRing {
        objectName: "_focusRing"
        shapeRadius: Theme.radiusSm
    }


    property int currentPage: 1
    property int totalPages: 1
    property int windowSize: 3

    // A request, not a change notification: there is no property "page".
    signal pageChanged(int page)

    readonly property var _pages: root._pageList(currentPage, totalPages, windowSize)
    readonly property real _btnSz: 32

    implicitWidth: _row.implicitWidth
    implicitHeight: _row.implicitHeight

    // Page numbers, with -1 standing for an ellipsis, in display order.
    function _pageList(cur, total, win) {
        if (total <= 0)
            return []
        const list = []
        if (total <= win + 2) {
            for (let p = 1; p <= total; ++p)
                list.push(p)
            return list
        }
        const half = Math.floor(win / 2)
        let start = Math.max(2, cur - half)
        let end = Math.min(total - 1, cur + half)
        if (cur - half <= 1)
            end = Math.min(total - 1, 1 + win)
        else if (cur + half >= total)
            start = Math.max(2, total - win)
        list.push(1)
        if (start > 2)
            list.push(-1)
        for (let p = start; p <= end; ++p)
            list.push(p)
        if (end < total - 1)
            list.push(-1)
        list.push(total)
        return list
    }

    component ArrowButton: Rectangle {
        id: _arrow
        property bool active: false
        property string glyph: ""
        signal clicked()
        implicitWidth: root._btnSz
        implicitHeight: root._btnSz
        radius: Theme.radiusSm
        color: active && _arrowHover.hovered ? Theme.hover : "transparent"
        Behavior on color { ColorAnimation { duration: Theme.durationFast } }
        Icon {
            anchors.centerIn: parent
            name: _arrow.glyph
            size: 14
            color: _arrow.active ? Theme.textPrimary : Theme.textDisabled
        }
        HoverHandler { id: _arrowHover; objectName: "_hover"; enabled: _arrow.active }
        MouseArea {
            objectName: "_area"
            anchors.fill: parent
            enabled: _arrow.active
            cursorShape: Qt.PointingHandCursor
            onClicked: _arrow.clicked()
        }
    }

    RowLayout {
        id: _row
        spacing: Theme.sp1

        ArrowButton {
            objectName: "_prev"
            glyph: Icons.caretLeft
            active: root.currentPage > 1
            onClicked: root.pageChanged(root.currentPage - 1)
        }

        Repeater {
            model: root._pages
            delegate: Rectangle {
                id: _page
                required property var modelData
                required property int index
                readonly property bool isEllipsis: modelData === -1
                readonly property bool isCurrent: modelData === root.currentPage
                readonly property bool _live: !isEllipsis && !isCurrent
                objectName: "_page" + index
                implicitWidth: root._btnSz
                implicitHeight: root._btnSz
                radius: Theme.radiusSm
                color: isCurrent ? Theme.primary
                     : (_live && _pageHover.hovered ? Theme.hover : "transparent")
                Behavior on color { ColorAnimation { duration: Theme.durationFast } }

                Text {
                    objectName: "_label"
                    anchors.centerIn: parent
                    text: _page.isEllipsis ? "…" : String(_page.modelData)
                    textFormat: Text.PlainText
                    color: _page.isCurrent ? Theme.textOnPrimary
                         : (_page.isEllipsis ? Theme.textDisabled : Theme.textPrimary)
                    font.family: Theme.fontFamily
                    font.pixelSize: Theme.textSm
                    font.weight: _page.isCurrent ? Theme.weightSemibold : Theme.weightRegular
                }
                HoverHandler { id: _pageHover; objectName: "_hover"; enabled: _page._live }
                MouseArea {
                    objectName: "_area"
                    anchors.fill: parent
                    enabled: _page._live
                    cursorShape: Qt.PointingHandCursor
                    onClicked: root.pageChanged(_page.modelData)
                }
            }
        }

        ArrowButton {
            objectName: "_next"
            glyph: Icons.caretRight
            active: root.currentPage < root.totalPages
            onClicked: root.pageChanged(root.currentPage + 1)
        }
    }
}
