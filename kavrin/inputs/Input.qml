pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Templates as T
import Kavrin

// The library's single-line text field: the root is the text field itself,
// drawn as an optional caption, a field box with optional leading and
// trailing icons, and a helper or error line under the box. One rule decides
// every colour: error before focus before hover before rest.
T.TextField {
    id: root
    Accessible.role: Accessible.EditableText
    Accessible.name: label !== "" ? label : placeholderText
    Accessible.description: hasError ? errorText : helper

    property string label: ""
    property string helper: ""
    property string errorText: ""
    property string leadingIcon: ""
    property string trailingIcon: ""
    property bool hasError: errorText !== ""
    readonly property real fieldHeight: Theme.textBase + Theme.sp2 * 2 + 2

    readonly property bool _hovered: _hover.hovered
    readonly property bool _focused: activeFocus
    // An error look that a host set without a message shows no line at all.
    readonly property bool _showHelper: hasError ? errorText !== "" : helper !== ""
    readonly property real _iconPad: Theme.sp4 + 20 + Theme.sp2

    implicitWidth: 240
    implicitHeight: _col.implicitHeight
    leftPadding: leadingIcon !== "" ? _iconPad : Theme.sp3
    rightPadding: trailingIcon !== "" ? _iconPad : Theme.sp3
    topPadding: label !== "" ? _caption.implicitHeight + Theme.sp1 : 0
    bottomPadding: _showHelper ? Theme.sp1 + _helperLine.implicitHeight : 0

    color: Theme.textPrimary
    placeholderTextColor: Theme.textDisabled
    selectionColor: Theme.primarySubtle
    selectedTextColor: Theme.primary
    font.family: Theme.fontFamily
    font.pixelSize: Theme.textBase
    verticalAlignment: TextInput.AlignVCenter

    // The icons are made the first time the host gives one: most fields
    // have none. The changes of _leadingWanted and _trailingWanted are told
    // at creation too when the field starts with an icon, possibly before
    // the box is made, so the icons sit on the field itself, over the box.
    property Item _leadingItem: null
    property Item _trailingItem: null
    readonly property bool _leadingWanted: leadingIcon !== ""
    readonly property bool _trailingWanted: trailingIcon !== ""
    on_LeadingWantedChanged: {
        if (_leadingWanted && !_leadingItem) {
            _leadingItem = Qt.createComponent(Qt.resolvedUrl("Icon.qml")).createObject(root, {
                objectName: "_leading",
                x: Theme.sp3,
                y: Qt.binding(() => root.topPadding + (root.fieldHeight - 16) / 2),
                visible: Qt.binding(() => root.leadingIcon !== ""),
                name: Qt.binding(() => root.leadingIcon),
                size: 16,
                color: Qt.binding(() => root.hasError ? Theme.error : root._focused ? Theme.primary : Theme.textSecondary)
            })
        }
    }
    on_TrailingWantedChanged: {
        if (_trailingWanted && !_trailingItem) {
            _trailingItem = Qt.createComponent(Qt.resolvedUrl("Icon.qml")).createObject(root, {
                objectName: "_trailing",
                x: Qt.binding(() => root.width - Theme.sp3 - 16),
                y: Qt.binding(() => root.topPadding + (root.fieldHeight - 16) / 2),
                visible: Qt.binding(() => root.trailingIcon !== ""),
                name: Qt.binding(() => root.trailingIcon),
                size: 16,
                color: Qt.binding(() => root.hasError ? Theme.error : Theme.textSecondary)
            })
        }
    }

    // Hover over the whole control, caption and helper line included; the
    // controls' own hover follows a style hint that is off in some setups.
    HoverHandler {
        id: _hover
        objectName: "_hover"
        cursorShape: Qt.IBeamCursor
    }

    // The placeholder is host text: drawn as plain text, never as markup.
    Text {
        id: _placeholder
        objectName: "_placeholder"
        x: root.leftPadding
        y: root.topPadding
        width: root.width - root.leftPadding - root.rightPadding
        height: root.height - root.topPadding - root.bottomPadding
        visible: root.length === 0 && root.preeditText === ""
        text: root.placeholderText
        textFormat: Text.PlainText
        maximumLineCount: 1
        elide: Text.ElideRight
        font: root.font
        color: root.placeholderTextColor
        verticalAlignment: root.verticalAlignment
    }

    background: Column {
        id: _col
        objectName: "_col"
        width: root.width
        spacing: Theme.sp1

        Text {
            id: _caption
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

        Item {
            id: _box
            objectName: "_box"
            width: parent.width
            height: root.fieldHeight

            Rectangle {
                id: _frame
                objectName: "_frame"
                anchors.fill: parent
                color: Theme.surface
                radius: Theme.radiusSm
                border.width: root._focused ? 2 : 1
                border.color: root.hasError ? Theme.error
                    : root._focused ? Theme.primary
                    : root._hovered ? Theme.borderStrong
                    : Theme.border
                Behavior on border.color { ColorAnimation { duration: Theme.durationFast } }
                Behavior on border.width { NumberAnimation { duration: Theme.durationFast } }
            }
        }

        Text {
            id: _helperLine
            objectName: "_helperLine"
            visible: root._showHelper
            text: root.hasError ? root.errorText : root.helper
            textFormat: Text.PlainText
            maximumLineCount: 1
            color: root.hasError ? Theme.errorText : Theme.textSecondary
            font.family: Theme.fontFamily
            font.pixelSize: Theme.textXs
        }
    }
}
