pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls.Basic as QQC
import Kavrin

// A board of columns of cards; a card is dragged from one column and dropped
// on another. The board works on its own copy of `columns`, `boardData`,
// made through JSON text, applies each move there and reports it through
// `cardMoved`; the host's `columns` and its maps are never written.
Item {
    id: root

    property var columns: []
    property real colWidth: 220
    property real colHeight: 400
    property var boardData: []
    property bool dragging: false
    property int dragFromCol: -1
    property int dragFromCard: -1
    property var dragCardData: null
    property real ghostX: 0
    property real ghostY: 0
    property int targetCol: -1

    signal cardMoved(string cardId, int fromCol, int toCol)

    implicitWidth: Math.max(1, (columns ? columns.length || 0 : 0)) * (colWidth + 12) - 12
    implicitHeight: colHeight + 44

    // A colour value would come out of JSON as an object of its channels;
    // it is written as its "#rrggbb" text instead, as a host would give it.
    function _isColor(v) {
        return v !== null && typeof v === "object" && v.r !== undefined && v.g !== undefined
            && v.b !== undefined && v.hsvHue !== undefined && v.hslLightness !== undefined
            && v.valid !== undefined && !Array.isArray(v)
    }

    function _hex(c) {
        function two(x) {
            const s = Math.round(Math.max(0, Math.min(1, x)) * 255).toString(16)
            return s.length < 2 ? "0" + s : s
        }
        return "#" + two(c.r) + two(c.g) + two(c.b)
    }

    function _json(v) {
        return JSON.stringify(v, (key, value) => _isColor(value) ? _hex(value) : value)
    }

    // JSON text with every map's keys in sorted order: the card a delegate
    // hands over may list its keys in another order than the board's map.
    function _canonical(v) {
        return JSON.stringify(v, (key, value) => {
            if (_isColor(value))
                return _hex(value)
            if (value === null || typeof value !== "object" || Array.isArray(value))
                return value
            const out = {}
            const keys = Object.keys(value).sort()
            for (let i = 0; i < keys.length; ++i)
                out[keys[i]] = value[keys[i]]
            return out
        })
    }

    function _copy(v) {
        const text = _json(v === undefined ? null : v)
        return text === undefined ? null : JSON.parse(text)
    }

    function _syncBoard() {
        const c = _copy(columns)
        boardData = c === null ? [] : c
    }

    function _cardId(card) {
        if (card === null || typeof card !== "object")
            return ""
        const id = card.id
        if (id !== undefined && id !== null && id !== "")
            return String(id)
        return card.title ? String(card.title) : ""
    }

    function _cardsOf(col) {
        return col && col.cards ? col.cards : []
    }

    function _startDrag(cardItem, mx, my) {
        const p = cardItem.mapToItem(root, mx, my)
        dragCardData = cardItem.modelData
        dragFromCol = cardItem.myColIdx
        dragFromCard = cardItem.myCardIdx
        ghostX = p.x
        ghostY = p.y
        targetCol = cardItem.myColIdx
        _dragItem = cardItem
        dragging = true
    }

    function _moveTo(x, y) {
        ghostX = x
        ghostY = y
        let found = -1
        for (let ci = 0; ci < _colRepeater.count; ++ci) {
            const col = _colRepeater.itemAt(ci)
            if (!col)
                continue
            const p = root.mapToItem(col, x, y)
            if (p.x >= 0 && p.x <= col.width && p.y >= 0 && p.y <= col.height) {
                found = ci
                break
            }
        }
        targetCol = found
    }

    // Moves the card found at `fromCard` of column `fromCol` to the end of
    // column `toCol` and reports it; false when nothing moved.
    function _moveCard(fromCol, fromCard, cardData, toCol) {
        if (toCol < 0 || toCol === fromCol || fromCol < 0)
            return false
        const board = _copy(boardData) || []
        const from = board[fromCol]
        const to = board[toCol]
        const cards = from && Array.isArray(from.cards) ? from.cards : null
        // The board may have been replaced during the drag: move only the
        // card that was taken, still where it was taken.
        if (!cards || fromCard < 0 || fromCard >= cards.length
                || _canonical(cards[fromCard]) !== _canonical(cardData)
                || to === null || typeof to !== "object")
            return false
        const card = cards.splice(fromCard, 1)[0]
        if (Array.isArray(to.cards))
            to.cards.push(card)
        else
            to.cards = [card]
        boardData = board
        root.cardMoved(_cardId(card), fromCol, toCol)
        return true
    }

    // The keyboard's way to move a card, as an accessible drag and drop: the
    // arrows walk the cards (Up and Down in a column, Left and Right across
    // columns), Space or Return takes the card under the cursor, Left and
    // Right then choose its column and Space or Return drops it there;
    // Escape puts it back.
    property int _kbCol: 0
    property int _kbCard: 0
    property bool _kbHolding: false
    property int _kbTarget: -1

    function _cardCount(col) {
        const c = boardData && boardData[col] ? boardData[col].cards : null
        return Array.isArray(c) ? c.length : 0
    }

    function _boardKey(event) {
        const n = boardData ? boardData.length || 0 : 0
        if (n === 0)
            return
        const k = event.key
        const activate = k === Qt.Key_Space || k === Qt.Key_Return || k === Qt.Key_Enter
        if (_kbHolding) {
            if (k === Qt.Key_Left || k === Qt.Key_Right)
                _kbTarget = Math.max(0, Math.min(n - 1, _kbTarget + (k === Qt.Key_Left ? -1 : 1)))
            else if (activate) {
                const card = boardData[_kbCol].cards[_kbCard]
                const to = _kbTarget
                if (_moveCard(_kbCol, _kbCard, card, to)) {
                    _kbCol = to
                    _kbCard = _cardCount(to) - 1
                }
                _kbHolding = false
            } else if (k === Qt.Key_Escape)
                _kbHolding = false
            else
                return
            event.accepted = true
            return
        }
        let col = Math.min(_kbCol, n - 1)
        let card = _kbCard
        if (k === Qt.Key_Left || k === Qt.Key_Right)
            col = Math.max(0, Math.min(n - 1, col + (k === Qt.Key_Left ? -1 : 1)))
        else if (k === Qt.Key_Up)
            card -= 1
        else if (k === Qt.Key_Down)
            card += 1
        else if (k === Qt.Key_Home)
            card = 0
        else if (k === Qt.Key_End)
            card = _cardCount(col) - 1
        else if (activate) {
            event.accepted = true
            if (_cardCount(col) > 0) {
                _kbHolding = true
                _kbTarget = col
            }
            return
        } else
            return
        event.accepted = true
        _kbCol = col
        _kbCard = Math.max(0, Math.min(_cardCount(col) - 1, card))
    }

    readonly property var _kbCardData: boardData && boardData[_kbCol] && Array.isArray(boardData[_kbCol].cards)
        ? boardData[_kbCol].cards[_kbCard] : undefined
    readonly property bool _kbShown: activeFocus && InputModality.keyboard

    activeFocusOnTab: true
    Keys.onPressed: event => _boardKey(event)

    FocusRing {
        objectName: "_focusRing"
        gap: 0
        shapeRadius: Theme.radiusMd
    }
    Accessible.role: Accessible.List
    Accessible.name: _kbCardData && _kbCardData.title ? String(_kbCardData.title) : "Board"
    Accessible.description: boardData && boardData[_kbCol] && boardData[_kbCol].title !== undefined
        ? String(boardData[_kbCol].title) + (_kbHolding ? ", moving" : "") : ""
    Accessible.focusable: true

    property bool _releasing: false
    // The delegate whose press started the drag.
    property Item _dragItem: null

    function _release() {
        if (_releasing)
            return
        _releasing = true
        try {
            if (dragging)
                _moveCard(dragFromCol, dragFromCard, dragCardData, targetCol)
        } finally {
            _releasing = false
            _dragItem = null
            dragging = false
            dragFromCol = -1
            dragFromCard = -1
            targetCol = -1
        }
    }

    onColumnsChanged: _syncBoard()
    Component.onCompleted: _syncBoard()

    Row {
        id: _row
        spacing: 12

        // A new board keeps the columns and, in each, the cards whose JSON
        // text is unchanged: a move remakes only the card that moved.
        Repeater {
            id: _colRepeater
            objectName: "_colRepeater"
            model: Array.isArray(root.boardData) ? root.boardData.length : 0

            Item {
                id: _rq1
                required property int index
                property var modelData: null
                readonly property int colIdx: index
                readonly property var cards: root._cardsOf(modelData)

                ListModel { id: _cardModel }

                function _refresh() {
                    modelData = Array.isArray(root.boardData) ? root.boardData[index] : null
                    const texts = []
                    const list = Array.isArray(cards) ? cards : []
                    for (let i = 0; i < list.length; ++i)
                        texts.push(JSON.stringify(list[i] === undefined ? null : list[i]))
                    const n = _cardModel.count
                    let head = 0
                    while (head < n && head < texts.length && _cardModel.get(head).json === texts[head])
                        ++head
                    let tail = 0
                    while (tail < n - head && tail < texts.length - head
                           && _cardModel.get(n - 1 - tail).json === texts[texts.length - 1 - tail])
                        ++tail
                    if (n - head - tail > 0)
                        _cardModel.remove(head, n - head - tail)
                    for (let i = head; i < texts.length - tail; ++i)
                        _cardModel.insert(i, { json: texts[i] })
                }

                Connections {
                    target: root
                    function onBoardDataChanged() { _rq1._refresh() }
                }
                Component.onCompleted: _refresh()
                readonly property bool isTarget: root.dragging && root.targetCol === colIdx
                    || root._kbHolding && root._kbTarget === colIdx
                objectName: "_col" + index
                width: root.colWidth
                height: root.colHeight + 44

                Rectangle {
                    id: _colHeader
                    objectName: "_colHeader"
                    width: parent.width
                    height: 36
                    radius: Theme.radiusMd
                    color: Theme.panel

                    Row {
                        anchors.fill: parent
                        anchors.leftMargin: Theme.sp3
                        anchors.rightMargin: Theme.sp3
                        spacing: Theme.sp2

                        Rectangle {
                            objectName: "_dot"
                            anchors.verticalCenter: parent.verticalCenter
                            width: 8
                            height: 8
                            radius: 4
                            color: _rq1.modelData && _rq1.modelData.color ? _rq1.modelData.color : Theme.border
                        }
                        Text {
                            objectName: "_colTitle"
                            anchors.verticalCenter: parent.verticalCenter
                            text: _rq1.modelData && _rq1.modelData.title ? String(_rq1.modelData.title) : ""
                            textFormat: Text.PlainText
                            maximumLineCount: 1
                            color: Theme.textPrimary
                            font.family: Theme.fontFamily
                            font.pixelSize: Theme.textSm
                            font.weight: Theme.weightSemibold
                        }
                        Item { width: 1; height: 1 }
                        Text {
                            objectName: "_count"
                            anchors.verticalCenter: parent.verticalCenter
                            text: String(_rq1.cards.length)
                            color: Theme.textDisabled
                            font.family: Theme.fontFamily
                            font.pixelSize: Theme.textXs
                        }
                    }
                }

                Rectangle {
                    id: _colBody
                    objectName: "_colBody"
                    anchors.left: parent.left
                    anchors.right: parent.right
                    anchors.top: _colHeader.bottom
                    anchors.topMargin: 8
                    anchors.bottom: parent.bottom
                    radius: Theme.radiusMd
                    border.width: 1
                    border.color: _rq1.isTarget ? Theme.primary : "transparent"
                    color: _rq1.isTarget ? Qt.rgba(Theme.primary.r, Theme.primary.g, Theme.primary.b, 0.06) : Theme.panel
                    Behavior on color { ColorAnimation { duration: Theme.durationFast } }

                    QQC.ScrollView {
                        id: _scroll
                        objectName: "_scroll"
                        anchors.fill: parent
                        anchors.margins: Theme.sp2
                        clip: true
                        contentWidth: availableWidth

                        Column {
                            id: _cardColumn
                            width: _scroll.availableWidth
                            spacing: Theme.sp2
                            padding: Theme.sp1

                            Repeater {
                                model: _cardModel

                                Item {
                                    id: _rq2
                                    required property string json
                                    required property int index
                                    // The card's map, read back from the board's own JSON text.
                                    readonly property var modelData: JSON.parse(json)
                                    // A new board can take the pressed card away,
                                    // and its release with it: the drag ends here.
                                    Component.onDestruction: if (root._dragItem === _rq2) root._release()
                                    readonly property int myCardIdx: index
                                    readonly property int myColIdx: _rq1.colIdx
                                    readonly property bool isBeingDragged: root.dragging && root.dragFromCol === myColIdx
                                                                           && root.dragFromCard === index
                                    objectName: "_card" + index
                                    width: _cardColumn.width - 2 * Theme.sp1
                                    height: isBeingDragged ? 4 : _cardRect.implicitHeight
                                    opacity: isBeingDragged ? 0.3 : 1.0
                                    Behavior on height { NumberAnimation { duration: Theme.durationFast } }
                                    Behavior on opacity { NumberAnimation { duration: Theme.durationFast } }

                                    readonly property var _body: modelData ? modelData.body : undefined
                                    readonly property var _tag: modelData ? modelData.tag : undefined

                                    Rectangle {
                                        id: _cardRect
                                        objectName: "_cardRect"
                                        width: parent.width
                                        implicitHeight: _cardContent.implicitHeight + 2 * Theme.sp3
                                        height: implicitHeight
                                        radius: Theme.radiusSm
                                        color: _cardH.hovered && !root.dragging ? Theme.surfaceVariant : Theme.surface
                                        Behavior on color { ColorAnimation { duration: Theme.durationFast } }
                                        readonly property bool _kbCursor: root._kbShown && root._kbCol === _rq2.myColIdx
                                            && root._kbCard === _rq2.index
                                        border.width: _kbCursor ? 2 : 1
                                        border.color: _kbCursor ? Theme.primary : Theme.border

                                        HoverHandler { id: _cardH }

                                        Column {
                                            id: _cardContent
                                            anchors.left: parent.left
                                            anchors.right: parent.right
                                            anchors.top: parent.top
                                            anchors.margins: Theme.sp3
                                            spacing: Theme.sp1

                                            Text {
                                                objectName: "_cardTitle"
                                                width: parent.width
                                                text: _rq2.modelData && _rq2.modelData.title ? String(_rq2.modelData.title) : ""
                                                textFormat: Text.PlainText
                                                wrapMode: Text.WordWrap
                                                color: Theme.textPrimary
                                                font.family: Theme.fontFamily
                                                font.pixelSize: Theme.textSm
                                                font.weight: Theme.weightMedium
                                            }
                                            Text {
                                                objectName: "_cardBody"
                                                width: parent.width
                                                visible: _rq2._body !== undefined && _rq2._body !== null && _rq2._body !== ""
                                                text: _rq2._body ? String(_rq2._body) : ""
                                                textFormat: Text.PlainText
                                                wrapMode: Text.WordWrap
                                                color: Theme.textSecondary
                                                font.family: Theme.fontFamily
                                                font.pixelSize: Theme.textXs
                                            }
                                            Rectangle {
                                                objectName: "_tag"
                                                visible: _rq2._tag !== undefined && _rq2._tag !== null && _rq2._tag !== ""
                                                width: _tagTxt.implicitWidth + Theme.sp3
                                                height: 18
                                                radius: 9
                                                color: Qt.rgba(Theme.primary.r, Theme.primary.g, Theme.primary.b, 0.12)
                                                Text {
                                                    id: _tagTxt
                                                    objectName: "_tagTxt"
                                                    anchors.centerIn: parent
                                                    text: _rq2._tag ? String(_rq2._tag) : ""
                                                    textFormat: Text.PlainText
                                                    maximumLineCount: 1
                                                    color: Theme.primaryText
                                                    font.family: Theme.fontFamily
                                                    font.pixelSize: Theme.textXs
                                                }
                                            }
                                        }

                                        // Keeps its press from the scroll view, which would
                                        // take a vertical drag over; moves and the release
                                        // are handled here, in the board's coordinates.
                                        MouseArea {
                                            objectName: "_cardArea"
                                            anchors.fill: parent
                                            cursorShape: Qt.OpenHandCursor
                                            preventStealing: true
                                            onPressed: mouse => root._startDrag(_rq2, mouse.x, mouse.y)
                                            onPositionChanged: mouse => {
                                                if (!root.dragging)
                                                    return
                                                const p = mapToItem(root, mouse.x, mouse.y)
                                                root._moveTo(p.x, p.y)
                                            }
                                            onReleased: root._release()
                                            onCanceled: root._release()
                                        }
                                    }
                                }
                            }
                        }
                    }
                }
            }
        }
    }

    MouseArea {
        id: _dragTracker
        objectName: "_dragTracker"
        anchors.fill: parent
        z: 999
        enabled: root.dragging
        propagateComposedEvents: true
        onPositionChanged: mouse => root._moveTo(mouse.x, mouse.y)
        onReleased: root._release()
    }

    Rectangle {
        id: _ghost
        objectName: "_ghost"
        z: 1000
        visible: root.dragging
        x: root.ghostX - width / 2
        y: root.ghostY - height / 2
        width: root.colWidth - Theme.sp4
        height: Math.max(52, _ghostCol.implicitHeight + 2 * Theme.sp3)
        radius: Theme.radiusMd
        color: Theme.surface
        border.width: 2
        border.color: Theme.primary
        opacity: 0.9

        Column {
            id: _ghostCol
            objectName: "_ghostCol"
            anchors.left: parent.left
            anchors.right: parent.right
            anchors.top: parent.top
            anchors.margins: Theme.sp3
            spacing: Theme.sp1
            Text {
                objectName: "_ghostTitle"
                width: parent.width
                text: root.dragCardData && root.dragCardData.title ? String(root.dragCardData.title) : ""
                textFormat: Text.PlainText
                wrapMode: Text.WordWrap
                color: Theme.textPrimary
                font.family: Theme.fontFamily
                font.pixelSize: Theme.textSm
                font.weight: Theme.weightMedium
            }
        }
    }
}
