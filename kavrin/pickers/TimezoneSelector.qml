pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls.Basic as QQC
import Kavrin
import Kavrin.Private
import "keyactions.js" as KeyActions

// A field that shows one time zone (a city over its UTC offset) and opens a
// searchable list of 26 built-in zones below itself. The table is fixed and
// for display only: nothing here consults a zone database. `selectedZone`
// takes any text a host gives and shows it; a host that uses it as a TZ
// value or in a path checks it first (QTimeZone::isTimeZoneIdAvailable).
Item {
    id: root

    property string selectedZone: "UTC"
    property string searchText: ""

    signal zoneSelected(string timezone)

    readonly property var _zones: ["UTC", "America/New_York", "America/Chicago", "America/Denver",
        "America/Los_Angeles", "America/Anchorage", "America/Honolulu", "America/Sao_Paulo",
        "America/Argentina/Buenos_Aires", "Europe/London", "Europe/Paris", "Europe/Berlin", "Europe/Moscow",
        "Europe/Istanbul", "Africa/Cairo", "Africa/Johannesburg", "Asia/Dubai", "Asia/Kolkata", "Asia/Dhaka",
        "Asia/Bangkok", "Asia/Singapore", "Asia/Tokyo", "Asia/Seoul", "Asia/Shanghai", "Australia/Sydney",
        "Pacific/Auckland"]
    readonly property var _offsets: ({
        "UTC": "±0",
        "America/New_York": "−5/−4",
        "America/Chicago": "−6/−5",
        "America/Denver": "−7/−6",
        "America/Los_Angeles": "−8/−7",
        "America/Anchorage": "−9/−8",
        "America/Honolulu": "−10",
        "America/Sao_Paulo": "−3",
        "America/Argentina/Buenos_Aires": "−3",
        "Europe/London": "+0/+1",
        "Europe/Paris": "+1/+2",
        "Europe/Berlin": "+1/+2",
        "Europe/Moscow": "+3",
        "Europe/Istanbul": "+3",
        "Africa/Cairo": "+2",
        "Africa/Johannesburg": "+2",
        "Asia/Dubai": "+4",
        "Asia/Kolkata": "+5:30",
        "Asia/Dhaka": "+6",
        "Asia/Bangkok": "+7",
        "Asia/Singapore": "+8",
        "Asia/Tokyo": "+9",
        "Asia/Seoul": "+9",
        "Asia/Shanghai": "+8",
        "Australia/Sydney": "+10/+11",
        "Pacific/Auckland": "+12/+13"
    })

    implicitWidth: 280
    implicitHeight: 40

    function _label(id) {
        const parts = String(id).split("/")
        return parts[parts.length - 1].split("_").join(" ")
    }

    function _offset(id) {
        return Object.prototype.hasOwnProperty.call(_offsets, id) ? _offsets[id] : ""
    }

    function _filtered() {
        if (searchText === "")
            return _zones.slice()
        const q = searchText.toLowerCase()
        return _zones.filter(z => z.toLowerCase().indexOf(q) >= 0)
    }

    function _choose(id) {
        selectedZone = id
        zoneSelected(id)
        _close()
    }

    function _toggle() {
        root.searchText = ""
        _searchInput.text = ""
        _popup.visible = !_popup.visible
    }

    // Closes the list; keys that were in it go back to the field.
    function _close() {
        const hadKeys = _searchInput.activeFocus
        _popup.visible = false
        if (hadKeys)
            root.forceActiveFocus()
    }

    // A combo box to the keyboard: Space, Return, Down or F4 opens the list
    // with the keys in its search; there Up and Down move, Page Up/Down by a
    // page, Return chooses and Escape closes.
    activeFocusOnTab: true
    Accessible.role: Accessible.ComboBox
    Accessible.name: "Timezone"
    Accessible.description: _label(selectedZone)
    Accessible.focusable: true
    Keys.onPressed: event => {
        if (_popup.visible)
            return
        if (event.key === Qt.Key_Down || event.key === Qt.Key_F4 || KeyActions.activates(event)) {
            event.accepted = true
            _toggle()
            const at = _filtered().indexOf(selectedZone)
            _list.currentIndex = at >= 0 ? at : 0
            _searchInput.forceActiveFocus()
        }
    }

    function _listKey(event) {
        const n = _list.count
        let i = _list.currentIndex
        switch (event.key) {
        case Qt.Key_Down: i += 1; break
        case Qt.Key_Up: i -= 1; break
        case Qt.Key_PageDown: i += 6; break
        case Qt.Key_PageUp: i -= 6; break
        case Qt.Key_Return:
        case Qt.Key_Enter:
            event.accepted = true
            if (i >= 0 && i < n)
                _choose(_filtered()[i])
            return
        case Qt.Key_Escape:
            event.accepted = true
            _close()
            return
        default:
            return
        }
        event.accepted = true
        if (n === 0)
            return
        _list.currentIndex = Math.max(0, Math.min(n - 1, i))
        _list.positionViewAtIndex(_list.currentIndex, ListView.Contain)
    }

    PickerFrame {
        id: _trigger
        objectName: "_trigger"
        anchors.fill: parent
        radius: Theme.radiusSm
        active: _popup.visible
        fadeDuration: 100

        FocusRing {
            objectName: "_focusRing"
            target: root
            shapeRadius: Theme.radiusSm
        }

        Row {
            anchors.left: parent.left
            anchors.leftMargin: Theme.sp3
            anchors.right: _arr.left
            anchors.verticalCenter: parent.verticalCenter
            spacing: Theme.sp2

            Icon {
                anchors.verticalCenter: parent.verticalCenter
                name: Icons.globe
                size: 13
            }

            Column {
                anchors.verticalCenter: parent.verticalCenter
                spacing: 0
                Text {
                    objectName: "_zoneName"
                    text: root._label(root.selectedZone)
                    textFormat: Text.PlainText
                    maximumLineCount: 1
                    color: Theme.textPrimary
                    font.family: Theme.fontFamily
                    font.pixelSize: Theme.textSm
                }
                Text {
                    objectName: "_zoneOffset"
                    text: "UTC " + root._offset(root.selectedZone)
                    textFormat: Text.PlainText
                    maximumLineCount: 1
                    color: Theme.textDisabled
                    font.family: Theme.fontFamily
                    font.pixelSize: 10
                }
            }
        }

        Icon {
            id: _arr
            objectName: "_arr"
            anchors.right: parent.right
            anchors.rightMargin: Theme.sp2
            anchors.verticalCenter: parent.verticalCenter
            name: _popup.visible ? Icons.caretUp : Icons.caretDown
            color: Theme.textSecondary
            size: 12
        }

        MouseArea {
            objectName: "_triggerMouse"
            anchors.fill: parent
            cursorShape: Qt.PointingHandCursor
            onClicked: root._toggle()
        }
    }

    Rectangle {
        id: _popup
        objectName: "_popup"
        visible: false
        x: 0
        y: 44
        z: 100
        width: root.width
        height: 260
        radius: Theme.radiusSm
        color: Theme.surface
        border.width: 1
        border.color: Theme.border
        clip: true

        Column {
            anchors.fill: parent

            Rectangle {
                width: parent.width
                height: 36
                color: "transparent"

                Rectangle {
                    anchors.bottom: parent.bottom
                    width: parent.width
                    height: 1
                    color: Theme.border
                }

                SearchRow {
                    id: _searchInput
                    inputName: "_searchInput"
                    anchors.left: parent.left
                    anchors.right: parent.right
                    anchors.leftMargin: Theme.sp2
                    anchors.rightMargin: Theme.sp2
                    anchors.verticalCenter: parent.verticalCenter
                    accessibleName: "Search timezone\u2026"
                    accessibleDescription: _list.currentIndex >= 0 && _list.currentIndex < _list.count
                        ? root._label(root._filtered()[_list.currentIndex]) : ""
                    onEdited: {
                        root.searchText = text
                        _list.currentIndex = 0
                    }
                    onKeyPressed: event => root._listKey(event)
                    placeholderName: "_placeholder"
                    placeholder: "Search timezone…"
                }
            }

            ListView {
                id: _list
                objectName: "_list"
                width: parent.width
                height: 224
                clip: true
                model: root._filtered()
                QQC.ScrollBar.vertical: QQC.ScrollBar {}

                delegate: Rectangle {
                    id: _rq1
                    objectName: "_row"
                    required property string modelData
                    readonly property bool _selected: modelData === root.selectedZone
                    width: ListView.view.width
                    height: 36
                    // Lit under the pointer and where the keys are.
                    readonly property bool _lit: _tzH.hovered || (_searchInput.activeFocus && ListView.isCurrentItem)
                    color: _lit ? Qt.rgba(Theme.primary.r, Theme.primary.g, Theme.primary.b, 0.08)
                        : _selected ? Theme.panel : "transparent"

                    HoverHandler { id: _tzH }

                    Row {
                        anchors.left: parent.left
                        anchors.leftMargin: Theme.sp3
                        anchors.verticalCenter: parent.verticalCenter
                        spacing: Theme.sp2
                        Text {
                            objectName: "_rowName"
                            anchors.verticalCenter: parent.verticalCenter
                            text: root._label(_rq1.modelData)
                            textFormat: Text.PlainText
                            maximumLineCount: 1
                            color: _rq1._selected ? Theme.primaryText : Theme.textPrimary
                            font.family: Theme.fontFamily
                            font.pixelSize: Theme.textSm
                            font.weight: _rq1._selected ? Font.Medium : Font.Normal
                        }
                        Text {
                            anchors.verticalCenter: parent.verticalCenter
                            text: "UTC " + root._offset(_rq1.modelData)
                            color: Theme.textDisabled
                            font.family: Theme.fontFamily
                            font.pixelSize: 11
                        }
                    }

                    MouseArea {
                        anchors.fill: parent
                        cursorShape: Qt.PointingHandCursor
                        onClicked: root._choose(_rq1.modelData)
                    }
                }
            }
        }
    }
}
