import QtQuick
import QtTest
import Kavrin

TestCase {
    id: testCase
    name: "PrintPreview"
    width: 900
    height: 1200
    visible: true
    when: windowShown

    Component {
        id: previewComponent
        PrintPreview {
            property alias filler: filler
            property alias marker: marker
            Rectangle { id: filler; anchors.fill: parent; color: "#00ff00" }
            Rectangle { id: marker; x: 96; y: 96; width: 10; height: 10; color: "#ff0000" }
            Rectangle { x: 700; y: 1000; width: 500; height: 500; color: "#0000ff" }
        }
    }

    Component {
        id: boundComponent
        Item {
            id: host
            property alias preview: preview
            property int page: 2
            property real zoom: 1
            width: 540
            height: 480
            PrintPreview { id: preview; pageCount: 3 }
            Binding { target: preview; property: "currentPage"; value: host.page }
            Binding { target: preview; property: "previewScale"; value: host.zoom }
        }
    }

    SignalSpy { id: pageSpy; signalName: "pageChanged" }

    property var events: []

    function make(props) {
        const p = createTemporaryObject(previewComponent, testCase, props || {})
        verify(p !== null)
        pageSpy.target = p
        pageSpy.clear()
        waitForRendering(p)
        return p
    }

    function label(p, name) { return findChild(p, name).text }

    function test_defaults() {
        const p = make()
        verify(Math.abs(p._pw - 634.96) < 0.01)
        verify(Math.abs(p._ph - 898.02) < 0.01)
        compare(label(p, "_pageLabel"), "Page 1 of 1")
        compare(label(p, "_zoomLabel"), "80%")
        compare(label(p, "_sizeLabel"), "210×297mm")
        const content = findChild(p, "_pageContent")
        verify(Math.abs(content.width - 793.70) < 0.01)
        verify(Math.abs(content.height - 1122.52) < 0.01)
        compare(p.implicitWidth, 540)
        compare(p.implicitHeight, 480)
    }

    function test_letter() {
        const p = make({ pageWidthMm: 215.9, pageHeightMm: 279.4, previewScale: 1 })
        verify(Math.abs(p._pw - 816) < 0.01)
        verify(Math.abs(p._ph - 1056) < 0.01)
        compare(label(p, "_sizeLabel"), "215.9×279.4mm")
    }

    function test_pages_data() {
        return [
            { tag: "prev from 2 of 3", page: 2, count: 3, button: "_prevButton", to: 1, emitted: 1 },
            { tag: "next from 2 of 3", page: 2, count: 3, button: "_nextButton", to: 3, emitted: 3 },
            { tag: "prev at 1 does nothing", page: 1, count: 3, button: "_prevButton", to: 1 },
            { tag: "next at the end does nothing", page: 3, count: 3, button: "_nextButton", to: 3 },
            { tag: "host 5 of 3, prev", page: 5, count: 3, button: "_prevButton", to: 4, emitted: 4, label: "Page 5 of 3" },
            { tag: "host 5 of 3, next", page: 5, count: 3, button: "_nextButton", to: 5, label: "Page 5 of 3" },
            { tag: "page 0, next", page: 0, count: 1, button: "_nextButton", to: 1, emitted: 1 },
            { tag: "count 0", page: 1, count: 0, button: "_nextButton", to: 1, label: "Page 1 of 0" }
        ]
    }

    function test_pages(data) {
        const p = make({ pageCount: data.count, currentPage: data.page })
        compare(pageSpy.count, 0)
        if (data.label)
            compare(label(p, "_pageLabel"), data.label)
        p.pageChanged.connect(n => events.push(n + "/" + p.currentPage))
        events = []
        const b = findChild(p, data.button)
        const active = data.emitted !== undefined
        verify(Qt.colorEqual(b.glyphColor, active ? "#ffffff" : "#666"))
        mouseMove(b, 10, 10)
        compare(b.tinted, active)
        mouseClick(b)
        compare(p.currentPage, data.to)
        compare(events, active ? [data.emitted + "/" + data.emitted] : [])
    }

    function test_zoomSteps() {
        const p = make()
        const out = findChild(p, "_zoomOut")
        const labels = []
        for (let i = 0; i < 6; ++i) {
            mouseClick(out)
            labels.push(label(p, "_zoomLabel"))
        }
        compare(labels, ["70%", "60%", "50%", "40%", "30%", "20%"])
        compare(p.previewScale, 0.20000000000000015)
        mouseClick(out)
        compare(p.previewScale, 0.2)
        mouseClick(out)
        compare(p.previewScale, 0.2)
        p.previewScale = 0.8
        const zin = findChild(p, "_zoomIn")
        for (let i = 0; i < 22; ++i)
            mouseClick(zin)
        compare(p.previewScale, 3.0)
        compare(label(p, "_zoomLabel"), "300%")
        compare(pageSpy.count, 0)
    }

    function test_hostScaleOutside_data() {
        return [
            { tag: "above, in", start: 5, button: "_zoomIn", to: 3.0, label: "300%" },
            { tag: "above, out", start: 5, button: "_zoomOut", to: 4.9, label: "490%" },
            { tag: "below, out", start: 0.1, button: "_zoomOut", to: 0.2, label: "20%" }
        ]
    }

    function test_hostScaleOutside(data) {
        const p = make({ previewScale: data.start })
        compare(label(p, "_zoomLabel"), Math.round(data.start * 100) + "%")
        mouseClick(findChild(p, data.button))
        verify(Math.abs(p.previewScale - data.to) < 1e-9)
        compare(label(p, "_zoomLabel"), data.label)
    }

    function test_paperPlace() {
        const p = make({ width: 900, height: 1200 })
        const area = findChild(p, "_pageArea")
        const paper = findChild(p, "_paper")
        compare(area.contentWidth, 900)
        compare(paper.x, (900 - p._pw) / 2)
        compare(paper.y, (1160 - p._ph) / 2)
        p.width = 400
        p.height = 300
        compare(area.contentWidth, p._pw + 40)
        compare(paper.x, 20)
        compare(paper.y, 20)
        compare(findChild(p, "_shadow").x, 24)
    }

    function test_contentScale_data() {
        return [{ tag: "0.8", scale: 0.8, at: 76.8 }, { tag: "2.0", scale: 2.0, at: 192 }]
    }

    function test_contentScale(data) {
        const p = make({ previewScale: data.scale })
        const paper = findChild(p, "_paper")
        const m = p.marker.mapToItem(paper, 0, 0)
        verify(Math.abs(m.x - data.at) < 1e-6 && Math.abs(m.y - data.at) < 1e-6, m.x + "," + m.y)
        const f = p.filler.mapToItem(paper, p.filler.width, p.filler.height)
        verify(Math.abs(f.x - paper.width) < 1e-6 && Math.abs(f.y - paper.height) < 1e-6)
        verify(paper.clip)
    }

    function test_hostBindings() {
        const host = createTemporaryObject(boundComponent, testCase)
        const p = host.preview
        waitForRendering(host)
        pageSpy.target = p
        pageSpy.clear()
        compare(p.currentPage, 2)
        mouseClick(findChild(p, "_nextButton"))
        compare(p.currentPage, 3)
        compare(pageSpy.count, 1)
        host.page = 1
        compare(p.currentPage, 1)
        compare(pageSpy.count, 1)
        mouseClick(findChild(p, "_zoomIn"))
        verify(Math.abs(p.previewScale - 1.1) < 1e-9)
        host.zoom = 2
        compare(p.previewScale, 2)
    }
}
