import QtQuick
import QtTest
import Kavrin

// Text of any script draws in the library's faces: a character the face
// lacks comes from a face of the system that has it, never as the face's
// missing-glyph box. Each character is drawn alone; boxes all look alike,
// so characters that are different letters must draw differently.
TestCase {
    id: testCase
    name: "ScriptsDraw"
    width: 400
    height: 200
    visible: true
    when: windowShown

    Component {
        id: glyphComponent
        Rectangle {
            property alias text: _text.text
            property alias family: _text.font.family
            width: 60
            height: 60
            color: "white"
            Text {
                id: _text
                anchors.centerIn: parent
                textFormat: Text.PlainText
                color: "black"
                font.pixelSize: 28
            }
        }
    }

    function picture(family, ch) {
        const cell = createTemporaryObject(glyphComponent, testCase, { text: ch, family: family })
        waitForRendering(cell)
        return grabImage(cell)
    }

    // Whether every pair of the characters draws differently in `family`.
    function allDiffer(family, chars) {
        const shots = chars.map(ch => picture(family, ch))
        const same = []
        for (let i = 0; i < shots.length; ++i)
            for (let j = i + 1; j < shots.length; ++j)
                if (shots[i].equals(shots[j]))
                    same.push(chars[i] + " = " + chars[j])
        return same
    }

    function test_check_catches_boxes() {
        // Two private-use characters no face here has: both draw as the box.
        compare(allDiffer(Theme.fontFamilyMono, ["\u{10FFFD}", "\u{10FFFC}"]).length, 1,
                "the check tells two missing glyphs alike")
    }

    function test_scripts_data() {
        const rows = []
        for (const face of [["mono", Theme.fontFamilyMono], ["text", Theme.fontFamily]]) {
            rows.push({ tag: face[0] + " face, Japanese and Chinese", family: face[1], chars: ["日", "本", "中", "文"] })
            rows.push({ tag: face[0] + " face, Hangul", family: face[1], chars: ["한", "국", "어"] })
            rows.push({ tag: face[0] + " face, Latin beside them", family: face[1], chars: ["Ñ", "a", "n", "d", "ú"] })
        }
        return rows
    }

    function test_scripts(data) {
        compare(allDiffer(data.family, data.chars), [], "no character of " + data.chars.join("") + " draws as a box")
    }

    // The JSON viewer's rows draw their texts themselves: a value in one
    // script draws unlike the same value in another letter of it.
    function viewerPicture(value) {
        const viewer = Qt.createQmlObject("import Kavrin; JsonViewer { width: 300; height: 60 }", testCase)
        viewer.value = { k: value }
        waitForRendering(viewer)
        const shot = grabImage(viewer)
        viewer.destroy()
        return shot
    }

    function test_jsonRows_data() {
        return [
            { tag: "Japanese", a: "日本", b: "本日", differ: true },
            { tag: "Hangul", a: "한국", b: "국한", differ: true },
            { tag: "two missing glyphs (the check)", a: "\u{10FFFD}", b: "\u{10FFFC}", differ: false },
        ]
    }

    function test_jsonRows(data) {
        compare(!viewerPicture(data.a).equals(viewerPicture(data.b)), data.differ)
    }
}
