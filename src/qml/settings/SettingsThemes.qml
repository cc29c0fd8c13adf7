pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Layouts
import QtCore
import Kavrin
import Vorla
import "settingschoices.js" as Choices

// THEMES: every theme of the store with the active one marked, and the
// inline form that makes or edits one. The section only changes which theme
// is active; the main window applies it. The file dialogs cover the whole
// home screen, so its owner opens them (`exportRequested`, `importRequested`)
// and hands the chosen file back (`_exportTo`, `_importFrom`).
SettingsSection {
    id: root

    // Where the delete confirmation is laid over.
    property Item overlayParent: null

    signal exportRequested(url suggested)
    signal importRequested()

    // What the rows show of each theme, kept in place: a change of the list
    // updates, adds or drops only the rows that changed, so an import makes
    // one row rather than all of them again.
    ListModel {
        id: _rowModel
    }

    function _syncRows() {
        const list = ThemeManager.themes
        for (let i = 0; i < list.length; ++i) {
            const t = list[i]
            const row = {
                themeId: String(t.id),
                name: t.name === undefined || t.name === null ? "" : String(t.name),
                builtin: t.builtin === true,
                primary: t.primary === undefined || t.primary === null ? "" : String(t.primary)
            }
            if (i >= _rowModel.count) {
                _rowModel.append(row)
                continue
            }
            const had = _rowModel.get(i)
            if (had.themeId !== row.themeId || had.name !== row.name || had.builtin !== row.builtin
                    || had.primary !== row.primary)
                _rowModel.set(i, row)
        }
        if (_rowModel.count > list.length)
            _rowModel.remove(list.length, _rowModel.count - list.length)
    }

    Connections {
        target: ThemeManager
        function onThemesChanged() { root._syncRows() }
    }
    Component.onCompleted: _syncRows()

    property bool _showForm: false
    property string _editingId: ""
    property var _editingTheme: ({})
    property string _exportingId: ""
    property string _pendingDeleteId: ""
    property string _pendingDeleteName: ""

    function _openCreate() {
        _editingId = ""
        _editingTheme = {}
        _showForm = true
        _formSlot.active = true
    }

    function _openEdit(theme) {
        _editingId = String(theme.id)
        _editingTheme = theme
        _showForm = true
        _formSlot.active = true
    }

    function _resetForm() {
        _showForm = false
        _editingId = ""
        _editingTheme = {}
    }

    function _saved(draft) {
        if (_editingId !== "")
            ThemeManager.updateTheme(_editingId, draft)
        else
            ThemeManager.addTheme(draft)
        // A new or inactive theme's preview must not stay on screen while
        // another theme is marked active; the active one's save re-applies
        // itself through the store.
        if (_editingId === "" || _editingId !== ThemeManager.activeThemeId) {
            Theme.reset()
            Theme.load(ThemeManager.activeThemeColors())
        }
        _resetForm()
    }

    function _askExport(id, name) {
        _exportingId = id
        exportRequested(StandardPaths.writableLocation(StandardPaths.DocumentsLocation) + "/"
                        + Choices.themeFileName(name))
    }

    function _exportTo(file) {
        if (ThemeManager.exportTheme(_exportingId, file))
            _showAlert(Alert.Type.Success, "Theme exported successfully.")
        else
            _showAlert(Alert.Type.Error, "Export failed. " + FileWrites.lastFailure())
    }

    function _importFrom(file) {
        const result = ThemeManager.importTheme(file)
        _showAlert(result.success ? Alert.Type.Success : Alert.Type.Error, String(result.message))
    }

    function _askDelete(id, name) {
        _pendingDeleteId = id
        _pendingDeleteName = name
        const ask = _deleteSlot.get()
        ask.dialogMessage = "\"" + _pendingDeleteName + "\" will be permanently removed."
        ask.open()
    }

    function _showAlert(type, message) {
        _themeAlert.type = type
        _themeAlert.message = message
        _themeAlert.visible = true
    }

    function hideAlert() {
        _themeAlert.visible = false
    }

    // One of a row's action places: it keeps its size with its button
    // hidden, so the buttons of every row stand in the same columns, and a
    // hidden button leaves no tooltip behind.
    component ThemeSlot: Item {
        id: _slot
        property Item row
        property string tip: ""
        property string icon: ""
        property bool shown: true
        signal activated()
        Layout.preferredWidth: row ? row._slotW : 0
        Layout.preferredHeight: row ? row._slotH : 0
        Tooltip {
            objectName: "_slotTip"
            anchors.fill: parent
            text: _slot.shown ? _slot.tip : ""
            Button {
                objectName: "_slotButton"
                visible: _slot.shown
                iconName: _slot.icon
                iconOnly: true
                variant: Button.Variant.Ghost
                onClicked: _slot.activated()
            }
        }
    }

    // The heading shares its row with the import button.
    showHeading: false

    RowLayout {
        width: parent.width
        spacing: 4
        SectionHeading {
            objectName: "_themesHeading"
            text: root.heading
        }
        Item { Layout.fillWidth: true }
        Tooltip {
            visible: !root._showForm
            text: "Import theme"
            Button {
                objectName: "_themeImportBtn"
                iconName: Icons.downloadSimple
                iconOnly: true
                variant: Button.Variant.Ghost
                onClicked: root.importRequested()
            }
        }
    }

    Alert {
        id: _themeAlert
        objectName: "_themeAlert"
        width: parent.width
        visible: false
    }

    Column {
        objectName: "_themeRows"
        width: parent.width
        spacing: 4

        Repeater {
            model: _rowModel
            RowLayout {
                id: _row
                required property string themeId
                required property string name
                required property bool builtin
                required property string primary
                readonly property bool active: themeId === ThemeManager.activeThemeId
                readonly property real _slotW: _themeExportBtn.implicitWidth
                readonly property real _slotH: _themeExportBtn.implicitHeight
                objectName: "themeRow:" + themeId
                width: parent.width
                spacing: 10

                Rectangle {
                    objectName: "_swatch"
                    Layout.preferredWidth: 10
                    Layout.preferredHeight: 10
                    radius: 5
                    color: _row.primary !== "" ? _row.primary : Theme.border
                }
                SettingsText {
                    objectName: "_themeName"
                    Layout.fillWidth: true
                    text: _row.name
                    maximumLineCount: 1
                    elide: Text.ElideRight
                }
                Text {
                    objectName: "_activeMark"
                    text: "active"
                    textFormat: Text.PlainText
                    opacity: _row.active ? 1 : 0
                    color: Theme.primary
                    font.family: Theme.fontFamily
                    font.pixelSize: Theme.textXs
                    font.weight: Theme.weightSemibold
                }
                ThemeSlot {
                    row: _row
                    objectName: "_activateSlot"
                    tip: "Activate"
                    icon: Icons.checkCircle
                    shown: !_row.active
                    onActivated: ThemeManager.setActiveTheme(_row.themeId)
                }
                Tooltip {
                    objectName: "_exportSlot"
                    text: "Export theme"
                    Button {
                        id: _themeExportBtn
                        objectName: "_themeExportBtn"
                        iconName: Icons.uploadSimple
                        iconOnly: true
                        variant: Button.Variant.Ghost
                        onClicked: root._askExport(_row.themeId, _row.name)
                    }
                }
                ThemeSlot {
                    row: _row
                    objectName: "_editSlot"
                    tip: "Edit theme"
                    icon: Icons.pencilSimple
                    shown: !_row.builtin
                    onActivated: root._openEdit(ThemeManager.themeById(_row.themeId))
                }
                ThemeSlot {
                    row: _row
                    objectName: "_deleteSlot"
                    tip: "Delete theme"
                    icon: Icons.trash
                    shown: !_row.builtin
                    onActivated: root._askDelete(_row.themeId, _row.name)
                }
            }
        }
    }

    Button {
        objectName: "_newThemeBtn"
        visible: !root._showForm
        text: "New Theme"
        iconName: Icons.plus
        variant: Button.Variant.Outlined
        onClicked: root._openCreate()
    }

    // Made the first time a theme is created or edited, then kept.
    Loader {
        id: _formSlot
        objectName: "_themeFormSlot"
        active: false
        width: parent.width
        visible: root._showForm
        source: "ThemeEditorForm.qml"
        onLoaded: {
            item.width = Qt.binding(() => _formSlot.width)
            item.isEditing = Qt.binding(() => root._editingId !== "")
            item.initialTheme = Qt.binding(() => root._editingTheme)
            item.saved.connect(root._saved)
            item.cancelled.connect(root._resetForm)
        }
    }

    OnFirstUse {
        id: _deleteSlot
        parentItem: root.overlayParent ? root.overlayParent : root
        component: ConfirmDialog {
            objectName: "_deleteThemeDialog"
            z: 2
            dialogTitle: "Delete theme?"
            confirmText: "Delete"
            isDestructive: true
            onConfirmed: ThemeManager.removeTheme(root._pendingDeleteId)
        }
    }
}
