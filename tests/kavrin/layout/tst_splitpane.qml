import QtQuick
import QtTest
import Kavrin

Item {
    id: scene
    width: 1200
    height: 800

    Component {
        id: paneComp
        SplitPane {
            width: 1000
            height: 600
            firstItem: Rectangle { objectName: "first"; color: "red" }
            secondItem: Rectangle { objectName: "second"; color: "blue" }
        }
    }

    Component {
        id: hostStateComp
        QtObject { property real value: 0.3 }
    }

    Component {
        id: nestedComp
        SplitPane {
            width: 1000
            height: 600
            firstItem: SplitPane {
                objectName: "inner"
                orientation: SplitPane.Orientation.Vertical
                ratio: 0.25
                firstItem: Rectangle { objectName: "innerFirst" }
                secondItem: Rectangle { objectName: "innerSecond" }
            }
            secondItem: Rectangle { objectName: "second" }
        }
    }

    Component {
        id: emptyFirstComp
        SplitPane {
            width: 1000
            height: 600
            secondItem: Rectangle { objectName: "second" }
        }
    }

    TestCase {
        id: tc
        name: "SplitPane"
        when: windowShown

        function slots(p) {
            return { first: findChild(p, "_firstSlot"), divider: findChild(p, "_divider"),
                     second: findChild(p, "_secondSlot") };
        }
        function line(p) { return findChild(p, "_line"); }

        function make(props) {
            return createTemporaryObject(paneComp, scene, props || {});
        }

        function settle(p) {
            // Exactly: a number compare is fuzzy and would stop a frame early.
            tryVerify(() => p._animatedRatio === p._effectiveRatio, 5000);
        }

        function rect(item, p) {
            const o = item.mapToItem(p, 0, 0);
            return [o.x, o.y, item.width, item.height];
        }

        function cleanup() {
            mouseMove(scene, scene.width - 2, scene.height - 2);
        }

        function test_geometry_data() {
            return [
                { tag: "horizontal, defaults", props: {},
                  first: [0, 0, 499.5, 600], line: [499.5, 0, 1, 600], second: [500.5, 0, 499.5, 600],
                  grab: [495.5, 0, 9, 600] },
                { tag: "vertical, 0.45", props: { orientation: SplitPane.Orientation.Vertical, ratio: 0.45 },
                  first: [0, 0, 1000, 269.5], line: [0, 269.5, 1000, 1], second: [0, 270.5, 1000, 329.5],
                  grab: [0, 265.5, 1000, 9] },
                { tag: "any other orientation is vertical", props: { orientation: 7, ratio: 0.5 },
                  first: [0, 0, 1000, 299.5], line: [0, 299.5, 1000, 1], second: [0, 300.5, 1000, 299.5],
                  grab: [0, 295.5, 1000, 9] }
            ];
        }

        function test_geometry(data) {
            const p = make(data.props);
            const s = slots(p);
            compare(rect(s.first, p), data.first);
            compare(rect(line(p), p), data.line);
            compare(rect(s.second, p), data.second);
            compare(rect(s.divider, p), data.grab);
            compare(s.divider.z, 10);
            verify(s.first.clip && s.second.clip);
            // The panes fill their slots.
            compare(rect(findChild(p, "first"), p), data.first);
            compare(rect(findChild(p, "second"), p), data.second);
        }

        function test_hiding_data() {
            return [
                { tag: "first hidden", first: false, second: true, effective: 0,
                  shownFirst: false, shownSecond: true, cover: [0, 0, 1000, 600] },
                { tag: "second hidden", first: true, second: false, effective: 1,
                  shownFirst: true, shownSecond: false, cover: [0, 0, 1000, 600] },
                { tag: "both hidden", first: false, second: false, effective: 0,
                  shownFirst: false, shownSecond: false, cover: null }
            ];
        }

        function test_hiding(data) {
            const p = make({ ratio: 0.3 });
            const s = slots(p);
            p.firstVisible = data.first;
            p.secondVisible = data.second;
            compare(p._effectiveRatio, data.effective);
            // The slot goes at once; the split slides.
            compare(s.first.visible, data.shownFirst);
            compare(s.second.visible, data.shownSecond);
            verify(p._animatedRatio !== data.effective, "still sliding");
            const t0 = Date.now();
            settle(p);
            verify(Date.now() - t0 >= 150, "slides over about 220 ms");
            compare(s.divider.visible, false);
            if (data.cover)
                compare(rect(data.shownFirst ? s.first : s.second, p), data.cover);
            compare(p.ratio, 0.3);
            // Shown again: back to the same split.
            p.firstVisible = true;
            p.secondVisible = true;
            compare(s.first.visible && s.second.visible, true);
            settle(p);
            compare(p._animatedRatio, 0.3);
            compare(rect(s.first, p), [0, 0, 299.5, 600]);
            verify(s.divider.visible);
        }

        function test_slideCurve() {
            const p = make({ ratio: 0.2 });
            const t0 = Date.now();
            p.ratio = 0.8;
            const samples = [];
            while (p._animatedRatio !== 0.8 && Date.now() - t0 < 10000) {
                wait(5);
                samples.push({ t: Date.now() - t0, v: p._animatedRatio });
            }
            compare(p._animatedRatio, 0.8);
            const total = samples[samples.length - 1].t;
            // At least the slide's length; more only when the machine is busy.
            verify(total >= 200, "about 220 ms: " + total);
            for (let i = 1; i < samples.length; ++i)
                verify(samples[i].v >= samples[i - 1].v, "moves one way");
            // Eased out: the first half of the time covers far more than
            // half of the way (seven eighths for a cubic, half when linear;
            // a sample may lag its frame, hence the margin). Only frames
            // that came steadily show it: a loaded machine may draw none in
            // the first half.
            const moves = samples.filter((s, i) => s.v !== (i > 0 ? samples[i - 1].v : 0.2));
            const steady = moves.length > 0 && moves[0].t <= 40
                && moves.every((s, i) => i === 0 || s.t - moves[i - 1].t <= 40);
            let half = 0.2;
            for (const s of samples) {
                if (s.t <= total / 2)
                    half = s.v;
            }
            verify(!steady || (half - 0.2) / 0.6 > 0.65, "covered at half time: " + (half - 0.2) / 0.6);
        }

        function drag(p, from, to, vertical) {
            const d = slots(p).divider;
            const mid = vertical ? p.width / 2 : p.height / 2;
            const pt = (v) => vertical ? [mid, v] : [v, mid];
            mousePress(p, ...pt(from));
            const steps = 10;
            for (let i = 1; i <= steps; ++i)
                mouseMove(p, ...pt(from + (to - from) * i / steps), -1, Qt.LeftButton);
            mouseRelease(p, ...pt(to));
        }

        function test_drag_data() {
            return [
                { tag: "horizontal", props: {}, from: 502, to: 300, expected: 0.3, vertical: false },
                { tag: "vertical", props: { orientation: SplitPane.Orientation.Vertical }, from: 302, to: 150,
                  expected: 0.25, vertical: true },
                { tag: "past the left edge", props: {}, from: 498, to: -200, expected: 0.1, vertical: false },
                { tag: "past the right edge", props: {}, from: 498, to: 1300, expected: 0.9, vertical: false },
                { tag: "inverted bounds", props: { minRatio: 0.7, maxRatio: 0.2 }, from: 498, to: 400,
                  expected: 0.7, vertical: false },
                { tag: "custom bounds", props: { minRatio: 0.3, maxRatio: 0.6 }, from: 498, to: 900,
                  expected: 0.6, vertical: false }
            ];
        }

        function test_drag(data) {
            const p = make(data.props);
            drag(p, data.from, data.to, data.vertical);
            fuzzyCompare(p.ratio, data.expected, 1e-9);
            settle(p);
            const s = slots(p);
            const extent = data.vertical ? 600 : 1000;
            fuzzyCompare(data.vertical ? s.first.height : s.first.width, data.expected * extent - 0.5, 1e-6);
        }

        function test_hostRatioOutsideBounds() {
            const p = make({ ratio: 0.95, maxRatio: 0.9 });
            compare(p._animatedRatio, 0.95);
            compare(rect(slots(p).first, p)[2], 949.5);
            p.minRatio = 0.5;
            compare(p.ratio, 0.95, "bounds move nothing by themselves");
            // The first step: the pointer over the line, well inside the bounds.
            const d = slots(p).divider;
            mousePress(p, 950, 300);
            mouseMove(p, 951, 300, -1, Qt.LeftButton);
            compare(p.ratio, 0.9);
            mouseRelease(p, 951, 300);
        }

        function test_dragReplacesBinding() {
            const p = make();
            const hostState = createTemporaryObject(hostStateComp, scene);
            p.ratio = Qt.binding(() => hostState.value);
            hostState.value = 0.4;
            compare(p.ratio, 0.4);
            settle(p);
            drag(p, 402, 600, false);
            fuzzyCompare(p.ratio, 0.6, 1e-9);
            hostState.value = 0.2;
            fuzzyCompare(p.ratio, 0.6, 1e-9);
        }

        function test_pressAloneKeepsRatio() {
            const p = make();
            mousePress(p, 503, 300);
            mouseRelease(p, 503, 300);
            compare(p.ratio, 0.5);
        }

        function test_dividerOnlyInsideRange_data() {
            return [
                { tag: "0", ratio: 0, shown: false },
                { tag: "1", ratio: 1, shown: false },
                { tag: "0.001", ratio: 0.001, shown: true },
                { tag: "0.999", ratio: 0.999, shown: true }
            ];
        }

        function test_dividerOnlyInsideRange(data) {
            const p = make({ ratio: data.ratio });
            compare(slots(p).divider.visible, data.shown);
        }

        function test_lineColour_data() {
            return [
                { tag: "horizontal", props: {}, at: [500, 300], cursor: Qt.SizeHorCursor },
                { tag: "vertical", props: { orientation: SplitPane.Orientation.Vertical }, at: [500, 300],
                  cursor: Qt.SizeVerCursor }
            ];
        }

        function test_lineColour(data) {
            const p = make(data.props);
            const d = slots(p).divider;
            const mouse = findChild(d, "_drag");
            const hover = findChild(d, "_divHov");
            compare(mouse.cursorShape, data.cursor);
            compare(hover.cursorShape, data.cursor);
            verify(Qt.colorEqual(line(p).color, Theme.border));
            mouseMove(p, data.at[0] + 3, data.at[1] + 3);
            verify(d._active);
            tryVerify(() => Qt.colorEqual(line(p).color, Theme.primary), 5000);
            mouseMove(p, 100, 100);
            tryVerify(() => Qt.colorEqual(line(p).color, Theme.border), 5000);
            // Held while dragged, also when the pointer runs ahead of the line.
            mousePress(p, data.at[0], data.at[1]);
            mouseMove(p, data.at[0] - 150, data.at[1] - 150, -1, Qt.LeftButton);
            verify(d._active);
            tryVerify(() => Qt.colorEqual(line(p).color, Theme.primary), 5000);
            mouseRelease(p, data.at[0] - 150, data.at[1] - 150);
        }

        function test_nesting() {
            const p = createTemporaryObject(nestedComp, scene);
            const inner = findChild(p, "inner");
            compare(rect(inner, p), [0, 0, 499.5, 600]);
            compare(rect(findChild(p, "innerFirst"), p), [0, 0, 499.5, 149.5]);
            compare(rect(findChild(p, "innerSecond"), p), [0, 150.5, 499.5, 449.5]);
            // The outer split moves the inner one with it.
            p.ratio = 0.7;
            settle(p);
            compare(rect(findChild(p, "innerFirst"), p), [0, 0, 699.5, 149.5]);
        }

        function test_emptyFirstKeepsShare() {
            const p = createTemporaryObject(emptyFirstComp, scene);
            const s = slots(p);
            compare(s.first.children.length, 0);
            compare(rect(s.first, p), [0, 0, 499.5, 600]);
            compare(rect(findChild(p, "second"), p), [500.5, 0, 499.5, 600]);
            p.firstVisible = false;
            verify(!s.first.visible);
            settle(p);
            compare(rect(findChild(p, "second"), p), [0, 0, 1000, 600]);
        }
    }
}
