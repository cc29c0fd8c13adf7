import QtQuick
import QtTest
import Kavrin

TestCase {
    id: testCase
    name: "PasswordInput"
    width: 600
    height: 300
    visible: true
    when: windowShown

    Component {
        id: passwordComponent
        PasswordInput {
            x: 20
            y: 20
        }
    }

    // Somewhere for Tab to move the focus to.
    TextInput {
        id: nextStop
        x: 20
        y: 250
        width: 100
        activeFocusOnTab: true
    }

    SignalSpy {
        id: valueSpy
        signalName: "valueChanged"
    }

    function make(props) {
        const p = createTemporaryObject(passwordComponent, testCase, props || {})
        verify(p !== null)
        valueSpy.target = p
        valueSpy.clear()
        return p
    }

    function input(p) { return findChild(p, "_input") }
    function eye(p) { return findChild(p, "_eye") }
    function bars(p) {
        const out = []
        for (let i = 0; i < 4; ++i)
            out.push(findChild(p, "_meter").children[0].children[i])
        return out
    }

    function test_scores_data() {
        return [
            { tag: "empty", v: "", score: 0, meter: false },
            { tag: "short lower case", v: "abcdefg", score: 0, meter: true },
            { tag: "eight lower case", v: "abcdefgh", score: 1, meter: true },
            { tag: "with a capital", v: "abcdefgH", score: 2, meter: true },
            { tag: "with a digit", v: "abcdefgH1", score: 3, meter: true },
            { tag: "with punctuation", v: "abcdefgH1!", score: 4, meter: true },
            { tag: "with a space", v: "abcd efgH1", score: 4, meter: true },
            { tag: "short but varied", v: "aB1!", score: 3, meter: true },
            { tag: "eight spaces", v: "        ", score: 2, meter: true },
            { tag: "accented capitals", v: "ÉÀÖ", score: 1, meter: true },
            { tag: "non-BMP makes eight units", v: "abcdef\u{1F600}", score: 2, meter: true },
            { tag: "digits of another script", v: "١٢٣", score: 1, meter: true }
        ]
    }

    function test_scores(data) {
        const p = make({ value: data.v })
        compare(p.strength, data.score)
        const meter = findChild(p, "_meter")
        compare(meter.visible, data.meter)
        const labels = ["", "Weak", "Fair", "Strong", "Very strong"]
        const colours = [Theme.border, Theme.error, Theme.warning, Theme.success, Theme.success]
        compare(findChild(p, "_strengthText").text, labels[data.score])
        const b = bars(p)
        for (let i = 0; i < 4; ++i) {
            const want = i < data.score ? colours[data.score] : Theme.border
            tryVerify(() => Qt.colorEqual(b[i].color, want), 5000, "bar " + i + " " + b[i].color)
            compare(b[i].width, 72)
            compare(b[i].height, 3)
        }
    }

    function test_geometry() {
        const p = make({ width: 500 })
        compare(p.implicitWidth, 300)
        compare(findChild(p, "_box").height, 40)
        compare(eye(p).width, 32)
        compare(eye(p).height, 32)
        compare(findChild(p, "_eyeIcon").name, Icons.eye)
        compare(findChild(p, "_eyeMouse").cursorShape, Qt.PointingHandCursor)
        // The bars span the implicit width, however wide the field is.
        p.value = "abcdefgh"
        const b = bars(p)
        tryCompare(b[3], "x", 3 * 76, 5000)
        compare(b[3].x + b[3].width, 300)
        p.width = 200
        compare(b[0].width, 72)
    }

    function test_inputMethodHints_data() {
        return [ { tag: "masked", reveal: false }, { tag: "shown", reveal: true } ]
    }

    function test_inputMethodHints(data) {
        const p = make({ value: "secret" })
        if (data.reveal)
            mouseClick(eye(p))
        compare(input(p).echoMode, data.reveal ? TextInput.Normal : TextInput.Password)
        const want = Qt.ImhSensitiveData | Qt.ImhNoPredictiveText | Qt.ImhNoAutoUppercase
        compare(input(p).inputMethodHints & want, want)
    }

    function test_valueFollowsEveryKeystroke() {
        const p = make()
        mouseClick(input(p))
        keyClick("a")
        compare(p.value, "a")
        keyClick("b")
        compare(p.value, "ab")
        compare(valueSpy.count, 2)
        keyClick(Qt.Key_Return)
        compare(valueSpy.count, 2)
        keyClick(Qt.Key_Backspace)
        compare(p.value, "a")
        compare(valueSpy.count, 3)
    }

    function test_hostEmptiesTheField() {
        const p = make({ value: "hunter22" })
        compare(input(p).text, "hunter22")
        valueSpy.clear()
        p.value = ""
        compare(valueSpy.count, 1)
        compare(input(p).text, "")
        verify(!findChild(p, "_meter").visible)
        verify(findChild(p, "_placeholder").visible)
        compare(findChild(p, "_placeholder").text, "Password")
    }

    function test_placeholderOnlyWhileEmptyAndUnfocused() {
        const p = make()
        const ph = findChild(p, "_placeholder")
        verify(ph.visible)
        mouseClick(input(p))
        verify(!ph.visible, "focus hides it before typing")
        input(p).focus = false
        verify(ph.visible)
        p.value = "x"
        verify(!ph.visible)
    }

    function test_revealGoesBackUnderTheMask_data() {
        return [
            { tag: "host writes empty", how: "host" },
            { tag: "host writes other", how: "host other" },
            { tag: "tab away", how: "tab" },
            { tag: "disabled", how: "disabled" }
        ]
    }

    function test_revealGoesBackUnderTheMask(data) {
        const p = make({ value: "secret" })
        mouseClick(input(p))
        verify(input(p).activeFocus)
        mouseClick(eye(p))
        verify(p._showPwd)
        verify(input(p).activeFocus, "the eye leaves focus where it was")
        compare(input(p).echoMode, TextInput.Normal)
        compare(findChild(p, "_eyeIcon").name, Icons.eyeSlash)
        // Typing while shown keeps it shown: that is not a host write.
        keyClick("x")
        verify(p._showPwd)
        if (data.how === "host")
            p.value = ""
        else if (data.how === "host other")
            p.value = "replaced"
        else if (data.how === "tab") {
            // The eye is a Tab stop of its own now; the focus leaves the
            // field all the same.
            keyClick(Qt.Key_Tab)
            keyClick(Qt.Key_Tab)
            verify(nextStop.activeFocus)
        }
        else
            p.disabled = true
        verify(!p._showPwd)
        compare(input(p).echoMode, TextInput.Password)
        compare(findChild(p, "_eyeIcon").name, Icons.eye)
    }

    function test_eyeFollowsDisabled() {
        const p = make({ value: "secret", disabled: true })
        mouseClick(input(p))
        verify(!input(p).activeFocus)
        mouseClick(eye(p))
        verify(!p._showPwd)
        verify(Qt.colorEqual(findChild(p, "_box").color, Theme.panel))
        verify(Qt.colorEqual(input(p).color, Theme.textDisabled))
        p.disabled = false
        mouseClick(eye(p))
        verify(p._showPwd)
    }

    function test_errorState() {
        const p = make({ value: "abcdefgh", helper: "Eight or more" })
        const box = findChild(p, "_box")
        p.errorText = "Wrong key"
        verify(!input(p).activeFocus)
        compare(box.border.width, 2)
        tryVerify(() => Qt.colorEqual(box.border.color, Theme.error), 5000)
        verify(!findChild(p, "_meter").visible)
        verify(!findChild(p, "_helper").visible)
        verify(findChild(p, "_error").visible)
        compare(p.strength, 1)
        p.errorText = ""
        verify(findChild(p, "_meter").visible)
        tryCompare(box.border, "width", 1, 5000)
    }

    function test_helperAndMeterTakeTurns_data() {
        return [ { tag: "meter", strength: true }, { tag: "no meter", strength: false } ]
    }

    function test_helperAndMeterTakeTurns(data) {
        const p = make({ helper: "Use a long one", showStrength: data.strength })
        const helper = findChild(p, "_helper")
        verify(helper.visible)
        mouseClick(input(p))
        keyClick("q")
        compare(helper.visible, !data.strength)
        compare(findChild(p, "_meter").visible, data.strength)
        keyClick(Qt.Key_Backspace)
        verify(helper.visible)
    }

    function test_focusBorder() {
        const p = make()
        const box = findChild(p, "_box")
        mouseClick(input(p))
        verify(p._focused)
        tryVerify(() => Qt.colorEqual(box.border.color, Theme.primary), 5000)
        compare(box.border.width, 2)
        mouseMove(eye(p), 16, 16)
        tryVerify(() => Qt.colorEqual(eye(p).color, Theme.hover), 5000)
    }
}
