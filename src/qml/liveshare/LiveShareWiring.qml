pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls as QQC
// Live Share's confirmations: Basic-style pop-ups, so their own background applies.
import QtQuick.Controls.Basic as QQCBasic
import Kavrin
import Vorla

// Live Share for one workspace: when the share starts and stops (with the
// start warning and the stop confirmation the top bar's button opens), the
// link to hand out, the rule of the active connection's profile and the
// toasts for the server's failures and countdown. The link bar
// (LiveShareBar) shows what this holds.
Item {
    id: root

    // The safety profile of the active tab's connection, or null.
    property var profile: null
    required property Toaster toaster
    // The start warning and the stop confirmation.
    readonly property alias warnPopup: _liveShareWarnPopup
    readonly property alias stopPopup: _liveShareStopPopup

    property string selectedUrl: ""

    function forbids(profile) {
        return !!profile && profile.allowLiveShare !== undefined && !profile.allowLiveShare
    }
    // The profile is read from the profile and connection lists, so editing
    // the profile of the tab's connection is seen at once.
    readonly property bool allowedHere: !forbids(root.profile)
    // Read from the profile itself at the moment of use: a change handler
    // of allowedHere may run before a second derived property follows.
    function profileName() {
        return root.profile && root.profile.name ? String(root.profile.name) : ""
    }
    readonly property string shownUrl: selectedUrl !== "" ? selectedUrl
                                                                              : LiveShareServer.url

    function start() {
        // A LAN share always goes over TLS, whatever the TLS setting holds.
        LiveShareServer.start(AppSettings.liveShareUseTls || AppSettings.liveShareLanVisible,
                              AppSettings.liveShareCertPath, AppSettings.liveShareKeyPath, AppSettings.liveShareLanVisible,
                              AppSettings.liveShareAutoStopMinutes * 60)
    }
    function buttonClicked() {
        if (LiveShareServer.active) {
            if (AppSettings.liveShareWarnOnStop)
                _liveShareStopPopup.open()
            else
                LiveShareServer.stop()
        } else if (AppSettings.liveShareWarnOnStart) {
            _liveShareWarnPopup.open()
        } else {
            start()
        }
    }
    function viewers(count) {
        return count + (count === 1 ? " viewer" : " viewers")
    }
    function countdown(seconds) {
        const s = Math.max(0, Math.floor(seconds))
        return Math.floor(s / 60) + ":" + String(s % 60).padStart(2, "0")
    }
    // The link picker's rows: this machine, each local-network address, and
    // the public address once a lookup has found one.
    readonly property var linkItems: {
        const selected = selectedUrl
        const url = LiveShareServer.url
        const lan = LiveShareServer.lanUrls || []
        const pub = LiveShareServer.publicUrl
        const items = [{ label: "Same machine", icon: Icons.monitor, _url: url, checked: selected === url }]
        for (let i = 0; i < lan.length; ++i)
            items.push({ label: lan.length === 1 ? "Local network" : "Local network " + (i + 1),
                         icon: Icons.wifiHigh, _url: String(lan[i]), checked: selected === String(lan[i]) })
        if (pub !== "")
            items.push({ label: "Public internet", icon: Icons.globe, _url: pub, checked: selected === pub })
        else
            items.push({ label: "Public internet", icon: Icons.globe, disabled: true })
        return items
    }
    function linkPicked(item) {
        if (item && item._url)
            selectedUrl = String(item._url)
    }
    function copyLink() {
        root.toaster.copyToClipboard(shownUrl)
        root.toaster.show("Link copied.", Toaster.Type.Success)
    }

    onAllowedHereChanged: {
        if (allowedHere || !LiveShareServer.active)
            return
        LiveShareServer.stop()
        root.toaster.show("Live Share stopped — the \"" + profileName()
                      + "\" profile does not allow sharing this connection.", Toaster.Type.Warning, 8000)
    }

    Connections {
        target: LiveShareServer
        function onActiveChanged() {
            root.selectedUrl = LiveShareServer.active ? LiveShareServer.url : ""
        }
        function onStartFailed(message) {
            root.toaster.show("Live Share failed to start: " + message, Toaster.Type.Error, 8000)
        }
        function onAutoStopped() {
            root.toaster.show("Live Share stopped — the " + AppSettings.liveShareAutoStopMinutes
                          + "-minute limit ran out.", Toaster.Type.Info, 8000)
        }
        function onSecondsLeftChanged() {
            if (LiveShareServer.secondsLeft === 60)
                root.toaster.show("Live Share stops in 1 minute.", Toaster.Type.Warning, 6000)
        }
    }

    component LiveSharePopup: QQCBasic.Popup {
        id: _popup

        property color accent: Theme.primary
        property string title: ""
        property string intro: ""
        property var points: []
        property string goText: ""
        property int goVariant: Button.Variant.Filled
        property string backText: ""
        property bool _dontShowAgain: false
        default property alias extra: _body.data

        signal goAhead()

        parent: QQC.Overlay.overlay
        width: 400
        padding: 0
        x: parent ? Math.round((parent.width - width) / 2) : 0
        y: parent ? Math.round((parent.height - height) / 2) : 0
        modal: true
        focus: true
        closePolicy: QQCBasic.Popup.CloseOnEscape
        onOpened: _dontShowAgain = false
        // A click on the toggle replaces its binding; keep it following the flag.
        on_DontShowAgainChanged: _dontShowToggle.checked = _dontShowAgain

        background: Rectangle {
            color: Theme.surface
            border.width: 1
            border.color: Theme.border
            radius: Theme.radiusMd
        }

        contentItem: Column {
            padding: 24
            spacing: 16

            Row {
                spacing: 10
                Icon {
                    anchors.verticalCenter: parent.verticalCenter
                    name: Icons.broadcast
                    size: 20
                    color: _popup.accent
                }
                Text {
                    anchors.verticalCenter: parent.verticalCenter
                    text: _popup.title
                    textFormat: Text.PlainText
                    color: Theme.textPrimary
                    font.family: Theme.fontFamily
                    font.pixelSize: Theme.textBase
                    font.weight: Theme.weightSemibold
                }
            }
            Column {
                id: _body
                width: _popup.width - 48
                spacing: 8

                Text {
                    width: parent.width
                    text: _popup.intro
                    textFormat: Text.PlainText
                    wrapMode: Text.WordWrap
                    color: Theme.textSecondary
                    font.family: Theme.fontFamily
                    font.pixelSize: Theme.textSm
                }
                Column {
                    spacing: 4
                    Repeater {
                        model: _popup.points
                        Row {
                            id: _point
                            required property var modelData
                            spacing: 8
                            Text {
                                text: "•"
                                textFormat: Text.PlainText
                                color: _popup.accent
                                font.family: Theme.fontFamily
                                font.pixelSize: Theme.textSm
                            }
                            Text {
                                width: 330
                                text: String(_point.modelData)
                                textFormat: Text.PlainText
                                wrapMode: Text.WordWrap
                                color: Theme.textSecondary
                                font.family: Theme.fontFamily
                                font.pixelSize: Theme.textSm
                            }
                        }
                    }
                }
            }
            Toggle {
                id: _dontShowToggle
                objectName: "liveShareDontShowAgain"
                text: "Don't show this again"
                checked: _popup._dontShowAgain
                onToggled: _popup._dontShowAgain = checked
            }
            Row {
                width: _popup.width - 48
                layoutDirection: Qt.RightToLeft
                spacing: 8
                Button {
                    objectName: "liveShareGoAhead"
                    text: _popup.goText
                    variant: _popup.goVariant
                    onClicked: _popup.goAhead()
                }
                Button {
                    objectName: "liveShareBackOut"
                    text: _popup.backText
                    onClicked: _popup.close()
                }
            }
        }
    }

    LiveSharePopup {
        id: _liveShareWarnPopup
        objectName: "liveShareWarnPopup"
        accent: Theme.primary
        title: "Start Live Share?"
        intro: "Live Share starts a local web server on your computer. Anyone you share the link with can:"
        points: ["See every SQL query you run in real time",
                 "See the full result sets returned by the database",
                 "Follow along while the session is active"]
        goText: "Start"
        goVariant: Button.Variant.Filled
        backText: "Cancel"
        onGoAhead: {
            if (_dontShowAgain)
                AppSettings.liveShareWarnOnStart = false
            close()
            root.start()
        }

        Text {
            objectName: "liveShareWarnClosing"
            width: parent.width
            text: "The link only works while vorla is running. "
                  + (AppSettings.liveShareLanVisible
                     ? "The link is reachable from anywhere on your network."
                     : "The link is only reachable from this machine unless you forward the port.")
                  + " "
                  + (AppSettings.liveShareUseTls
                     ? "Traffic is encrypted."
                     : "Traffic is not encrypted: queries and results travel in plain text. "
                       + "Turn on TLS in Settings to change that.")
            textFormat: Text.PlainText
            wrapMode: Text.WordWrap
            color: AppSettings.liveShareUseTls ? Theme.textDisabled : Theme.warning
            font.family: Theme.fontFamily
            font.pixelSize: 11
        }
    }

    LiveSharePopup {
        id: _liveShareStopPopup
        objectName: "liveShareStopPopup"
        accent: Theme.error
        title: "Stop Live Share?"
        intro: "Stopping Live Share will immediately:"
        points: {
            const n = LiveShareServer.clientCount
            return ["Disconnect all " + (n <= 0 ? "viewers" : n === 1 ? "1 active viewer" : n + " active viewers"),
                    "Invalidate the share link — it cannot be reused"]
        }
        goText: "Stop"
        goVariant: Button.Variant.Danger
        backText: "Keep sharing"
        onGoAhead: {
            if (_dontShowAgain)
                AppSettings.liveShareWarnOnStop = false
            close()
            LiveShareServer.stop()
        }
    }
}
