pragma ComponentBehavior: Bound
import QtQuick
import QtQml.Models
import Kavrin

// Items of a model dealt by index into equally wide columns (item n into
// column n mod columns), each keeping its own size; the grid is as tall as
// its tallest column. Every (re)build of the columns deals all items again
// in index order, so none is left unplaced whichever part is made first.
Item {
    id: root

    property int columns: 3
    property real spacing: Theme.sp3
    property alias model: _itemMaker.model
    property alias delegate: _itemMaker.delegate

    readonly property real _colW: (width - (columns - 1) * spacing) / Math.max(1, columns)
    property var _colItems: []
    // The delegate items in model order.
    property var _items: []
    // Items are made once the columns exist (or the grid is complete without
    // any), so that each is placed once rather than moved in later.
    property bool _complete: false
    Component.onCompleted: {
        if (columns <= 0)
            _complete = true
    }

    function _maxColH() {
        let h = 0
        for (let i = 0; i < _colItems.length; ++i) {
            const c = _colItems[i]
            if (c)
                h = Math.max(h, c.height)
        }
        return h
    }

    function _columnFor(index) {
        if (columns <= 0 || _colItems.length !== columns)
            return null
        return _colItems[index % columns] || null
    }

    function _collectColumns() {
        const cols = []
        for (let i = 0; i < _columnRepeater.count; ++i)
            cols.push(_columnRepeater.itemAt(i))
        _colItems = cols
        _deal()
        _complete = true
    }

    // Every item to the bottom of its column, in index order. Items already
    // in one of the columns leave it first, so that each column stacks in
    // index order; fresh columns are empty, so a rebuild moves every item
    // once.
    function _deal() {
        for (let i = 0; i < _items.length; ++i) {
            const p = _items[i].parent
            if (p && p !== root && _colItems.indexOf(p) >= 0)
                _items[i].parent = root
        }
        for (let i = 0; i < _items.length; ++i) {
            const c = _columnFor(i)
            _items[i].parent = c ? c : root
        }
    }

    implicitWidth: 400
    implicitHeight: _maxColH()

    Repeater {
        id: _columnRepeater
        objectName: "_columnRepeater"
        model: Math.max(0, root.columns)

        Column {
            required property int index
            objectName: "_column" + index
            x: index * (root._colW + root.spacing)
            y: 0
            width: root._colW
            spacing: root.spacing
        }

        // The columns are collected once all of them exist.
        onItemAdded: (index, item) => {
            if (count !== Math.max(0, root.columns))
                return
            for (let i = 0; i < count; ++i)
                if (!itemAt(i))
                    return
            root._collectColumns()
        }
        // The items of the columns that go stay where they are until the new
        // columns deal them out; without columns they go back to the grid.
        onItemRemoved: (index, item) => {
            if (root._colItems.length > 0)
                root._colItems = []
        }
        onCountChanged: {
            if (count === 0) {
                root._colItems = []
                root._deal()
            }
        }
    }

    // Makes the items without placing them: a Repeater would try to keep
    // each new item stacked beside the previous one, which by then sits in
    // a column, and warn for every item.
    Instantiator {
        id: _itemMaker
        objectName: "_itemMaker"
        active: root._complete

        onObjectAdded: (index, object) => {
            root._items.splice(index, 0, object)
            const c = root._columnFor(index)
            object.parent = c ? c : root
        }
        // A whole-model reset reports its items by their old indices in
        // ascending order, so the entry is found by identity then.
        onObjectRemoved: (index, object) => {
            const k = root._items[index] === object ? index : root._items.indexOf(object)
            if (k >= 0)
                root._items.splice(k, 1)
            object.parent = null
        }
    }
}
