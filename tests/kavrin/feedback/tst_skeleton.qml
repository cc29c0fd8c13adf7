import QtQuick
import QtTest
import Kavrin
import "../animation.js" as Anim

TestCase {
    id: testCase
    name: "Skeleton"
    width: 700
    height: 600
    visible: true
    when: windowShown

    Component { id: skeletonComponent; Skeleton {} }
    Component {
        id: hiddenHostComponent
        Item {
            property alias skeleton: inner
            Skeleton { id: inner }
        }
    }
    Component { id: pageComponent; SkeletonPage {} }

    function make(component, props) {
        const o = createTemporaryObject(component, testCase, props || {})
        verify(o !== null)
        waitForRendering(o)
        return o
    }

    function part(item, name) { return findChild(item, name) }

    function lines(s) {
        const col = part(s, "_lines")
        const out = []
        for (let i = 0; i < col.children.length; ++i)
            if (col.children[i].objectName === "_line")
                out.push(col.children[i])
        out.sort((a, b) => a.index - b.index)
        return out
    }

    function skeletonsIn(item) {
        let out = []
        for (let i = 0; i < item.children.length; ++i) {
            const c = item.children[i]
            if (c._phase !== undefined && c.shape !== undefined)
                out.push(c)
            else
                out = out.concat(skeletonsIn(c))
        }
        return out
    }

    function test_shapes_data() {
        return [
            { tag: "default rect", props: {}, w: 120, h: 16, radius: 4 },
            { tag: "circle of width 40", props: { shape: Skeleton.Shape.Circle, width: 40 }, w: 40, h: 40, radius: 20 },
            { tag: "text 1 line", props: { shape: Skeleton.Shape.Text, lines: 1 }, h: 14, lines: [120] },
            { tag: "text 2 lines", props: { shape: Skeleton.Shape.Text, lines: 2 }, h: 36, lines: [120, 78] },
            { tag: "text 3 lines", props: { shape: Skeleton.Shape.Text }, h: 58, lines: [120, 120, 78] },
            { tag: "text 0 lines", props: { shape: Skeleton.Shape.Text, lines: 0 }, h: 0, lines: [] }
        ]
    }

    function test_shapes(data) {
        const s = make(skeletonComponent, data.props)
        compare(s.implicitHeight, data.h)
        if (data.lines) {
            compare(part(s, "_block").visible, false)
            const l = lines(s)
            compare(l.map(x => x.width), data.lines)
            for (const line of l)
                compare(line.height, 14)
        } else {
            const b = part(s, "_block")
            compare(b.visible, true)
            compare(s.width, data.w)
            compare(b.width, data.w)
            compare(b.height, data.h)
            compare(b.radius, data.radius)
            verify(Qt.colorEqual(b.color, Theme.panel))
        }
    }

    function test_circleKeepsItsDiameter() {
        const s = make(skeletonComponent, { shape: Skeleton.Shape.Circle, width: 30, height: 50 })
        compare(part(s, "_block").height, 30)
        compare(part(s, "_block").y, 0)
    }

    function test_band() {
        const s = make(skeletonComponent, { width: 200, animate: false })
        const band = part(part(s, "_block"), "_band")
        compare(s._phase, -0.6)
        compare(band.width, 110)
        compare(band.x, -120)
        s._phase = 0.5
        compare(band.x, 100)
        // The shorter last line gets a band in proportion.
        const t = make(skeletonComponent, { width: 200, shape: Skeleton.Shape.Text, lines: 2, animate: false })
        const l = lines(t)
        t._phase = 0.5
        compare(part(l[1], "_band").width, 130 * 0.55)
        compare(part(l[1], "_band").x, 65)
        compare(part(l[0], "_band").x, 100)
    }

    function test_sweepRunsWhileShownAndAnimated() {
        const s = make(skeletonComponent, {})
        const sweep = part(s, "_sweep")
        verify(sweep.running)
        const seen = Anim.record(s, "_phase")
        tryVerify(() => Anim.passedBetween(seen, 0.5, 1.0), 5000)
        verify(seen.every(v => v >= -0.6 - 1e-9 && v <= 1.0 + 1e-9))
        // A shape change does not restart the sweep.
        const runs = Anim.record(sweep, "running")
        s.shape = Skeleton.Shape.Text
        compare(runs.length, 0)
        s.animate = false
        compare(sweep.running, false)
        // Each start begins at -0.6.
        s.animate = true
        verify(sweep.running)
        verify(s._phase < -0.5)
    }

    function test_hiddenAncestorStopsSweep() {
        const host = make(hiddenHostComponent, {})
        const sweep = part(host.skeleton, "_sweep")
        verify(sweep.running)
        host.visible = false
        compare(sweep.running, false)
        host.visible = true
        verify(sweep.running)
    }

    function test_pageCounts() {
        const p = make(pageComponent, {})
        compare(skeletonsIn(p).length, 44)
        compare(skeletonsIn(part(p, "_topBar")).length, 4)
        compare(skeletonsIn(part(p, "_sidebar")).length, 16)
        compare(skeletonsIn(part(p, "_stats")).length, 6)
        compare(skeletonsIn(part(p, "_contentCard")).length, 5)
        let rowSkeletons = 0
        const main = part(p, "_main")
        for (let i = 0; i < main.children.length; ++i)
            if (main.children[i].objectName === "_listRow")
                rowSkeletons += skeletonsIn(main.children[i]).length
        compare(rowSkeletons, 12)
    }

    function test_pageOverflow() {
        const p = make(pageComponent, {})
        compare(p.width, 600)
        compare(p.height, 500)
        const main = part(p, "_main")
        compare(main.implicitHeight, 628)
        compare(main.mapToItem(p, 0, 0).y + main.implicitHeight - p.height, 184)
        const stats = part(p, "_stats")
        compare(stats.width, 452)
        compare(main.contentWidth, 371)
        compare(stats.mapToItem(p, 0, 0).x + stats.width - p.width, 57)
    }

    function test_pageLoadingStopsAndRestartsInStep() {
        const p = make(pageComponent, {})
        const all = skeletonsIn(p)
        p.loading = false
        compare(p.visible, false)
        verify(all.every(s => !part(s, "_sweep").running))
        p.loading = true
        verify(all.every(s => part(s, "_sweep").running))
        const first = all[0]._phase
        verify(all.every(s => s._phase === first))
    }
}
