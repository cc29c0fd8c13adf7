import QtQuick
import QtTest
import Vorla

// The editor's preview and the export reach the literate-SQL service as a
// singleton: its segments read as plain JavaScript records.
TestCase {
    name: "MarkdownDocSingleton"

    function test_segments_answer() {
        const segs = MarkdownDoc.segments("/* @md # Title */\nSELECT 1")
        compare(segs.length, 2)
        compare(segs[0].type, "md")
        compare(segs[0].text, "# Title")
        compare(segs[1].type, "sql")
        compare(segs[1].text, "SELECT 1")
        compare(MarkdownDoc.segments("  ").length, 0)
    }

    function test_markdown_text() {
        compare(MarkdownDoc.toMarkdown("/* @md x */ SELECT 2"), "x\n\n```sql\nSELECT 2\n```\n")
    }
}
