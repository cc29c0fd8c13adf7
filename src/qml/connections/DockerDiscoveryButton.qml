pragma ComponentBehavior: Bound

import QtQuick
import Kavrin
import Vorla

// "Discover Docker container": asks the local Docker for running database
// containers and offers those this build has a driver for in a menu. It
// fills nothing itself: the host gets the candidate picked through picked(),
// failed() with docker's error when it could not answer, or nothingFound()
// when there is none to offer.
Item {
    id: root

    // Discovery blocks this thread for up to a few seconds.
    property bool busy: false
    // The candidates of the last discovery that the menu offers.
    property var candidates: []

    signal picked(var candidate)
    signal nothingFound()
    signal failed(string message)

    implicitWidth: _button.implicitWidth
    implicitHeight: _button.implicitHeight

    property bool _discoverOnNextFrame: false

    function discover() {
        if (busy)
            return
        // "Discovering…" goes on screen first; the call follows that frame.
        busy = true
        const win = root.Window.window
        if (!win) {
            _run()
            return
        }
        _discoverOnNextFrame = true
        win.update()
    }

    function _run() {
        _discoverOnNextFrame = false
        const drivers = ConnectionManager.availableDrivers
        const outcome = DockerDiscovery.search()
        const found = outcome.candidates
        const usable = []
        for (let i = 0; i < found.length; ++i)
            if (drivers.indexOf(String(found[i].driver)) >= 0)
                usable.push(found[i])
        candidates = usable
        busy = false
        if (outcome.error !== "") {
            failed(String(outcome.error))
            return
        }
        if (usable.length === 0) {
            nothingFound()
            return
        }
        _menu.open()
    }

    function choose(index) {
        if (index >= 0 && index < candidates.length)
            picked(candidates[index])
    }

    Connections {
        target: root._discoverOnNextFrame ? root.Window.window : null
        function onFrameSwapped() { root._run() }
    }

    Button {
        id: _button
        objectName: "connDiscoverDocker"
        text: root.busy ? "Discovering\u2026" : "Discover Docker container"
        iconName: Icons.magnifyingGlass
        variant: Button.Variant.Outlined
        size: Button.Size.Sm
        enabled: !root.busy
        loading: root.busy
        onClicked: root.discover()
    }

    Menu {
        id: _menu
        objectName: "connDockerMenu"
        anchor: _button
        model: {
            const out = []
            for (let i = 0; i < root.candidates.length; ++i) {
                const c = root.candidates[i]
                out.push({ label: String(c.name) + " \u00b7 " + String(c.image) + " \u00b7 " + String(c.port) })
            }
            return out
        }
        onTriggered: (index, item) => root.choose(index)
    }
}
