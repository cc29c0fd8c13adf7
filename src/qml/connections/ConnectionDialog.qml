pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls.Basic as QQC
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

    // The form scrolls inside the box once it is taller than the window
    // leaves room for (a long test error in a short window), so the header
    // and the buttons never leave the screen.
    readonly property real _room: Math.max(120, height - 2 * Theme.sp4 - _chromeHeight)
    // The header row, its divider and the body's margins.
    readonly property real _chromeHeight: 2 * Theme.sp5 + 28 + 1 + 2 * Theme.sp6

    Flickable {
        id: _formView
        objectName: "_formView"
        width: parent ? parent.width : 0
        height: Math.min(_form.implicitHeight, root._room)
        contentWidth: width
        contentHeight: _form.implicitHeight
        clip: contentHeight > height
        interactive: contentHeight > height
        boundsBehavior: Flickable.StopAtBounds
        QQC.ScrollBar.vertical: QQC.ScrollBar { policy: _formView.interactive ? QQC.ScrollBar.AlwaysOn : QQC.ScrollBar.AlwaysOff }

        // A test's answer stands at the foot of the form, beside the
        // buttons just used: that end comes into view with it.
        function revealEnd() {
            contentY = Math.max(0, contentHeight - height)
        }
        onContentHeightChanged: if (_form.message !== "") revealEnd()
        onHeightChanged: if (_form.message !== "") revealEnd()

        ConnectionForm {
            id: _form
            // Beside the scroll bar, never under it.
            width: _formView.width - (_formView.interactive ? Theme.sp3 : 0)
            onMessageChanged: if (message !== "") Qt.callLater(_formView.revealEnd)
            onSaved: root.close()
            onConnectRequested: (name) => {
                root.close()
                root.connectRequested(name)
            }
        }
    }
}
