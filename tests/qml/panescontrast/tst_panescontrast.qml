import QtQuick
import QtTest
import Kavrin
import Vorla
import "../panes"
import "../../kavrin/textink.js" as TextInk

// The workspace as it is read: every text of the screen, with a result in
// the grid and each of the grid, chart, profile and pivot panes in front, in
// light and dark over every theme the program bundles. Texts are measured
// as drawn (each glyph's most contrasting pixel against the picture beneath
// it, the text as its middle glyph) and by their colour against the fills beneath them: 4.5:1, 3:1 from
// 18 px or bold 14 px. The tab strip holds a tab that is not the current
// one, the status bar the run's figures. (A folder of its own: its rows take
// minutes, beside the pane suites' own.)
PanesCase {
    id: tc
    name: "PanesContrast"

    function initTestCase() {
        const c = openLite()
        const ws = screen([c])
        run(ws, c, "DROP TABLE IF EXISTS shop; CREATE TABLE shop(country TEXT, tier TEXT, n INTEGER, price REAL);"
            + "INSERT INTO shop VALUES ('Austria', 'gold', 12, 1.5), ('Belgium', 'silver', 7, 2.25),"
            + " ('Chile', 'gold', 30, 12000), ('Denmark', 'bronze', 4, 3.5), ('Estonia', 'silver', 19, 0.75)")
    }

    function cleanup() {
        Theme.dark = false
        Theme.reset()
        const active = ThemeManager.themeById(ThemeManager.activeThemeId)
        Theme.load(active)
    }

    function test_readable_data() {
        const rows = []
        const panes = [[0, "resultsTable", "grid"], [2, "chartView", "chart"], [3, "profilePanel", "profile"],
                       [5, "pivotView", "pivot"]]
        const themes = ThemeManager.themes
        verify(themes.length >= 4, "the bundled themes: " + themes.length)
        for (const theme of themes)
            for (const dark of [false, true])
                for (const p of panes)
                    rows.push({ tag: theme.name + (dark ? " dark " : " light ") + p[2], theme: theme, dark: dark,
                                pane: p[0], paneName: p[1] })
        return rows
    }

    function test_readable(data) {
        Theme.reset()
        Theme.load(data.theme)
        Theme.dark = data.dark
        const ws = screen([lite])
        // The first tab stays behind the one that runs.
        newTab(ws, lite)
        run(ws, lite, "SELECT country, tier, n, price FROM shop ORDER BY country")
        if (data.pane !== 0)
            pane(ws, data.pane, data.paneName)
        waitForRendering(ws)
        const found = TextInk.textsAndBackdrop(tc, ws)
        verify(found.texts.length > 20, found.texts.length + " texts found")
        const failing = TextInk.shortfallsOf(tc, ws, found)
        verify(failing.length === 0, failing.join("\n"))
    }
}
