pragma ComponentBehavior: Bound
import QtQuick
import Kavrin

// Wraps a control that the host declares inside it with a caption, a
// required marker, and an error message or a hint underneath. It lays out
// and colours these texts only: the control gets nothing from it.
Item {
    id: root

    property string label: ""
    property string hint: ""
    property string errorMsg: ""
    property bool required: false
    default property alias content: _contentArea.data

    implicitWidth: _col.implicitWidth
    implicitHeight: _col.implicitHeight

    // The caption names the control to assistive tools too: a Tab stop
    // inside that tells no name of its own takes the field's label (and a
    // new label, while it has the old one).
    property string _givenName: ""
    function _nameControls() {
        const given = _givenName
        const walk = (item) => {
            for (let i = 0; i < item.children.length; ++i) {
                const k = item.children[i]
                if (k.activeFocusOnTab) {
                    const name = k.Accessible.name
                    if ((name === "" || name === given) && root.label !== "")
                        k.Accessible.name = root.label
                }
                walk(k)
            }
        }
        walk(_contentArea)
        _givenName = root.label
    }
    onLabelChanged: _nameControls()
    Component.onCompleted: _nameControls()

    Column {
        id: _col
        objectName: "_col"
        width: root.width
        spacing: Theme.sp1

        Row {
            id: _labelRow
            objectName: "_labelRow"
            visible: root.label !== ""
            spacing: 3

            Text {
                objectName: "_caption"
                text: root.label
                textFormat: Text.PlainText
                maximumLineCount: 1
                color: root.errorMsg !== "" ? Theme.errorText : Theme.textPrimary
                font.family: Theme.fontFamily
                font.pixelSize: Theme.textSm
                font.weight: Font.Medium
            }
            Text {
                objectName: "_marker"
                visible: root.required
                text: "*"
                color: Theme.errorText
                font.family: Theme.fontFamily
                font.pixelSize: Theme.textSm
            }
        }

        Item {
            id: _contentArea
            objectName: "_contentArea"
            onChildrenChanged: root._nameControls()
            width: _col.width
            // The tallest child by its implicit height, else its height; 36
            // when no child reports any.
            implicitHeight: {
                let h = 0
                const kids = children
                for (let i = 0; i < kids.length; ++i) {
                    const k = kids[i]
                    const v = k.implicitHeight !== 0 ? k.implicitHeight : (k.height !== 0 ? k.height : 0)
                    h = Math.max(h, v)
                }
                return h !== 0 ? h : 36
            }
        }

        Row {
            id: _errorRow
            objectName: "_errorRow"
            visible: root.errorMsg !== ""
            spacing: 4

            Icon {
                objectName: "_warning"
                anchors.verticalCenter: parent.verticalCenter
                name: Icons.warning
                color: Theme.errorText
                size: Theme.textXs + 1
            }
            Text {
                objectName: "_error"
                width: _col.width - 16
                text: root.errorMsg
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                color: Theme.errorText
                font.family: Theme.fontFamily
                font.pixelSize: Theme.textXs
            }
        }

        Text {
            objectName: "_hint"
            visible: root.errorMsg === "" && root.hint !== ""
            width: _col.width
            text: root.hint
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            color: Theme.textSecondary
            font.family: Theme.fontFamily
            font.pixelSize: Theme.textXs
        }
    }
}
