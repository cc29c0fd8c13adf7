import QtQuick
import QtTest
import Kavrin

// The shared IRC palette and the pane's conversion of raw IRC text into
// escaped rich text.
TestCase {
    id: testCase
    name: "IrcPalette"
    width: 400
    height: 300
    visible: true
    when: windowShown

    Component {
        id: viewComponent
        IrcTextView { width: 300; height: 200 }
    }

    function cleanup() {
        Theme.dark = false
    }

    function view(props) {
        const v = createTemporaryObject(viewComponent, testCase, props || {})
        verify(v !== null)
        return v
    }

    function test_tables() {
        compare(IrcPalette.mircColors.length, 99)
        compare(IrcPalette.mircColors[4], "#FF0000")
        compare(IrcPalette.mircColors[52], "#FF0000")
        compare(IrcPalette.mircColors[98], "#FFFFFF")
        compare(IrcPalette.mircColors[99], undefined)
        compare(IrcPalette.nickPaletteLight.length, 12)
        compare(IrcPalette.nickPaletteDark.length, 12)
        compare(IrcPalette.modePrefixes, ["~", "&", "@", "%", "+"])
    }

    function test_nickColor_data() {
        return [
            { tag: "abc", nick: "abc", hash: 96354, light: "#8C2F5E", dark: "#EE93BC" },
            { tag: "ABC same slot", nick: "ABC", hash: 96354, light: "#8C2F5E", dark: "#EE93BC" },
            { tag: "one letter", nick: "a", hash: 97, light: "#1F6F3F", dark: "#7FD495" },
            { tag: "wraps past 2^32", nick: "operator", hash: 3794413732, light: "#A0641B", dark: "#EBB56A" },
            { tag: "a number as its digits", nick: 7, hash: 55, light: IrcPalette.nickPaletteLight[55 % 12], dark: IrcPalette.nickPaletteDark[55 % 12] }
        ]
    }

    function test_nickColor(data) {
        compare(IrcPalette._nickHash(data.nick), data.hash)
        compare(String(IrcPalette.nickColor(data.nick)), data.light)
        Theme.dark = true
        compare(String(IrcPalette.nickColor(data.nick)), data.dark)
    }

    function test_emptyNickIsTextPrimary_data() {
        return [{ tag: "empty", nick: "" }, { tag: "null", nick: null }, { tag: "undefined", nick: undefined }]
    }

    function test_emptyNickIsTextPrimary(data) {
        verify(Qt.colorEqual(IrcPalette.nickColor(data.nick), Theme.textPrimary))
        Theme.dark = true
        verify(Qt.colorEqual(IrcPalette.nickColor(data.nick), Theme.textPrimary))
    }

    function test_modes_data() {
        return [
            { tag: "owner", mode: "~", rank: 0, colour: "errorText", label: "Owners" },
            { tag: "admin", mode: "&", rank: 1, colour: "warningText", label: "Admins" },
            { tag: "op", mode: "@", rank: 2, colour: "successText", label: "Operators" },
            { tag: "halfop", mode: "%", rank: 3, colour: "infoText", label: "Half-ops" },
            { tag: "voice", mode: "+", rank: 4, colour: "primaryText", label: "Voiced" },
            { tag: "none", mode: "", rank: 5, colour: "textDisabled", label: "Users" },
            { tag: "combined", mode: "@+", rank: 5, colour: "textDisabled", label: "Users" },
            { tag: "other", mode: "x", rank: 5, colour: "textDisabled", label: "Users" },
            { tag: "null", mode: null, rank: 5, colour: "textDisabled", label: "Users" }
        ]
    }

    function test_modes(data) {
        compare(IrcPalette.modeRank(data.mode), data.rank)
        verify(Qt.colorEqual(IrcPalette.modeColor(data.mode), Theme[data.colour]))
        compare(IrcPalette.modeLabel(data.mode), data.label)
    }

    function test_formatCodes_data() {
        const link = function (href, shown) {
            return "<a href=\"" + href + "\" style=\"color:#1a60f2; text-decoration:underline\">" + shown + "</a>"
        }
        return [
            { tag: "empty", text: "", out: "" },
            { tag: "escaped, no span", text: "a < b & c > \"d\" 'e'", out: "a &lt; b &amp; c &gt; &quot;d&quot; 'e'" },
            { tag: "typed entity shows literally", text: "&nbsp;", out: "&amp;nbsp;" },
            { tag: "bold", text: "\x02word\x02 more", out: "<span style=\"font-weight:700\">word</span> more" },
            { tag: "colour", text: "\x034t", out: "<span style=\"color:#FF0000\">t</span>" },
            { tag: "colour and background", text: "\x0304,02t", out: "<span style=\"color:#FF0000; background-color:#00007F\">t</span>" },
            { tag: "two-digit pair", text: "\x0312,34t", out: "<span style=\"color:#0000FC; background-color:#007474\">t</span>" },
            { tag: "third digit stays", text: "\x031234", out: "<span style=\"color:#0000FC\">34</span>" },
            { tag: "comma and letter stay", text: "\x0312,a", out: "<span style=\"color:#0000FC\">,a</span>" },
            { tag: "comma first clears", text: "\x034x\x03,5", out: "<span style=\"color:#FF0000\">x</span>,5" },
            { tag: "99 is no colour", text: "\x0399t", out: "t" },
            { tag: "code at the end", text: "\x034t\x03", out: "<span style=\"color:#FF0000\">t</span>" },
            { tag: "foreground only clears the background", text: "\x034,2a\x033b", out: "<span style=\"color:#FF0000; background-color:#00007F\">a</span><span style=\"color:#009300\">b</span>" },
            { tag: "reverse alone", text: "\x16t", out: "t" },
            { tag: "reverse of a foreground", text: "\x034\x16t", out: "<span style=\"background-color:#FF0000\">t</span>" },
            { tag: "reverse swaps both", text: "\x034,2\x16t", out: "<span style=\"color:#00007F; background-color:#FF0000\">t</span>" },
            { tag: "underline and strike", text: "\x1f\x1et", out: "<span style=\"text-decoration:underline line-through\">t</span>" },
            { tag: "strike", text: "\x1et", out: "<span style=\"text-decoration:line-through\">t</span>" },
            { tag: "every effect in order", text: "\x02\x1d\x1f\x1e\x034,2t", out: "<span style=\"color:#FF0000; background-color:#00007F; font-weight:700; font-style:italic; text-decoration:underline line-through\">t</span>" },
            { tag: "empty toggles write nothing", text: "\x02\x02x", out: "x" },
            { tag: "reset closes", text: "\x02b\x0fn", out: "<span style=\"font-weight:700\">b</span>n" },
            { tag: "other control characters stay", text: "a\x01\tb", out: "a\x01\tb" },
            { tag: "three spaces", text: "a   b c", out: "a&nbsp;&nbsp;&nbsp;b c" },
            { tag: "www link", text: "see www.x.y", out: "see " + link("http://www.x.y", "www.x.y") },
            { tag: "ends before a space", text: "http://a.b/c d", out: link("http://a.b/c", "http://a.b/c") + " d" },
            { tag: "ends before <", text: "https://a<b", out: link("https://a", "https://a") + "&lt;b" },
            { tag: "ends before >", text: "https://a>b", out: link("https://a", "https://a") + "&gt;b" },
            { tag: "ends before a quote", text: "https://a\"b", out: link("https://a", "https://a") + "&quot;b" },
            { tag: "ampersand stays in", text: "http://a?b=1&c=2.", out: link("http://a?b=1&amp;c=2.", "http://a?b=1&amp;c=2.") },
            { tag: "mid-word", text: "xhttp://y", out: "x" + link("http://y", "http://y") },
            { tag: "capital scheme", text: "HTTP://x.y", out: "HTTP://x.y" },
            { tag: "bare prefix", text: "http:// x", out: "http:// x" },
            { tag: "a code ends the link", text: "http://a\x02b", out: link("http://a", "http://a") + "<span style=\"font-weight:700\">b</span>" },
            { tag: "markup inside a span", text: "\x02<img src=x>", out: "<span style=\"font-weight:700\">&lt;img src=x&gt;</span>" }
        ]
    }

    function test_formatCodes(data) {
        const v = view()
        compare(v._formatCodes(data.text), data.out)
    }

    function test_switchesOff() {
        const v = view({ parseFormatting: false, linkifyUrls: false })
        compare(v._formatCodes("\x02b\x02 www.x.y  z"), "\x02b\x02 www.x.y&nbsp;&nbsp;z")
        v.parseFormatting = true
        compare(v._formatCodes("\x02www.x.y"), "<span style=\"font-weight:700\">www.x.y</span>")
        v.linkifyUrls = true
        v.parseFormatting = false
        verify(v._formatCodes("\x02www.x.y").indexOf("\x02<a href=\"http://www.x.y\"") === 0)
    }
}
