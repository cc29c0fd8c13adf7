pragma ComponentBehavior: Bound
import QtQuick
import Kavrin
import "NumberFormat.js" as NumberFormat
import "chartutil.js" as ChartUtil
import "keyactions.js" as KeyActions

// Weighted words in flowing lines, largest first, each sized by its weight
// and coloured by its place in the host's list, the colour taken as far
// toward the text colour as a word of its size needs to read on the page
// (3:1 from 18 px; 5.5:1 below, for the 4.5:1 a small word must keep as
// drawn, its thin strokes anti-aliased). A click reports the word.
Item {
    id: root

    property var words: []
    property real minFontSize: 10
    property real maxFontSize: 42
    property var colorPalette: Theme.chartPalette

    signal wordClicked(string word)

    // A missing or false-like key takes its default (empty text, weight 0).
    readonly property var _processed: {
        const list = words || []
        if (list.length === 0)
            return []
        const weightOf = w => (w && w.weight && !isNaN(Number(w.weight))) ? Number(w.weight) : 0
        let max = 0
        for (const w of list)
            max = Math.max(max, weightOf(w))
        if (!(max > 0))
            max = 1
        const palette = colorPalette || []
        const out = []
        for (let j = 0; j < list.length; ++j) {
            const w = list[j]
            const norm = weightOf(w) / max
            out.push({
                text: (w && w.text) ? String(w.text) : "",
                fontSize: minFontSize + norm * (maxFontSize - minFontSize),
                norm: norm,
                weight: weightOf(w),
                color: palette.length > 0 ? palette[j % palette.length] : Theme.primary
            })
        }
        out.sort((a, b) => b.fontSize - a.fontSize)
        return out
    }

    // The written colour of each colour and size class in use, worked out
    // once for all the words that share it rather than once a word: keyed
    // by the colour's text and "l" (18 px and over, 3:1) or "s" (5.5:1).
    readonly property var _inks: {
        const fills = [Theme.background, Theme.panel, Theme.surface, Theme.surfaceVariant]
        const ink = Theme.textPrimary
        const out = {}
        for (const p of _processed) {
            const large = p.fontSize >= 18
            const key = String(p.color) + (large ? "l" : "s")
            if (out[key] === undefined)
                out[key] = ChartUtil.readable(Qt.color(p.color), ink, fills, large ? 3 : 5.5)
        }
        return out
    }

    implicitWidth: 400
    implicitHeight: 260

    // The keyboard's word, in the order shown (largest first): the arrows
    // move it, Home and End to the first and last, Space or Return report
    // it as a click does.
    property int _kbWord: 0
    readonly property var _kbEntry: _processed.length > 0 ? _processed[Math.min(_kbWord, _processed.length - 1)] : null
    function _key(event) {
        const n = _processed.length
        if (n === 0)
            return
        if (KeyActions.activates(event)) {
            wordClicked(_kbEntry.text)
            return
        }
        const k = event.key
        let i = Math.min(_kbWord, n - 1)
        if (k === Qt.Key_Left || k === Qt.Key_Up)
            i -= 1
        else if (k === Qt.Key_Right || k === Qt.Key_Down)
            i += 1
        else if (k === Qt.Key_Home)
            i = 0
        else if (k === Qt.Key_End)
            i = n - 1
        else
            return
        event.accepted = true
        _kbWord = Math.max(0, Math.min(n - 1, i))
    }

    activeFocusOnTab: true
    Keys.onPressed: event => _key(event)
    Accessible.role: Accessible.Chart
    Accessible.name: "Word cloud"
    Accessible.description: _kbEntry ? _kbEntry.text + ": " + NumberFormat.plain(_kbEntry.weight) : ""
    Accessible.focusable: true

    FocusRing {
        objectName: "_focusRing"
    }

    Flow {
        anchors.fill: parent
        anchors.margins: 12
        spacing: 8
        Repeater {
            model: root._processed
            delegate: Item {
                id: word
                required property var modelData
                required property int index
                readonly property color base: Qt.color(modelData.color)
                objectName: "_word" + index
                width: label.implicitWidth + 6
                height: label.implicitHeight + 4

                Text {
                    id: label
                    objectName: "_text"
                    anchors.centerIn: parent
                    text: word.modelData.text
                    textFormat: Text.PlainText
                    maximumLineCount: 1
                    font.family: Theme.fontFamily
                    font.pixelSize: word.modelData.fontSize
                    font.bold: word.modelData.fontSize > 22
                    color: root._inks[String(word.modelData.color) + (word.modelData.fontSize >= 18 ? "l" : "s")]
                    Behavior on color {
                        ColorAnimation { duration: 200 }
                    }
                }
                Rectangle {
                    objectName: "_hover"
                    anchors.fill: parent
                    radius: 4
                    color: Qt.rgba(word.base.r, word.base.g, word.base.b, area.containsMouse ? 0.08 : 0)
                    Behavior on color {
                        ColorAnimation { duration: 120 }
                    }
                }
                // The keyboard's word, while the keys are here.
                Rectangle {
                    objectName: "_kbMark"
                    anchors.fill: parent
                    radius: 4
                    color: "transparent"
                    border.width: 2
                    border.color: Theme.textPrimary
                    visible: root.activeFocus && InputModality.keyboard && word.index === Math.min(root._kbWord, root._processed.length - 1)
                }
                MouseArea {
                    id: area
                    anchors.fill: parent
                    hoverEnabled: true
                    cursorShape: Qt.PointingHandCursor
                    onClicked: root.wordClicked(word.modelData.text)
                }
            }
        }
    }
}
