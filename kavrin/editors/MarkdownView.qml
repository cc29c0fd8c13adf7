pragma ComponentBehavior: Bound
import QtQuick
import Kavrin

// Markdown rendered read-only, wrapping to the width its host gives it. The
// text may come from anywhere, so a clicked link reaches the platform's
// opener only when its scheme is on allowedLinkSchemes; any other link is
// reported in linkBlocked and goes nowhere. Remote images are the engine's
// business: the application's network access refuses every remote load.
// Links take the theme's colour, readable in both modes (the Markdown
// reader would paint them in the platform palette's fixed blue).
TextEdit {
    id: root

    // Compared exactly with a link's lower-cased scheme.
    property var allowedLinkSchemes: ["http", "https", "mailto"]
    property color linkColor: Theme.primary

    function _colourLinks() {
        KavrinTextEdits.colourLinks(textDocument, linkColor)
    }
    onTextChanged: _colourLinks()
    onLinkColorChanged: _colourLinks()
    Component.onCompleted: _colourLinks()

    signal linkBlocked(string link)

    readOnly: true
    textFormat: TextEdit.MarkdownText
    wrapMode: TextEdit.Wrap
    selectByMouse: true
    color: Theme.textPrimary
    selectionColor: Theme.primary
    selectedTextColor: Theme.textOnPrimary
    font.family: Theme.fontFamily
    font.pixelSize: Theme.textSm

    // The scheme as RFC 3986 writes it, lower-cased; "" for a link without
    // one (a relative path, a fragment, a leading space).
    function _linkScheme(link) {
        const m = /^([A-Za-z][A-Za-z0-9+.\-]*):/.exec(String(link))
        return m ? m[1].toLowerCase() : ""
    }

    onLinkActivated: (link) => {
        const scheme = _linkScheme(link)
        const allowed = allowedLinkSchemes
        let open = false
        if (scheme !== "" && allowed && allowed.length !== undefined) {
            for (let i = 0; i < allowed.length && !open; ++i)
                open = allowed[i] === scheme
        }
        if (open)
            Qt.openUrlExternally(link)
        else
            linkBlocked(link)
    }

    HoverHandler {
        objectName: "_linkHover"
        enabled: root.hoveredLink !== ""
        cursorShape: Qt.PointingHandCursor
    }
}
