import QtQuick
import QtTest
import Kavrin
import Vorla
import SettingsProbe

// SHARING against the real AppSettings: the toggles, the auto-stop field, LAN
// forcing TLS and the certificate source with its file dialogs.
Item {
    id: top
    width: 1600
    height: 1200

    SettingsTestCase {
        id: tc
        name: "SettingsSharing"

        readonly property var defaults: ({
            liveShareAllowDownload: false, liveShareWarnOnStart: true, liveShareButtonPing: true,
            liveShareAutoStopMinutes: 0, liveShareWarnOnStop: true, liveShareLanVisible: false,
            liveShareUseTls: false, liveShareCertPath: "", liveShareKeyPath: "", liveShareMaxViewers: 50
        })

        function init() {
            resetServices()
            const keys = Object.keys(defaults)
            for (let i = 0; i < keys.length; ++i)
                AppSettings[keys[i]] = defaults[keys[i]]
        }

        function build(stored) {
            const keys = Object.keys(stored || {})
            for (let i = 0; i < keys.length; ++i)
                AppSettings[keys[i]] = stored[keys[i]]
            const before = StoreProbe.settingsFileText()
            openSettings(1600, 1200)
            compare(StoreProbe.settingsFileText(), before, "building the page wrote the settings file")
            return find("_secSharing")
        }

        function stored(key) {
            return String(StoreProbe.storedValue(key))
        }

        function option(group, i) {
            return findAll(find(group), "_item")[i]
        }

        function test_defaults_and_order() {
            const section = build()
            const names = ["_allowDownloadToggle", "_warnOnStartToggle", "_buttonPingToggle", "_shareAutoStop",
                           "_warnOnStopToggle", "_lanToggle", "_tlsToggle"]
            const checked = [false, true, true, undefined, true, false, false]
            let lastY = -1
            for (let i = 0; i < names.length; ++i) {
                const it = find(names[i])
                const y = it.mapToItem(section, 0, 0).y
                verify(y > lastY, names[i] + " out of order")
                lastY = y
                if (checked[i] !== undefined)
                    compare(it.checked, checked[i], names[i])
            }
            compare(find("_shareAutoStop").value, 0)
            compare(find("_autoStopCaption").text, "0 \u2014 a session stays up until you stop it.")
            verify(!find("_lanNote").visible)
            verify(!find("_certBlock").visible)
            verify(find("_tlsToggle").enabled)
        }

        function test_toggles_data() {
            return [
                { tag: "download", name: "_allowDownloadToggle", key: "liveShareAllowDownload", from: false },
                { tag: "start warning", name: "_warnOnStartToggle", key: "liveShareWarnOnStart", from: true },
                { tag: "pulse", name: "_buttonPingToggle", key: "liveShareButtonPing", from: true },
                { tag: "stop confirmation", name: "_warnOnStopToggle", key: "liveShareWarnOnStop", from: true }
            ]
        }

        function test_toggles(data) {
            build()
            click(find(data.name))
            compare(AppSettings[data.key], !data.from)
            compare(stored(data.key), String(!data.from))
            AppSettings[data.key] = data.from
            compare(find(data.name).checked, data.from)
        }

        function test_auto_stop_data() {
            return [
                { tag: "typed 1000", type: "1000", expect: 480 },
                { tag: "typed -3", start: 30, type: "-3", expect: 0 },
                { tag: "typed 7 off the grid", type: "7", expect: 7 },
                { tag: "letters restore", start: 25, type: "abc", expect: 25 },
                { tag: "plus from 0", steps: ["inc"], expect: 5 },
                { tag: "plus from 478", start: 478, steps: ["inc"], expect: 480 },
                { tag: "minus from 3", start: 3, steps: ["dec"], expect: 0 }
            ]
        }

        function test_auto_stop(data) {
            build({ liveShareAutoStopMinutes: data.start || 0 })
            const field = find("_shareAutoStop")
            if (data.type !== undefined)
                retype(findIn(field, "_field"), data.type)
            const steps = data.steps || []
            for (let i = 0; i < steps.length; ++i)
                click(findIn(field, steps[i] === "inc" ? "_incMouse" : "_decMouse"))
            compare(field.value, data.expect)
            compare(AppSettings.liveShareAutoStopMinutes, data.expect)
            compare(stored("liveShareAutoStopMinutes"), String(data.expect))
            compare(find("_autoStopCaption").text, data.expect > 0
                    ? "The toolbar counts down, and warns a minute before."
                    : "0 \u2014 a session stays up until you stop it.")
        }

        // The viewer limit: typed or stepped, kept within 1 to 500, stored.
        function test_max_viewers_data() {
            return [
                { tag: "default", expect: 50 },
                { tag: "typed 20", type: "20", expect: 20 },
                { tag: "plus from 495", start: 495, steps: ["inc"], expect: 500 },
                { tag: "minus from 5", start: 5, steps: ["dec"], expect: 1 }
            ]
        }

        function test_max_viewers(data) {
            build({ liveShareMaxViewers: data.start || 50 })
            const field = find("_shareMaxViewers")
            if (data.type !== undefined)
                retype(findIn(field, "_field"), data.type)
            const steps = data.steps || []
            for (let i = 0; i < steps.length; ++i)
                click(findIn(field, steps[i] === "inc" ? "_incMouse" : "_decMouse"))
            compare(field.value, data.expect)
            compare(AppSettings.liveShareMaxViewers, data.expect)
            compare(LiveShareServer.maxViewers, data.expect)
            if (data.type !== undefined || data.steps !== undefined)
                compare(stored("liveShareMaxViewers"), String(data.expect))
        }

        function test_auto_stop_stored_out_of_range_data() {
            return [
                { tag: "600 shows 480", stored: 600, shows: 480 },
                { tag: "-5 shows 0", stored: -5, shows: 0 }
            ]
        }

        function test_auto_stop_stored_out_of_range(data) {
            build({ liveShareAutoStopMinutes: data.stored })
            compare(find("_shareAutoStop").value, data.shows)
            compare(stored("liveShareAutoStopMinutes"), String(data.stored))
            compare(find("_autoStopCaption").text, data.shows > 0
                    ? "The toolbar counts down, and warns a minute before."
                    : "0 \u2014 a session stays up until you stop it.")
        }

        function test_caption_centred_on_the_field_box() {
            build()
            const field = find("_shareAutoStop")
            const caption = find("_autoStopCaption")
            settle(caption)
            const box = findIn(field, "_box")
            const boxMid = box.mapToItem(null, 0, box.height / 2).y
            const capMid = caption.mapToItem(null, 0, caption.height / 2).y
            verify(Math.abs(boxMid - capMid) <= 1, "caption " + capMid + " box " + boxMid)
        }

        function test_lan_forces_tls() {
            build()
            const tls = find("_tlsToggle")
            // TLS on, TLS off by clicks first: the clicks must not cut it
            // loose from the settings.
            click(tls)
            compare(AppSettings.liveShareUseTls, true)
            click(tls)
            compare(AppSettings.liveShareUseTls, false)
            click(find("_lanToggle"))
            compare(stored("liveShareLanVisible"), "true")
            compare(stored("liveShareUseTls"), "true")
            verify(tls.checked)
            verify(!tls.enabled)
            verify(find("_lanNote").visible)
            compare(find("_lanNote").text, "TLS is required when sharing over the LAN and stays on while it is enabled.")
            verify(find("_certBlock").visible)
            compare(find("_certSourceGroup").currentIndex, 0)
            verify(find("_selfSignedWarning").visible)
            // LAN off writes LAN only: TLS stays on and can be switched again.
            click(find("_lanToggle"))
            compare(stored("liveShareLanVisible"), "false")
            compare(stored("liveShareUseTls"), "true")
            verify(tls.checked)
            verify(tls.enabled)
            verify(!find("_lanNote").visible)
            click(tls)
            compare(AppSettings.liveShareUseTls, false)
            verify(!find("_certBlock").visible)
        }

        function test_lan_on_tls_off_in_the_store() {
            build({ liveShareLanVisible: true, liveShareUseTls: false })
            const tls = find("_tlsToggle")
            verify(tls.checked)
            verify(!tls.enabled)
            verify(find("_certBlock").visible)
            // Shown on, but the page wrote nothing.
            compare(stored("liveShareUseTls"), "false")
        }

        function test_certificate_source_at_build_data() {
            return [
                { tag: "both paths: custom", cert: "/c.pem", key: "/k.pem", index: 1 },
                { tag: "cert only: self-signed", cert: "/c.pem", key: "", index: 0 },
                { tag: "none: self-signed", cert: "", key: "", index: 0 }
            ]
        }

        function test_certificate_source_at_build(data) {
            build({ liveShareUseTls: true, liveShareCertPath: data.cert, liveShareKeyPath: data.key })
            compare(find("_certSourceGroup").currentIndex, data.index)
            compare(find("_selfSignedWarning").visible, data.index === 0)
            compare(find("_certFiles").visible, data.index === 1)
            if (data.index === 1) {
                compare(findIn(find("_certPicker"), "_path").text, data.cert)
                compare(findIn(find("_keyPicker"), "_path").text, data.key)
            }
        }

        function test_clear_before_any_click_follows_paths() {
            build({ liveShareUseTls: true, liveShareCertPath: "/c.pem", liveShareKeyPath: "/k.pem" })
            click(findIn(find("_certPicker"), "_clearMouse"))
            compare(stored("liveShareCertPath"), "")
            compare(stored("liveShareKeyPath"), "/k.pem")
            compare(find("_certSourceGroup").currentIndex, 0)
            verify(!find("_certFiles").visible)
        }

        function test_custom_click_then_files() {
            build({ liveShareUseTls: true })
            const before = StoreProbe.settingsFileText()
            click(option("_certSourceGroup", 1))
            compare(StoreProbe.settingsFileText(), before, "choosing Custom wrote something")
            verify(find("_certFiles").visible)
            compare(findIn(find("_certPicker"), "_path").text, "No file selected")
            compare(findIn(find("_keyPicker"), "_path").text, "No file selected")
            const section = find("_secSharing")
            // The browse buttons open the dialogs; accepting writes the path.
            click(findIn(find("_certPicker"), "_browseMouse"))
            const certDialog = section._certDialog()
            compare(certDialog.title, "Select certificate file")
            compare(certDialog.nameFilters, ["PEM files (*.pem *.crt *.cer)", "All files (*)"])
            // The dialog takes only files that exist.
            const certPath = testEnv.ROOT + "/my certs c\u00e9rt.pem"
            verify(StoreProbe.writeText(certPath, "cert"))
            certDialog.selectedFile = "file://" + encodeURI(certPath)
            certDialog.accepted()
            certDialog.close()
            compare(stored("liveShareCertPath"), certPath)
            const keyDialog = section._keyDialog()
            compare(keyDialog.title, "Select private key file")
            compare(keyDialog.nameFilters, ["PEM files (*.pem *.key)", "All files (*)"])
            const keyPath = testEnv.ROOT + "/k.pem"
            verify(StoreProbe.writeText(keyPath, "key"))
            keyDialog.selectedFile = "file://" + keyPath
            keyDialog.rejected()
            compare(stored("liveShareKeyPath"), "")
            keyDialog.accepted()
            compare(stored("liveShareKeyPath"), keyPath)
            // After the click the choice stays: clearing keeps the rows, and
            // a new file shows in the picker.
            click(findIn(find("_certPicker"), "_clearMouse"))
            compare(stored("liveShareCertPath"), "")
            compare(find("_certSourceGroup").currentIndex, 1)
            verify(find("_certFiles").visible)
            const otherPath = testEnv.ROOT + "/other.pem"
            verify(StoreProbe.writeText(otherPath, "other"))
            certDialog.selectedFile = "file://" + otherPath
            certDialog.accepted()
            compare(findIn(find("_certPicker"), "_path").text, otherPath)
            // Auto-generated empties both paths.
            click(option("_certSourceGroup", 0))
            compare(stored("liveShareCertPath"), "")
            compare(stored("liveShareKeyPath"), "")
            verify(!find("_certFiles").visible)
            verify(find("_selfSignedWarning").visible)
        }

        function test_tls_off_keeps_paths() {
            build({ liveShareUseTls: true, liveShareCertPath: "/c.pem", liveShareKeyPath: "/k.pem" })
            click(find("_tlsToggle"))
            verify(!find("_certBlock").visible)
            compare(stored("liveShareCertPath"), "/c.pem")
            compare(stored("liveShareKeyPath"), "/k.pem")
        }
    }
}
