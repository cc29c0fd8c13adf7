pragma ComponentBehavior: Bound
import QtQuick
import Kavrin

// Weighted words in flowing lines, largest first, each sized and faded by
// its weight and coloured by its place in the host's list. A click reports
// the word.
Item {
    id: root

    property var words: []
    property real minFontSize: 10
    property real maxFontSize: 42
    property var colorPalette: [Theme.primary, Theme.success, Theme.warning, Theme.error,
                                "#8b5cf6", "#0ea5e9", "#f97316", "#14b8a6"]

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
                color: palette.length > 0 ? palette[j % palette.length] : Theme.primary
            })
        }
        out.sort((a, b) => b.fontSize - a.fontSize)
        return out
    }

    implicitWidth: 400
    implicitHeight: 260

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
                    color: Qt.rgba(word.base.r, word.base.g, word.base.b, 0.6 + 0.4 * word.modelData.norm)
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
