pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import QtQuick.Dialogs
import Kavrin
import Kavrin.Private
import "keyactions.js" as KeyActions

// A drop zone for files dragged in from another application, or clicked to
// pick files in a dialog, with the chosen files listed below it. It collects
// local file URLs in `files` and reports each addition and removal; it never
// opens or uploads a file. `accept` is only a hint: hosts check the type and
// size of what they get. URLs that are not local files are refused.
Item {
    id: root

    property var files: []
    property bool multiple: false
    property var accept: []
    property int maxFiles: 0
    property string label: ""
    property string helper: "Drag files here or click to browse"
    property bool disabled: false
    readonly property bool _full: maxFiles > 0 && (files ? files.length : 0) >= maxFiles

    signal fileAdded(string url)
    signal fileRemoved(int index, string url)

    property var _dialog: null

    implicitWidth: 320
    implicitHeight: _column.implicitHeight

    function _isLocal(url) {
        return /^file:/i.test(String(url))
    }

    function _addUrl(url) {
        if (root._full || !root._isLocal(url))
            return
        if (!root.multiple && root.files.length > 0)
            root.files = []
        const copy = root.files.slice()
        copy.push(url)
        root.files = copy
        root.fileAdded(String(url))
    }

    function _remove(index) {
        const url = String(root.files[index])
        const copy = root.files.slice()
        copy.splice(index, 1)
        root.files = copy
        root.fileRemoved(index, url)
    }

    function _basename(entry) {
        const s = String(entry)
        return s.slice(s.lastIndexOf("/") + 1)
    }

    // What an accepted dialog hands over: every chosen URL in multiple mode,
    // the one chosen otherwise. Tests feed URLs through here, since the
    // non-native dialog only accepts files that exist.
    function _dialogAccepted(selectedFiles, selectedFile) {
        if (root.multiple) {
            for (let i = 0; i < selectedFiles.length; ++i)
                root._addUrl(selectedFiles[i])
        } else {
            root._addUrl(selectedFile)
        }
    }

    function _browse() {
        if (!root._dialog)
            root._dialog = _dialogComponent.createObject(root)
        root._dialog.fileMode = root.multiple ? FileDialog.OpenFiles : FileDialog.OpenFile
        root._dialog.open()
    }

    Component {
        id: _dialogComponent
        FileDialog {
            id: _fileDialog
            onAccepted: root._dialogAccepted(_fileDialog.selectedFiles, _fileDialog.selectedFile)
        }
    }

    ColumnLayout {
        id: _column
        width: root.width
        spacing: Theme.sp2

        FieldCaption {
            objectName: "_caption"
            visible: root.label !== ""
            text: root.label
        }

        DropArea {
            id: _drop
            objectName: "_drop"
            Layout.fillWidth: true
            Layout.preferredHeight: 120
            onDropped: drop => {
                if (!drop.hasUrls)
                    return
                const urls = drop.urls
                for (let i = 0; i < urls.length; ++i)
                    root._addUrl(urls[i])
                drop.accept()
            }

            Rectangle {
                id: _zone
                objectName: "_zone"
                anchors.fill: parent
                radius: Theme.radiusMd
                color: _drop.containsDrag ? Theme.primarySubtle
                     : (_zoneHover.hovered ? Theme.hover : "transparent")
                border.color: _drop.containsDrag ? Theme.primary : Theme.border
                border.width: _drop.containsDrag ? 2 : 1
                Behavior on color { ColorAnimation { duration: Theme.durationFast } }
                Behavior on border.color { ColorAnimation { duration: Theme.durationFast } }

                // Space or Return browse as a click does, while there is room.
                activeFocusOnTab: !root.disabled && !root._full
                Accessible.role: Accessible.Button
                Accessible.name: root.label !== "" ? root.label : root.helper
                Accessible.description: root._full ? "Maximum files reached" : (root.accept || []).join(", ")
                Accessible.focusable: !root.disabled && !root._full
                Keys.onPressed: event => {
                    if (KeyActions.activates(event) && !root.disabled && !root._full)
                        root._browse()
                }
                FocusRing {
                    objectName: "_focusRing"
                    shapeRadius: Theme.radiusMd
                }

                HoverHandler {
                    id: _zoneHover
                    objectName: "_zoneHover"
                    enabled: !root.disabled
                }

                ColumnLayout {
                    anchors.centerIn: parent
                    spacing: Theme.sp2
                    Icon {
                        objectName: "_uploadIcon"
                        Layout.alignment: Qt.AlignHCenter
                        name: Icons.uploadSimple
                        size: 32
                        color: _drop.containsDrag ? Theme.primary : Theme.textDisabled
                        Behavior on color { ColorAnimation { duration: Theme.durationFast } }
                    }
                    Text {
                        objectName: "_helper"
                        Layout.alignment: Qt.AlignHCenter
                        text: root._full ? "Maximum files reached" : root.helper
                        textFormat: Text.PlainText
                        maximumLineCount: 1
                        color: _drop.containsDrag ? Theme.primaryText : Theme.textDisabled
                        Behavior on color { ColorAnimation { duration: Theme.durationFast } }
                        font.family: Theme.fontFamily
                        font.pixelSize: Theme.textSm
                    }
                    Text {
                        objectName: "_accept"
                        Layout.alignment: Qt.AlignHCenter
                        visible: (root.accept || []).length > 0 && !root._full
                        text: (root.accept || []).join(", ")
                        textFormat: Text.PlainText
                        maximumLineCount: 1
                        color: Theme.textDisabled
                        font.family: Theme.fontFamily
                        font.pixelSize: Theme.textXs
                    }
                }

                MouseArea {
                    objectName: "_browseArea"
                    anchors.fill: parent
                    enabled: !root.disabled && !root._full
                    cursorShape: Qt.PointingHandCursor
                    onClicked: root._browse()
                }
            }
        }

        Column {
            objectName: "_list"
            Layout.fillWidth: true
            spacing: Theme.sp1
            visible: (root.files || []).length > 0

            Repeater {
                model: root.files
                delegate: Rectangle {
                    id: _fileRow
                    required property var modelData
                    required property int index
                    objectName: "_file" + index
                    width: parent ? parent.width : 0
                    height: 40
                    radius: Theme.radiusSm
                    color: Theme.panel
                    border.width: 1
                    border.color: Theme.border

                    RowLayout {
                        anchors.fill: parent
                        anchors.leftMargin: Theme.sp3
                        anchors.rightMargin: Theme.sp3
                        spacing: Theme.sp2
                        Icon {
                            Layout.alignment: Qt.AlignVCenter
                            name: Icons.file
                            size: 16
                            color: Theme.textSecondary
                        }
                        Text {
                            objectName: "_name"
                            Layout.fillWidth: true
                            Layout.alignment: Qt.AlignVCenter
                            text: root._basename(_fileRow.modelData)
                            textFormat: Text.PlainText
                            maximumLineCount: 1
                            elide: Text.ElideMiddle
                            color: Theme.textPrimary
                            font.family: Theme.fontFamily
                            font.pixelSize: Theme.textSm
                        }
                        Rectangle {
                            objectName: "_remove"
                            Layout.alignment: Qt.AlignVCenter
                            Layout.preferredWidth: 24
                            Layout.preferredHeight: 24
                            radius: Theme.radiusSm
                            color: _removeHover.hovered ? Theme.errorSubtle : "transparent"
                            Behavior on color { ColorAnimation { duration: Theme.durationFast } }
                            HoverHandler { id: _removeHover }
                            activeFocusOnTab: true
                            Accessible.role: Accessible.Button
                            Accessible.name: "Remove " + root._basename(_fileRow.modelData)
                            Accessible.focusable: true
                            Keys.onPressed: event => {
                                if (KeyActions.activates(event))
                                    root._remove(_fileRow.index)
                            }
                            FocusRing {
                                objectName: "_focusRing"
                                shapeRadius: Theme.radiusSm
                            }
                            MouseArea {
                                objectName: "_removeArea"
                                anchors.fill: parent
                                cursorShape: Qt.PointingHandCursor
                                onClicked: root._remove(_fileRow.index)
                            }
                            Icon {
                                anchors.centerIn: parent
                                name: Icons.x
                                size: 12
                                color: Theme.error
                            }
                        }
                    }
                }
            }
        }
    }
}
