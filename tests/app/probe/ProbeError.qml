import QtQuick

// A document with an error: the engine ends up without a root object.
Item {
    NoSuchProbeType {}
}
