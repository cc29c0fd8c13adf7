pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls.Basic as QQC
import Kavrin
import "scrollkeys.js" as ScrollKeys

// A list view that asks its host for more rows (loadMore) while the view
// stands near the end of its content and nothing is loading, and shows a
// spinner below the last row while the host loads. The host owns the model,
// the fetch and `loading`; the list only decides when to ask.
Item {
    id: root

    property alias model: _list.model
    property alias delegate: _list.delegate
    property alias currentIndex: _list.currentIndex
    property alias spacing: _list.spacing
    property alias clip: _list.clip
    property bool loading: false
    property real threshold: 120

    signal loadMore()

    implicitWidth: 400
    implicitHeight: 300

    // A page that ends within the threshold, or a view that grows, would
    // otherwise wait for a scroll that may never come.
    onLoadingChanged: {
        if (!loading)
            Qt.callLater(_list._checkSettled)
    }

    // A Tab stop while there is something to scroll: the keys scroll it.
    activeFocusOnTab: ScrollKeys.overflows(_list)
    Keys.onPressed: event => ScrollKeys.scroll(_list, event, 40)
    Accessible.role: Accessible.List
    Accessible.name: "List"
    Accessible.focusable: activeFocusOnTab

    FocusRing {
        objectName: "_focusRing"
        gap: -2
        shapeRadius: 2
    }

    ListView {
        id: _list
        objectName: "_list"
        anchors.fill: parent
        clip: true

        function _checkLoadMore() {
            if (root.loading)
                return
            if (!(contentHeight > height))
                return
            if (contentHeight - (contentY + height) < root.threshold)
                root.loadMore()
        }

        // The same test once the view has laid out what the host changed.
        // The view reports a new count before it has measured the new rows,
        // and rows appended just before `loading` goes false are not
        // measured yet either: the stale height would ask for a page too
        // many.
        function _checkSettled() {
            forceLayout()
            _checkLoadMore()
        }

        onContentYChanged: _checkLoadMore()
        onCountChanged: Qt.callLater(_checkSettled)
        onContentHeightChanged: Qt.callLater(_checkSettled)
        onHeightChanged: Qt.callLater(_checkSettled)

        // The loading band below the last row. Qt 6.4 cannot make a view's
        // inline footer component under the bound pragma, so the band lies
        // in the content at its end and the bottom margin makes room for it.
        bottomMargin: _footer.height

        Item {
            id: _footer
            objectName: "_footer"
            parent: _list.contentItem
            y: _list.originY + _list.contentHeight
            width: _list.width
            height: root.loading ? 52 : 0
            visible: root.loading

            Spinner {
                objectName: "_spinner"
                anchors.centerIn: parent
                size: 20
                visible: root.loading
            }
        }

        QQC.ScrollBar.vertical: QQC.ScrollBar {
            objectName: "_bar"
            contentItem: Rectangle {
                objectName: "_thumb"
                radius: 3
                color: Theme.borderStrong
            }
            background: Rectangle {
                color: "transparent"
            }
        }
    }
}
