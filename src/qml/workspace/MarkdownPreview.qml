pragma ComponentBehavior: Bound

import QtQuick
import Kavrin
import Vorla

// The editor's text rendered as a literate SQL document: its "/* @md … */"
// blocks as Markdown and the SQL between them as code blocks, in text order.
// While shown it parses again 250 ms after the last change, so typing costs
// one parse per pause rather than one per keystroke; while hidden it only
// notes that the text changed and parses when shown again (a hidden preview
// of a 20 MB line would lay that line out on every pause). It runs and edits
// nothing.
Rectangle {
    id: root

    // The text to render. A host that holds it elsewhere names where
    // (`sourceItem`, `sourceProperty`): it is then read only when the preview
    // parses, and a keystroke in a long script copies nothing here.
    property alias sql: _sql.text
    property alias sourceItem: _sql.item
    property alias sourceProperty: _sql.itemProperty
    // Takes the text of a block's Copy button: the screen's exact-text
    // clipboard call.
    property Item toaster: null
    property var _segments: []

    color: Theme.background

    // The text changed while the preview was hidden.
    property bool _stale: false

    KavrinTextSource {
        id: _sql
    }

    function _parse() {
        _stale = false
        _segments = MarkdownDoc.segments(sql)
    }

    onSqlChanged: {
        if (visible) {
            _reparse.restart()
        } else {
            _reparse.stop()
            _stale = true
        }
    }
    onVisibleChanged: if (visible && _stale) _parse()
    Component.onCompleted: {
        if (visible)
            _parse()
        else
            _stale = true
    }

    Timer {
        id: _reparse
        interval: 250
        onTriggered: if (root.visible) root._parse(); else root._stale = true
    }

    Component {
        id: _mdBlock
        MarkdownView {
            objectName: "previewMarkdown"
        }
    }
    Component {
        id: _sqlBlock
        CodeBlock {
            objectName: "previewCode"
            language: "sql"
            followTheme: true
            wrapText: true
        }
    }

    // The blocks in text order. A list view makes the blocks that come into
    // view, so a long document costs its first screen, not all of its blocks.
    ListView {
        id: _list
        objectName: "previewList"
        anchors.fill: parent
        clip: true
        boundsBehavior: Flickable.StopAtBounds
        topMargin: Theme.sp6
        bottomMargin: Theme.sp6
        spacing: Theme.sp4
        model: root._segments
        // Each block makes only the face of its segment's type.
        delegate: Item {
            id: _block
            required property var modelData
            readonly property string blockText: String(modelData.text)
            property Item _face: null
            x: Theme.sp6
            // Set outright, so that long unwrapped text wraps instead of
            // widening the block.
            width: _list.width - 2 * Theme.sp6
            height: _face ? _face.height : 0
            Component.onCompleted: {
                if (modelData.type === "md") {
                    _face = _mdBlock.createObject(_block, { text: blockText, width: Qt.binding(() => _block.width) })
                } else {
                    _face = _sqlBlock.createObject(_block, { code: blockText, width: Qt.binding(() => _block.width) })
                    _face.copyRequested.connect(function (t) {
                        if (root.toaster)
                            root.toaster.copyToClipboard(t)
                    })
                }
            }
        }
    }

    Text {
        objectName: "previewEmpty"
        anchors.centerIn: parent
        width: Math.min(320, root.width - 2 * Theme.sp6)
        visible: root._segments.length === 0
        text: "Write SQL with /* @md … */ comment blocks to build a literate document. Markdown renders here; export it from the editor's ··· menu."
        horizontalAlignment: Text.AlignHCenter
        wrapMode: Text.WordWrap
        color: Theme.textDisabled
        font.family: Theme.fontFamily
        font.pixelSize: Theme.textSm
    }
}
