pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import Kavrin

// A tab header joined to a stack of pages: the items declared inside are the
// pages, `model` lists the tabs, and tab i selects page i. The header comes
// in the "underline", "pill" and "card" looks.
Item {
    id: root

    default property alias content: _stack.children
    property var model: []
    property int currentIndex: 0
    property string variant: "underline"
    property bool fullWidth: false

    signal tabChanged(int index)

    readonly property bool _pill: variant === "pill"
    readonly property bool _card: variant === "card"
    readonly property bool _underline: variant === "underline"
    readonly property int _count: model ? (model.length || 0) : 0

    // The value given at creation is no change.
    property bool _ready: false
    onCurrentIndexChanged: {
        if (_ready)
            tabChanged(currentIndex)
    }
    Component.onCompleted: _ready = true

    implicitWidth: 400
    implicitHeight: _header.height + _stack.implicitHeight

    Item {
        id: _header
        objectName: "_header"
        width: parent.width
        height: root._pill ? 44 : 40

        // The strip is one Tab stop, as a platform tab bar: Left and Right
        // choose the neighbouring tab, Home and End the first and the last.
        activeFocusOnTab: true
        Accessible.role: Accessible.PageTabList
        Accessible.name: {
            const m = root._count > 0 && root.currentIndex >= 0 && root.currentIndex < root._count
                ? root.model[root.currentIndex] : null
            return typeof m === "string" ? m
                : m !== null && typeof m === "object" && m.label !== undefined && m.label !== null ? String(m.label) : ""
        }
        Accessible.focusable: true
        Keys.onPressed: event => {
            let next = -1
            switch (event.key) {
            case Qt.Key_Left: next = root.currentIndex - 1; break
            case Qt.Key_Right: next = root.currentIndex + 1; break
            case Qt.Key_Home: next = 0; break
            case Qt.Key_End: next = root._count - 1; break
            default: return
            }
            event.accepted = true
            if (next >= 0 && next < root._count)
                root.currentIndex = next
        }

        FocusRing {
            objectName: "_focusRing"
            gap: 0
        }

        Rectangle {
            objectName: "_bottomLine"
            visible: root._underline
            anchors.left: parent.left
            anchors.right: parent.right
            anchors.bottom: parent.bottom
            height: 1
            color: Theme.border
        }

        Rectangle {
            objectName: "_tray"
            visible: root._pill || root._card
            anchors.fill: parent
            color: Theme.panel
            radius: root._pill ? Theme.radiusMd : 0
            border.width: 1
            border.color: root._card ? Theme.border : "transparent"
        }

        Row {
            id: _tabRow
            objectName: "_tabRow"
            x: root._pill ? Theme.sp1 : 0
            y: 0
            height: parent.height

            Repeater {
                model: root.model
                delegate: Item {
                    id: _tab
                    objectName: "_tab"
                    required property var modelData
                    required property int index

                    readonly property bool _isMap: modelData !== null && typeof modelData === "object"
                    readonly property string _label: typeof modelData === "string" ? modelData
                        : _isMap && modelData.label !== undefined && modelData.label !== null ? String(modelData.label)
                        : ""
                    readonly property string _icon: _isMap && modelData.icon ? String(modelData.icon) : ""
                    readonly property bool _sel: index === root.currentIndex

                    width: root.fullWidth ? root.width / root._count : Math.max(80, _tabInner.width + 2 * Theme.sp4)
                    height: _header.height

                    Rectangle {
                        objectName: "_pillMarker"
                        visible: root._pill && _tab._sel
                        anchors.fill: parent
                        anchors.margins: Theme.sp1
                        radius: Theme.radiusSm
                        color: Theme.surface
                        border.width: 1
                        border.color: Theme.border
                    }

                    Rectangle {
                        objectName: "_underlineMarker"
                        visible: root._underline && _tab._sel
                        anchors.left: parent.left
                        anchors.right: parent.right
                        anchors.bottom: parent.bottom
                        height: 2
                        color: Theme.primary
                    }

                    Rectangle {
                        objectName: "_cardMarker"
                        visible: root._card && _tab._sel
                        anchors.fill: parent
                        color: Theme.surface
                        border.width: 1
                        border.color: Theme.border

                        Rectangle {
                            anchors.left: parent.left
                            anchors.right: parent.right
                            anchors.bottom: parent.bottom
                            height: 1
                            color: Theme.surface
                        }
                    }

                    Row {
                        id: _tabInner
                        objectName: "_tabInner"
                        anchors.centerIn: parent
                        spacing: Theme.sp2

                        Icon {
                            objectName: "_tabIcon"
                            anchors.verticalCenter: parent.verticalCenter
                            visible: _tab._icon !== ""
                            name: _tab._icon
                            size: 14
                            color: _tab._sel ? Theme.primary : Theme.textSecondary
                            Behavior on color { ColorAnimation { duration: Theme.durationFast } }
                        }

                        Text {
                            objectName: "_tabLabel"
                            anchors.verticalCenter: parent.verticalCenter
                            text: _tab._label
                            textFormat: Text.PlainText
                            maximumLineCount: 1
                            // The accent as small text: the accent itself only
                            // just reaches 4.5:1 on the page.
                            color: !_tab._sel ? Theme.textSecondary : root._underline ? Theme.primaryText : Theme.textPrimary
                            font.family: Theme.fontFamily
                            font.pixelSize: Theme.textSm
                            font.weight: _tab._sel ? Theme.weightSemibold : Theme.weightRegular
                            Behavior on color { ColorAnimation { duration: Theme.durationFast } }
                        }
                    }

                    MouseArea {
                        objectName: "_tabMouse"
                        anchors.fill: parent
                        cursorShape: Qt.PointingHandCursor
                        onClicked: root.currentIndex = _tab.index
                    }
                }
            }
        }
    }

    StackLayout {
        id: _stack
        objectName: "_stack"
        anchors.top: _header.bottom
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        currentIndex: root.currentIndex
    }
}
