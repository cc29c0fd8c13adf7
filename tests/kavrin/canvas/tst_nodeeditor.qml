import QtQuick
import QtTest
import Kavrin
import "../canvas.js" as CanvasTest

TestCase {
    id: testCase
    name: "NodeEditor"
    width: 700
    height: 500
    visible: true
    when: windowShown

    Component {
        id: editorComponent
        NodeEditor {}
    }

    SignalSpy { id: selectedSpy; signalName: "nodeSelected" }
    SignalSpy { id: movedSpy; signalName: "nodeMoved" }

    property var events: []

    function make(props) {
        const e = createTemporaryObject(editorComponent, testCase, props || {})
        verify(e !== null)
        selectedSpy.target = e
        selectedSpy.clear()
        movedSpy.target = e
        movedSpy.clear()
        waitForRendering(e)
        return e
    }

    // Drags a header from a point of it by (dx, dy), in the test's own
    // coordinates: the header moves under the pointer.
    function dragHeader(box, x, y, dx, dy) {
        const p = findChild(box, "_header").mapToItem(testCase, x, y)
        mouseDrag(testCase, p.x, p.y, dx, dy)
    }

    function boxes(e) {
        const c = findChild(e, "_flick").contentItem
        const out = []
        for (let i = 0; i < c.children.length; ++i)
            if (c.children[i].objectName === "_node")
                out.push(c.children[i])
        return out
    }

    function buttons(e) {
        const col = findChild(e, "_viewButtons")
        const out = []
        for (let i = 0; i < col.children.length; ++i)
            if (col.children[i].objectName === "_viewButton")
                out.push(col.children[i])
        return out
    }

    function test_boxes() {
        const e = make({ graphNodes: [{ id: "a" }, { id: "b", inputs: [{}, {}, {}], outputs: [{ label: "res" }] },
                                      { id: "c", label: "" }, { id: "d", x: 0, y: 300 }, { id: "e", x: null, y: NaN },
                                      { id: "f", x: 5 }] })
        const b = boxes(e)
        compare(b.map(x => x.height), [56, 96, 56, 56, 56, 56])
        compare(b.map(x => [x.x, x.y]), [[80, 80], [260, 200], [440, 80], [0, 300], [800, 80], [5, 200]])
        compare(findChild(b[0], "_label").text, "Node")
        compare(findChild(b[2], "_label").text, "Node")
        const ins = []
        const walk = function (it) {
            for (let i = 0; i < it.children.length; ++i) {
                if (it.children[i].objectName === "_inLabel" || it.children[i].objectName === "_outLabel")
                    ins.push(it.children[i].text)
                walk(it.children[i])
            }
        }
        walk(b[1])
        compare(ins.sort(), ["in1", "in2", "in3", "res"])
        verify(Qt.colorEqual(findChild(b[0], "_header").color, Theme.primary))
    }

    function test_anchors() {
        const e = make({ graphNodes: [{ id: "a", x: 100, y: 50 }] })
        const box = boxes(e)[0]
        compare(e._portX(box, true), 240)
        compare(e._portX(box, false), 100)
        compare(e._portY(box, 0, true), 50 + 38)
        compare(e._portY(box, 2, false), 50 + 38 + 40)
    }

    function test_edgePixels() {
        const e = make({ graphNodes: [{ id: "a", x: 40, y: 40, outputs: [{}] }, { id: "b", x: 400, y: 300, inputs: [{}] },
                                      { id: 1, x: 40, y: 400 }],
                         graphEdges: [{ fromNode: "a", toNode: "b" }, { fromNode: "a", toNode: "nobody" },
                                      { fromNode: "1", toNode: "b" }] })
        const canvas = findChild(e, "_edges")
        const counter = CanvasTest.paintCounter(canvas)
        canvas.requestPaint()
        tryVerify(() => counter.count > 0)
        const ctx = canvas.getContext("2d")
        // Start dot and the curve's midpoint between (180, 78) and (400, 338).
        verify(ctx.getImageData(183, 78, 1, 1).data[3] > 200, "start dot")
        const mid = ctx.getImageData(290, 208, 1, 1).data
        verify(mid[3] > 100, "curve at its midpoint " + mid[3])
        // A straight line would pass (235, 143); the curve does not.
        compare(ctx.getImageData(235, 143, 1, 1).data[3], 0)
        // The text id "1" does not reach the numeric node.
        compare(ctx.getImageData(183, 438, 1, 1).data[3], 0)
    }

    function test_lastDuplicateWins() {
        const e = make({ graphNodes: [{ id: "a", x: 40, y: 40, outputs: [{}] }, { id: "a", x: 40, y: 300, outputs: [{}] },
                                      { id: "b", x: 400, y: 170 }],
                         graphEdges: [{ fromNode: "a", toNode: "b", toPort: 0 }] })
        const canvas = findChild(e, "_edges")
        tryVerify(() => canvas.paints > 0 && canvas.available)
        // The picture is read until it shows the later node's dot: a paint
        // may still come while the boxes settle.
        const ctx = canvas.getContext("2d")
        tryVerify(() => ctx.getImageData(183, 338, 1, 1).data[3] > 200, 5000, "the later node's start dot")
        compare(ctx.getImageData(183, 78, 1, 1).data[3], 0)
    }

    function test_clickAndDrag() {
        const e = make({ graphNodes: [{ id: "a", x: 40, y: 40 }, { id: 7, x: 300, y: 40 }] })
        e.nodeMoved.connect((id, x, y) => events.push("moved " + id + " " + x + "," + y))
        e.nodeSelected.connect(id => events.push("selected " + id + " " + e._selectedId))
        events = []
        const b = boxes(e)
        mouseClick(findChild(b[0], "_header"), 30, 10)
        compare(events, ["moved a 40,40", "selected a a"])
        compare(b[0].border.width, 2)
        verify(Qt.colorEqual(b[0].border.color, Theme.primary))
        mouseClick(findChild(b[0], "_header"), 30, 10)
        compare(selectedSpy.count, 2)
        events = []
        dragHeader(b[0], 30, 10, 60, 40)
        compare(events, ["moved a " + b[0].x + "," + b[0].y])
        verify(b[0].x > 40 + 40 && b[0].x <= 100 && b[0].y > 40 + 20 && b[0].y <= 80, b[0].x + "," + b[0].y)
        compare(e._selectedId, "a")
        // Numeric id: reported as text, never shown as selected.
        mouseClick(findChild(b[1], "_header"), 30, 10)
        compare(selectedSpy.signalArguments[2][0], "7")
        compare(b[1].border.width, 1)
        // A body click clears silently; the buttons do not clear.
        e._selectedId = "a"
        mouseClick(b[0], 30, 45)
        compare(e._selectedId, "")
        e._selectedId = "a"
        mouseClick(buttons(e)[0])
        compare(e._selectedId, "a")
        compare(selectedSpy.count, 3)
    }

    function test_dragToOriginAndBack() {
        const e = make({ graphNodes: [{ id: "a", x: 40, y: 40 }] })
        // Past the top-left corner: negative coordinates.
        dragHeader(boxes(e)[0], 10, 10, -80, -80)
        const args = movedSpy.signalArguments[0]
        verify(args[1] < 0 && args[2] < 0, args)
        // Written back at (0, 0), it stays there; the selection survives.
        e._selectedId = "a"
        e.graphNodes = [{ id: "a", x: 0, y: 0 }]
        compare(boxes(e)[0].x, 0)
        compare(boxes(e)[0].y, 0)
        compare(boxes(e)[0].border.width, 2)
    }

    function test_dragRepaintsEdges() {
        const e = make({ graphNodes: [{ id: "a", x: 40, y: 40, outputs: [{}] }, { id: "b", x: 300, y: 40, inputs: [{}] }],
                         graphEdges: [{ fromNode: "a", toNode: "b" }] })
        const canvas = findChild(e, "_edges")
        tryVerify(() => canvas.paints > 0)
        const before = canvas.paints
        dragHeader(boxes(e)[0], 10, 10, 0, 100)
        tryVerify(() => canvas.paints > before)
        const y = boxes(e)[0].y + 38
        verify(y > 100)
        // A paint during the drag may show a box on its way; the last move's
        // paint follows.
        const ctx = canvas.getContext("2d")
        tryVerify(() => ctx.getImageData(183, y, 1, 1).data[3] > 200, 5000, "the start dot moved with the box")
        compare(ctx.getImageData(183, 78, 1, 1).data[3], 0)
    }

    function test_viewButtons() {
        const e = make({ graphNodes: [{ id: "a", x: 1000, y: 700 }] })
        const b = buttons(e)
        compare(b.map(x => x.children[x.children.length - 2].name), [Icons.plus, Icons.minus, Icons.frameCorners])
        const f = findChild(e, "_flick")
        f.contentX = 300
        f.contentY = 200
        mouseClick(b[0])
        mouseClick(b[1])
        compare(f.contentX, 300)
        compare(f.contentY, 200)
        mouseClick(b[2])
        compare(f.contentX, 0)
        compare(f.contentY, 0)
    }
}
