pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls.Basic as QQC
import Kavrin
import "cursorkeys.js" as CursorKeys

// A live tester of the engine's regular expressions: the pattern and its
// flags run over the test text on every change, the matches (up to 500) are
// counted and highlighted, and a refused pattern shows the engine's message.
// The three texts are the host's to set and read.
Item {
    id: root

    property string pattern: ""
    property string flags: "g"
    property string testString: ""

    readonly property var _result: {
        const pat = root.pattern
        const fl = root.flags
        const subject = root.testString
        if (pat === "")
            return { matches: [], error: "", count: 0 }
        const flagText = fl.indexOf("g") >= 0 ? fl : fl + "g"
        try {
            const re = new RegExp(pat, flagText)
            re.lastIndex = 0
            let counter = 0
            const matches = []
            for (;;) {
                const m = re.exec(subject)
                if (m === null)
                    break
                if (counter >= 500)
                    break
                counter += 1
                matches.push({ start: m.index, end: m.index + m[0].length, text: m[0] })
                if (m[0].length === 0)
                    re.lastIndex += 1
            }
            return { matches: matches, error: "", count: matches.length }
        } catch (e) {
            return { matches: [], error: String(e.message), count: 0 }
        }
    }

    function _segments() {
        const s = root.testString
        const matches = root._result.matches
        if (matches.length === 0)
            return [{ text: s, match: false }]
        const out = []
        let pos = 0
        for (let i = 0; i < matches.length; ++i) {
            const m = matches[i]
            if (pos < m.start)
                out.push({ text: s.substring(pos, m.start), match: false })
            out.push({ text: s.substring(m.start, m.end), match: true })
            pos = m.end
        }
        if (pos < s.length)
            out.push({ text: s.substring(pos), match: false })
        return out
    }

    readonly property bool _hasError: _result.error !== ""
    // The highlight items read their segment by position from this list, so
    // that a new search with as many segments keeps the items it has.
    readonly property var _segs: _segments()

    implicitWidth: 480
    implicitHeight: 320

    Rectangle {
        id: _panel
        objectName: "_panel"
        anchors.fill: parent
        color: Theme.surface
        border.width: 1
        border.color: Theme.border
        radius: Theme.radiusMd
        clip: true

        Column {
            anchors.fill: parent
            spacing: 0

            Rectangle {
                id: _patternBar
                objectName: "_patternBar"
                width: parent.width
                height: 48
                color: Theme.panel
                Rectangle { anchors.left: parent.left; anchors.right: parent.right; anchors.bottom: parent.bottom; height: 1; color: Theme.border }

                Row {
                    id: _patRow
                    anchors.fill: parent
                    anchors.leftMargin: Theme.sp3
                    anchors.rightMargin: Theme.sp3
                    anchors.topMargin: 8
                    anchors.bottomMargin: 8
                    spacing: Theme.sp2

                    Text {
                        id: _slash1
                        anchors.verticalCenter: parent.verticalCenter
                        text: "/"
                        color: Theme.textDisabled
                        font.family: Theme.fontFamilyMono
                        font.pixelSize: Theme.textBase
                    }

                    Rectangle {
                        id: _patBox
                        objectName: "_patBox"
                        // The width the other visible members leave, so that
                        // the badge stays inside the panel.
                        width: Math.max(0, _patRow.width - _slash1.implicitWidth - _slash2.implicitWidth
                                        - _flagsBox.width
                                        - (_countBadge.visible ? _countBadge.width : 0)
                                        - (_errorBadge.visible ? _errorBadge.width : 0)
                                        - _patRow.spacing * ((_countBadge.visible || _errorBadge.visible) ? 4 : 3))
                        height: 32
                        radius: Theme.radiusSm
                        color: Theme.surface
                        border.color: root._hasError ? Theme.error : _patInput.activeFocus ? Theme.primary : Theme.border
                        border.width: _patInput.activeFocus ? 2 : 1

                        TextInput {
                            id: _patInput
                            objectName: "_patInput"
                            anchors.fill: parent
                            anchors.leftMargin: Theme.sp2
                            anchors.rightMargin: Theme.sp2
                            verticalAlignment: TextInput.AlignVCenter
                            text: root.pattern
                            color: root._hasError ? Theme.errorText : Theme.textPrimary
                            font.family: Theme.fontFamilyMono
                            font.pixelSize: Theme.textSm
                            selectByMouse: true
                            clip: true
                            onTextChanged: root.pattern = text
                            activeFocusOnTab: true
                            Accessible.role: Accessible.EditableText
                            Accessible.name: "Pattern"
                            Accessible.description: root._hasError ? root._result.error
                                : root.pattern !== "" ? root._result.count + (root._result.count === 1 ? " match" : " matches") : ""
                            Accessible.focusable: true

                            Text {
                                objectName: "_patPlaceholder"
                                visible: _patInput.text === ""
                                text: "Enter pattern\u2026"
                                color: Theme.textDisabled
                                font: _patInput.font
                            }
                        }
                    }

                    Text {
                        id: _slash2
                        anchors.verticalCenter: parent.verticalCenter
                        text: "/"
                        color: Theme.textDisabled
                        font.family: Theme.fontFamilyMono
                        font.pixelSize: Theme.textBase
                    }

                    Rectangle {
                        id: _flagsBox
                        objectName: "_flagsBox"
                        width: 48
                        height: 32
                        radius: Theme.radiusSm
                        color: Theme.surface
                        border.width: _flagsInput.activeFocus ? 2 : 1
                        border.color: _flagsInput.activeFocus ? Theme.primary : Theme.border

                        TextInput {
                            id: _flagsInput
                            objectName: "_flagsInput"
                            anchors.fill: parent
                            anchors.leftMargin: Theme.sp2
                            anchors.rightMargin: Theme.sp2
                            verticalAlignment: TextInput.AlignVCenter
                            text: root.flags
                            color: Theme.primaryText
                            font.family: Theme.fontFamilyMono
                            font.pixelSize: Theme.textSm
                            selectByMouse: true
                            validator: RegularExpressionValidator { regularExpression: /^[gimsuy]*$/ }
                            onTextChanged: root.flags = text
                            activeFocusOnTab: true
                            Accessible.role: Accessible.EditableText
                            Accessible.name: "Flags"
                            Accessible.focusable: true
                        }
                    }

                    Rectangle {
                        id: _countBadge
                        objectName: "_countBadge"
                        visible: !root._hasError && root.pattern !== ""
                        anchors.verticalCenter: parent.verticalCenter
                        height: 28
                        width: Math.max(28, _countLabel.implicitWidth + 8)
                        radius: Theme.radiusFull
                        color: Theme.success
                        Text {
                            id: _countLabel
                            objectName: "_countLabel"
                            anchors.centerIn: parent
                            text: String(root._result.count)
                            color: Theme.textOnPrimary
                            font.family: Theme.fontFamily
                            font.pixelSize: 12
                            font.bold: true
                        }
                    }

                    Rectangle {
                        id: _errorBadge
                        objectName: "_errorBadge"
                        visible: root._hasError
                        anchors.verticalCenter: parent.verticalCenter
                        width: 28
                        height: 28
                        radius: Theme.radiusFull
                        color: Theme.error
                        Text {
                            anchors.centerIn: parent
                            text: "!"
                            color: Theme.textOnPrimary
                            font.family: Theme.fontFamily
                            font.pixelSize: 13
                            font.bold: true
                        }
                    }
                }
            }

            Rectangle {
                id: _errorBar
                objectName: "_errorBar"
                visible: root._hasError
                width: parent.width
                height: 28
                color: Qt.rgba(Theme.error.r, Theme.error.g, Theme.error.b, 0.08)
                Rectangle {
                    anchors.left: parent.left; anchors.right: parent.right; anchors.bottom: parent.bottom
                    height: 1
                    color: Theme.error
                    opacity: 0.3
                }
                Text {
                    objectName: "_errorText"
                    x: Theme.sp3
                    anchors.verticalCenter: parent.verticalCenter
                    text: root._result.error
                    // The engine's message may quote the pattern: literal.
                    textFormat: Text.PlainText
                    maximumLineCount: 1
                    color: Theme.errorText
                    font.family: Theme.fontFamilyMono
                    font.pixelSize: 11
                }
            }

            Rectangle {
                width: parent.width
                height: 28
                color: Theme.panel
                Rectangle { anchors.left: parent.left; anchors.right: parent.right; anchors.bottom: parent.bottom; height: 1; color: Theme.border }
                Text {
                    objectName: "_testLabel"
                    x: Theme.sp3
                    anchors.verticalCenter: parent.verticalCenter
                    text: "Test string"
                    color: Theme.textSecondary
                    font.family: Theme.fontFamily
                    font.pixelSize: 11
                    font.weight: Font.Medium
                }
            }

            Flickable {
                id: _tsFlick
                objectName: "_tsFlick"
                width: parent.width
                height: 80
                contentWidth: width
                contentHeight: Math.max(80, _tsEdit.contentHeight + Theme.sp4)
                clip: true
                QQC.ScrollBar.vertical: QQC.ScrollBar { }

                TextEdit {
                    id: _tsEdit
                    objectName: "_tsEdit"
                    width: _tsFlick.width
                    padding: Theme.sp3
                    text: root.testString
                    color: Theme.textPrimary
                    font.family: Theme.fontFamilyMono
                    font.pixelSize: Theme.textSm
                    wrapMode: TextEdit.Wrap
                    selectByMouse: true
                    onTextChanged: root.testString = text
                    // Tab moves on instead of typing a tab character.
                    activeFocusOnTab: true
                    Accessible.role: Accessible.EditableText
                    Accessible.name: "Test string"
                    Accessible.multiLine: true
                    Accessible.focusable: true
                    Keys.onPressed: event => CursorKeys.leave(event, _tsEdit)

                    Text {
                        objectName: "_tsPlaceholder"
                        x: Theme.sp3
                        y: Theme.sp3
                        visible: _tsEdit.text === ""
                        text: "Enter test string\u2026"
                        color: Theme.textDisabled
                        font: _tsEdit.font
                    }
                }

                // On the view itself, not on its scrolling content.
                FocusRing {
                    objectName: "_focusRing"
                    parent: _tsFlick
                    target: _tsEdit
                    gap: 0
                }
            }

            Rectangle { width: parent.width; height: 1; color: Theme.border }

            Rectangle {
                width: parent.width
                height: 28
                color: Theme.panel
                Rectangle { anchors.left: parent.left; anchors.right: parent.right; anchors.bottom: parent.bottom; height: 1; color: Theme.border }
                Row {
                    x: Theme.sp3
                    anchors.verticalCenter: parent.verticalCenter
                    spacing: Theme.sp2
                    Text {
                        text: "Matches"
                        color: Theme.textSecondary
                        font.family: Theme.fontFamily
                        font.pixelSize: 11
                        font.weight: Font.Medium
                    }
                    Text {
                        objectName: "_foundText"
                        visible: root._result.count > 0
                        text: root._result.count + " found"
                        color: Theme.successText
                        font.family: Theme.fontFamily
                        font.pixelSize: 11
                    }
                    Text {
                        objectName: "_noMatchesText"
                        visible: root._result.count === 0 && root.pattern !== "" && !root._hasError
                        text: "no matches"
                        color: Theme.textDisabled
                        font.family: Theme.fontFamily
                        font.pixelSize: 11
                    }
                }
            }

            Flickable {
                id: _resultsFlick
                objectName: "_resultsFlick"
                width: parent.width
                height: root.height - 48 - (root._hasError ? 28 : 0) - 28 - 80 - 1 - 28
                contentWidth: width
                contentHeight: Math.max(height, _highlightFlow.implicitHeight + Theme.sp4)
                clip: true
                QQC.ScrollBar.vertical: QQC.ScrollBar { }

                Flow {
                    id: _highlightFlow
                    objectName: "_highlightFlow"
                    x: Theme.sp3
                    y: Theme.sp3
                    width: _resultsFlick.width - Theme.sp6
                    spacing: 0

                    Repeater {
                        model: root._segs.length
                        delegate: Rectangle {
                            id: _seg
                            required property int index
                            readonly property var modelData: root._segs[index] || ({ text: "", match: false })
                            objectName: "_seg"
                            width: _segText.implicitWidth
                            height: _segText.implicitHeight
                            color: modelData.match ? Qt.rgba(Theme.warning.r, Theme.warning.g, Theme.warning.b, 0.25) : "transparent"
                            radius: modelData.match ? 3 : 0
                            Text {
                                id: _segText
                                objectName: "_segText"
                                text: _seg.modelData.text
                                // The test text is the user's: literal.
                                textFormat: Text.PlainText
                                color: _seg.modelData.match ? Theme.warningText : Theme.textPrimary
                                font.family: Theme.fontFamilyMono
                                font.pixelSize: Theme.textSm
                                font.weight: _seg.modelData.match ? Font.Medium : Font.Normal
                            }
                        }
                    }
                }
            }
        }
    }
}
