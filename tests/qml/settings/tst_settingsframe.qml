import QtQuick
import QtTest
import Kavrin
import Vorla

// The frame of the settings page: search, the section catalogue, dividers,
// layout and the search bar's backdrop.
Item {
    id: top
    width: 1600
    height: 900

    SettingsTestCase {
        id: tc
        name: "SettingsFrame"

        readonly property var sectionIds: ["_secAppearance", "_secConnection", "_secEditor", "_secResults",
            "_secSchema", "_secHistory", "_secSharing", "_secAi", "_profilesSection", "_themeSection"]
        readonly property var headings: ["APPEARANCE", "CONNECTION", "EDITOR", "RESULTS", "SCHEMA BROWSER",
            "HISTORY", "SHARING", "AI ASSISTANT", "PROFILES", "THEMES"]
        readonly property var all: headings

        function init() {
            resetServices()
            openSettings()
        }

        function shownHeadings() {
            const out = []
            for (let i = 0; i < sectionIds.length; ++i) {
                const s = find(sectionIds[i])
                if (s.visible)
                    out.push(s.heading)
            }
            return out
        }

        function visibleDividers() {
            return findAll(find("_settings"), "_divider").filter((d) => d.visible).length
        }

        function search(text) {
            const field = find("_settingsSearch")
            click(field)
            keyClick(Qt.Key_A, Qt.ControlModifier)
            keyClick(Qt.Key_Backspace)
            typeText(text)
        }

        function test_catalogue() {
            const dividers = findAll(find("_settings"), "_divider")
            compare(dividers.length, 9)
            const sizes = [8, 8, 18, 16, 8, 10, 22, 12, 14, 11]
            for (let i = 0; i < sectionIds.length; ++i) {
                const s = find(sectionIds[i])
                compare(s.heading, headings[i])
                compare(findIn(s, "_heading").text, headings[i])
                compare(s.keywords.length, sizes[i], headings[i])
                // Page order: each section stands below the one before it.
                if (i > 0)
                    verify(s.y > find(sectionIds[i - 1]).y, headings[i])
            }
            compare(find("_settingsSearch").placeholder, "Search settings\u2026")
        }

        function test_query_data() {
            return [
                { tag: "empty", q: "", shown: all, dividers: 9 },
                { tag: "spaces", q: "   ", shown: all, dividers: 9 },
                { tag: "TLS padded", q: "  TLS  ", shown: ["SHARING"], dividers: 0 },
                { tag: "theme", q: "theme", shown: ["APPEARANCE", "THEMES"], dividers: 0 },
                { tag: "dark", q: "dark", shown: ["APPEARANCE", "THEMES"], dividers: 0 },
                { tag: "dar", q: "dar", shown: ["APPEARANCE", "THEMES"], dividers: 0 },
                { tag: "darkness", q: "darkness", shown: [], dividers: 0 },
                { tag: "light", q: "light", shown: ["APPEARANCE", "EDITOR", "THEMES"], dividers: 0 },
                { tag: "os", q: "os", shown: ["APPEARANCE", "CONNECTION", "HISTORY"], dividers: 1 },
                { tag: "rows", q: "rows", shown: ["RESULTS", "SCHEMA BROWSER"], dividers: 1 },
                { tag: "tab", q: "tab", shown: ["EDITOR", "RESULTS", "SCHEMA BROWSER"], dividers: 2 },
                { tag: "limit", q: "limit", shown: ["RESULTS", "HISTORY"], dividers: 0 },
                { tag: "auto", q: "auto", shown: ["APPEARANCE", "EDITOR"], dividers: 0 },
                { tag: "Live", q: "Live", shown: ["SHARING", "PROFILES"], dividers: 0 },
                { tag: "heading words schema browser", q: "schema browser", shown: [], dividers: 0 },
                { tag: "heading words ai assistant", q: "ai assistant", shown: [], dividers: 0 },
                { tag: "api key", q: "api key", shown: ["AI ASSISTANT"], dividers: 0 },
                { tag: "e", q: "e", shown: all, dividers: 9 },
                { tag: "xyz", q: "xyz", shown: [], dividers: 0 }
            ]
        }

        function test_query(data) {
            search(data.q)
            compare(find("_settings")._q, data.q.toLowerCase().trim())
            compare(shownHeadings(), data.shown)
            compare(visibleDividers(), data.dividers)
            if (data.shown.length === 0) {
                // Only the two spacers are left: 4 + 28 + 16.
                settle(find("_settings"))
                compare(find("_settings").implicitHeight, 48)
            }
        }

        function test_escape_and_clear_button_bring_all_back() {
            search("xyz")
            compare(shownHeadings(), [])
            keyClick(Qt.Key_Escape)
            compare(find("_settingsSearch").text, "")
            compare(shownHeadings(), all)
            compare(visibleDividers(), 9)

            search("tls")
            compare(shownHeadings(), ["SHARING"])
            click(findIn(find("_settingsSearch"), "_clearMouse"))
            compare(find("_settingsSearch").text, "")
            compare(shownHeadings(), all)
        }

        function test_layout_data() {
            // The content area is the screen less its 300 px connections panel.
            return [
                { tag: "wide", screenW: 1600, column: 900, margin: 224 },
                { tag: "narrow", screenW: 1000, column: 700, margin: 24 }
            ]
        }

        function test_layout(data) {
            home.width = data.screenW
            const page = find("homePageSettings")
            compare(page.width, data.screenW - 300)
            const field = find("_settingsSearch")
            const bar = find("_searchBar")
            compare(field.x, data.margin)
            compare(page.width - field.x - field.width, data.margin)
            compare(bar.height, field.implicitHeight + 24)
            compare(bar.z, 1)
            const column = find("_settings")
            compare(column.width, data.column)
            compare(column.x, (page.width - data.column) / 2)
            const flick = find("_settingsFlick")
            compare(flick.y, bar.height)
            compare(flick.contentHeight, column.implicitHeight)
            // Sections are inset 24 px; dividers span the whole column.
            const results = find("_secResults")
            compare(results.x, 24)
            compare(results.width, data.column - 48)
            compare(results.spacing, 14)
            const divider = findAll(column, "_divider")[0]
            compare(divider.width, data.column)
            compare(divider.height, 1)
            compare(divider.color, Theme.border)
            // 4 px spacer, then 28 px to the first section.
            compare(find("_secAppearance").y, 32)
            compare(column.spacing, 28)
        }

        function test_backdrop_follows_scrolling() {
            home.height = 400
            const flick = find("_settingsFlick")
            const backdrop = find("_searchBackdrop")
            verify(flick.contentHeight > flick.height)
            compare(backdrop.opacity, 0)
            compare(backdrop.color, Theme.panel)
            mouseWheel(flick, flick.width / 2, flick.height / 2, 0, -120)
            tryCompare(flick, "moving", false)
            verify(flick.contentY > 0)
            tryCompare(backdrop, "opacity", 1, 5000)
            // Back at the top the band goes again.
            mouseWheel(flick, flick.width / 2, flick.height / 2, 0, 2400)
            tryCompare(flick, "contentY", 0, 5000)
            tryCompare(backdrop, "opacity", 0, 5000)
        }

        function test_state_survives_tab_switches() {
            home.height = 400
            search("limit")
            const flick = find("_settingsFlick")
            click(find("homeTabHome"))
            verify(!find("homePageSettings").visible)
            click(find("homeTabAbout"))
            click(find("homeTabSettings"))
            compare(find("_settingsSearch").text, "limit")
            compare(shownHeadings(), ["RESULTS", "HISTORY"])

            keyClick(Qt.Key_Escape)
            mouseWheel(flick, flick.width / 2, flick.height / 2, 0, -120)
            tryCompare(flick, "moving", false)
            const y = flick.contentY
            verify(y > 0)
            click(find("homeTabHome"))
            click(find("homeTabSettings"))
            compare(flick.contentY, y)
        }
    }
}
