import QtQuick
import QtTest
import Vorla

// The settings page of a real HomeScreen over the program's own services,
// driven by clicks and keys. `host` is the item the screen fills.
TestCase {
    id: tc

    property Item host: parent
    property Item home: null

    when: windowShown

    Component {
        id: _homeComponent
        HomeScreen {}
    }

    // A fresh home screen (w × h) showing its Settings tab.
    function openSettings(w, h) {
        home = createTemporaryObject(_homeComponent, host, { width: w || 1600, height: h || 900 })
        verify(home, "home screen")
        waitForRendering(home)
        click(find("homeTabSettings"))
        verify(find("homePageSettings").visible)
    }

    function find(name) {
        return findIn(home, name)
    }

    function findIn(from, name) {
        const it = findChild(from, name)
        verify(it, "no item " + name)
        return it
    }

    // Every item below `from` with this objectName, in tree order.
    function findAll(from, name) {
        const out = []
        const walk = (item) => {
            if (item.objectName === name)
                out.push(item)
            for (let i = 0; i < item.children.length; ++i)
                walk(item.children[i])
        }
        walk(from)
        return out
    }

    // Positioners and layouts place their children when they are polished,
    // just before a frame: a click computed before that hits the old place.
    function settle(item) {
        for (let p = item; p; p = p.parent)
            waitForItemPolished(p)
    }

    // Scrolls the page so that an item of it is on screen before a click.
    function reveal(item) {
        const flick = home ? findChild(home, "_settingsFlick") : null
        let inside = false
        for (let p = item; p && flick; p = p.parent)
            inside = inside || p === flick
        if (!inside)
            return
        const at = item.mapToItem(flick, 0, 0)
        if (at.y >= 0 && at.y + item.height <= flick.height)
            return
        const top = flick.contentY + at.y - (flick.height - item.height) / 2
        flick.contentY = Math.max(0, Math.min(flick.contentHeight - flick.height, top))
        settle(item)
    }

    function click(item, x, y, button) {
        settle(item)
        reveal(item)
        if (x === undefined)
            mouseClick(item)
        else
            mouseClick(item, x, y, button)
    }

    function doubleClick(item) {
        settle(item)
        reveal(item)
        mouseDoubleClickSequence(item)
    }

    function typeText(text) {
        for (let i = 0; i < text.length; ++i)
            keyClick(text[i])
    }

    // Clicks into a field, replaces its text by typing and ends the edit
    // with Return.
    function retype(field, text) {
        click(field)
        keyClick(Qt.Key_A, Qt.ControlModifier)
        keyClick(Qt.Key_Backspace)
        typeText(text)
        keyClick(Qt.Key_Return)
    }

    // The program's stores as a fresh installation has them.
    function resetServices() {
        // The property reads afresh at every access: take the ids first.
        const ids = ProfileManager.profiles.map((p) => p.id === undefined ? "" : String(p.id))
        for (let i = 0; i < ids.length; ++i)
            ProfileManager.removeProfile(ids[i])
        compare(ProfileManager.profiles.length, 0)
        AppSettings.queryLimit = 1000
        AppSettings.hiddenResultTabs = []
        AppSettings.schemaInsertOnDoubleClick = true
        AppSettings.schemaQuickBrowse = true
        AppSettings.historyLimit = 500
        AppSettings.preserveCursorPosition = true
        HistoryManager.clear()
    }
}
