pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Layouts
import Kavrin
import Vorla

// PROFILES: the safety profiles in stored order and the inline form that
// creates and edits them. Deleting is confirmed by the page
// (`deleteRequested`); the form commits only on Save or Update.
SettingsSection {
    id: root

    signal deleteRequested(string profileId, string name)

    readonly property string _defaultColor: "#EF4444"

    property bool _showForm: false
    property string _editingId: ""
    property string _newName: ""
    property string _newColor: _defaultColor
    property bool _newReadOnly: false
    property bool _newConfDel: true
    property bool _newConfDrop: true
    property bool _newConfTrunc: true
    property bool _newConfUpdNoWh: true
    property bool _newAllowShare: true

    // A present flag is taken as stored; an absent one reads as allowed, so
    // profiles stored before a rule existed keep working as they did.
    function _flag(p, key) {
        return p[key] === undefined ? true : Boolean(p[key])
    }

    function _openEdit(p) {
        _editingId = p.id === undefined ? "" : String(p.id)
        _newColor = p.color ? String(p.color) : _defaultColor
        _newReadOnly = p.readOnly === undefined ? false : Boolean(p.readOnly)
        _newConfDel = _flag(p, "confirmDelete")
        _newConfDrop = _flag(p, "confirmDrop")
        _newConfTrunc = _flag(p, "confirmTruncate")
        _newConfUpdNoWh = _flag(p, "confirmUpdateWithoutWhere")
        _newAllowShare = _flag(p, "allowLiveShare")
        _profNameInput.text = p.name === undefined || p.name === null ? "" : String(p.name)
        _showForm = true
    }

    function _resetForm() {
        _profNameInput.clear()
        _editingId = ""
        _newName = ""
        _newColor = _defaultColor
        _newReadOnly = false
        _newConfDel = true
        _newConfDrop = true
        _newConfTrunc = true
        _newConfUpdNoWh = true
        _newAllowShare = true
        _showForm = false
    }

    function _save() {
        const data = {
            name: _newName.trim(),
            color: _newColor,
            readOnly: _newReadOnly,
            confirmDelete: _newConfDel,
            confirmDrop: _newConfDrop,
            confirmTruncate: _newConfTrunc,
            confirmUpdateWithoutWhere: _newConfUpdNoWh,
            allowLiveShare: _newAllowShare
        }
        if (_editingId !== "")
            ProfileManager.updateProfile(_editingId, data)
        else
            ProfileManager.addProfile(data)
        _resetForm()
    }

    Text {
        objectName: "_noProfiles"
        visible: _rows.count === 0 && !root._showForm
        text: "No profiles yet."
        textFormat: Text.PlainText
        color: Theme.textDisabled
        font.family: Theme.fontFamily
        font.pixelSize: Theme.textSm
    }

    // The rows of the list, kept in step with ProfileManager.profiles by
    // changing only the rows that differ: an edit redraws one row, not all.
    ListModel {
        id: _rows
    }

    function _rowOf(p) {
        return {
            profileId: p.id === undefined ? "" : String(p.id),
            name: p.name === undefined || p.name === null ? "" : String(p.name),
            dotColor: p.color ? String(p.color) : "",
            readOnly: p.readOnly === true,
            record: JSON.stringify(p)
        }
    }

    // Held once per change: every element read through ProfileManager.profiles
    // itself would build the whole list anew.
    readonly property var _profileList: ProfileManager.profiles
    on_ProfileListChanged: _syncRows()

    function _syncRows() {
        const source = _profileList
        const list = []
        for (let k = 0; k < source.length; ++k)
            list.push(_rowOf(source[k]))
        let i = 0
        while (i < list.length) {
            if (i >= _rows.count) {
                _rows.append(list.slice(i))
                return
            }
            // A removal drops the row where it stood; the rows after it stay.
            if (_rows.count > list.length && _rows.get(i).profileId !== list[i].profileId) {
                _rows.remove(i)
                continue
            }
            if (_rows.get(i).record !== list[i].record)
                _rows.set(i, list[i])
            ++i
        }
        if (_rows.count > list.length)
            _rows.remove(list.length, _rows.count - list.length)
    }

    Component.onCompleted: _syncRows()

    Repeater {
        model: _rows

        RowLayout {
            id: _row
            required property int index
            required property string profileId
            required property string name
            required property string dotColor
            required property bool readOnly
            required property string record
            objectName: "profileRow:" + index
            width: root.width
            spacing: 10

            Rectangle {
                objectName: "_dot"
                Layout.preferredWidth: 10
                Layout.preferredHeight: 10
                radius: 5
                color: _row.dotColor !== "" ? _row.dotColor : Theme.border
            }
            Text {
                objectName: "_name"
                Layout.fillWidth: true
                text: _row.name
                textFormat: Text.PlainText
                maximumLineCount: 1
                elide: Text.ElideRight
                color: Theme.textPrimary
                font.family: Theme.fontFamily
                font.pixelSize: Theme.textSm
            }
            Text {
                objectName: "_readOnlyMark"
                visible: _row.readOnly
                text: "read-only"
                textFormat: Text.PlainText
                color: Theme.error
                font.family: Theme.fontFamily
                font.pixelSize: Theme.textXs
            }
            Tooltip {
                text: "Edit profile"
                Button {
                    objectName: "_editProfile"
                    iconName: Icons.pencilSimple
                    iconOnly: true
                    variant: Button.Variant.Ghost
                    onClicked: root._openEdit(JSON.parse(_row.record))
                }
            }
            Tooltip {
                text: "Delete profile"
                Button {
                    objectName: "_deleteProfile"
                    iconName: Icons.trash
                    iconOnly: true
                    variant: Button.Variant.Ghost
                    onClicked: root.deleteRequested(_row.profileId, _row.name)
                }
            }
        }
    }

    Button {
        objectName: "_addProfile"
        visible: !root._showForm
        text: "Add Profile"
        iconName: Icons.plus
        variant: Button.Variant.Outlined
        onClicked: root._showForm = true
    }

    Column {
        objectName: "_profileForm"
        visible: root._showForm
        width: parent.width
        spacing: 12

        RowLayout {
            width: parent.width
            spacing: 12
            Input {
                id: _profNameInput
                objectName: "_profNameInput"
                Layout.fillWidth: true
                Layout.alignment: Qt.AlignTop
                label: "Name"
                placeholderText: "Production"
                onTextChanged: root._newName = text
            }
            ColorPicker {
                id: _profColor
                objectName: "_profColor"
                Layout.preferredWidth: 180
                Layout.alignment: Qt.AlignTop
                label: "Color"
                // String() of an opaque colour is "#rrggbb" in lower case.
                onColorPicked: (c) => root._newColor = String(c)
            }
            // The picker sets its own colour on a pick; the Binding element
            // brings it back to the form's colour after every reset or edit.
            Binding {
                target: _profColor
                property: "color"
                value: root._newColor
            }
        }

        Text {
            text: "Rules"
            textFormat: Text.PlainText
            color: Theme.textSecondary
            font.family: Theme.fontFamily
            font.pixelSize: Theme.textSm
            font.weight: Theme.weightSemibold
        }

        Repeater {
            model: [
                { label: "Read-only (block all write operations)", prop: "_newReadOnly" },
                { label: "Confirm DELETE", prop: "_newConfDel" },
                { label: "Confirm DROP", prop: "_newConfDrop" },
                { label: "Confirm TRUNCATE", prop: "_newConfTrunc" },
                { label: "Confirm UPDATE without WHERE", prop: "_newConfUpdNoWh" },
                { label: "Allow Live Share on connections using this profile", prop: "_newAllowShare" }
            ]
            Toggle {
                id: _rule
                required property var modelData
                objectName: "rule:" + modelData.prop
                text: modelData.label
                // Clicks assign `checked`: the Binding element keeps the
                // toggle following the form after a reset or an edit.
                Binding {
                    target: _rule
                    property: "checked"
                    value: Boolean(root[_rule.modelData.prop])
                }
                onCheckedChanged: {
                    if (Boolean(root[modelData.prop]) !== checked)
                        root[modelData.prop] = checked
                }
            }
        }

        Divider {}

        RowLayout {
            width: parent.width
            spacing: 8
            Item {
                Layout.fillWidth: true
            }
            Button {
                objectName: "_profileCancel"
                text: "Cancel"
                variant: Button.Variant.Ghost
                onClicked: root._resetForm()
            }
            Button {
                objectName: "_profileSave"
                text: root._editingId !== "" ? "Update" : "Save"
                enabled: root._newName.trim() !== ""
                onClicked: root._save()
            }
        }
    }
}
