import QtQuick
import Kavrin

// Every host text of the text editors and developer tools fed from one
// hostile string; each instance tagged with its component's name. The
// Markdown editor shows no host text as a Text of its own (its preview is
// escaped markup) and is here for the fetch count alone.
Flow {
    id: root
    property string h: ""
    width: 1600
    spacing: 4

    DiffViewer { objectName: "DiffViewer"; width: 600; height: 80; lines: [{ type: "add", text: root.h }] }
    DiffViewer { objectName: "DiffViewer"; width: 600; height: 80; original: root.h; modified: "" }
    Terminal { objectName: "Terminal"; width: 600; height: 120; prompt: root.h; outputLines: [{ text: root.h, error: true }] }
    // Typed out already: the check looks at the whole text on display.
    Typewriter {
        id: typed
        objectName: "Typewriter"
        text: root.h
        showCursor: false
        onTextChanged: Qt.callLater(() => typed._pos = typed.text.length)
    }
    Marquee { objectName: "Marquee"; width: 600; text: root.h }
    GradientText { objectName: "GradientText"; displayText: root.h; fontSize: 14 }
    RegexTester { objectName: "RegexTester"; width: 600; height: 320; testString: root.h }
    RegexTester { objectName: "RegexTester"; width: 600; height: 320; pattern: "b"; testString: root.h }
    DiffEditor { objectName: "DiffEditor"; width: 600; height: 120; leftLabel: root.h; rightLabel: root.h }
    MarkdownEditor { objectName: "MarkdownEditor"; width: 600; height: 200; text: root.h }
    NotesPad { objectName: "NotesPad"; width: 300; height: 200; noteTitle: root.h; noteText: root.h }
    HexViewer { objectName: "HexViewer"; width: 300; height: 100; hexBytes: [60, 98, 62] }
}
