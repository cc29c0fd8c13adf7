import QtQml
import Kavrin

// Puts a colour theme on the library's tokens. Start-up makes one before the
// window, so that the window's objects bind to the theme's colours once
// instead of being worked out again when the window applies the theme.
QtObject {
    function apply(colors) {
        Theme.reset()
        Theme.load(colors)
    }
}
