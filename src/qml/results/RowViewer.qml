pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import QtQuick.Controls.Basic as QQC
import Kavrin

// One row of the results table as a list of fields, column name beside
// value: the table's _rowFields at _rowViewIdx. A value opens in the value
// inspector; a field with a foreign key jumps to the referenced row through
// the table's navigateRequested.
ResultsDialog {
    id: root

    readonly property var _model: table.model
    readonly property int _idx: table._rowViewIdx

    title: table.tableName !== "" ? table.tableName : "Row"
    subtitle: _model && _idx >= 0 ? "Row " + (_idx + 1) + " of " + _model.count : ""
    baseWidth: 640
    frameCeiling: 480

    // The rows of the field list, kept across steps so that a step rewrites
    // their texts instead of building every row again.
    ListModel { id: _fields }

    // Only what differs is written, so a step over the same columns
    // rewrites the values and leaves the names alone; `_shown` mirrors the
    // list model, which is slow to read back.
    property var _shown: []
    function _sync() {
        const list = table._rowFields
        const shown = _shown
        const keep = Math.min(list.length, _fields.count)
        const roles = ["name", "value", "isNull", "fkSql", "fkTable"]
        for (let i = 0; i < keep; ++i) {
            for (let r = 0; r < roles.length; ++r) {
                const role = roles[r]
                if (shown[i][role] !== list[i][role])
                    _fields.setProperty(i, role, list[i][role])
            }
        }
        if (_fields.count > list.length)
            _fields.remove(list.length, _fields.count - list.length)
        if (list.length > keep)
            _fields.append(list.slice(keep))
        _shown = list
    }

    Connections {
        target: root.table
        function on_RowFieldsChanged() { root._sync() }
    }
    Component.onCompleted: _sync()

    Rectangle {
        id: _rowFrame
        objectName: "_rowFrame"
        width: parent.width
        height: Math.max(80, Math.min(root.frameMax, _rowCol.contentHeight + 16))
        color: Theme.surface
        border.width: 1
        border.color: Theme.border
        radius: Theme.radiusSm

        // A list view rather than a column of every field: a result of a
        // thousand columns makes only the rows in sight.
        ListView {
            id: _rowCol
            objectName: "_rowCol"
            anchors.fill: parent
            anchors.margins: 8
            clip: true
            boundsBehavior: Flickable.StopAtBounds
            spacing: 0
            model: _fields

            QQC.ScrollBar.vertical: QQC.ScrollBar {
                objectName: "_rowBar"
                policy: QQC.ScrollBar.AsNeeded
            }

            // Plainly placed, with one pointer area.
            delegate: Rectangle {
                id: _field
                objectName: "_field"
                required property int index
                required property string name
                required property string value
                required property bool isNull
                required property string fkSql
                required property string fkTable
                readonly property bool _hasJump: _jump.count > 0
                readonly property real _content: Math.max(_name.implicitHeight, _value.implicitHeight,
                                                          _hasJump ? 15 : 0)

                width: ListView.view ? ListView.view.width : 0
                height: Math.max(34, _content + 12)
                color: index % 2 === 1 ? Theme.panel : "transparent"

                Text {
                    id: _name
                    objectName: "_fieldName"
                    x: 8
                    y: (_field.height - _field._content) / 2
                    width: 170
                    topPadding: 2
                    text: _field.name
                    textFormat: Text.PlainText
                    maximumLineCount: 1
                    elide: Text.ElideRight
                    color: Theme.textSecondary
                    font.family: Theme.fontFamilyMono
                    font.pixelSize: Theme.textSm
                    font.weight: Theme.weightMedium
                }
                Text {
                    id: _value
                    objectName: "_fieldValue"
                    x: 8 + 170 + Theme.sp2
                    y: (_field.height - implicitHeight) / 2
                    width: _field.width - x - 8 - (_field._hasJump ? 15 + Theme.sp2 : 0)
                    // NULL as the grid writes it; an empty text is empty.
                    text: _field.isNull ? "NULL" : _field.value
                    textFormat: Text.PlainText
                    wrapMode: Text.WrapAtWordBoundaryOrAnywhere
                    maximumLineCount: 4
                    elide: Text.ElideRight
                    color: _field.isNull ? Theme.textDisabled : Theme.textPrimary
                    font.family: _field.isNull ? Theme.fontFamily : Theme.fontFamilyMono
                    font.italic: _field.isNull
                    font.pixelSize: Theme.textSm
                }

                // The jump icon exists only on a field that has one.
                Repeater {
                    id: _jump
                    model: _field.fkSql !== "" && _field.value !== "" ? 1 : 0
                    delegate: Icon {
                        objectName: "_fkIcon"
                        x: _field.width - 8 - width
                        y: (_field.height - _field._content) / 2
                        name: Icons.arrowSquareOut
                        size: 15
                        color: _fieldMouse.part === "fk" ? Theme.primary : Theme.textDisabled
                    }
                }

                // The row's one pointer area: a click on a value opens it in
                // the inspector, a click on the jump icon follows the key;
                // the hand shows over both, never over an empty value.
                MouseArea {
                    id: _fieldMouse
                    objectName: "_fieldMouse"
                    anchors.fill: parent
                    hoverEnabled: true
                    property string part: ""
                    cursorShape: part !== "" ? Qt.PointingHandCursor : Qt.ArrowCursor

                    function track(x, y) {
                        const inside = (item) => {
                            const p = item.mapFromItem(_field, x, y)
                            return item.visible && p.x >= 0 && p.y >= 0 && p.x < item.width && p.y < item.height
                        }
                        const icon = _jump.count > 0 ? _jump.itemAt(0) : null
                        part = icon && inside(icon) ? "fk" : _field.value !== "" && inside(_value) ? "value" : ""
                    }

                    onMouseXChanged: track(mouseX, mouseY)
                    onMouseYChanged: track(mouseX, mouseY)
                    onContainsMouseChanged: containsMouse ? track(mouseX, mouseY) : part = ""
                    onClicked: (mouse) => {
                        track(mouse.x, mouse.y)
                        if (part === "value") {
                            root.table._openValue(_field.name, root._model.cellValue(root._idx, _field.index))
                        } else if (part === "fk") {
                            const sql = _field.fkSql
                            const table = _field.fkTable
                            root.close()
                            root.table.navigateRequested(sql, table)
                        }
                    }
                }
            }
        }
    }

    footer: RowLayout {
        width: Math.min(root.preferredWidth, root.width - 2 * Theme.sp8) - 2 * Theme.sp4
        spacing: Theme.sp2

        Button {
            objectName: "_rowPrev"
            text: "‹ Prev"
            variant: Button.Variant.Ghost
            enabled: root._idx > 0
            onClicked: root.table._stepRow(-1)
        }
        Button {
            objectName: "_rowNext"
            text: "Next ›"
            variant: Button.Variant.Ghost
            enabled: !!root._model && root._idx < root._model.count - 1
            onClicked: root.table._stepRow(1)
        }
        Item { Layout.fillWidth: true }
        Button {
            objectName: "_rowCopy"
            text: "Copy row"
            variant: Button.Variant.Ghost
            onClicked: {
                if (root._idx < 0 || !root._model)
                    return
                const text = root._model.rowAsTsv(root._idx)
                root.table._copyText(text)
                root.table.cellCopied(text)
            }
        }
        Button {
            objectName: "_rowClose"
            text: "Close"
            variant: Button.Variant.Filled
            onClicked: root.close()
        }
    }
}
