import QtQuick
import Kavrin

// Every host text of the specialised text inputs fed from one hostile
// string; each instance tagged with its component's name.
Flow {
    id: root
    property string h: ""
    width: 1600
    spacing: 4

    MentionInput { objectName: "MentionInput"; placeholderText: root.h }
    MentionInput { objectName: "MentionInput"; suggestions: [root.h, "b"]; mentionOpen: true }
    RatingInput { objectName: "RatingInput"; label: root.h }
    InlineEdit { objectName: "InlineEdit"; placeholder: root.h }
    InlineEdit { objectName: "InlineEdit"; editValue: root.h }
    KeybindingInput { objectName: "KeybindingInput"; placeholder: root.h }
    KeybindingInput { objectName: "KeybindingInput"; keybinding: root.h }
    Item { width: 400; height: 160 }
}
