pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import Kavrin

// One value of the results table read in full: the table's _viewColName,
// _viewKind and _viewText, shown as plain text that can be selected and
// copied. It changes neither the result nor the database.
ResultsDialog {
    id: root

    title: table._viewColName !== "" ? table._viewColName : "Value"
    subtitle: (table._viewKind === "json" ? "JSON · " : "") + table._viewText.length + " characters"
    baseWidth: 620
    frameCeiling: 460

    ColumnLayout {
        width: parent.width
        spacing: Theme.sp2

        Rectangle {
            id: _valFrame
            objectName: "_valFrame"
            Layout.fillWidth: true
            Layout.preferredHeight: Math.max(80, Math.min(root.frameMax, _valText.implicitHeight + 16))
            color: Theme.surface
            border.width: 1
            border.color: Theme.border
            radius: Theme.radiusSm

            ScrollArea {
                id: _valScroll
                objectName: "_valScroll"
                anchors.fill: parent
                anchors.margins: 8

                TextEdit {
                    id: _valText
                    objectName: "_valText"
                    width: _valScroll.width
                    // Laid out only once it has its width: a long text laid
                    // out at width 0 takes a line per character.
                    text: width > 0 ? root.table._viewText : ""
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
        }
    }

    footer: [
        Button {
            objectName: "_valCopy"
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
            text: "Close"
            variant: Button.Variant.Filled
            onClicked: root.close()
        }
    ]
}
