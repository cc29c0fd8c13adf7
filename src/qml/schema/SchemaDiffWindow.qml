pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import Kavrin
import Vorla
import "schemadiff.js" as SchemaDiff

// Compares the live schemas of two connected connections, base A on the
// left and B on the right, through the shared difference list. A comparison
// runs only when a side changes: the comparison drops the connection
// layer's schema caches, whose refresh changes the connection list, so it
// must never hang off a binding on that list.
Window {
    id: root

    property string _connA: ""
    property string _connB: ""
    property bool _diffOnly: true
    readonly property var _connNames: SchemaDiff.connectedNames(ConnectionManager.connections)
    property var _diff: null
    readonly property var _flat: _list.flat
    readonly property var _badges: _list.badges
    // Set while both sides move at once, so that they compare only once.
    property bool _moving: false
    // A side whose session did not answer is reported, not compared: the
    // inspector's words, the sides being reopened for one more comparison
    // (once per choice of sides), and whether that one was had.
    property string _readError: ""
    property var _reopening: []
    property bool _retried: false
    // Set while the inspector reads, which may take a dead side down and
    // change the connection list under the comparison.
    property bool _comparing: false

    function _colDetail(col) { return SchemaDiff.colDetail(col) }
    function _statusMark(status) { return SchemaDiff.statusMark(status) }
    function _statusColor(status) { return _list.statusColor(status) }

    title: "Compare Schemas \u00B7 vorla"
    width: 940
    height: 640
    minimumWidth: 640
    minimumHeight: 420
    color: Theme.background
    flags: Qt.Window
    transientParent: null
    Component.onCompleted: transientParent = null

    function openWith(baseConn) {
        const names = _connNames
        const base = baseConn && names.indexOf(String(baseConn)) >= 0 ? String(baseConn) : (names[0] || "")
        let other = ""
        for (let i = 0; i < names.length; ++i) {
            if (names[i] !== base) {
                other = names[i]
                break
            }
        }
        _setSides(base, other)
        show()
        raise()
        requestActivate()
    }

    function _swap() {
        _setSides(_connB, _connA)
    }

    function _setSides(a, b) {
        _moving = true
        _connA = a
        _connB = b
        _moving = false
        _retried = false
        _reopening = []
        _compare()
    }

    function _compare() {
        if (_connA === "" || _connB === "" || _connA === _connB) {
            _diff = null
            _readError = ""
            return
        }
        _comparing = true
        const answer = DatabaseInspector.schemaDiff(_connA, _connB)
        _comparing = false
        if (answer && answer.error !== undefined) {
            _diff = null
            _readError = String(answer.error)
            // Reopened once; what the second comparison finds is said as it is.
            if (!_retried) {
                _retried = true
                const names = []
                for (let i = 0; i < answer.unreadable.length; ++i)
                    names.push(String(answer.unreadable[i]))
                _reopening = names
                _readError += " Reconnecting…"
                for (let i = 0; i < names.length; ++i)
                    ConnectionManager.reconnect(names[i])
            }
            return
        }
        _readError = ""
        _diff = answer
    }

    function _reopened(name, error) {
        const i = _reopening.indexOf(name)
        if (i < 0)
            return
        const left = _reopening.slice()
        left.splice(i, 1)
        _reopening = left
        if (error !== undefined) {
            _readError = _readError.replace(" Reconnecting…", "") + " Reconnecting “" + name
                + "” failed: " + error
            return
        }
        if (left.length === 0)
            _compare()
    }

    Connections {
        target: ConnectionManager
        function onConnectionOpened(name) { root._reopened(name) }
        function onConnectionError(name, error) { root._reopened(name, String(error)) }
    }

    on_ConnAChanged: if (!_moving) { _retried = false; _compare() }
    on_ConnBChanged: if (!_moving) { _retried = false; _compare() }
    // A side whose connection closed is emptied, unless it is being
    // reopened; a change that keeps both sides compares nothing.
    on_ConnNamesChanged: {
        if (_comparing)
            return
        const keep = (name) => _connNames.indexOf(name) >= 0 || _reopening.indexOf(name) >= 0 ? name : ""
        const keepA = keep(_connA)
        const keepB = keep(_connB)
        if (keepA !== _connA || keepB !== _connB)
            _setSides(keepA, keepB)
    }

    readonly property var _emptyTexts: _readError !== "" ? ["A side could not be read", _readError]
                                       : SchemaDiff.compareEmptyState(_connNames.length, _connA, _connB, _diff)

    ColumnLayout {
        anchors.fill: parent
        spacing: 0

        SchemaDiffToolbar {
            objectName: "_toolbar"
            diffOnly: root._diffOnly
            onDiffOnlyToggled: checked => root._diffOnly = checked
            CaptionText {
                text: "Base"
            }
            Dropdown {
                id: _pickA
                objectName: "_pickA"
                Layout.preferredWidth: 190
                placeholder: "Connection A"
                model: root._connNames
                onCurrentIndexChanged: {
                    // A side being taken down or reopened is out of the
                    // list meanwhile.
                    if (currentIndex < 0 && (root._comparing || root._reopening.indexOf(root._connA) >= 0))
                        return
                    const name = root._connNames[currentIndex] || ""
                    if (name !== root._connA)
                        root._connA = name
                }
            }
            Binding {
                target: _pickA
                property: "currentIndex"
                value: root._connNames.indexOf(root._connA)
            }
            Button {
                objectName: "_swapButton"
                // Named for screen readers; an icon-only button does not draw it.
                text: "Swap sides"
                iconName: Icons.arrowsLeftRight
                iconOnly: true
                size: Button.Size.Sm
                variant: Button.Variant.Ghost
                onClicked: root._swap()
            }
            CaptionText {
                text: "Compare"
            }
            Dropdown {
                id: _pickB
                objectName: "_pickB"
                Layout.preferredWidth: 190
                placeholder: "Connection B"
                model: root._connNames
                onCurrentIndexChanged: {
                    // A side being taken down or reopened is out of the
                    // list meanwhile.
                    if (currentIndex < 0 && (root._comparing || root._reopening.indexOf(root._connB) >= 0))
                        return
                    const name = root._connNames[currentIndex] || ""
                    if (name !== root._connB)
                        root._connB = name
                }
            }
            Binding {
                target: _pickB
                property: "currentIndex"
                value: root._connNames.indexOf(root._connB)
            }
        }

        SchemaDiffList {
            id: _list
            objectName: "_diffView"
            Layout.fillWidth: true
            Layout.fillHeight: true
            diff: root._diff
            diffOnly: root._diffOnly
            emptyTitle: root._emptyTexts[0]
            emptyDescription: root._emptyTexts[1]
        }
    }
}
