pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls.Basic as QQC
import QtQuick.Templates as T
import Kavrin
import "keyactions.js" as KeyActions

// A grid of square thumbnails; a click opens the image larger in a modal
// lightbox with its caption and buttons to the neighbouring images. It
// loads pictures only through its image elements, from the sources given.
Item {
    id: root

    property var images: []
    property int columns: 3
    property real thumbSize: 120
    property real gap: Theme.sp2

    property int _lightbox: -1
    readonly property Item _overlay: T.Overlay.overlay

    readonly property int _n: Array.isArray(images) ? images.length : 0
    readonly property int _cols: Math.max(1, columns)
    readonly property var _current: _lightbox >= 0 && _lightbox < _n ? _entry(_lightbox) : ({})
    readonly property string _caption: _text(_current.caption)

    implicitWidth: _cols * (thumbSize + gap) - gap
    implicitHeight: _n === 0 ? 0 : Math.ceil(_n / _cols) * (thumbSize + gap) - gap

    function _entry(i) {
        const e = images[i]
        return e !== null && typeof e === "object" ? e : ({})
    }
    function _text(v) {
        return v === undefined || v === null ? "" : String(v)
    }

    // A shorter list can leave the open index behind: the lightbox closes
    // rather than show an image that is gone.
    onImagesChanged: if (_lightbox >= (Array.isArray(images) ? images.length : 0)) _lightbox = -1
    on_LightboxChanged: _sync()
    // An index set before the gallery is in a window opens the lightbox as
    // soon as there is an overlay to open it on.
    on_OverlayChanged: _sync()

    // The lightbox is made on its first use and kept (a Loader cannot make
    // a component declared under the bound pragma in 6.4).
    property QtObject _box: null

    // The thumbnail that opened the lightbox from the keyboard takes the keys
    // back when it closes.
    property int _opener: -1
    function _open(i) {
        _opener = i
        _lightbox = i
    }
    // Arrow keys between thumbnails: a column left or right, a row up or
    // down, Home and End to the first and last.
    function _thumbKey(event, i) {
        const k = event.key
        let j = i
        if (k === Qt.Key_Left)
            j = i - 1
        else if (k === Qt.Key_Right)
            j = i + 1
        else if (k === Qt.Key_Up)
            j = i - _cols
        else if (k === Qt.Key_Down)
            j = i + _cols
        else if (k === Qt.Key_Home)
            j = 0
        else if (k === Qt.Key_End)
            j = _n - 1
        else
            return
        event.accepted = true
        const t = _thumbs.itemAt(Math.max(0, Math.min(_n - 1, j)))
        if (t)
            t.forceActiveFocus(Qt.TabFocusReason)
    }

    function _sync() {
        if (_lightbox >= 0) {
            if (!_box)
                _box = _boxComponent.createObject(root)
            if (!_overlay)
                return
            if (_box.parent !== _overlay)
                _box.parent = _overlay
            if (!_box.opened)
                _box.open()
        } else if (_box && _box.visible) {
            _box.close()
        }
    }

    Repeater {
        id: _thumbs
        objectName: "_thumbs"
        model: root.images
        delegate: Rectangle {
            id: thumb
            required property int index
            objectName: "_thumb" + index
            x: (index % root._cols) * (root.thumbSize + root.gap)
            y: Math.floor(index / root._cols) * (root.thumbSize + root.gap)
            width: root.thumbSize
            height: root.thumbSize
            color: Theme.panel
            radius: Theme.radiusMd
            clip: true
            activeFocusOnTab: true
            Accessible.role: Accessible.Button
            Accessible.name: root._text(root._entry(index).caption) !== "" ? root._text(root._entry(index).caption)
                : "Image " + (index + 1) + " of " + root._n
            Accessible.focusable: true
            Keys.onPressed: event => {
                if (KeyActions.activates(event))
                    root._open(thumb.index)
                else
                    root._thumbKey(event, thumb.index)
            }
            Image {
                objectName: "_thumbImage"
                anchors.fill: parent
                source: root._text(root._entry(thumb.index).src)
                fillMode: Image.PreserveAspectCrop
                smooth: true
            }
            Rectangle {
                objectName: "_shade"
                anchors.fill: parent
                radius: Theme.radiusMd
                color: _thumbHover.hovered ? Qt.rgba(0, 0, 0, 0.25) : Qt.rgba(0, 0, 0, 0)
                Behavior on color { ColorAnimation { duration: Theme.durationFast } }
            }
            // Inside the clipped square: the ring lies on its edge.
            FocusRing {
                objectName: "_focusRing"
                gap: 0
                shapeRadius: Theme.radiusMd
            }
            HoverHandler { id: _thumbHover }
            MouseArea {
                anchors.fill: parent
                cursorShape: Qt.PointingHandCursor
                onClicked: {
                    root._opener = -1
                    root._lightbox = thumb.index
                }
            }
        }
    }

    Component {
        id: _boxComponent
        QQC.Popup {
            objectName: "_box"
            readonly property Item _overlay: root._overlay
            modal: true
            focus: true
            padding: 0
            closePolicy: QQC.Popup.CloseOnEscape | QQC.Popup.CloseOnPressOutside
            width: _overlay ? Math.min(0.9 * _overlay.width, 800) : 600
            height: _overlay ? Math.min(0.9 * _overlay.height, 600) : 500
            x: _overlay ? (_overlay.width - width) / 2 : 0
            y: _overlay ? (_overlay.height - height) / 2 : 0
            onClosed: {
                root._lightbox = -1
                const t = root._opener >= 0 ? _thumbs.itemAt(root._opener) : null
                root._opener = -1
                if (t)
                    t.forceActiveFocus(Qt.TabFocusReason)
            }

            background: Rectangle {
                color: Theme.background
                radius: Theme.radiusLg
                border.width: 1
                border.color: Theme.border
            }

            // Left and Right step through the images; Escape closes.
            contentItem: Item {
                focus: true
                Accessible.role: Accessible.Dialog
                Accessible.name: root._caption !== "" ? root._caption : "Image " + (root._lightbox + 1) + " of " + root._n
                Keys.onPressed: event => {
                    if (event.key === Qt.Key_Left && root._lightbox > 0) {
                        event.accepted = true
                        root._lightbox = root._lightbox - 1
                    } else if (event.key === Qt.Key_Right && root._lightbox < root._n - 1) {
                        event.accepted = true
                        root._lightbox = root._lightbox + 1
                    }
                }
                Image {
                    id: _large
                    objectName: "_large"
                    anchors.fill: parent
                    anchors.leftMargin: Theme.sp4
                    anchors.topMargin: Theme.sp4
                    anchors.rightMargin: Theme.sp4
                    anchors.bottomMargin: root._caption !== "" ? Theme.sp4 + 28 : Theme.sp4 + Theme.sp4
                    source: root._lightbox >= 0 ? root._text(root._current.src) : ""
                    fillMode: Image.PreserveAspectFit
                    smooth: true
                }
                Text {
                    objectName: "_caption"
                    visible: root._caption !== ""
                    anchors.horizontalCenter: parent.horizontalCenter
                    anchors.bottom: parent.bottom
                    anchors.bottomMargin: Theme.sp3
                    text: root._caption
                    textFormat: Text.PlainText
                    maximumLineCount: 1
                    color: Theme.textSecondary
                    font.family: Theme.fontFamily
                    font.pixelSize: Theme.textSm
                }

                component StepDisc: Rectangle {
                    id: disc
                    property string glyph: ""
                    property string label: ""
                    signal activated()
                    activeFocusOnTab: true
                    Accessible.role: Accessible.Button
                    Accessible.name: label
                    Accessible.focusable: true
                    Keys.onPressed: event => {
                        if (KeyActions.activates(event))
                            disc.activated()
                    }
                    FocusRing {
                        objectName: "_focusRing"
                        shapeRadius: 18
                    }
                    width: 36
                    height: 36
                    radius: 18
                    anchors.verticalCenter: parent.verticalCenter
                    color: Theme.surface
                    opacity: 0.9
                    Text {
                        anchors.centerIn: parent
                        text: disc.glyph
                        color: Theme.textPrimary
                        font.pixelSize: 20
                    }
                    MouseArea {
                        anchors.fill: parent
                        onClicked: disc.activated()
                    }
                }

                StepDisc {
                    objectName: "_prev"
                    anchors.left: parent.left
                    anchors.leftMargin: Theme.sp2
                    visible: root._lightbox > 0
                    glyph: "\u2039"
                    label: "Previous image"
                    onActivated: root._lightbox = Math.max(0, root._lightbox - 1)
                }
                StepDisc {
                    objectName: "_next"
                    anchors.right: parent.right
                    anchors.rightMargin: Theme.sp2
                    visible: root._lightbox >= 0 && root._lightbox < root._n - 1
                    glyph: "\u203a"
                    label: "Next image"
                    onActivated: root._lightbox = Math.min(root._n - 1, root._lightbox + 1)
                }
            }
        }
    }
}
