pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import Kavrin

// One value of the results table read in full: the table's _viewColName,
// _viewKind and _viewText, shown as plain text that can be selected and
// copied. It changes neither the result nor the database. While the table's
// _viewEditing it is the editor of the open edit's whole value, too long
// for the edit bar: Apply hands the text back to the table's _commitEdit,
// and closing it otherwise cancels the edit.
ResultsDialog {
    id: root

    readonly property bool _editing: table._viewEditing
    // The text as edited, read once when the edit is applied.
    function editedText() {
        return _longView.text
    }
    function focusEditor() {
        _longView.forceActiveFocus()
    }
    // Escape, the close button or a click beside the box drop the edit.
    on_Escaped: if (table._viewEditing)
        table._cancelEdit()
    onClosed: if (table._viewEditing)
        table._cancelEdit()

    title: table._viewColName !== "" ? table._viewColName : "Value"
    subtitle: (_editing ? "Editing · " : table._viewKind === "json" ? "JSON · " : "") + table._viewText.length + " characters"
    baseWidth: 620
    frameCeiling: 460

    ColumnLayout {
        width: parent.width
        spacing: Theme.sp2

        Rectangle {
            id: _valFrame
            objectName: "_valFrame"
            // A long value is drawn by the long-text view, which lays out
            // only the lines in sight: a TextEdit lays out megabytes at once,
            // for seconds.
            readonly property bool _long: root._editing || root.table._viewText.length >= 100000
            Layout.fillWidth: true
            Layout.preferredHeight: _long ? root.frameMax
                                          : Math.max(80, Math.min(root.frameMax, _valText.implicitHeight + 16))
            color: Theme.surface
            border.width: 1
            border.color: Theme.border
            radius: Theme.radiusSm

            ScrollArea {
                id: _valScroll
                objectName: "_valScroll"
                visible: !_valFrame._long
                anchors.fill: parent
                anchors.margins: 8

                TextEdit {
                    id: _valText
                    objectName: "_valText"
                    width: _valScroll.width
                    // Laid out only once it has its width: a long text laid
                    // out at width 0 takes a line per character.
                    text: width > 0 && !_valFrame._long ? root.table._viewText : ""
                    textFormat: TextEdit.PlainText
                    readOnly: true
                    selectByMouse: true
                    wrapMode: TextEdit.WrapAtWordBoundaryOrAnywhere
                    color: Theme.textPrimary
                    font.family: Theme.fontFamilyMono
                    font.pixelSize: Theme.textSm
                    selectionColor: Qt.rgba(Theme.primary.r, Theme.primary.g, Theme.primary.b, 0.25)
                    selectedTextColor: Theme.textPrimary
                }
            }

            Flickable {
                id: _longFlick
                objectName: "_valLongFlick"
                visible: _valFrame._long
                anchors.fill: parent
                anchors.margins: 1
                clip: true
                contentWidth: _longView.contentWidth + 2 * _longView.padding
                contentHeight: _longView.contentHeight + 2 * _longView.padding
                boundsBehavior: Flickable.StopAtBounds

                // Over the viewport, not in the moving content: it draws the
                // part that contentX and contentY name.
                KavrinLongTextView {
                    id: _longView
                    objectName: "_valLongText"
                    parent: _longFlick
                    anchors.fill: parent
                    contentX: _longFlick.contentX
                    contentY: _longFlick.contentY
                    padding: 7
                    text: _valFrame._long ? root.table._viewText : ""
                    readOnly: !root._editing
                    color: Theme.textPrimary
                    selectionColor: _valText.selectionColor
                    font: _valText.font
                }
            }
        }
    }

    footer: [
        Button {
            objectName: "_valCopy"
            visible: !root._editing
            text: "Copy"
            variant: Button.Variant.Ghost
            onClicked: {
                const t = root.table._viewText
                root.table._copyText(t)
                root.table.cellCopied(t)
            }
        },
        Button {
            objectName: "_valClose"
            visible: !root._editing
            text: "Close"
            variant: Button.Variant.Filled
            onClicked: root.close()
        },
        Button {
            objectName: "_valCancel"
            visible: root._editing
            text: "Cancel"
            variant: Button.Variant.Ghost
            onClicked: root.table._cancelEdit()
        },
        Button {
            objectName: "_valApply"
            visible: root._editing
            text: "Apply"
            variant: Button.Variant.Filled
            onClicked: root.table._commitEdit()
        }
    ]
}
