import QtQuick
import QtTest
import Kavrin
import "../animation.js" as Animation

TestCase {
    id: testCase
    name: "MultiStepForm"
    width: 600
    height: 450
    visible: true
    when: windowShown

    Component {
        id: formComponent
        MultiStepForm { x: 10; y: 10 }
    }

    SignalSpy { id: stepSpy; signalName: "stepChanged" }
    SignalSpy { id: completedSpy; signalName: "completed" }

    function make(props) {
        const f = createTemporaryObject(formComponent, testCase, props || {})
        verify(f !== null)
        stepSpy.target = f
        stepSpy.clear()
        completedSpy.target = f
        completedSpy.clear()
        return f
    }

    function steps(valid) {
        return [{ title: "Account", valid: valid }, { title: "Profile", valid: true }, { title: "Done", valid: true }]
    }
    function group(f, i) { return findChild(f, "_group" + i) }
    function next(f) { mouseClick(findChild(f, "_nextArea")) }
    function back(f) { mouseClick(findChild(f, "_backArea")) }

    function test_geometry() {
        const f = make()
        compare(f.implicitWidth, 480)
        compare(f.implicitHeight, 360)
        const content = findChild(f, "_stepContent")
        compare(content.height, 206)
        compare(content.mapToItem(f, 0, 0).y, 101)
    }

    function test_valid_data() {
        return [
            { tag: "one", valid: 1, can: true },
            { tag: "text false", valid: "false", can: true },
            { tag: "empty array", valid: [], can: true },
            { tag: "empty map", valid: {}, can: true },
            { tag: "zero", valid: 0, can: false },
            { tag: "empty text", valid: "", can: false },
            { tag: "null", valid: null, can: false },
            { tag: "missing", valid: undefined, can: false },
        ]
    }

    function test_valid(data) {
        const entry = { title: "A" }
        if (data.valid !== undefined)
            entry.valid = data.valid
        const f = make({ formSteps: [entry, { title: "B" }] })
        compare(f.canAdvance, data.can)
        next(f)
        compare(f.currentStep, data.can ? 1 : 0)
        compare(stepSpy.count, data.can ? 1 : 0)
    }

    function test_nextMovesAndRestyles() {
        const f = make({ formSteps: steps(true) })
        const nb = findChild(f, "_nextButton")
        compare(findChild(f, "_nextText").text, "Next")
        compare(nb.color, Theme.primary)
        compare(findChild(f, "_nextArea").cursorShape, Qt.PointingHandCursor)
        verify(!findChild(f, "_backButton").visible)
        compare(findChild(f, "_titleLine").text, "Account")
        const fill = findChild(group(f, 0), "_circle")
        let seenInHandler = -1
        f.stepChanged.connect(s => seenInHandler = f.canAdvance ? f.currentStep : -2)
        Animation.animates(testCase, () => {
            next(f)
            compare(f.currentStep, 1)
            compare(stepSpy.signalArguments[0][0], 1)
            compare(seenInHandler, 1)
            // A done step shows the icon font's check instead of its number.
            verify(findChild(group(f, 0), "_check").visible)
            compare(findChild(group(f, 0), "_check").name, Icons.check)
            verify(!findChild(group(f, 0), "_number").visible)
        }, () => Qt.colorEqual(fill.color, Theme.primary), 200, "the circle's fill animates")
        tryCompare(findChild(group(f, 1), "_connector"), "color", Theme.primary)
        tryCompare(findChild(group(f, 1), "_caption"), "color", Theme.primaryText)
        tryCompare(findChild(group(f, 0), "_caption"), "color", Theme.textDisabled)
        verify(findChild(f, "_backButton").visible)
        compare(findChild(f, "_titleLine").text, "Profile")
    }

    function test_hoverDarkens() {
        const f = make({ formSteps: steps(true) })
        const nb = findChild(f, "_nextButton")
        mouseMove(nb, 10, 10)
        tryCompare(nb, "color", Qt.darker(Theme.primary, 1.1))
    }

    function test_inactiveNext() {
        const f = make({ formSteps: steps(false) })
        const nb = findChild(f, "_nextButton")
        compare(nb.color, Theme.surfaceVariant)
        compare(findChild(f, "_nextText").color, Theme.textDisabled)
        compare(findChild(f, "_nextArea").cursorShape, Qt.ArrowCursor)
        mouseMove(nb, 10, 10)
        mouseMove(nb, 12, 12)
        compare(nb.color, Theme.surfaceVariant)
        next(f)
        compare(stepSpy.count, 0)
    }

    function test_completeOnLast() {
        const f = make({ formSteps: steps(true), currentStep: 2 })
        compare(findChild(f, "_nextText").text, "Complete")
        next(f)
        next(f)
        compare(completedSpy.count, 2)
        compare(stepSpy.count, 0)
        compare(f.currentStep, 2)
    }

    function test_backIgnoresValidity() {
        const f = make({ formSteps: [{ valid: false }, { valid: false }, { valid: false }], currentStep: 2 })
        back(f)
        compare(f.currentStep, 1)
        compare(stepSpy.signalArguments[0][0], 1)
    }

    function test_pastTheEnd() {
        const f = make({ formSteps: steps(true), currentStep: 5 })
        for (let i = 0; i < 3; ++i)
            verify(findChild(group(f, i), "_check").visible && !findChild(group(f, i), "_number").visible)
        compare(findChild(f, "_titleLine").text, "")
        compare(findChild(f, "_nextText").text, "Complete")
        next(f)
        compare(completedSpy.count, 0)
        back(f)
        back(f)
        back(f)
        compare(stepSpy.count, 3)
        compare(JSON.stringify([stepSpy.signalArguments[0][0], stepSpy.signalArguments[1][0], stepSpy.signalArguments[2][0]]), "[4,3,2]")
    }

    function test_hostWritesEmitNothing() {
        const f = make({ formSteps: steps(true) })
        f.currentStep = 2
        compare(stepSpy.count, 0)
        compare(findChild(f, "_titleLine").text, "Done")
    }

    function test_untitledStep() {
        const f = make({ formSteps: [{ valid: true }, { title: "", valid: true }], currentStep: 1 })
        compare(findChild(group(f, 1), "_caption").text, "")
        compare(findChild(f, "_titleLine").text, "Step 2")
    }

    function test_singleEntry() {
        const f = make({ formSteps: [{ title: "Only", valid: true }] })
        compare(findChild(f, "_nextText").text, "Complete")
        verify(!findChild(f, "_backButton").visible)
    }

    function test_inPlaceChangeIsNotSeen() {
        const arr = steps(false)
        const f = make({ formSteps: arr })
        arr[0].valid = true
        compare(f.canAdvance, false)
        f.formSteps = steps(true)
        compare(f.canAdvance, true)
    }

    function test_notAnArray_data() {
        return [
            { tag: "null", value: null },
            { tag: "map", value: { title: "x" } },
            { tag: "number", value: 3 },
            { tag: "text", value: "abc" },
        ]
    }

    function test_notAnArray(data) {
        const f = make({ formSteps: data.value })
        compare(f.canAdvance, false)
        compare(findChild(f, "_groups").count, 0)
        compare(findChild(f, "_nextText").text, "Complete")
        next(f)
        compare(completedSpy.count, 0)
    }

    function test_backPlacedLeftOfNext() {
        const f = make({ formSteps: steps(true), currentStep: 1 })
        const b = findChild(f, "_backButton")
        const n = findChild(f, "_nextButton")
        compare(b.x + b.width + Theme.sp3, n.x)
        compare(n.height, 34)
    }
}
