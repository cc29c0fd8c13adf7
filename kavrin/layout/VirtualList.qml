pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls.Basic as QQC
import Kavrin
import "scrollkeys.js" as ScrollKeys

// A list view for long lists: only the rows near the visible area exist,
// rows of a known height are pooled and handed on instead of destroyed, and
// an empty state stands in while there are no rows. The host's model and
// delegate pass through unchanged; the list never sets the current row.
Item {
    id: root

    property var model: null
    property Component delegate: null
    property real itemHeight: 0
    // The trailing underscore keeps these apart from the item's own members.
    property real spacing_: 0
    property bool clip_: true
    property string emptyIcon: Icons.list
    property string emptyTitle: "Nothing here yet"
    property string emptyBody: ""
    readonly property int count: _list.count
    readonly property int currentIndex: _list.currentIndex

    function positionAt(index) {
        const i = Math.trunc(Number(index))
        _list.positionViewAtIndex(isFinite(i) ? i : 0, ListView.Contain)
    }

    implicitWidth: 300
    implicitHeight: 400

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
        model: root.model
        delegate: root.delegate
        spacing: root.spacing_
        clip: root.clip_
        // Ten rows' worth when the row height is known.
        cacheBuffer: root.itemHeight > 0 ? Math.trunc(root.itemHeight * 10) : 800

        // Pooling is safe only when every row has the promised height, and
        // is decided when a delegate arrives; it is never taken back.
        function _considerReuse() {
            if (root.itemHeight > 0)
                reuseItems = true
        }
        onDelegateChanged: _considerReuse()
        Component.onCompleted: {
            if (delegate)
                _considerReuse()
        }

        QQC.ScrollBar.vertical: QQC.ScrollBar {
            id: _bar
            objectName: "_bar"
            width: 6
            policy: _list.contentHeight > _list.height ? QQC.ScrollBar.AlwaysOn : QQC.ScrollBar.AsNeeded

            HoverHandler {
                id: _barHover
                objectName: "_barHover"
            }

            contentItem: Rectangle {
                objectName: "_handle"
                implicitWidth: 6
                radius: 3
                color: _bar.pressed ? Theme.textSecondary : _barHover.hovered ? Theme.textDisabled : Theme.border
                Behavior on color {
                    ColorAnimation {
                        objectName: "_handleFade"
                        duration: Theme.durationFast
                    }
                }
            }
            background: Rectangle {
                objectName: "_track"
                implicitWidth: 6
                color: "transparent"
            }
        }
    }

    // Over the list's area, outside its content, so it stays put.
    Item {
        id: _empty
        objectName: "_empty"
        anchors.fill: _list
        visible: root.count === 0

        Column {
            objectName: "_emptyColumn"
            anchors.centerIn: parent
            spacing: Theme.sp3

            Icon {
                objectName: "_emptyIcon"
                anchors.horizontalCenter: parent.horizontalCenter
                name: root.emptyIcon
                size: 40
                color: Theme.textDisabled
            }

            Text {
                objectName: "_emptyTitle"
                anchors.horizontalCenter: parent.horizontalCenter
                text: root.emptyTitle
                textFormat: Text.PlainText
                maximumLineCount: 1
                color: Theme.textSecondary
                font.family: Theme.fontFamily
                font.pixelSize: Theme.textBase
                font.weight: Theme.weightMedium
            }

            Text {
                objectName: "_emptyBody"
                anchors.horizontalCenter: parent.horizontalCenter
                visible: root.emptyBody !== ""
                text: root.emptyBody
                textFormat: Text.PlainText
                horizontalAlignment: Text.AlignHCenter
                color: Theme.textDisabled
                font.family: Theme.fontFamily
                font.pixelSize: Theme.textSm
            }
        }
    }
}
