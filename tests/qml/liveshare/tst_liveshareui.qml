import QtQuick
import QtQuick.Controls
import QtCore
import QtTest
import Kavrin
import Vorla

// The workspace screen's Live Share controls against the program's real
// server, settings, profiles and connections: two SQLite connections, one
// under a profile that forbids sharing.
Item {
    id: host
    width: 1280
    height: 800

    Component {
        id: screenComponent
        WorkspaceScreen {
            anchors.fill: parent
        }
    }

    TestCase {
        id: tc
        name: "LiveShareControls"
        when: windowShown

        property var screen: null
        property string prodId: ""
        property string devId: ""
        property string oldId: ""

        function profileId(name) {
            const list = ProfileManager.profiles
            for (let i = 0; i < list.length; ++i)
                if (list[i].name === name)
                    return String(list[i].id)
            return ""
        }

        function sqlitePath(file) {
            const home = String(StandardPaths.writableLocation(StandardPaths.HomeLocation))
            return home.replace(/^file:\/\//, "") + "/" + file
        }

        function initTestCase() {
            ProfileManager.addProfile({ name: "Prod", color: "#D04040", allowLiveShare: false })
            ProfileManager.addProfile({ name: "Dev", color: "#40A040", allowLiveShare: true })
            // A profile saved before the sharing rule existed: no key at all.
            ProfileManager.addProfile({ name: "Old", color: "#4040D0" })
            prodId = profileId("Prod")
            devId = profileId("Dev")
            oldId = profileId("Old")
            screen = screenComponent.createObject(host)
            verify(screen)
            ConnectionManager.addConnection({ name: "dev", driver: "QSQLITE",
                                              database: sqlitePath("dev.sqlite"), profileId: devId })
            ConnectionManager.addConnection({ name: "prod", driver: "QSQLITE",
                                              database: sqlitePath("prod.sqlite"), profileId: prodId })
            ConnectionManager.addConnection({ name: "legacy", driver: "QSQLITE",
                                              database: sqlitePath("legacy.sqlite"), profileId: oldId })
            // A new connection joins the workspace in a tab of its own.
            tryVerify(() => screen.workspaceTabs.list.length >= 3, 5000)
            verify(tabOf("dev") >= 0 && tabOf("prod") >= 0 && tabOf("legacy") >= 0)
        }

        function cleanupTestCase() {
            LiveShareServer.stop()
            if (screen)
                screen.destroy()
        }

        function init() {
            LiveShareServer.stop()
            AppSettings.liveShareWarnOnStart = true
            AppSettings.liveShareWarnOnStop = true
            AppSettings.liveShareLanVisible = false
            AppSettings.liveShareUseTls = false
            AppSettings.liveShareAutoStopMinutes = 0
            AppSettings.liveShareButtonPing = true
            AppSettings.liveShareAllowDownload = false
            ProfileManager.updateProfile(devId, { name: "Dev", color: "#40A040", allowLiveShare: true })
            showTab("dev")
        }

        function cleanup() {
            for (const p of [warnPopup(), stopPopup()])
                if (p.opened)
                    p.close()
            tryVerify(() => !warnPopup().visible && !stopPopup().visible, 5000)
            LiveShareServer.stop()
        }

        function tabOf(name) {
            for (let i = 0; i < screen.workspaceTabs.list.length; ++i)
                if (screen.workspaceTabs.list[i].connectionName === name)
                    return i
            return -1
        }
        function showTab(name) {
            screen._switchQueryTab(tabOf(name))
            compare(screen.activeConnection, name)
        }

        function item(name) {
            const hit = findChild(screen, name)
            verify(hit, name)
            return hit
        }
        function warnPopup() { return item("liveShareWarnPopup") }
        function stopPopup() { return item("liveShareStopPopup") }
        function button() { return item("liveShareButton") }
        function bar() { return item("liveShareBar") }
        function inPopup(popup, name) {
            const hit = findChild(popup.contentItem, name)
            verify(hit, name)
            return hit
        }
        function toasts() {
            const out = []
            const m = item("workspaceToaster")._model
            for (let i = 0; i < m.count; ++i)
                out.push(m.get(i))
            return out
        }
        function lastToast() {
            const all = toasts()
            return all.length > 0 ? all[all.length - 1] : null
        }
        function clearToasts() {
            item("workspaceToaster")._model.clear()
        }

        function clickButton() {
            const b = button()
            mouseClick(b, b.width / 2, b.height / 2)
        }
        function openedByButton(popup) {
            clickButton()
            tryVerify(() => popup.opened, 5000)
        }
        function startWithoutWarning() {
            AppSettings.liveShareWarnOnStart = false
            clickButton()
            tryVerify(() => LiveShareServer.active, 5000)
            waitForRendering(screen)
        }
        function topOf(it) {
            return it.mapToItem(screen, 0, 0).y
        }

        // The button toggles the share; the bar appears under the top bar
        // and takes no room without one.
        function test_button_starts_and_stops_and_bar_follows() {
            const editorBar = item("editorBar")
            const topBar = item("workspaceTopBar")
            verify(!bar().visible)
            compare(topOf(editorBar), topBar.height)
            compare(button().text, "Live Share")
            compare(button().iconName, Icons.broadcast)
            compare(button().iconWeight, Icon.Weight.Regular)
            compare(button().variant, Button.Variant.Ghost)
            compare(screen._liveShareSelectedUrl, "")

            startWithoutWarning()
            compare(button().text, "Stop Live Share")
            compare(button().iconName, Icons.stop)
            compare(button().iconWeight, Icon.Weight.Fill)
            compare(button().variant, Button.Variant.Danger)
            verify(bar().visible)
            compare(bar().height, 34)
            compare(bar().color, Theme.panel)
            compare(topOf(bar()), topBar.height)
            compare(bar().width, screen.width)
            compare(topOf(editorBar), topBar.height + 34)
            verify(/^http:\/\/localhost:\d+\/live\?token=[0-9a-f-]{36}$/.test(LiveShareServer.url), LiveShareServer.url)
            compare(screen._liveShareSelectedUrl, LiveShareServer.url)
            compare(item("liveShareLink").text, LiveShareServer.url)
            compare(item("liveShareViewers").text, "0 viewers")
            compare(item("liveShareViewers").color, Theme.textDisabled)
            compare(item("liveShareViewersIcon").color, Theme.textDisabled)
            // No auto-stop: no countdown, and its separator goes with it.
            verify(!item("liveShareCountdown").visible)
            verify(!item("liveShareCountdownIcon").visible)
            verify(!item("liveShareCountdownSeparator").visible)
            const firstUrl = LiveShareServer.url

            AppSettings.liveShareWarnOnStop = false
            clickButton()
            verify(!LiveShareServer.active)
            compare(screen._liveShareSelectedUrl, "")
            verify(!bar().visible)
            tryVerify(() => topOf(editorBar) === topBar.height, 5000)
            compare(button().text, "Live Share")

            // A new share gets a new link, shown at once.
            clickButton()
            tryVerify(() => LiveShareServer.active, 5000)
            verify(LiveShareServer.url !== firstUrl)
            compare(item("liveShareLink").text, LiveShareServer.url)
        }

        // The bar's elements, left to right.
        function test_bar_elements_in_order() {
            startWithoutWarning()
            const row = item("liveShareBarLabel").parent
            const texts = []
            let lastX = -1
            for (let i = 0; i < row.children.length; ++i) {
                const c = row.children[i]
                if (!c.visible)
                    continue
                verify(c.x > lastX, "element " + i + " after the one before")
                lastX = c.x
                if (c.text !== undefined && c.text !== "")
                    texts.push(c.text)
                else if (c.name !== undefined)
                    texts.push("icon:" + c.name)
            }
            compare(texts, ["icon:" + Icons.broadcast, "Live Share", "icon:" + Icons.users, "0 viewers",
                            LiveShareServer.url, "Switch URL", "Copy link"])
            // The buttons stay at the right end.
            const copyBtn = item("liveShareCopyLink")
            const right = copyBtn.mapToItem(bar(), copyBtn.width, 0).x
            compare(right, bar().width - 12)
        }

        function test_countdown_text_data() {
            return [
                { tag: "eight hours", seconds: 28800, text: "480:00" },
                { tag: "just under an hour", seconds: 3599, text: "59:59" },
                { tag: "a minute and a second", seconds: 61, text: "1:01" },
                { tag: "one minute", seconds: 60, text: "1:00" },
                { tag: "seconds only", seconds: 9, text: "0:09" },
            ]
        }
        function test_countdown_text(data) {
            compare(screen._liveShareCountdown(data.seconds), data.text)
        }

        function test_viewer_text_data() {
            return [
                { tag: "none", count: 0, text: "0 viewers" },
                { tag: "one", count: 1, text: "1 viewer" },
                { tag: "two", count: 2, text: "2 viewers" },
            ]
        }
        function test_viewer_text(data) {
            compare(screen._liveShareViewers(data.count), data.text)
        }

        // The countdown from the real server: its text and the warning colour
        // for the last minute, at the tick that also gives the toast.
        function test_countdown_turns_warning_at_one_minute() {
            clearToasts()
            LiveShareServer.start(false, "", "", false, 61)
            verify(LiveShareServer.active)
            const text = item("liveShareCountdown")
            const icon = item("liveShareCountdownIcon")
            verify(text.visible && icon.visible && item("liveShareCountdownSeparator").visible)
            compare(text.text, "1:01")
            compare(text.color, Theme.textSecondary)
            compare(icon.color, Theme.textDisabled)
            compare(toasts().length, 0)
            tryCompare(text, "text", "1:00", 5000)
            compare(text.color, Theme.warning)
            compare(icon.color, Theme.warning)
            compare(lastToast().message, "Live Share stops in 1 minute.")
            compare(lastToast().toastType, Toaster.Type.Warning)
            compare(lastToast().duration, 6000)
            compare(toasts().length, 1)
        }

        // A one-minute share through the controller: 60 seconds, in the
        // warning colour and with the toast at once.
        function test_one_minute_share_warns_at_once() {
            clearToasts()
            AppSettings.liveShareAutoStopMinutes = 1
            startWithoutWarning()
            compare(LiveShareServer.secondsLeft, 60)
            compare(item("liveShareCountdown").text, "1:00")
            compare(item("liveShareCountdown").color, Theme.warning)
            compare(lastToast().message, "Live Share stops in 1 minute.")
        }

        function test_long_share_countdown() {
            AppSettings.liveShareAutoStopMinutes = 480
            startWithoutWarning()
            compare(LiveShareServer.secondsLeft, 28800)
            compare(item("liveShareCountdown").text, "480:00")
        }

        // The auto-stop names the setting's limit.
        function test_auto_stop_toast() {
            clearToasts()
            AppSettings.liveShareAutoStopMinutes = 30
            LiveShareServer.start(false, "", "", false, 2)
            verify(LiveShareServer.active)
            tryVerify(() => !LiveShareServer.active, 5000)
            compare(screen._liveShareSelectedUrl, "")
            verify(!bar().visible)
            compare(lastToast().message, "Live Share stopped — the 30-minute limit ran out.")
            compare(lastToast().toastType, Toaster.Type.Info)
            compare(lastToast().duration, 8000)
        }

        // A start that the server refuses becomes an error toast and leaves
        // everything inactive.
        function test_refused_start_toast() {
            clearToasts()
            AppSettings.liveShareUseTls = true
            AppSettings.liveShareCertPath = testEnv.ROOT + "/no-such-cert.pem"
            AppSettings.liveShareKeyPath = testEnv.ROOT + "/no-such-key.pem"
            AppSettings.liveShareWarnOnStart = false
            clickButton()
            AppSettings.liveShareCertPath = ""
            AppSettings.liveShareKeyPath = ""
            verify(!LiveShareServer.active)
            verify(!bar().visible)
            compare(screen._liveShareSelectedUrl, "")
            compare(lastToast().message, "Live Share failed to start: Could not load the TLS certificate or key from:\n"
                    + testEnv.ROOT + "/no-such-cert.pem\n" + testEnv.ROOT + "/no-such-key.pem")
            compare(lastToast().toastType, Toaster.Type.Error)
            compare(lastToast().duration, 8000)
        }

        // LAN visibility stored without TLS (written elsewhere) still starts
        // over TLS: a LAN share is never served in the clear.
        function test_lan_without_tls_in_the_store_starts_over_tls() {
            AppSettings.liveShareLanVisible = true
            AppSettings.liveShareUseTls = false
            startWithoutWarning()
            verify(LiveShareServer.active)
            verify(LiveShareServer.usingTls)
            verify(LiveShareServer.lanVisible)
            verify(String(LiveShareServer.url).indexOf("https://") === 0)
        }

        // The start passes the settings in their order.
        function test_start_uses_settings() {
            AppSettings.liveShareUseTls = true
            AppSettings.liveShareAutoStopMinutes = 5
            startWithoutWarning()
            verify(LiveShareServer.usingTls)
            verify(!LiveShareServer.lanVisible)
            compare(LiveShareServer.secondsLeft, 300)
            verify(LiveShareServer.url.startsWith("https://localhost:"), LiveShareServer.url)
        }

        function test_allow_download_follows_setting() {
            AppSettings.liveShareAllowDownload = true
            compare(LiveShareServer.allowDownload, true)
            AppSettings.liveShareAllowDownload = false
            compare(LiveShareServer.allowDownload, false)
        }

        // The server is told which connections it must not broadcast.
        function test_blocked_connections_follow_profiles() {
            compare(LiveShareServer.blockedConnections, ["prod"])
            ProfileManager.updateProfile(devId, { name: "Dev", color: "#40A040", allowLiveShare: false })
            compare(LiveShareServer.blockedConnections.slice().sort(), ["dev", "prod"])
            ProfileManager.updateProfile(devId, { name: "Dev", color: "#40A040", allowLiveShare: true })
            compare(LiveShareServer.blockedConnections, ["prod"])
        }

        // Moving to a forbidden connection ends the share; a profile without
        // the key allows it.
        function test_profile_rule_data() {
            return [
                { tag: "forbidding profile", to: "prod", stops: true },
                { tag: "profile without the key", to: "legacy", stops: false },
            ]
        }
        function test_profile_rule(data) {
            startWithoutWarning()
            clearToasts()
            showTab(data.to)
            compare(LiveShareServer.active, !data.stops)
            compare(button().enabled, !data.stops)
            compare(bar().visible, !data.stops)
            if (data.stops) {
                compare(lastToast().message,
                        "Live Share stopped — the \"Prod\" profile does not allow sharing this connection.")
                compare(lastToast().toastType, Toaster.Type.Warning)
                compare(lastToast().duration, 8000)
                compare(item("liveShareButtonTip").text,
                        "The \"Prod\" profile does not allow Live Share on this connection")
                // A disabled button ignores the click.
                AppSettings.liveShareWarnOnStart = false
                clickButton()
                verify(!LiveShareServer.active)
            } else {
                compare(toasts().length, 0)
                compare(item("liveShareButtonTip").text, "")
            }
        }

        // Editing the profile of the tab's connection is seen at once.
        function test_profile_edit_stops_share() {
            startWithoutWarning()
            clearToasts()
            ProfileManager.updateProfile(devId, { name: "Dev", color: "#40A040", allowLiveShare: false })
            verify(!LiveShareServer.active)
            verify(!button().enabled)
            compare(lastToast().message,
                    "Live Share stopped — the \"Dev\" profile does not allow sharing this connection.")
            ProfileManager.updateProfile(devId, { name: "Dev", color: "#40A040", allowLiveShare: true })
            verify(button().enabled)
            verify(!LiveShareServer.active)
        }

        function test_no_connection_allows_sharing() {
            screen._newQueryTab("")
            const idx = screen.workspaceTabs.activeIndex
            screen._setActiveTabConnection("")
            compare(screen.activeConnection, "")
            verify(screen._shareAllowedHere)
            verify(button().enabled)
            screen._closeQueryTab(idx)
        }

        // The confirmations: go ahead, back out, Escape, and the toggle that
        // turns a confirmation off for good only when going ahead.
        function test_confirmation_data() {
            return [
                { tag: "start: go ahead", stop: false, toggle: 1, how: "go", written: true, active: true },
                { tag: "start: go ahead, toggle off", stop: false, toggle: 0, how: "go", written: false, active: true },
                { tag: "start: toggle on and off", stop: false, toggle: 2, how: "go", written: false, active: true },
                { tag: "start: cancel", stop: false, toggle: 1, how: "back", written: false, active: false },
                { tag: "start: escape", stop: false, toggle: 1, how: "escape", written: false, active: false },
                { tag: "stop: go ahead", stop: true, toggle: 1, how: "go", written: true, active: false },
                { tag: "stop: go ahead, toggle off", stop: true, toggle: 0, how: "go", written: false, active: false },
                { tag: "stop: keep sharing", stop: true, toggle: 1, how: "back", written: false, active: true },
                { tag: "stop: escape", stop: true, toggle: 1, how: "escape", written: false, active: true },
            ]
        }
        function test_confirmation(data) {
            const setting = data.stop ? "liveShareWarnOnStop" : "liveShareWarnOnStart"
            if (data.stop) {
                startWithoutWarning()
                AppSettings.liveShareWarnOnStart = true
            }
            const popup = data.stop ? stopPopup() : warnPopup()
            openedByButton(popup)
            verify(!(data.stop ? warnPopup() : stopPopup()).opened)
            const toggle = inPopup(popup, "liveShareDontShowAgain")
            verify(!toggle.checked)
            for (let i = 0; i < data.toggle; ++i)
                mouseClick(toggle, 10, toggle.height / 2)
            compare(popup._dontShowAgain, data.toggle === 1)
            compare(toggle.checked, data.toggle === 1)

            let seenSetting = null
            const watch = function() { if (seenSetting === null) seenSetting = AppSettings[setting] }
            LiveShareServer.activeChanged.connect(watch)
            if (data.how === "go") {
                const go = inPopup(popup, "liveShareGoAhead")
                mouseClick(go, go.width / 2, go.height / 2)
            } else if (data.how === "back") {
                const back = inPopup(popup, "liveShareBackOut")
                mouseClick(back, back.width / 2, back.height / 2)
            } else {
                keyClick(Qt.Key_Escape)
            }
            tryVerify(() => !popup.visible, 5000)
            LiveShareServer.activeChanged.disconnect(watch)
            compare(LiveShareServer.active, data.active)
            compare(AppSettings[setting], !data.written)
            // The setting is written before the action.
            if (data.how === "go")
                compare(seenSetting, !data.written)

            // Once turned off, the button acts without asking; otherwise the
            // next opening starts with the toggle off again.
            if (data.stop && !LiveShareServer.active)
                LiveShareServer.start(false, "", "", false, 0)
            else if (!data.stop && LiveShareServer.active)
                LiveShareServer.stop()
            if (data.written) {
                clickButton()
                wait(50)
                verify(!popup.opened)
                compare(LiveShareServer.active, !data.stop)
            } else {
                openedByButton(popup)
                verify(!inPopup(popup, "liveShareDontShowAgain").checked)
                verify(!popup._dontShowAgain)
            }
        }

        // Modal, centred, and only Escape closes it.
        function test_popup_frame_data() {
            return [ { tag: "start", stop: false }, { tag: "stop", stop: true } ]
        }
        function test_popup_frame(data) {
            if (data.stop) {
                startWithoutWarning()
            }
            const popup = data.stop ? stopPopup() : warnPopup()
            openedByButton(popup)
            const overlay = popup.parent
            compare(overlay, Overlay.overlay)
            verify(popup.modal)
            compare(popup.width, 400)
            compare(popup.x, Math.round((overlay.width - 400) / 2))
            compare(popup.y, Math.round((overlay.height - popup.height) / 2))
            compare(popup.background.color, Theme.surface)
            compare(popup.background.radius, Theme.radiusMd)
            compare(inPopup(popup, "liveShareGoAhead").text, data.stop ? "Stop" : "Start")
            compare(inPopup(popup, "liveShareGoAhead").variant,
                    data.stop ? Button.Variant.Danger : Button.Variant.Filled)
            compare(inPopup(popup, "liveShareBackOut").text, data.stop ? "Keep sharing" : "Cancel")
            // The go-ahead button sits at the right, the other to its left.
            const go = inPopup(popup, "liveShareGoAhead")
            const back = inPopup(popup, "liveShareBackOut")
            verify(go.mapToItem(popup.contentItem, 0, 0).x > back.mapToItem(popup.contentItem, 0, 0).x)
            compare(go.mapToItem(popup.contentItem, go.width, 0).x, 400 - 24)

            // A press outside leaves it open, and the button behind the
            // dimmed window takes no click.
            const wasActive = LiveShareServer.active
            mouseClick(host, 5, 5)
            const b = button()
            const p = b.mapToItem(host, b.width / 2, b.height / 2)
            mouseClick(host, p.x, p.y)
            wait(50)
            verify(popup.opened)
            compare(LiveShareServer.active, wasActive)
            keyClick(Qt.Key_Escape)
            tryVerify(() => !popup.visible, 5000)
            compare(LiveShareServer.active, wasActive)
        }

        // The start warning's closing sentence follows the settings, also
        // while it is open.
        function test_closing_sentence_data() {
            const reachLocal = "The link is only reachable from this machine unless you forward the port."
            const reachLan = "The link is reachable from anywhere on your network."
            const plain = "Traffic is not encrypted: queries and results travel in plain text. "
                    + "Turn on TLS in Settings to change that."
            return [
                { tag: "defaults", lan: false, tls: false, reach: reachLocal, enc: plain, warn: true },
                { tag: "tls", lan: false, tls: true, reach: reachLocal, enc: "Traffic is encrypted.", warn: false },
                { tag: "lan and tls", lan: true, tls: true, reach: reachLan, enc: "Traffic is encrypted.", warn: false },
                { tag: "lan without tls", lan: true, tls: false, reach: reachLan, enc: plain, warn: true },
            ]
        }
        function test_closing_sentence(data) {
            const popup = warnPopup()
            openedByButton(popup)
            AppSettings.liveShareLanVisible = data.lan
            AppSettings.liveShareUseTls = data.tls
            const closing = inPopup(popup, "liveShareWarnClosing")
            compare(closing.text, "The link only works while vorla is running. " + data.reach + " " + data.enc)
            compare(closing.color, data.warn ? Theme.warning : Theme.textDisabled)
            compare(closing.font.pixelSize, 11)
            compare(popup.title, "Start Live Share?")
            compare(popup.points, ["See every SQL query you run in real time",
                                   "See the full result sets returned by the database",
                                   "Follow along while the session is active"])
        }

        function test_stop_confirmation_without_viewers() {
            startWithoutWarning()
            openedByButton(stopPopup())
            compare(stopPopup().title, "Stop Live Share?")
            compare(stopPopup().points, ["Disconnect all viewers",
                                         "Invalidate the share link — it cannot be reused"])
            // The share ending by itself leaves the confirmation open; "Stop"
            // still closes it.
            LiveShareServer.stop()
            verify(stopPopup().opened)
            const go = inPopup(stopPopup(), "liveShareGoAhead")
            mouseClick(go, go.width / 2, go.height / 2)
            tryVerify(() => !stopPopup().visible, 5000)
            verify(!LiveShareServer.active)
        }

        // The ping ring: only while sharing with the setting on; it grows
        // out of the button and fades.
        function test_ping_ring() {
            const ring = item("liveSharePing")
            const group = item("liveShareGroup")
            verify(!ring.visible)
            startWithoutWarning()
            verify(ring.visible)
            compare(ring.border.color, Theme.error)
            compare(ring.border.width, 1.5)
            tryVerify(() => group.phase > 0.3, 5000)
            const ph = group.phase
            fuzzyCompare(ring.opacity, 0.7 * (1 - ph), 0.02)
            fuzzyCompare(ring.radius, Theme.radiusSm + 6 * ph, 0.2)
            const tip = item("liveShareButtonTip")
            verify(ring.width >= tip.width)
            AppSettings.liveShareButtonPing = false
            verify(!ring.visible)
            compare(group.phase, 0)
            verify(button().visible)
            AppSettings.liveShareButtonPing = true
            verify(ring.visible)
            verify(group.phase < ph)
            AppSettings.liveShareWarnOnStop = false
            clickButton()
            verify(!ring.visible)
        }

        // The link picker of a share on this machine: this machine, checked,
        // and the public item disabled; a click there leaves the menu open.
        function test_link_picker_on_this_machine() {
            startWithoutWarning()
            const picker = item("liveShareUrlPicker")
            mouseClick(picker, picker.width / 2, picker.height / 2)
            const menu = item("liveShareUrlMenu")
            tryVerify(() => menu._popup.opened, 5000)
            const model = menu.model
            compare(model.length, 2)
            compare(model[0].label, "Same machine")
            compare(model[0].icon, Icons.monitor)
            compare(model[0]._url, LiveShareServer.url)
            verify(model[0].checked)
            compare(model[1].label, "Public internet")
            compare(model[1].icon, Icons.globe)
            verify(model[1].disabled)
            verify(model[1]._url === undefined)
            verify(!model[1].checked)
            const list = findChild(menu._popup.contentItem, "_list")
            const row = list.itemAtIndex(1)
            mouseClick(row, row.width / 2, row.height / 2)
            wait(50)
            verify(menu._popup.opened)
            compare(screen._liveShareSelectedUrl, LiveShareServer.url)
            keyClick(Qt.Key_Escape)
            tryVerify(() => !menu._popup.visible, 5000)
        }
    }
}
