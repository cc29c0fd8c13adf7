pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import QtQuick.Controls.Basic as T
import QtQuick.Templates as TT
import Kavrin

// The library's multi-line plain-text field: a caption, a bordered box of
// `rows` rows (or one that grows with its text), and a footer with a helper
// or error line and a character counter. The counter only reports a length
// over `maxLength`; input is never cut.
Item {
    id: root

    property alias text: _area.text
    property alias placeholderText: _area.placeholderText
    property alias readOnly: _area.readOnly
    property alias selectByMouse: _area.selectByMouse
    property string label: ""
    // The field's height animation, for tests that read what a change starts.
    readonly property NumberAnimation _heightAnimation: _heightAnim
    property string helper: ""
    property string errorText: ""
    property bool showCount: false
    property int maxLength: 0
    property int rows: 4
    property bool autoGrow: false
    // Code (SQL, JSON) reads better in the library's monospaced face.
    property bool monospace: false

    readonly property bool hasError: errorText !== ""
    // The editor's length counts UTF-16 units without copying the text out of
    // its document, which reading `text` does on every keystroke.
    readonly property bool overLimit: maxLength > 0 && _area.length > maxLength

    readonly property real _rowH: Theme.textBase * 1.6
    readonly property real _pad: Theme.sp3
    readonly property bool _focused: _area.activeFocus
    // Whether the text is taller than the view. Showing the bar narrows the
    // view and re-wraps the text, which can only make it taller, so the
    // answer settles after one step; it is worked out after the change that
    // asked for it, not inside it.
    property bool _needsBar: false

    function _updateBar() {
        _needsBar = !autoGrow && _flick.contentHeight > _flick.height
    }

    onAutoGrowChanged: _updateBar()

    implicitWidth: 240
    implicitHeight: _col.implicitHeight

    Column {
        id: _col
        objectName: "_col"
        width: parent.width
        spacing: Theme.sp1

        Text {
            objectName: "_caption"
            visible: root.label !== ""
            text: root.label
            textFormat: Text.PlainText
            maximumLineCount: 1
            color: root.hasError ? Theme.errorText : Theme.textSecondary
            font.family: Theme.fontFamily
            font.pixelSize: Theme.textSm
            font.weight: Theme.weightMedium
        }

        Rectangle {
            id: _field
            objectName: "_field"
            width: parent.width
            height: root.autoGrow ? _area.contentHeight + _area.topPadding + _area.bottomPadding + 2 * root._pad
                                  : root.rows * root._rowH + 2 * root._pad
            Behavior on height { NumberAnimation { id: _heightAnim; duration: Theme.durationFast; easing.type: Easing.OutCubic } }
            radius: Theme.radiusSm
            color: root.enabled ? Theme.surface : Theme.panel
            clip: true
            border.width: root._focused ? 2 : 1
            border.color: root.hasError ? Theme.error
                : root._focused ? Theme.primary
                : _hover.hovered && root.enabled ? Theme.borderStrong
                : Theme.border
            Behavior on border.color { ColorAnimation { duration: Theme.durationFast } }

            HoverHandler {
                id: _hover
                objectName: "_hover"
                enabled: root.enabled
            }

            Flickable {
                id: _flick
                objectName: "_flick"
                anchors.fill: parent
                anchors.topMargin: root._pad
                anchors.leftMargin: root._pad
                anchors.bottomMargin: root._pad
                anchors.rightMargin: root._pad + (_vbar.visible ? _vbar.width : 0)
                clip: false
                boundsMovement: Flickable.StopAtBounds
                boundsBehavior: Flickable.StopAtBounds
                flickableDirection: Flickable.VerticalFlick
                interactive: !root.autoGrow
                onContentHeightChanged: Qt.callLater(root._updateBar)
                onHeightChanged: Qt.callLater(root._updateBar)

                T.ScrollBar.vertical: T.ScrollBar {
                    id: _vbar
                    objectName: "_vbar"
                    // Along the box's right edge, 2 px in from its sides.
                    parent: _field
                    x: _field.width - width - 2
                    y: 2
                    height: _field.height - 4
                    policy: T.ScrollBar.AsNeeded
                    visible: root._needsBar
                }

                // The editor follows the caret through its flickable.
                TT.TextArea.flickable: TT.TextArea {
                    id: _area
                    objectName: "_area"
                    Accessible.role: Accessible.EditableText
                    Accessible.name: root.label !== "" ? root.label : root.placeholderText
                    Accessible.description: root.hasError ? root.errorText : root.helper
                    Accessible.multiLine: true
                    enabled: root.enabled
                    wrapMode: Text.Wrap
                    selectByMouse: true
                    color: root.enabled ? Theme.textPrimary : Theme.textDisabled
                    placeholderTextColor: Theme.textDisabled
                    selectionColor: Theme.primary
                    selectedTextColor: Theme.textOnPrimary
                    font.family: root.monospace ? Theme.fontFamilyMono : Theme.fontFamily
                    font.pixelSize: Theme.textBase
                    padding: 0
                    topPadding: 0
                    bottomPadding: 0
                    leftPadding: 0
                    rightPadding: 0
                    background: null

                    // Tab moves on instead of typing a tab character; text
                    // set by the host keeps its tabs.
                    Keys.onTabPressed: (event) => {
                        const next = _area.nextItemInFocusChain(true)
                        if (next && next !== _area)
                            next.forceActiveFocus(Qt.TabFocusReason)
                        event.accepted = true
                    }

                    Text {
                        id: _placeholder
                        objectName: "_placeholder"
                        width: parent.width
                        visible: _area.length === 0 && _area.preeditText === ""
                        text: _area.placeholderText
                        textFormat: Text.PlainText
                        wrapMode: Text.Wrap
                        font: _area.font
                        color: _area.placeholderTextColor
                    }
                }
            }
        }

        RowLayout {
            objectName: "_footer"
            width: parent.width
            visible: root.hasError || root.helper !== "" || root.showCount

            Text {
                objectName: "_message"
                Layout.fillWidth: true
                visible: root.hasError || root.helper !== ""
                text: root.hasError ? root.errorText : root.helper
                textFormat: Text.PlainText
                maximumLineCount: 1
                color: root.hasError ? Theme.errorText : Theme.textSecondary
                font.family: Theme.fontFamily
                font.pixelSize: Theme.textXs
            }

            Text {
                objectName: "_counter"
                visible: root.showCount
                text: root.maxLength > 0 ? _area.length + " / " + root.maxLength : String(_area.length)
                textFormat: Text.PlainText
                horizontalAlignment: Text.AlignRight
                color: root.overLimit ? Theme.errorText : Theme.textDisabled
                font.family: Theme.fontFamily
                font.pixelSize: Theme.textXs
            }
        }
    }
}
