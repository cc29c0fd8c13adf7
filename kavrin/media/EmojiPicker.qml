pragma ComponentBehavior: Bound
import QtQuick
import Kavrin
import "EmojiTable.js" as EmojiTable
import "NumberFormat.js" as NumberFormat
import "keyactions.js" as KeyActions

// A search field, eight category tabs and a scrolling grid of emoji cells.
// A click on a cell emits its entry whole; the picker keeps no selection
// and never hides itself. It writes `searchText` from its field and
// `activeCategory` from its tabs.
Item {
    id: root

    property string searchText: ""
    property int activeCategory: 0
    readonly property var categories: EmojiTable.categories

    function _tabIcon(title) {
        switch (title) {
        case "Smileys": return Icons.smiley
        case "Gestures": return Icons.handWaving
        case "Hearts": return Icons.heart
        case "Nature": return Icons.leaf
        case "Food": return Icons.forkKnife
        case "Activities": return Icons.soccerBall
        case "Travel": return Icons.airplane
        default: return Icons.lightbulb
        }
    }
    // No entry carries a name, so a search keeps the entries of every
    // category whose title holds the text and every entry that holds it
    // itself; blanks alone keep them all. Table order and repeats stay.
    readonly property var filteredEmojis: {
        if (searchText === "") {
            if (activeCategory >= 0 && activeCategory < categories.length)
                return categories[activeCategory].emojis
            return []
        }
        const q = searchText.toLowerCase().trim()
        const out = []
        for (let c = 0; c < categories.length; ++c) {
            const cat = categories[c]
            const whole = q === "" || cat.title.toLowerCase().indexOf(q) >= 0
            for (let i = 0; i < cat.emojis.length; ++i)
                if (whole || cat.emojis[i].indexOf(q) >= 0)
                    out.push(cat.emojis[i])
        }
        return out
    }

    signal emojiSelected(string emoji)

    readonly property bool _searching: searchText !== ""
    readonly property real _cell: (width - 2 * Theme.sp2 - 14) / 8

    implicitWidth: 300
    implicitHeight: 320

    // The keyboard's cell in the grid: the arrows move it by a cell or a row
    // of eight, Home and End to the first and last, Page Up and Page Down by
    // the rows in view; Space or Return choose it as a click does.
    property int _kbCell: 0
    readonly property int _kbAt: Math.min(_kbCell, filteredEmojis.length - 1)
    onFilteredEmojisChanged: _kbCell = 0
    function _gridKey(event) {
        const n = filteredEmojis.length
        if (n === 0)
            return
        if (KeyActions.activates(event)) {
            emojiSelected(filteredEmojis[_kbAt])
            return
        }
        const page = 8 * Math.max(1, Math.floor(_flick.height / (_cell + 2)))
        const k = event.key
        let i = _kbAt
        if (k === Qt.Key_Left)
            i -= 1
        else if (k === Qt.Key_Right)
            i += 1
        else if (k === Qt.Key_Up)
            i -= 8
        else if (k === Qt.Key_Down)
            i += 8
        else if (k === Qt.Key_PageUp)
            i -= page
        else if (k === Qt.Key_PageDown)
            i += page
        else if (k === Qt.Key_Home)
            i = 0
        else if (k === Qt.Key_End)
            i = n - 1
        else
            return
        event.accepted = true
        _kbCell = Math.max(0, Math.min(n - 1, i))
        const c = _cells.itemAt(_kbCell)
        if (c) {
            const top = _emojiGrid.y + c.y
            if (top < _flick.contentY)
                _flick.contentY = top - Theme.sp2
            else if (top + c.height > _flick.contentY + _flick.height)
                _flick.contentY = Math.min(_flick.contentHeight - _flick.height, top + c.height + Theme.sp2 - _flick.height)
        }
    }

    Column {
        anchors.fill: parent
        spacing: 0

        Rectangle {
            width: root.width
            height: 40
            color: Theme.panel
            FocusRing {
                objectName: "_focusRing"
                target: _search
                gap: 0
            }
            Row {
                anchors.fill: parent
                anchors.margins: Theme.sp2
                spacing: Theme.sp2
                Icon {
                    anchors.verticalCenter: parent.verticalCenter
                    name: Icons.magnifyingGlass
                    size: 14
                }
                TextInput {
                    id: _search
                    objectName: "_search"
                    anchors.verticalCenter: parent.verticalCenter
                    width: parent.width - 28 - Theme.sp2
                    color: Theme.textPrimary
                    font.family: Theme.fontFamily
                    font.pixelSize: Theme.textSm
                    clip: true
                    activeFocusOnTab: true
                    Accessible.role: Accessible.EditableText
                    Accessible.name: "Search emoji"
                    Accessible.focusable: true
                    onTextChanged: root.searchText = text
                }
            }
        }
        Rectangle { width: root.width; height: 1; color: Theme.border }
        Row {
            id: _cats
            objectName: "_cats"
            width: root.width
            height: 36
            visible: !root._searching
            // One stop for the tabs: Left and Right, Home and End choose.
            activeFocusOnTab: true
            Accessible.role: Accessible.PageTabList
            Accessible.name: root.activeCategory >= 0 && root.activeCategory < root.categories.length
                ? root.categories[root.activeCategory].title : "Categories"
            Accessible.focusable: true
            Keys.onPressed: event => {
                const n = root.categories.length
                const k = event.key
                let c = root.activeCategory
                if (k === Qt.Key_Left)
                    c -= 1
                else if (k === Qt.Key_Right)
                    c += 1
                else if (k === Qt.Key_Home)
                    c = 0
                else if (k === Qt.Key_End)
                    c = n - 1
                else
                    return
                event.accepted = true
                root.activeCategory = Math.max(0, Math.min(n - 1, c))
            }
            Repeater {
                model: root.categories.length
                delegate: Rectangle {
                    id: tab
                    required property int index
                    readonly property bool _active: index === root.activeCategory
                    objectName: "_tab" + index
                    width: root.width / root.categories.length
                    height: 36
                    color: _active ? Theme.surface : "transparent"
                    border.width: 1
                    border.color: _active ? Theme.border : "transparent"
                    // The tab row's focus, drawn round the chosen tab.
                    FocusRing {
                        objectName: "_focusRing"
                        target: _cats
                        gap: 0
                        visible: shown && tab._active
                    }
                    // The tabs are controls, drawn from the icon font: an
                    // emoji there would need an emoji font on the machine.
                    Icon {
                        objectName: "_tabGlyph"
                        anchors.centerIn: parent
                        name: root._tabIcon(root.categories[tab.index].title)
                        size: 18
                        color: tab._active ? Theme.primary : Theme.textSecondary
                    }
                    MouseArea {
                        anchors.fill: parent
                        cursorShape: Qt.PointingHandCursor
                        onClicked: root.activeCategory = tab.index
                    }
                }
            }
        }
        Rectangle { width: root.width; height: 1; color: Theme.border; visible: !root._searching }

        Rectangle {
            objectName: "_gridArea"
            width: root.width
            height: root.height - 41 - (root._searching ? 0 : 37)
            color: Theme.surface
            Flickable {
                id: _flick
                objectName: "_flick"
                anchors.fill: parent
                contentWidth: width
                contentHeight: _emojiGrid.implicitHeight + 2 * Theme.sp2
                flickableDirection: Flickable.VerticalFlick
                clip: true
                activeFocusOnTab: true
                Accessible.role: Accessible.Table
                Accessible.name: "Emoji"
                Accessible.description: root._kbAt >= 0 ? root.filteredEmojis[root._kbAt] + ", "
                    + NumberFormat.plain(root._kbAt + 1) + " of " + NumberFormat.plain(root.filteredEmojis.length) : "None found"
                Accessible.focusable: true
                Keys.onPressed: event => root._gridKey(event)
                Grid {
                    id: _emojiGrid
                    objectName: "_emojiGrid"
                    x: Theme.sp2
                    y: Theme.sp2
                    width: _flick.width - 2 * Theme.sp2
                    columns: 8
                    spacing: 2
                    Repeater {
                        id: _cells
                        model: root.filteredEmojis
                        delegate: Rectangle {
                            id: cell
                            required property string modelData
                            required property int index
                            objectName: "_cell" + index
                            width: root._cell
                            height: root._cell
                            radius: Theme.radiusSm
                            color: _cellHover.hovered ? Theme.hover : "transparent"
                            border.width: _flick.activeFocus && InputModality.keyboard && index === root._kbAt ? 2 : 0
                            border.color: Theme.primary
                            HoverHandler { id: _cellHover }
                            Text {
                                anchors.centerIn: parent
                                text: cell.modelData
                                textFormat: Text.PlainText
                                font.family: Theme.fontFamilyEmoji
                                font.pixelSize: 20
                            }
                            MouseArea {
                                anchors.fill: parent
                                cursorShape: Qt.PointingHandCursor
                                onClicked: root.emojiSelected(cell.modelData)
                            }
                        }
                    }
                }
            }
            FocusRing {
                objectName: "_focusRing"
                target: _flick
                gap: 0
            }
        }
    }
}
