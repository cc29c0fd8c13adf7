pragma ComponentBehavior: Bound

import QtQuick
import Kavrin
import Vorla

// The connection form in a modal dialog over its parent. A Save closes it;
// a Save & Connect closes it once the connection has opened and reports the
// name through connectRequested.
Dialog {
    id: root

    readonly property bool opened: visible
    property alias form: _form

    signal connectRequested(string name)

    title: _form.editing ? "Edit connection" : "New connection"
    preferredWidth: 560

    function openNew() {
        _form.clear()
        open()
    }

    function openEdit(entry) {
        _form.load(entry)
        open()
    }

    function showTestResult(ok, msg) {
        _form.showTestResult(ok, msg)
    }

    ConnectionForm {
        id: _form
        width: parent ? parent.width : 0
        onSaved: root.close()
        onConnectRequested: (name) => {
            root.close()
            root.connectRequested(name)
        }
    }
}
