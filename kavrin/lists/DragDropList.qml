pragma ComponentBehavior: Bound
import QtQuick
import Kavrin
import "listrows.js" as ListRows
import "cursorkeys.js" as CursorKeys

// Rows the user reorders by holding a handle and moving up or down: the rows
// stay put while a line shows where the held row will land, and the release
// moves it in one step, writes the new array to `listItems` and reports it.
// A press that ends without a release (a parent takes the pointer, the list
// is disabled, or `listItems` is assigned meanwhile) moves nothing.
Item {
    id: root

    property var listItems: []
    property int draggedIndex: -1
    property int dropIndex: -1

    signal reordered(var newItems)

    readonly property real _pitch: 47

    implicitWidth: 300
    implicitHeight: _column.implicitHeight

    function _text(item) {
        if (item !== null && typeof item === "object") {
            const l = item.label
            return l === undefined || l === null ? "" : String(l)
        }
        return item === undefined || item === null ? "" : String(item)
    }

    function _press(index) {
        draggedIndex = index
        dropIndex = index
    }

    function _move(startIdx, dy) {
        const n = listItems ? listItems.length : 0
        const target = startIdx + Math.round(dy / _pitch)
        dropIndex = Math.max(0, Math.min(n - 1, target))
    }

    function _release() {
        const from = draggedIndex
        const to = dropIndex
        draggedIndex = -1
        dropIndex = -1
        if (from < 0 || to < 0 || from === to)
            return
        const copy = listItems.slice()
        const moved = copy.splice(from, 1)[0]
        copy.splice(to, 0, moved)
        listItems = copy
        reordered(listItems)
    }

    function _cancel() {
        draggedIndex = -1
        dropIndex = -1
    }

    // The keyboard's row and its move, as a held handle does: the arrows,
    // Home and End move the cursor; Space or Return picks its row up, then
    // the same keys move the landing line and Space or Return drops it there;
    // Escape puts it back.
    property int _cursor: -1
    onActiveFocusChanged: {
        if (activeFocus && _cursor < 0 && listItems && listItems.length > 0)
            _cursor = 0
        if (!activeFocus)
            _cancel()
    }

    activeFocusOnTab: true
    Accessible.role: Accessible.List
    Accessible.name: listItems && _cursor >= 0 && _cursor < listItems.length ? _text(listItems[_cursor]) : "List"
    Accessible.description: draggedIndex >= 0 ? "Moving to " + (dropIndex + 1) + " of " + listItems.length : ""
    Accessible.focusable: true
    Keys.onPressed: event => {
        const n = listItems ? listItems.length : 0
        const held = draggedIndex >= 0
        const moved = CursorKeys.step(event, held ? dropIndex : _cursor, n, 5, false)
        if (moved >= 0) {
            if (held)
                dropIndex = moved
            else
                _cursor = moved
            return
        }
        if ((event.modifiers & (Qt.ControlModifier | Qt.AltModifier | Qt.MetaModifier)) !== 0)
            return
        switch (event.key) {
        case Qt.Key_Space:
        case Qt.Key_Return:
        case Qt.Key_Enter:
            if (held) {
                const to = dropIndex
                _release()
                _cursor = to
            } else if (_cursor >= 0 && _cursor < n) {
                _press(_cursor)
            }
            break
        case Qt.Key_Escape:
            if (!held)
                return
            _cancel()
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
        shapeRadius: Theme.radiusMd
    }

    onListItemsChanged: _cancel()
    onEnabledChanged: if (!enabled) _cancel()

    Column {
        id: _column
        objectName: "_column"
        width: root.width
        spacing: 3

        Repeater {
            objectName: "_rows"
            model: ListRows.positions(root.listItems)

            delegate: Item {
                id: _row
                required property int index
                readonly property var modelData: root.listItems[index]
                readonly property bool isDragged: root.draggedIndex === index
                readonly property bool isDropTarget: root.dropIndex === index && root.draggedIndex !== index
                objectName: "_row" + index
                width: _column.width
                height: 44

                Rectangle {
                    objectName: "_lineTop"
                    visible: _row.isDropTarget && root.dropIndex < root.draggedIndex
                    y: 0
                    width: parent.width
                    height: 2
                    radius: 1
                    color: Theme.primary
                }

                Rectangle {
                    objectName: "_box"
                    y: 1
                    width: parent.width
                    height: 42
                    radius: Theme.radiusMd
                    readonly property bool _cursor: _row.index === root._cursor && root.activeFocus && InputModality.keyboard
                    border.width: _cursor ? 2 : 1
                    border.color: _row.isDragged || _cursor ? Theme.primary : Theme.border
                    readonly property color _p: Theme.primary
                    color: _row.isDragged ? Theme.panel
                         : _row.isDropTarget ? Qt.rgba(_p.r, _p.g, _p.b, 0.07)
                         : Theme.surface
                    Behavior on color { ColorAnimation { duration: 80 } }

                    Row {
                        anchors.left: parent.left
                        anchors.leftMargin: Theme.sp3
                        anchors.verticalCenter: parent.verticalCenter
                        spacing: Theme.sp3

                        Item {
                            objectName: "_handle"
                            width: 24
                            height: _label.height

                            Icon {
                                objectName: "_glyph"
                                anchors.centerIn: parent
                                name: Icons.dotsSixVertical
                                size: 20
                                color: _dragArea.containsMouse ? Theme.textSecondary : Theme.textDisabled
                            }

                            MouseArea {
                                id: _dragArea
                                objectName: "_dragArea"
                                property real startY: 0
                                property int startIdx: 0
                                anchors.fill: parent
                                hoverEnabled: true
                                cursorShape: Qt.SizeVerCursor
                                onPressed: mouse => {
                                    startY = mapToGlobal(mouse.x, mouse.y).y
                                    startIdx = _row.index
                                    root._press(_row.index)
                                }
                                onPositionChanged: mouse => {
                                    if (pressed && root.draggedIndex >= 0)
                                        root._move(startIdx, mapToGlobal(mouse.x, mouse.y).y - startY)
                                }
                                onReleased: root._release()
                                onCanceled: root._cancel()
                            }
                        }

                        Text {
                            id: _label
                            objectName: "_label"
                            text: root._text(_row.modelData)
                            textFormat: Text.PlainText
                            maximumLineCount: 1
                            color: Theme.textPrimary
                            font.family: Theme.fontFamily
                            font.pixelSize: Theme.textSm
                        }
                    }
                }

                Rectangle {
                    objectName: "_lineBottom"
                    visible: _row.isDropTarget && root.dropIndex > root.draggedIndex
                    y: 42
                    width: parent.width
                    height: 2
                    radius: 1
                    color: Theme.primary
                }
            }
        }
    }
}
