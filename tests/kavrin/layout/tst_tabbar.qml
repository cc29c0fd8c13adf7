import QtQuick
import QtTest
import Kavrin

Item {
    id: scene
    width: 1000
    height: 400

    Component { id: barComp; TabBar {} }

    // A host that drives the bar from its own page state, as the results
    // pane does: the bar's currentIndex is held by a Binding element.
    Component {
        id: hostComp
        Item {
            id: hostRoot
            property int page: 0
            property alias bar: hostBar
            property var clicks: []
            width: 900
            height: 44
            TabBar {
                id: hostBar
                model: ["Results", "Chart", "Profile", "Pivot", "Plan", "Checks"]
                onTabClicked: (index) => {
                    hostRoot.clicks = hostRoot.clicks.concat([index]);
                    hostRoot.page = index;
                }
            }
            Binding {
                target: hostBar
                property: "currentIndex"
                value: hostRoot.page
            }
            // An explain shows the plan page.
            function explainFinished() { page = 4; }
        }
    }

    // Labels measured as the bar draws them.
    Component {
        id: labelComp
        Text {
            font.family: Theme.fontFamily
            font.pixelSize: Theme.textSm
        }
    }

    TestCase {
        id: tc
        name: "TabBar"
        when: windowShown

        function tabs(bar) {
            const row = bar.children[0];
            const out = [];
            for (let i = 0; i < row.children.length; ++i) {
                if (row.children[i].modelData !== undefined)
                    out.push(row.children[i]);
            }
            return out;
        }
        function label(tab) { return tab.children[0]; }
        function underline(tab) { return tab.children[1]; }

        function measured(text, weight) {
            const t = createTemporaryObject(labelComp, scene, { text: text });
            t.font.weight = weight;
            return t.implicitWidth;
        }

        // A label of the wanted natural width, found by measuring.
        function labelOfWidth(target) {
            let text = "";
            while (measured(text + "n", Theme.weightRegular) <= target)
                text += "n";
            return text;
        }

        function cleanup() {
            mouseMove(scene, scene.width - 2, scene.height - 2);
        }

        function test_widths_data() {
            return [
                { tag: "about 30 px", target: 30 },
                { tag: "about 100 px", target: 100 },
                { tag: "long", target: 240 }
            ];
        }

        function test_widths(data) {
            const text = labelOfWidth(data.target);
            const regular = measured(text, Theme.weightRegular);
            const semibold = measured(text, Theme.weightSemibold);
            verify(Math.abs(regular - data.target) < 10, "label measures " + regular);
            const bar = createTemporaryObject(barComp, scene, { model: ["x", text], currentIndex: 0 });
            const t = tabs(bar);
            compare(t.length, 2);
            compare(t[1].width, Math.max(80, regular + 40));
            if (data.target === 30)
                compare(t[1].width, 80);
            if (data.target >= 100)
                verify(t[1].width > 80);
            // Selected, the label is semibold and its tab follows it.
            bar.currentIndex = 1;
            compare(t[1].width, Math.max(80, semibold + 40));
            compare(t[1].x, t[0].width);
            // The row of tabs takes the wider tab in at its next layout.
            tryCompare(bar, "implicitWidth", t[0].width + t[1].width);
            compare(bar.implicitHeight, 44);
        }

        function test_minWidth() {
            const bar = createTemporaryObject(barComp, scene, { model: ["a", "b"], tabMinWidth: 120 });
            const t = tabs(bar);
            compare(t[0].width, 120);
            compare(t[1].x, 120);
            compare(bar.implicitWidth, 240);
        }

        // Given less width than its tabs want, the bar narrows each tab's
        // sides before any tab runs past its edge; below that the tabs keep
        // their labels whole and the row runs over (the host scrolls it).
        function test_narrowsBeforeItOverflows_data() {
            return [
                { tag: "room enough", short: 0 },
                { tag: "a little short", short: 40 },
                { tag: "short of the narrowed tabs", short: -1 }
            ];
        }

        function test_narrowsBeforeItOverflows(data) {
            const bar = createTemporaryObject(barComp, scene, { model: ["Results", "Output", "Chart", "Diff"], tabMinWidth: 72 });
            const t = tabs(bar);
            const natural = t.map(tab => Math.max(72, label(tab).implicitWidth + 40));
            const full = natural.reduce((a, b) => a + b, 0);
            compare(bar.implicitWidth, full);
            const compact = t.reduce((a, tab) => a + label(tab).implicitWidth + 2 * Theme.sp2, 0);
            bar.width = data.short >= 0 ? full - data.short : compact - 30;
            const widths = t.map(tab => tab.width);
            const sum = widths.reduce((a, b) => a + b, 0);
            if (data.short === 0)
                compare(widths, natural, "unchanged with room enough");
            else if (data.short > 0)
                verify(Math.abs(sum - bar.width) < 0.5, "the tabs fill the bar: " + sum + " in " + bar.width);
            else
                verify(Math.abs(sum - compact) < 0.5, "at their narrowest: " + sum + " of " + compact);
            compare(bar.implicitWidth, full, "the bar still asks for its full width");
            for (let i = 0; i < t.length; ++i) {
                verify(label(t[i]).implicitWidth + 2 * Theme.sp2 <= t[i].width + 0.5, "label " + i + " keeps its sides");
                // The row places its tabs at its next polish.
                if (i > 0)
                    tryVerify(() => Math.abs(t[i].x - (t[i - 1].x + t[i - 1].width)) < 0.5, 5000, "tab " + i + " follows the one before");
            }
        }

        function test_looks() {
            const bar = createTemporaryObject(barComp, scene, { model: ["One", "Two", "Three"], currentIndex: 1 });
            const t = tabs(bar);
            compare(t[1].height, 44);
            const u = underline(t[1]);
            compare(u.height, 2);
            compare(u.radius, 1);
            compare(u.width, t[1].width);
            compare(u.y, 42);
            verify(Qt.colorEqual(u.color, Theme.primary));
            verify(Qt.colorEqual(underline(t[0]).color, "transparent"));
            const l = label(t[1]);
            compare(l.font.weight, Theme.weightSemibold);
            compare(l.font.family, Theme.fontFamily);
            compare(l.font.pixelSize, Theme.textSm);
            verify(Qt.colorEqual(l.color, Theme.primaryText));
            compare(label(t[0]).font.weight, Theme.weightRegular);
            verify(Qt.colorEqual(label(t[0]).color, Theme.textSecondary));
            // Hovered, an unselected label turns primary text.
            mouseMove(t[2], t[2].width / 2, 10);
            tryVerify(() => Qt.colorEqual(label(t[2]).color, Theme.textPrimary), 5000);
            mouseMove(scene, 990, 390);
            tryVerify(() => Qt.colorEqual(label(t[2]).color, Theme.textSecondary), 5000);
        }

        function test_click_data() {
            return [
                { tag: "another tab", start: 0, click: 2 },
                { tag: "the current tab", start: 1, click: 1 }
            ];
        }

        function test_click(data) {
            const bar = createTemporaryObject(barComp, scene, { model: ["One", "Two", "Three"],
                                                                currentIndex: data.start });
            const log = [];
            bar.currentIndexChanged.connect(() => log.push("index " + bar.currentIndex));
            bar.tabClicked.connect((i) => log.push("clicked " + i + " at " + bar.currentIndex));
            const t = tabs(bar)[data.click];
            mouseClick(t, t.width / 2, t.height / 2);
            const expected = data.start !== data.click ? ["index " + data.click] : [];
            expected.push("clicked " + data.click + " at " + data.click);
            compare(log, expected);
            // Only the left button clicks.
            mouseClick(tabs(bar)[0], 10, 10, Qt.RightButton);
            compare(log.length, expected.length);
        }

        function test_noSelection_data() {
            return [
                { tag: "-1", index: -1 },
                { tag: "count", index: 3 },
                { tag: "beyond", index: 99 }
            ];
        }

        function test_noSelection(data) {
            const bar = createTemporaryObject(barComp, scene, { model: ["One", "Two", "Three"],
                                                                currentIndex: data.index });
            for (const t of tabs(bar)) {
                verify(!t.selected);
                verify(Qt.colorEqual(underline(t).color, "transparent"));
                compare(label(t).font.weight, Theme.weightRegular);
                verify(Qt.colorEqual(label(t).color, Theme.textSecondary));
            }
        }

        function test_empty() {
            const bar = createTemporaryObject(barComp, scene, { model: [] });
            compare(tabs(bar).length, 0);
            compare(bar.implicitWidth, 0);
            compare(bar.implicitHeight, 44);
        }

        function test_tallBar() {
            const bar = createTemporaryObject(barComp, scene, { model: ["One", "Two"], height: 100,
                                                                tabHeight: 36 });
            compare(bar.implicitHeight, 36);
            for (const t of tabs(bar)) {
                compare(t.y, 0);
                compare(t.height, 36);
                compare(underline(t).mapToItem(bar, 0, 0).y, 34);
            }
        }

        function test_modelChangeKeepsIndex() {
            const bar = createTemporaryObject(barComp, scene, { model: ["One", "Two", "Three"], currentIndex: 2 });
            bar.model = ["A", "B", "C", "D"];
            compare(bar.currentIndex, 2);
            verify(tabs(bar)[2].selected);
        }

        function test_hostBindingKeepsControl() {
            const host = createTemporaryObject(hostComp, scene);
            const bar = host.bar;
            compare(bar.currentIndex, 0);
            const t = tabs(bar);
            mouseClick(t[2], t[2].width / 2, 20);
            compare(host.clicks, [2]);
            compare(host.page, 2);
            compare(bar.currentIndex, 2);
            // After clicks the host's state still drives the bar.
            host.explainFinished();
            compare(bar.currentIndex, 4);
            verify(tabs(bar)[4].selected);
            mouseClick(t[1], t[1].width / 2, 20);
            compare(bar.currentIndex, 1);
            host.page = 4;
            compare(bar.currentIndex, 4);
            compare(host.clicks, [2, 1]);
        }
    }
}
