import QtQuick
import QtTest
import Kavrin

TestCase {
    id: testCase
    name: "InfiniteScroll"
    width: 400
    height: 600
    visible: true
    when: windowShown

    ListModel { id: rows }

    Component {
        id: rowComponent
        Rectangle {
            required property int index
            width: ListView.view ? ListView.view.width : 0
            height: 40
            color: index % 2 ? "white" : "lightgrey"
        }
    }

    Component {
        id: scrollComponent
        InfiniteScroll {
            width: 400
            height: 300
            model: rows
            delegate: rowComponent
        }
    }

    SignalSpy { id: loadSpy; signalName: "loadMore" }

    function part(item, name) { return findChild(item, name) }

    function fill(n) {
        for (let i = 0; i < n; ++i)
            rows.append({ n: rows.count })
    }

    // A host as the list expects it: loading from the first ask on.
    function answering(list) {
        list.loadMore.connect(() => { list.loading = true })
    }

    function make(count, props) {
        rows.clear()
        fill(count)
        const list = createTemporaryObject(scrollComponent, testCase, props || {})
        verify(list !== null)
        loadSpy.target = list
        const view = part(list, "_list")
        tryCompare(view, "contentHeight", count * 40)
        // Let the checks that creation queued run before counting.
        wait(0)
        loadSpy.clear()
        return list
    }

    function test_defaultsAndAliases() {
        const list = make(20)
        const view = part(list, "_list")
        compare(list.implicitWidth, 400)
        compare(list.implicitHeight, 300)
        compare(list.threshold, 120)
        compare(list.loading, false)
        verify(view.clip)
        verify(list.clip)
        list.clip = false
        compare(view.clip, false)
        list.spacing = 4
        compare(view.spacing, 4)
        list.currentIndex = 3
        compare(view.currentIndex, 3)
        verify(view.model === rows)
        verify(view.delegate === rowComponent)
        const thumb = part(list, "_thumb")
        compare(thumb.radius, 3)
        verify(Qt.colorEqual(thumb.color, Theme.borderStrong))
    }

    function test_asksNearTheEnd_data() {
        return [
            // 20 rows: 800 px in a 300 px view, 500 px of travel.
            { tag: "far from the end", contentY: 200, emits: false },
            { tag: "exactly at the threshold", contentY: 380, emits: false },
            { tag: "inside the threshold", contentY: 381, emits: true },
            { tag: "at the end", contentY: 500, emits: true }
        ]
    }

    function test_asksNearTheEnd(data) {
        const list = make(20)
        part(list, "_list").contentY = data.contentY
        compare(loadSpy.count, data.emits ? 1 : 0)
    }

    function test_repeatsOnEveryQualifyingChange() {
        const list = make(20)
        const view = part(list, "_list")
        view.contentY = 400
        view.contentY = 410
        view.contentY = 420
        compare(loadSpy.count, 3, "no memory of having asked")
        view.contentY = 100
        compare(loadSpy.count, 3)
        // A count change with nothing loading runs the same test.
        view.contentY = 300
        loadSpy.clear()
        fill(1)
        tryCompare(view, "contentHeight", 840)
        compare(loadSpy.count, 0, "far from the end")
        view.contentY = 730
        compare(loadSpy.count, 1)
        rows.remove(rows.count - 1)
        tryVerify(() => loadSpy.count >= 2, 5000, "a count change near the end asks again")
    }

    function test_userScroll() {
        const list = make(20)
        for (let i = 0; i < 12 && loadSpy.count === 0; ++i)
            mouseWheel(list, 200, 150, 0, -120)
        tryVerify(() => loadSpy.count > 0, 5000, "wheeling to the end asks")
    }

    function test_fitsNothingToAsk() {
        const list = make(5)
        const view = part(list, "_list")
        view.contentY = 0
        fill(2)
        compare(rows.count, 7)
        wait(0)
        compare(loadSpy.count, 0, "280 px fit the 300 px view")
    }

    function test_loadingFooter() {
        const list = make(20)
        const view = part(list, "_list")
        const footer = part(list, "_footer")
        const spinner = part(list, "_spinner")
        compare(footer.height, 0)
        verify(!footer.visible)
        list.loading = true
        compare(footer.height, 52)
        verify(footer.visible)
        verify(spinner.visible)
        compare(spinner.size, 20)
        compare(footer.y, 800, "the band starts at the end of the rows")
        compare(view.bottomMargin, 52, "and the view scrolls over it")
        view.contentY = 552
        compare(loadSpy.count, 0, "nothing asked while loading")
        fill(3)
        compare(loadSpy.count, 0)
        const at = spinner.mapToItem(footer, 0, 0)
        compare(at.x, (400 - 20) / 2)
        compare(at.y, (52 - 20) / 2)
        list.loading = false
        compare(footer.height, 0)
        verify(!spinner.visible)
    }

    // A page that leaves the view within the threshold of the new end asks
    // again as soon as loading ends, without a scroll.
    function test_noStallAfterAShortPage() {
        const list = make(20, { threshold: 200 })
        answering(list)
        const view = part(list, "_list")
        view.contentY = 400
        compare(loadSpy.count, 1)
        verify(list.loading)
        fill(2)
        compare(loadSpy.count, 1)
        list.loading = false
        tryCompare(loadSpy, "count", 2, 5000)
        compare(view.contentY, 400, "no scrolling needed")
    }

    function test_noStallInATallerView() {
        const list = make(20)
        answering(list)
        const view = part(list, "_list")
        view.contentY = 400
        compare(loadSpy.count, 1)
        fill(5)
        list.loading = false
        tryCompare(view, "contentHeight", 1000)
        wait(0)
        compare(loadSpy.count, 1, "300 px left below the view")
        list.height = 500
        tryCompare(loadSpy, "count", 2, 5000)
    }

    function test_thresholdZero() {
        const list = make(20, { threshold: 0 })
        const view = part(list, "_list")
        view.contentY = 500
        compare(loadSpy.count, 0, "at the end is not past it")
        view.contentY = 510
        compare(loadSpy.count, 1, "an overshoot asks")
    }
}
