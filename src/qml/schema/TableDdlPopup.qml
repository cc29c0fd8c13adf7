pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls.Basic as QQCBasic
import Kavrin
import Vorla

// The CREATE statement of one table, read once when the pop-up opens, shown
// as it comes in a read-only monospace area the user can select from.
Dialog {
    id: root

    property string connectionName: ""
    property string tableName: ""
    // The table's schema; empty lets the inspector pick.
    property string schemaName: ""

    property string _ddl: ""
    property alias _ddlText: _ddlText

    title: tableName
    subtitle: "DDL \u00B7 " + connectionName
    preferredWidth: 600

    function openFor(conn, table, schema) {
        connectionName = conn || ""
        tableName = table || ""
        schemaName = schema || ""
        _ddl = ""
        _ddl = DatabaseInspector.tableDdl(connectionName, tableName, schemaName)
        open()
    }

    // The whole statement, whatever part is selected, byte for byte through
    // the system clipboard (a text item's own copy would rewrite line ends).
    function _copy() {
        if (_ddl === "")
            return
        KavrinClipboard.setText(_ddl)
        _ddlText.deselect()
    }

    Flickable {
        id: _view
        objectName: "_view"
        width: parent.width
        // While there is no statement the view makes room for its empty state.
        height: root._ddl === "" ? _empty.implicitHeight + 24
                                 : Math.min(_ddlText.implicitHeight + 24, 420)
        contentWidth: width
        contentHeight: _frame.height
        clip: true
        boundsBehavior: Flickable.StopAtBounds
        QQCBasic.ScrollBar.vertical: QQCBasic.ScrollBar {
            objectName: "_vbar"
            policy: _view.contentHeight > _view.height ? QQCBasic.ScrollBar.AlwaysOn : QQCBasic.ScrollBar.AlwaysOff
        }

        Rectangle {
            id: _frame
            width: _view.width
            height: Math.max(_ddlText.implicitHeight + 24, _view.height)
            color: Theme.panel
            radius: Theme.radiusSm

            Flickable {
                id: _hscroll
                anchors.fill: parent
                anchors.margins: 12
                contentWidth: _ddlText.implicitWidth
                contentHeight: _ddlText.implicitHeight
                flickableDirection: Flickable.HorizontalFlick
                boundsBehavior: Flickable.StopAtBounds
                clip: true
                interactive: contentWidth > width

                TextEdit {
                    id: _ddlText
                    objectName: "_ddlText"
                    width: Math.max(implicitWidth, _hscroll.width)
                    text: root._ddl
                    textFormat: TextEdit.PlainText
                    readOnly: true
                    selectByMouse: true
                    wrapMode: TextEdit.NoWrap
                    color: Theme.textPrimary
                    selectionColor: Theme.primary
                    font.family: Theme.fontFamilyMono
                    font.pixelSize: Theme.textSm
                }
            }

            EmptyState {
                id: _empty
                objectName: "_emptyState"
                anchors.centerIn: parent
                width: parent.width
                visible: root._ddl === ""
                icon: Icons.code
                title: "DDL not available"
                description: "Could not retrieve the DDL for this table."
            }
        }
    }

    footer: Row {
        spacing: Theme.sp2
        width: Math.min(root.preferredWidth, root.width - 2 * Theme.sp8) - 2 * Theme.sp4
        Button {
            id: _copyButton
            objectName: "_copyButton"
            text: "Copy"
            iconName: Icons.copy
            size: Button.Size.Sm
            variant: Button.Variant.Ghost
            enabled: root._ddl !== ""
            onClicked: root._copy()
        }
        Item {
            width: Math.max(0, parent.width - _copyButton.width - _closeButton.width - 2 * Theme.sp2)
            height: 1
        }
        Button {
            id: _closeButton
            objectName: "_closeFooterButton"
            text: "Close"
            size: Button.Size.Sm
            variant: Button.Variant.Ghost
            onClicked: root.close()
        }
    }
}
