pragma ComponentBehavior: Bound
import QtQuick
import Kavrin

// A strip of text tabs with an underline under the selected one. It holds no
// pages: it shows which index is current and reports clicks; the host switches
// its own pages.
Item {
    id: root

    property var model: []
    property int currentIndex: 0
    property real tabMinWidth: 80
    property real tabHeight: 44
    property real indicatorHeight: 2

    signal tabClicked(int index)

    implicitHeight: tabHeight
    implicitWidth: _natural

    // Given less width than its tabs want, the bar narrows their sides
    // evenly, down to Theme.sp2 each, before its tabs run past its edge; a
    // host that scrolls the bar then only scrolls what still does not fit.
    // The tabs' widths summed in one walk: as they want to be, and each
    // narrowed to its label and Theme.sp2 on each side.
    readonly property var _widths: {
        let natural = 0
        let compact = 0
        const tabs = _row.children
        for (let i = 0; i < tabs.length; ++i) {
            if (tabs[i].naturalWidth !== undefined)
                natural += tabs[i].naturalWidth
            if (tabs[i].compactWidth !== undefined)
                compact += tabs[i].compactWidth
        }
        return { natural: natural, compact: compact }
    }
    readonly property real _natural: _widths.natural
    // The least width the tabs take: a host laying the bar out beside other
    // items can keep this much for it.
    readonly property real compactWidth: _compact
    readonly property real _compact: _widths.compact
    readonly property real _squeeze: width >= _natural || _natural <= _compact
                                     ? 0 : Math.min(1, (_natural - width) / (_natural - _compact))

    // One Tab stop, as a platform tab bar: Left and Right select the
    // neighbouring tab, Home and End the first and the last, each reported
    // as a click is.
    readonly property int _count: model ? model.length || 0 : 0
    activeFocusOnTab: true
    Accessible.role: Accessible.PageTabList
    Accessible.name: currentIndex >= 0 && currentIndex < _count ? String(model[currentIndex]) : ""
    Accessible.focusable: true
    Keys.onPressed: event => {
        let next = -1
        switch (event.key) {
        case Qt.Key_Left: next = currentIndex - 1; break
        case Qt.Key_Right: next = currentIndex + 1; break
        case Qt.Key_Home: next = 0; break
        case Qt.Key_End: next = _count - 1; break
        default: return
        }
        event.accepted = true
        if (next < 0 || next >= _count || next === currentIndex)
            return
        currentIndex = next
        tabClicked(next)
    }

    Row {
        id: _row
        anchors.left: parent.left
        anchors.top: parent.top
        height: parent.height
        spacing: 0

        Repeater {
            model: root.model

            delegate: Item {
                id: _tab

                required property string modelData
                required property int index
                readonly property bool selected: root.currentIndex === index

                readonly property real naturalWidth: Math.max(root.tabMinWidth, _label.implicitWidth + 2 * Theme.sp5)
                readonly property real compactWidth: Math.min(naturalWidth, _label.implicitWidth + 2 * Theme.sp2)
                width: naturalWidth - root._squeeze * (naturalWidth - compactWidth)
                height: root.tabHeight

                Text {
                    id: _label
                    anchors.centerIn: parent
                    text: _tab.modelData
                    textFormat: Text.PlainText
                    font.family: Theme.fontFamily
                    font.pixelSize: Theme.textSm
                    font.weight: _tab.selected ? Theme.weightSemibold : Theme.weightRegular
                    color: _tab.selected ? Theme.primaryText
                                         : (_tabMouse.containsMouse ? Theme.textPrimary : Theme.textSecondary)
                    Behavior on color {
                        ColorAnimation { duration: Theme.durationFast }
                    }
                }

                Rectangle {
                    id: _underline
                    anchors.left: parent.left
                    anchors.right: parent.right
                    anchors.bottom: parent.bottom
                    height: root.indicatorHeight
                    radius: 1
                    color: _tab.selected ? Theme.primary : "transparent"
                    Behavior on color {
                        ColorAnimation { duration: Theme.durationFast }
                    }
                }

                MouseArea {
                    id: _tabMouse
                    anchors.fill: parent
                    hoverEnabled: true
                    cursorShape: Qt.PointingHandCursor
                    onClicked: {
                        root.currentIndex = _tab.index;
                        root.tabClicked(_tab.index);
                    }
                }
            }
        }
    }

    FocusRing {
        objectName: "_focusRing"
        gap: 0
    }
}
