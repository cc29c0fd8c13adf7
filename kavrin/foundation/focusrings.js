.pragma library

// The keyboard focus ring of a control, made the first time the keys bring
// the focus to it: a screen holds many controls and most never see a ring,
// while a ring made with each of them is an item and its bindings apiece.
// The control keeps what this returns (and calls again only while it holds
// none); the ring shows and hides itself from then on.
//
//   on_KeyFocusedChanged: if (_keyFocused && !_focusRing)
//       _focusRing = FocusRings.make(_box, { target: root, opacity: 0.5 })

let _component = null

function make(parent, props) {
    if (_component === null)
        _component = Qt.createComponent(Qt.resolvedUrl("FocusRing.qml"))
    const all = { objectName: "_focusRing" }
    for (const k in props)
        all[k] = props[k]
    return _component.createObject(parent, all)
}
