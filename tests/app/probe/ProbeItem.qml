import QtQuick

// A root object that is not a window: nothing is ever shown.
Item {}
