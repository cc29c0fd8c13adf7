import QtQuick
import QtTest
import Kavrin

TestCase {
    id: testCase
    name: "StepWizard"
    width: 600
    height: 500
    visible: true
    when: windowShown

    Component {
        id: wizardComponent
        StepWizard { x: 10; y: 10 }
    }

    Component {
        id: pageComponent
        TextInput { width: 200; height: 30 }
    }

    SignalSpy { id: stepSpy; signalName: "stepChanged" }
    SignalSpy { id: finishedSpy; signalName: "finished" }

    function make(props) {
        const w = createTemporaryObject(wizardComponent, testCase, props || {})
        verify(w !== null)
        stepSpy.target = w
        stepSpy.clear()
        finishedSpy.target = w
        finishedSpy.clear()
        return w
    }

    function three() { return [{ title: "One" }, { title: "Two" }, { title: "Three" }] }
    function group(w, i) { return findChild(w, "_group" + i) }
    function mark(w, i) { return findChild(group(w, i), "_mark") }

    function test_start() {
        const w = make({ steps: three() })
        compare(w.implicitWidth, 500)
        compare(w.implicitHeight, 400)
        compare(findChild(w, "_content").height, 400 - 124)
        compare(findChild(w, "_progress").text, "Step 1 of 3")
        compare(mark(w, 0).color, Theme.primary)
        compare(mark(w, 0).border.width, 2)
        compare(findChild(mark(w, 0), "_markText").text, "1")
        compare(findChild(mark(w, 0), "_markText").color, Theme.textOnPrimary)
        compare(mark(w, 1).color, Theme.panel)
        compare(mark(w, 1).border.width, 1)
        compare(findChild(mark(w, 1), "_markText").color, Theme.textDisabled)
        verify(!findChild(group(w, 0), "_connector").visible)
        compare(findChild(group(w, 1), "_connector").color, Theme.border)
        verify(!findChild(w, "_back").visible)
        compare(findChild(w, "_next").text, "Next")
        compare(findChild(w, "_back").variant, Button.Variant.Ghost)
    }

    function test_nextAndBack() {
        const w = make({ steps: three() })
        let during = -1
        w.stepChanged.connect(s => during = w.currentStep)
        mouseClick(findChild(w, "_next"))
        compare(w.currentStep, 1)
        compare(during, 1)
        compare(stepSpy.signalArguments[0][0], 1)
        // A done step shows the icon font's check instead of its number.
        verify(findChild(mark(w, 0), "_markCheck").visible)
        compare(findChild(mark(w, 0), "_markCheck").name, Icons.check)
        verify(!findChild(mark(w, 0), "_markText").visible)
        compare(mark(w, 0).border.width, 1)
        compare(findChild(group(w, 1), "_connector").color, Theme.primary)
        verify(findChild(w, "_back").visible)
        verify(findChild(w, "_page1").visible)
        verify(!findChild(w, "_page0").visible)
        // The footer row makes room for Back on its next polish.
        waitForItemPolished(findChild(w, "_back").parent)
        mouseClick(findChild(w, "_back"))
        compare(w.currentStep, 0)
        compare(stepSpy.count, 2)
    }

    function test_lastStepFinishes() {
        const w = make({ steps: three(), currentStep: 2 })
        compare(findChild(w, "_next").text, "Finish")
        w.next()
        w.next()
        compare(finishedSpy.count, 2)
        compare(stepSpy.count, 0)
        compare(w.currentStep, 2)
    }

    function test_backAtZero() {
        const w = make({ steps: three() })
        w.back()
        compare(w.currentStep, 0)
        compare(stepSpy.count, 0)
    }

    function test_hostWritesEmitNothing() {
        const w = make({ steps: three() })
        w.currentStep = 2
        compare(stepSpy.count, 0)
        compare(finishedSpy.count, 0)
        compare(findChild(w, "_progress").text, "Step 3 of 3")
        verify(findChild(w, "_page2").visible)
    }

    function test_labels() {
        const w = make({ steps: three() })
        w.nextLabel = "Onward"
        compare(findChild(w, "_next").text, "Onward")
        w.currentStep = 1
        w.backLabel = "Return"
        compare(findChild(w, "_back").text, "Return")
        w.currentStep = 2
        w.finishLabel = "Done"
        compare(findChild(w, "_next").text, "Done")
    }

    function test_emptySteps() {
        const w = make()
        compare(findChild(w, "_progress").text, "Step 1 of 0")
        compare(findChild(w, "_next").text, "Next")
        w.next()
        compare(finishedSpy.count, 1)
    }

    function test_singleStep() {
        const w = make({ steps: [{ title: "Only" }] })
        compare(findChild(w, "_next").text, "Finish")
        verify(!findChild(w, "_back").visible)
    }

    function test_contentItemsReparentedAndKept() {
        const a = createTemporaryObject(pageComponent, testCase)
        const b = createTemporaryObject(pageComponent, testCase)
        const w = make({ steps: [{ title: "A", content: a }, { title: "B", content: b }, { title: "C", content: null }] })
        compare(a.parent, findChild(w, "_page0"))
        compare(b.parent, findChild(w, "_page1"))
        mouseClick(a, 5, 5)
        keyClick("h")
        keyClick("i")
        w.next()
        verify(!a.parent.visible)
        w.back()
        compare(a.text, "hi")
        verify(a.parent.visible)
    }

    function test_untitledShrinks() {
        const w = make({ steps: [{ title: "Long title here" }, { }] })
        verify(!findChild(group(w, 1), "_title").visible)
        compare(group(w, 1).height, 28)
    }

    function test_outOfRange() {
        const w = make({ steps: three(), currentStep: 5 })
        for (let i = 0; i < 3; ++i)
            verify(findChild(mark(w, i), "_markCheck").visible && !findChild(mark(w, i), "_markText").visible)
        compare(findChild(w, "_next").text, "Next")
        w.back()
        compare(w.currentStep, 4)
        compare(stepSpy.count, 1)
    }
}
