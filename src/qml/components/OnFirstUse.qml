pragma ComponentBehavior: Bound

import QtQuick

// A screen, page, dialog or pane that is not on the first frame: made from
// `component` inside `parentItem` the first time `get()` asks for it, then
// kept. `object` reads null until then, so callers that only look (a closing
// window flushing a screen, a handler feeding an open dialog) never make it.
QtObject {
    property Component component
    property Item parentItem
    property QtObject object: null

    function get() {
        if (!object)
            object = component.createObject(parentItem)
        return object
    }
}
