pragma ComponentBehavior: Bound
import QtQuick
import Kavrin

// Cards declared inside the grid placed in child order on equal columns and
// rows of one height, wrapping when a card does not fit the rest of its row;
// a card with a `_dashColSpan` property covers that many columns. The grid
// writes every child's position and size; rows are never filled back.
Item {
    id: root

    property int columns: 3
    property real cellHeight: 160
    property real gap: Theme.sp3
    default property alias children: _inner.children

    // Below one column the formulas would divide by zero or go negative.
    readonly property int _cols: Math.max(1, columns)
    readonly property real _colW: (width + gap) / _cols - gap
    // Relayouts done so far, for the benchmark's count.
    property int _relayouts: 0

    implicitWidth: 480
    implicitHeight: _inner.implicitHeight

    onColumnsChanged: _inner._relayout()
    onWidthChanged: _inner._relayout()
    onCellHeightChanged: _inner._relayout()
    onGapChanged: _inner._relayout()

    Item {
        id: _inner
        objectName: "_inner"
        width: root.width
        height: implicitHeight
        implicitHeight: childrenRect.y + childrenRect.height

        property bool _complete: false

        function _relayout() {
            // Before completion every declared child would trigger a pass of
            // its own; the one at completion places them all.
            if (!_complete)
                return
            root._relayouts += 1
            // From the properties themselves: a change handler may run
            // before the derived bindings have followed.
            const cols = Math.max(1, root.columns)
            const colW = (root.width + root.gap) / cols - root.gap
            const colStep = colW + root.gap
            const rowStep = root.cellHeight + root.gap
            const kids = _inner.children
            let col = 0
            let row = 0
            for (let i = 0; i < kids.length; ++i) {
                const child = kids[i]
                let span = Number(child._dashColSpan)
                if (!(span >= 1))
                    span = 1
                span = Math.min(span, cols)
                if (col + span > cols) {
                    col = 0
                    row += 1
                }
                child.x = col * colStep
                child.y = row * rowStep
                child.width = span * colStep - root.gap
                child.height = root.cellHeight
                col += span
            }
        }

        onChildrenChanged: _relayout()
        Component.onCompleted: {
            _complete = true
            _relayout()
        }
    }
}
