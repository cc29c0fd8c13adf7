.pragma library

// The modal shields shown in any window, oldest first. Only the newest one of
// each window lays its scrim over the window and keeps the keys in its
// surface: a surface opened over another one covers that one as well, and
// once it closes the one beneath takes the window back.

var _shown = []

function add(shield) {
    if (_shown.indexOf(shield) < 0)
        _shown.push(shield)
    _restack()
}

function remove(shield) {
    const at = _shown.indexOf(shield)
    if (at >= 0)
        _shown.splice(at, 1)
    shield._top = false
    _restack()
}

// For a shield being destroyed: out of the stack, without touching it.
function forget(shield) {
    const at = _shown.indexOf(shield)
    if (at < 0)
        return
    _shown.splice(at, 1)
    _restack()
}

function _restack() {
    for (let i = 0; i < _shown.length; ++i) {
        let top = true
        for (let j = i + 1; j < _shown.length && top; ++j) {
            if (_shown[j]._win === _shown[i]._win)
                top = false
        }
        _shown[i]._top = top
    }
}
