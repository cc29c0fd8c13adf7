import QtQuick
import QtQuick.Controls
import Kavrin

ApplicationWindow {
    id: root

    width: 1280
    height: 800
    minimumWidth: 960
    minimumHeight: 600
    visible: true
    title: "vorla"
}
