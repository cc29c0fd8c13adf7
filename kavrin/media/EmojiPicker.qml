pragma ComponentBehavior: Bound
import QtQuick
import Kavrin
import "EmojiTable.js" as EmojiTable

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

    Column {
        anchors.fill: parent
        spacing: 0

        Rectangle {
            width: root.width
            height: 40
            color: Theme.panel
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
                            HoverHandler { id: _cellHover }
                            Text {
                                anchors.centerIn: parent
                                text: cell.modelData
                                textFormat: Text.PlainText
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
        }
    }
}
