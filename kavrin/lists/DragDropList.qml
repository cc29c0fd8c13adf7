pragma ComponentBehavior: Bound
import QtQuick
import Kavrin
import "listrows.js" as ListRows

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
                    border.width: 1
                    border.color: _row.isDragged ? Theme.primary : Theme.border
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
