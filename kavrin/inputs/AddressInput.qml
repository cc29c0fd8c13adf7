pragma ComponentBehavior: Bound
import QtQuick
import Kavrin

// A postal address in five fields. The host assigns `address` (a new map each
// time); the form reports every typed change as a map of all five texts. An
// assignment fills all five fields first and then reports at most once, just
// after, so a host never sees a map that mixes the old address with the new.
Item {
    id: root

    property var address: ({ street: "", city: "", state: "", zip: "", country: "" })

    signal addressEdited(var addr)

    property bool _assigning: false
    property bool _pending: false

    implicitWidth: 360
    implicitHeight: _col.implicitHeight

    function _text(v) {
        return v === null || v === undefined ? "" : String(v)
    }

    function _current() {
        return { street: _street.text, city: _city.text, state: _state.text,
                 zip: _zip.text, country: _country.text }
    }

    function _fieldEdited() {
        if (!_assigning)
            root.addressEdited(_current())
    }

    function _show() {
        const a = root.address
        if (a === null || a === undefined)
            return
        const before = JSON.stringify(_current())
        _assigning = true
        _street.text = _text(a.street)
        _city.text = _text(a.city)
        _state.text = _text(a.state)
        _zip.text = _text(a.zip)
        _country.text = _text(a.country)
        _assigning = false
        // Reported once the assignment is over, so a host that writes each
        // map back into `address` does not write it from within its own write.
        if (JSON.stringify(_current()) !== before) {
            _pending = true
            Qt.callLater(_flush)
        }
    }

    function _flush() {
        if (!_pending)
            return
        _pending = false
        root.addressEdited(_current())
    }

    onAddressChanged: _show()
    Component.onCompleted: _show()

    Column {
        id: _col
        objectName: "_col"
        width: root.width
        spacing: Theme.sp2

        Input {
            id: _street
            objectName: "_street"
            width: _col.width
            placeholderText: "Street address"
            onTextChanged: root._fieldEdited()
        }

        Row {
            spacing: Theme.sp2

            Input {
                id: _city
                objectName: "_city"
                width: 0.6 * _col.width - Theme.sp1
                placeholderText: "City"
                onTextChanged: root._fieldEdited()
            }

            Input {
                id: _state
                objectName: "_state"
                width: 0.4 * _col.width - Theme.sp1
                placeholderText: "State / Province"
                onTextChanged: root._fieldEdited()
            }
        }

        Row {
            spacing: Theme.sp2

            Input {
                id: _zip
                objectName: "_zip"
                width: 0.35 * _col.width - Theme.sp1
                placeholderText: "ZIP / Postal"
                onTextChanged: root._fieldEdited()
            }

            Input {
                id: _country
                objectName: "_country"
                width: 0.65 * _col.width - Theme.sp1
                placeholderText: "Country"
                onTextChanged: root._fieldEdited()
            }
        }
    }
}
