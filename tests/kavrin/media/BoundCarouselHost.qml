pragma ComponentBehavior: Bound
import QtQuick
import Kavrin

// A host document under the bound pragma: its slide delegate takes its
// entry through required properties.
Carousel {
    id: host
    width: 300
    height: 200
    model: ["a", "b", "c"]
    delegate: Rectangle {
        required property var modelData
        required property int index
        objectName: "slide" + index
        color: "#336699"
        Text { text: parent.modelData + "@" + parent.index; textFormat: Text.PlainText }
    }
}
