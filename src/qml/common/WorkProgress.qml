pragma ComponentBehavior: Bound

import QtQuick
import Kavrin
import "qrc:/qt/qml/Kavrin/NumberFormat.js" as NumberFormat

// The rows a long piece of work on the thread pool has done, with a Cancel:
// shown while its task runs past half a second. Before the work knows its
// rows in all (a file still being read) it says the rows so far.
Row {
    id: root

    // A ResultTask, or null.
    property QtObject task: null
    // What the work does, before the rows: "Exporting".
    property string verb: ""

    signal cancelRequested()

    visible: !!task && task.showProgress
    spacing: Theme.sp2

    ProgressBar {
        anchors.verticalCenter: parent.verticalCenter
        width: 96
        size: ProgressBar.Size.Sm
        indeterminate: !!root.task && root.task.rowsTotal <= 0
        value: root.task && root.task.rowsTotal > 0 ? root.task.rowsDone / root.task.rowsTotal : 0
    }
    Text {
        objectName: "workProgressText"
        anchors.verticalCenter: parent.verticalCenter
        text: !root.task ? ""
              : root.task.rowsTotal > 0 ? root.verb + " " + NumberFormat.grouped(root.task.rowsDone, 0) + " of "
                                          + NumberFormat.grouped(root.task.rowsTotal, 0) + " rows"
              : root.verb + " " + NumberFormat.grouped(root.task.rowsDone, 0) + " rows"
        textFormat: Text.PlainText
        color: Theme.textSecondary
        font.family: Theme.fontFamily
        font.pixelSize: Theme.textSm
    }
    Button {
        objectName: "workProgressCancel"
        anchors.verticalCenter: parent.verticalCenter
        size: Button.Size.Sm
        variant: Button.Variant.Ghost
        text: "Cancel"
        Accessible.name: "Cancel " + root.verb.toLowerCase()
        onClicked: root.cancelRequested()
    }
}
