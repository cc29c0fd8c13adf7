pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import Kavrin
import "cursorkeys.js" as CursorKeys

// Rows the user puts in order by dragging a handle; the order changes while
// the drag goes on and each change reports the whole list. The host's array
// is never written.
//
// The sources sit in a private array and the list model holds only their
// positions: a ListModel fixes a role's type at its first insert (and keeps
// it across clear()), so a map after a string would otherwise be lost. An
// `items` assignment during a drag waits for the drag to end, so a host that
// stores and reassigns every reported array keeps the drag alive. The drop
// bands accept only this list's own rows.
Item {
    id: root

    property var items: []
    property real rowHeight: 48
    property bool disabled: false

    signal reordered(var items)

    property var _sources: []
    property bool _dragging: false
    property bool _pending: false
    readonly property string _dragKey: "kavrin.sortable." + String(root)

    implicitWidth: 300
    implicitHeight: _lm.count * rowHeight

    function _isMap(item) { return typeof item !== "string" }
    function _read(item, key) {
        if (item === null || item === undefined)
            return ""
        const v = item[key]
        return v === undefined || v === null ? "" : String(v)
    }
    function _label(item) { return _isMap(item) ? _read(item, "label") : item }
    function _desc(item) { return _isMap(item) ? _read(item, "description") : "" }
    function _icon(item) { return _isMap(item) ? _read(item, "icon") : "" }

    function _copy(item) {
        if (!_isMap(item))
            return item
        return item === null || item === undefined ? item : Object.assign({}, item)
    }

    function _rebuild() {
        _pending = false
        const src = []
        const list = items ? items : []
        for (let i = 0; i < list.length; ++i)
            src.push(_copy(list[i]))
        _lm.clear()
        _sources = src
        for (let j = 0; j < src.length; ++j)
            _lm.append({ _i: j })
        if (_cursor >= src.length)
            _cursor = src.length - 1
        _order += 1
    }

    function _emitReordered() {
        const out = []
        for (let k = 0; k < _lm.count; ++k)
            out.push(_copy(_sources[_lm.get(k)._i]))
        reordered(out)
    }

    // One drop band entry: the dragged row takes the entered row's place.
    function _moveRow(from, to) {
        if (from === to)
            return
        _lm.move(from, to, 1)
        _order += 1
        _emitReordered()
    }

    function _dragEnded() {
        _dragging = false
        if (_pending)
            _rebuild()
    }

    // The keyboard's row and its move, as a held handle does: the arrows,
    // Home and End move the cursor; Space or Return picks its row up, then
    // the same keys move it (each move reported, as a drag reports it) and
    // Space or Return puts it down; Escape takes it back where it was.
    property int _cursor: -1
    property int _heldFrom: -1
    // Counts the model's changes, for bindings that read a row of it.
    property int _order: 0
    readonly property bool _held: _heldFrom >= 0
    onActiveFocusChanged: {
        if (activeFocus && _cursor < 0 && _lm.count > 0)
            _cursor = 0
        if (!activeFocus && _held)
            _putDown()
    }

    function _putDown() {
        _heldFrom = -1
        _dragEnded()
    }

    activeFocusOnTab: !disabled
    Accessible.role: Accessible.List
    Accessible.name: _order >= 0 && _cursor >= 0 && _cursor < _lm.count ? _label(_sources[_lm.get(_cursor)._i]) : "List"
    Accessible.description: _held ? "Moving, " + (_cursor + 1) + " of " + _lm.count : ""
    Accessible.focusable: !disabled
    Keys.onPressed: event => {
        const n = _lm.count
        const moved = CursorKeys.step(event, _cursor, n, 5, false)
        if (moved >= 0) {
            if (_held)
                _moveRow(_cursor, moved)
            _cursor = moved
            return
        }
        if ((event.modifiers & (Qt.ControlModifier | Qt.AltModifier | Qt.MetaModifier)) !== 0)
            return
        switch (event.key) {
        case Qt.Key_Space:
        case Qt.Key_Return:
        case Qt.Key_Enter:
            if (_held) {
                _putDown()
            } else if (_cursor >= 0 && _cursor < n && !disabled) {
                _heldFrom = _cursor
                _dragging = true
            }
            break
        case Qt.Key_Escape:
            if (!_held)
                return
            _moveRow(_cursor, _heldFrom)
            _cursor = _heldFrom
            _putDown()
            break
        default:
            return
        }
        event.accepted = true
    }

    FocusRing {
        objectName: "_focusRing"
        target: root
        gap: 0
        shapeRadius: Theme.radiusSm
    }

    onItemsChanged: {
        if (_dragging)
            _pending = true
        else
            _rebuild()
    }
    Component.onCompleted: _rebuild()

    ListModel { id: _lm }

    ListView {
        id: _list
        objectName: "_list"
        anchors.fill: parent
        interactive: false
        model: _lm


        delegate: Item {
            id: _outer
            required property int index
            required property int _i
            readonly property var _src: root._sources[_i]
            readonly property Item _owner: root
            objectName: "_row" + index
            width: _list.width
            height: root.rowHeight
            z: _handleArea.drag.active ? 1 : 0

            // A row displaced by a move takes its new place at once, so its
            // drop band is where its index says (a band sliding under the
            // pointer would be entered again and swap the rows back); only
            // what it shows slides from the old place.
            property real _placedY: y
            onYChanged: {
                if (!_handleArea.drag.active && _content.parent === _outer) {
                    _slide.from = _placedY - y
                    _slide.restart()
                }
                _placedY = y
            }

            DropArea {
                objectName: "_band"
                anchors.fill: parent
                anchors.topMargin: 0.2 * root.rowHeight
                anchors.bottomMargin: 0.2 * root.rowHeight
                keys: [ root._dragKey ]
                onEntered: drag => {
                    const s = drag.source
                    if (!s || s._owner !== root)
                        return
                    root._moveRow(s.index, _outer.index)
                }
            }

            Rectangle {
                id: _content
                objectName: "_content"
                readonly property bool dragged: _handleArea.drag.active || (root._held && _outer.index === root._cursor)
                readonly property bool cursor: _outer.index === root._cursor && root.activeFocus && InputModality.keyboard
                transform: Translate {
                    id: _shift
                    objectName: "_shift"
                    NumberAnimation on y {
                        id: _slide
                        running: false
                        to: 0
                        duration: 150
                        easing.type: Easing.OutCubic
                    }
                }
                width: _list.width
                height: root.rowHeight
                radius: Theme.radiusSm
                border.width: cursor ? 2 : 1
                border.color: dragged || cursor ? Theme.primary : Theme.border
                color: dragged ? Theme.primarySubtle : _hover.hovered ? Theme.panel : Theme.surface
                Behavior on color { ColorAnimation { duration: Theme.durationFast } }

                Drag.active: _handleArea.drag.active
                Drag.source: _outer
                Drag.hotSpot.x: 0
                Drag.hotSpot.y: height / 2
                Drag.keys: [ root._dragKey ]

                HoverHandler { id: _hover; objectName: "_hover" }

                RowLayout {
                    anchors.fill: parent
                    anchors.leftMargin: Theme.sp3
                    anchors.rightMargin: Theme.sp3
                    spacing: Theme.sp3

                    Item {
                        objectName: "_handle"
                        Layout.preferredWidth: 24
                        Layout.fillHeight: true

                        Icon {
                            anchors.centerIn: parent
                            name: Icons.dotsSixVertical
                            size: 16
                            color: Theme.textDisabled
                        }

                        MouseArea {
                            id: _handleArea
                            objectName: "_handleArea"
                            anchors.fill: parent
                            cursorShape: Qt.SizeVerCursor
                            drag.target: root.disabled ? null : _content
                            drag.axis: Drag.YAxis
                            drag.onActiveChanged: {
                                if (drag.active) {
                                    root._dragging = true
                                    const p = _content.mapToItem(_list, 0, 0)
                                    _content.parent = _list.contentItem
                                    _content.x = p.x + _list.contentX
                                    _content.y = p.y + _list.contentY
                                } else {
                                    _content.parent = _outer
                                    _content.x = 0
                                    _content.y = 0
                                    root._dragEnded()
                                }
                            }
                            onReleased: if (_content.Drag.active) _content.Drag.drop()
                        }
                    }

                    Icon {
                        objectName: "_icon"
                        readonly property string _glyph: root._icon(_outer._src)
                        visible: _glyph !== ""
                        name: _glyph
                        size: 16
                        color: Theme.textSecondary
                    }

                    Column {
                        Layout.fillWidth: true
                        Layout.alignment: Qt.AlignVCenter
                        spacing: 2

                        Text {
                            objectName: "_label"
                            text: root._label(_outer._src)
                            textFormat: Text.PlainText
                            maximumLineCount: 1
                            color: Theme.textPrimary
                            font.family: Theme.fontFamily
                            font.pixelSize: Theme.textSm
                            font.weight: Theme.weightMedium
                        }

                        Text {
                            objectName: "_desc"
                            readonly property string _t: root._desc(_outer._src)
                            visible: _t !== ""
                            text: _t
                            textFormat: Text.PlainText
                            maximumLineCount: 1
                            color: Theme.textDisabled
                            font.family: Theme.fontFamily
                            font.pixelSize: Theme.textXs
                        }
                    }
                }
            }
        }
    }
}
