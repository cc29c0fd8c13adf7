pragma ComponentBehavior: Bound

import QtQuick

// A screen, page, dialog or pane that is not on the first frame: made inside
// `parentItem` the first time `get()` asks for it, then kept. `object` reads
// null until then, so callers that only look (a closing window flushing a
// screen, a handler feeding an open dialog) never make it.
//
// Give it `source`, a document of its own, as Qt.resolvedUrl("…") (a bare
// relative URL would be taken relative to this file), with `properties` for
// the new object (Qt.binding() for a binding): the document and every module
// it imports are then loaded only at that moment. An inline `component` is
// simpler to write but has its type loaded with the enclosing document, so it
// suits small parts of modules that the first frame loads anyway.
//
// `made` comes once, with the new object, before `get()` returns it: a
// handler there wires the object's signals up without a Connections object
// waiting on the first frame for each slot.
QtObject {
    id: slot

    signal made(QtObject object)

    property Component component
    property url source
    property var properties: ({})
    property Item parentItem
    property QtObject object: null

    function get() {
        if (!object) {
            const maker = component ? component : Qt.createComponent(source)
            object = maker.createObject(parentItem, properties)
            if (!object)
                console.warn("OnFirstUse:", maker.errorString())
            else
                slot.made(object)
        }
        return object
    }
}
