pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import QtQuick.Controls.Basic as T
import Kavrin

// A pop-up list of actions placed beside its anchor. Entries are menu item
// maps, plain strings, or dividers (null or {divider: true}); a click on an
// enabled entry closes the menu and reports the entry through triggered().
Item {
    id: root

    enum Position { Bottom, Top, Left, Right, BottomRight, TopRight }

    property Item anchor: parent
    property var model: []
    property int position: Menu.Position.Bottom
    property real minWidth: 220
    property real maxWidth: 460
    property real menuWidth: -1

    signal triggered(int index, var item)

    width: 0
    height: 0

    readonly property real _chrome: 2 * Theme.sp1 + 2 * Theme.sp3
    property real _measuredWidth: minWidth
    // Height of all rows together, worked out from the model like the width,
    // so that the pop-up knows its size before (or without) building rows.
    property real _rowsHeight: 0
    // Advance widths already measured, keyed by measurer and text, and the
    // shortcut hints already worked out.
    property var _widths: ({})
    property int _widthCount: 0
    // Set when a text could not be measured yet (see _remeasure).
    property bool _unmeasured: false
    // The row that keys and the pointer highlight; -1 for none.
    property int _highlight: -1

    readonly property real _rowHeight: 36
    readonly property real _dividerHeight: 2 * Theme.sp1 + 1
    readonly property real _popupWidth: menuWidth > 0 ? menuWidth : _measuredWidth

    // The item that is to have the keys once the menu has gone: the one
    // focused when it opened, or the one that the host's triggered() handler
    // focused. At the end of its fade the pop-up hands the focus to the
    // window's root item, which would leave the opener without it.
    property Item _keepFocus: null

    function open() {
        _highlight = -1
        if (_unmeasured)
            _remeasure()
        _keepFocus = _focusedOutside()
        _popup.open()
    }

    // The focused item unless it is the menu's own or the window's root.
    function _focusedOutside() {
        const win = root.anchor ? root.anchor.Window.window : root.Window.window
        const focused = win ? win.activeFocusItem : null
        for (let p = focused; p; p = p.parent)
            if (p === _popup.contentItem)
                return null
        return focused && win && focused !== win.contentItem ? focused : null
    }

    function close() {
        _popup.close()
    }

    function _isDivider(entry) {
        return entry === null || (typeof entry === "object" && entry !== undefined && entry.divider === true)
    }

    function _isMap(entry) {
        return entry !== null && typeof entry === "object"
    }

    function _isEnabledRow(entry) {
        return !_isDivider(entry) && !(_isMap(entry) && entry.disabled === true)
    }

    function _given(value) {
        return value !== undefined && value !== null && String(value) !== ""
    }

    function _remeasure() {
        const entries = model === null || model === undefined ? [] : model
        // Set here rather than bound: a font-family handler may run before a
        // binding of the measurer would have followed the new family.
        if (_labelMetrics.font.family !== Theme.fontFamily || _shortcutMetrics.font.family !== Theme.fontFamilyMono) {
            _labelMetrics.font.family = Theme.fontFamily
            _shortcutMetrics.font.family = Theme.fontFamilyMono
            _widths = {}
            _widthCount = 0
        }
        if (_widthCount > 4096) {
            _widths = {}
            _widthCount = 0
        }
        const cache = _widths
        const mac = KeyLabels.mac
        _unmeasured = false
        // Shaping a text in the variable faces costs tens of microseconds;
        // menus are mostly rebuilt with the texts they had, so each text is
        // measured once per family.
        const advance = (metrics, key, text) => {
            let w = cache[key]
            if (w === undefined) {
                // Laid out as the row's own text is (a font's bare advances
                // come short of it for some texts, and a label a few pixels
                // short is elided), in whole pixels as the row gives them.
                metrics.text = text
                w = Math.ceil(metrics.implicitWidth)
                // Before the measurer is complete it reads 0: measured again
                // at the opening.
                if (w > 0 || text.length === 0) {
                    cache[key] = w
                    _widthCount += 1
                } else {
                    _unmeasured = true
                }
            }
            return w
        }
        let widest = 0
        let rowsHeight = 0
        const n = entries.length === undefined ? 0 : entries.length
        for (let i = 0; i < n; ++i) {
            const entry = entries[i]
            if (_isDivider(entry)) {
                rowsHeight += _dividerHeight
                continue
            }
            rowsHeight += _rowHeight
            if (entry === undefined || (typeof entry !== "string" && typeof entry !== "object"))
                continue
            let w = 0
            if (typeof entry === "string") {
                w = advance(_labelMetrics, "l" + entry, entry)
            } else {
                if (_given(entry.label)) {
                    const label = String(entry.label)
                    w = advance(_labelMetrics, "l" + label, label)
                }
                if (_given(entry.icon))
                    w += 16 + Theme.sp2
                if (_given(entry.shortcut)) {
                    const hintKey = (mac ? "m" : "p") + entry.shortcut
                    let hint = cache[hintKey]
                    if (hint === undefined) {
                        hint = KeyLabels.sequence(String(entry.shortcut))
                        cache[hintKey] = hint
                    }
                    w += advance(_shortcutMetrics, "s" + hint, hint) + Theme.sp2
                }
                if (entry.checked === true)
                    w += 14 + Theme.sp2
            }
            widest = Math.max(widest, w)
        }
        _rowsHeight = rowsHeight
        _measuredWidth = Math.max(minWidth, Math.min(maxWidth, Math.ceil(widest) + _chrome))
    }

    // Hands back the entry of the array itself: a delegate's modelData is a
    // copy, and callers compare or dispatch on the very map they passed.
    function _activate(index) {
        const entries = model
        const item = entries !== null && entries !== undefined && index < entries.length ? entries[index] : undefined
        _popup.close()
        root.triggered(index, item)
        const focused = _focusedOutside()
        if (focused)
            _keepFocus = focused
    }

    function _step(delta) {
        const entries = model === null || model === undefined ? [] : model
        const n = entries.length === undefined ? 0 : entries.length
        let i = _highlight
        if (i < 0 && delta < 0)
            i = n
        for (i += delta; i >= 0 && i < n; i += delta) {
            if (_isEnabledRow(entries[i])) {
                _highlight = i
                _list.positionViewAtIndex(i, ListView.Contain)
                return
            }
        }
    }

    onModelChanged: _remeasure()
    Component.onCompleted: _remeasure()

    Connections {
        target: Theme
        function onFontFamilyChanged() { root._remeasure() }
        function onFontFamilyMonoChanged() { root._remeasure() }
    }

    // The two text measurers, never shown: the label font and the
    // shortcut-hint font.
    Text {
        id: _labelMetrics
        objectName: "_labelMetrics"
        visible: false
        textFormat: Text.PlainText
        font.pixelSize: Theme.textSm
    }

    Text {
        id: _shortcutMetrics
        objectName: "_shortcutMetrics"
        visible: false
        textFormat: Text.PlainText
        font.pixelSize: Theme.textXs
    }

    readonly property T.Popup _popup: T.Popup {
        parent: root.anchor ? root.anchor : root
        padding: 0
        // Keep the pop-up inside the window: Qt moves it and, when it is
        // taller than the window, shortens it, and the rows then scroll.
        margins: Theme.sp1
        focus: true
        modal: false
        dim: false
        closePolicy: T.Popup.CloseOnEscape | T.Popup.CloseOnPressOutside

        // Only a focus that fell back to the window's root is taken back: an
        // item that a press outside the menu focused keeps it.
        onClosed: {
            const keep = root._keepFocus
            root._keepFocus = null
            const win = keep ? keep.Window.window : null
            const now = win ? win.activeFocusItem : null
            if (keep && keep.visible && !keep.activeFocus && (!now || now === win.contentItem))
                keep.forceActiveFocus()
        }

        width: root._popupWidth
        implicitHeight: root._rowsHeight + 2 * Theme.sp1

        x: {
            const w = root._popupWidth
            const W = parent ? parent.width : 0
            switch (root.position) {
            case Menu.Position.Left: return -w - Theme.sp1
            case Menu.Position.Right: return W + Theme.sp1
            case Menu.Position.BottomRight:
            case Menu.Position.TopRight: return W - w
            default: return 0
            }
        }
        y: {
            const h = implicitHeight
            const H = parent ? parent.height : 0
            switch (root.position) {
            case Menu.Position.Top:
            case Menu.Position.TopRight: return -h - Theme.sp1
            case Menu.Position.Left:
            case Menu.Position.Right: return Math.round((H - h) / 2)
            default: return H + Theme.sp1
            }
        }

        enter: Transition {
            ParallelAnimation {
                NumberAnimation { property: "opacity"; from: 0; to: 1.0; duration: Theme.durationNormal; easing.type: Easing.OutCubic }
                NumberAnimation { property: "scale"; from: 0.96; to: 1.0; duration: Theme.durationNormal; easing.type: Easing.OutCubic }
            }
        }
        exit: Transition {
            NumberAnimation { property: "opacity"; from: 1; to: 0; duration: Theme.durationFast; easing.type: Easing.InCubic }
        }

        background: Rectangle {
            color: Theme.surface
            radius: Theme.radiusMd
            border.width: 1
            border.color: Theme.border
        }

        // The frame holds the keys and hands them to the list: a focused
        // list would give them to its current row, and the lit row is what
        // assistive technology reads.
        contentItem: Item {
            focus: true
            Keys.forwardTo: [_list]
            readonly property var _litRow: root._highlight >= 0 ? _list.itemAtIndex(root._highlight) : null
            Accessible.role: Accessible.PopupMenu
            Accessible.name: _litRow ? _litRow._label : "Menu"
            // A row whose entry carries a checked flag is a check item.
            Accessible.checkable: _litRow ? _litRow._checkable : false
            Accessible.checked: _litRow ? _litRow._checked : false
            Accessible.focusable: true

            ListView {
                id: _list
                objectName: "_list"
                anchors.fill: parent
                anchors.margins: Theme.sp1
                clip: true
                boundsBehavior: Flickable.StopAtBounds
                keyNavigationEnabled: false
                model: root.model
                delegate: _rowComponent

                Keys.onPressed: (event) => {
                    if (event.key === Qt.Key_Home || event.key === Qt.Key_End) {
                        const n = root.model ? root.model.length || 0 : 0
                        root._highlight = event.key === Qt.Key_Home ? -1 : n
                        root._step(event.key === Qt.Key_Home ? 1 : -1)
                        event.accepted = true
                    } else if (event.key === Qt.Key_Down) {
                        root._step(1)
                        event.accepted = true
                    } else if (event.key === Qt.Key_Up) {
                        root._step(-1)
                        event.accepted = true
                    } else if (event.key === Qt.Key_Return || event.key === Qt.Key_Enter) {
                        const entries = root.model
                        const i = root._highlight
                        if (entries && i >= 0 && i < entries.length && root._isEnabledRow(entries[i]))
                            root._activate(i)
                        event.accepted = true
                    }
                }
            }
        }
    }

    Component {
        id: _rowComponent

        Item {
            id: _row
            objectName: "_row"
            required property var modelData
            required property int index
            readonly property bool isDivider: root._isDivider(modelData)

            readonly property bool _isMap: root._isMap(modelData)
            readonly property string _label: modelData === null || modelData === undefined ? ""
                : typeof modelData === "string" ? modelData
                : _isMap && root._given(modelData.label) ? String(modelData.label) : ""
            readonly property string _icon: _isMap && root._given(modelData.icon) ? String(modelData.icon) : ""
            readonly property string _shortcut: _isMap && root._given(modelData.shortcut) ? String(modelData.shortcut) : ""
            readonly property bool _danger: _isMap && modelData.danger === true
            readonly property bool _disabled: _isMap && modelData.disabled === true
            readonly property bool _checked: _isMap && modelData.checked === true
            readonly property bool _checkable: _isMap && typeof modelData.checked === "boolean"
            readonly property bool _highlighted: !isDivider && !_disabled && root._highlight === index

            width: ListView.view ? ListView.view.width : 0
            height: isDivider ? root._dividerHeight : root._rowHeight

            Rectangle {
                id: _dividerLine
                objectName: "_dividerLine"
                visible: _row.isDivider
                y: Theme.sp1
                width: parent.width
                height: 1
                color: Theme.border
            }

            Rectangle {
                id: _highlight
                objectName: "_highlight"
                visible: !_row.isDivider
                anchors.fill: parent
                radius: Theme.radiusSm
                color: _row._danger ? Theme.errorSubtle : Theme.surfaceVariant
                opacity: _row._highlighted ? 1.0 : 0.0
                Behavior on opacity { NumberAnimation { duration: Theme.durationFast } }
            }

            MouseArea {
                anchors.fill: parent
                visible: !_row.isDivider
                hoverEnabled: true
                enabled: !_row.isDivider && !_row._disabled
                cursorShape: _row._disabled ? Qt.ArrowCursor : Qt.PointingHandCursor
                onContainsMouseChanged: {
                    if (containsMouse)
                        root._highlight = _row.index
                    else if (root._highlight === _row.index)
                        root._highlight = -1
                }
                onClicked: root._activate(_row.index)
            }

            RowLayout {
                anchors.fill: parent
                anchors.leftMargin: Theme.sp3
                anchors.rightMargin: Theme.sp3
                visible: !_row.isDivider
                spacing: Theme.sp2

                Icon {
                    Layout.alignment: Qt.AlignVCenter
                    visible: _row._icon !== ""
                    name: _row._icon
                    size: 16
                    color: _row._disabled ? Theme.textDisabled : _row._danger ? Theme.error : Theme.textSecondary
                }

                Text {
                    objectName: "_label"
                    Layout.fillWidth: true
                    Layout.alignment: Qt.AlignVCenter
                    text: _row._label
                    textFormat: Text.PlainText
                    maximumLineCount: 1
                    elide: Text.ElideRight
                    font.family: Theme.fontFamily
                    font.pixelSize: Theme.textSm
                    color: _row._disabled ? Theme.textDisabled : _row._danger ? Theme.errorText : Theme.textPrimary
                }

                Text {
                    objectName: "_shortcut"
                    Layout.alignment: Qt.AlignVCenter
                    visible: _row._shortcut !== ""
                    text: KeyLabels.sequence(_row._shortcut)
                    textFormat: Text.PlainText
                    maximumLineCount: 1
                    font.family: Theme.fontFamilyMono
                    font.pixelSize: Theme.textXs
                    color: Theme.textDisabled
                }

                Icon {
                    objectName: "_check"
                    Layout.alignment: Qt.AlignVCenter
                    visible: _row._checked
                    name: Icons.check
                    size: 14
                    color: Theme.primary
                }
            }
        }
    }
}
