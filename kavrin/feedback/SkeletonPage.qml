pragma ComponentBehavior: Bound
import QtQuick
import Kavrin

// A whole placeholder page of 44 skeletons: a top bar, a sidebar, a title,
// three stat cards, a content card and four list rows. Shown while
// `loading`; hiding it stops every sweep, showing it restarts them in step.
Item {
    id: root

    property bool loading: true

    visible: loading
    implicitWidth: 600
    implicitHeight: 500
    // The placeholders run past the page's size (as a long page runs past
    // the screen): cut at its edge, not drawn over the host's neighbours.
    clip: true

    Rectangle {
        id: _topBar
        objectName: "_topBar"
        width: root.width
        height: 56
        color: Theme.panel

        Row {
            x: Theme.sp5
            width: parent.width - 2 * Theme.sp5
            height: parent.height
            spacing: Theme.sp3

            Skeleton { width: 28; height: 28; anchors.verticalCenter: parent.verticalCenter }
            Skeleton { width: 80; height: 16; anchors.verticalCenter: parent.verticalCenter }
            Item { width: 1; height: 1 }
            Skeleton { width: 120; height: 28; anchors.verticalCenter: parent.verticalCenter }
            Skeleton { shape: Skeleton.Shape.Circle; width: 28; height: 28; anchors.verticalCenter: parent.verticalCenter }
        }
    }

    Row {
        y: _topBar.height
        width: root.width
        height: root.height - _topBar.height

        Column {
            objectName: "_sidebar"
            width: 180
            height: parent.height
            padding: Theme.sp3
            spacing: Theme.sp2

            Rectangle { width: 180 - 2 * Theme.sp3; height: 1; color: Theme.border }

            Repeater {
                model: 8

                Row {
                    id: _navRow
                    required property int index
                    padding: Theme.sp2
                    spacing: Theme.sp3
                    height: 34

                    Skeleton { width: 18; height: 18; anchors.verticalCenter: parent.verticalCenter }
                    Skeleton { width: 60 + (_navRow.index % 3) * 20; height: 13; anchors.verticalCenter: parent.verticalCenter }
                }
            }
        }

        Rectangle { width: 1; height: parent.height; color: Theme.border }

        Column {
            id: _main
            objectName: "_main"
            readonly property real contentWidth: width - 2 * Theme.sp6
            width: root.width - 181
            padding: Theme.sp6
            spacing: Theme.sp5

            Skeleton { width: 200; height: 24 }

            Row {
                objectName: "_stats"
                spacing: Theme.sp4

                Repeater {
                    model: 3

                    Rectangle {
                        id: _card
                        objectName: "_statCard"
                        required property int index
                        width: 140
                        height: 80
                        radius: Theme.radiusMd
                        color: Theme.panel

                        Column {
                            x: Theme.sp4
                            y: Theme.sp4
                            spacing: Theme.sp3

                            Skeleton { width: 60; height: 12 }
                            Skeleton { width: 80 + _card.index * 10; height: 28 }
                        }
                    }
                }
            }

            Rectangle {
                objectName: "_contentCard"
                width: _main.contentWidth
                height: 180
                radius: Theme.radiusMd
                color: Theme.panel

                Column {
                    id: _stack
                    readonly property real inner: _main.contentWidth - 2 * Theme.sp4
                    x: Theme.sp4
                    y: Theme.sp4
                    spacing: Theme.sp3

                    Skeleton { width: _stack.inner * 0.4; height: 16 }
                    Skeleton { width: _stack.inner * 0.9; height: 12 }
                    Skeleton { width: _stack.inner * 0.75; height: 12 }
                    Skeleton { width: _stack.inner * 0.85; height: 12 }
                    Skeleton { width: _stack.inner; height: 60 }
                }
            }

            Repeater {
                model: 4

                Rectangle {
                    id: _listRow
                    objectName: "_listRow"
                    required property int index
                    width: _main.contentWidth
                    height: 44
                    radius: Theme.radiusSm
                    color: Theme.panel

                    Row {
                        x: Theme.sp4
                        width: parent.width - 2 * Theme.sp4
                        height: parent.height
                        spacing: Theme.sp3

                        Skeleton { shape: Skeleton.Shape.Circle; width: 28; height: 28; anchors.verticalCenter: parent.verticalCenter }

                        Column {
                            anchors.verticalCenter: parent.verticalCenter
                            spacing: 6

                            Skeleton { width: 100 + _listRow.index * 20; height: 12 }
                            Skeleton { width: 60 + _listRow.index * 10; height: 10 }
                        }
                    }
                }
            }
        }
    }
}
