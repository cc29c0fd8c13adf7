import QtQuick
import Kavrin

// The scenes of the view benchmarks; make(name) replaces the current one.
Item {
    id: h
    width: 1000
    height: 700

    property var rows: []
    property var cols: []
    property string bigText: ""
    property Item view: null
    property string stored: ""
    property int picks: 0

    // n rows of ncols columns: a number in the first, short texts after it.
    function build(n, ncols) {
        const c = [], a = []
        for (let j = 0; j < ncols; ++j)
            c.push({ key: "c" + j, label: "Column " + j, sortable: true, width: 110 })
        for (let i = 0; i < n; ++i) {
            const r = {}
            for (let j = 0; j < ncols; ++j)
                r["c" + j] = j === 0 ? (i * 7919) % n : "v" + ((i * 31 + j * 17) % 997)
            a.push(r)
        }
        cols = c
        rows = a
    }

    // About 1 MB of words.
    function buildText() {
        const words = ["select", "from", "where", "group", "order", "limit", "join", "value"]
        const parts = []
        let len = 0
        for (let i = 0; len < 1048576; ++i) {
            const w = words[i % words.length] + (i % 13)
            parts.push(w)
            len += w.length + 1
        }
        bigText = parts.join(" ")
    }

    function drop() {
        if (view) {
            view.destroy()
            view = null
        }
    }

    readonly property var scenes: ({
        table: tableC, tablePeer: tablePeerC, dataGrid: dataGridC, gridPeer: gridPeerC,
        scrollArea: scrollAreaC, flickPeer: flickPeerC,
        pickers: pickersC, cards: cardsC, entries: entriesC, listRows: listRowsC,
        buttonsPeer: buttonsPeerC
    })

    function make(name) {
        drop()
        view = scenes[name].createObject(h)
        return view
    }

    // One health poll: a new 40-sample array for every card.
    function poll(round) {
        const grid = view
        for (let i = 0; i < grid.children.length; ++i) {
            const card = grid.children[i]
            if (card.sparkData === undefined)
                continue
            const a = []
            for (let j = 0; j < 40; ++j)
                a.push(Math.sin((j + round + i) / 5) * 50 + 50)
            card.sparkData = a
            card.metricValue = String(a[39].toFixed(1))
        }
    }

    Component {
        id: tableC
        Table {
            width: h.width
            height: h.height
            columns: h.cols
            rows: h.rows
        }
    }

    Component {
        id: tablePeerC
        ListView {
            width: h.width
            height: h.height
            model: h.rows
            delegate: Row {
                id: peerRow
                required property var modelData
                height: 44
                Repeater {
                    model: h.cols
                    Text {
                        required property var modelData
                        width: 110
                        height: 44
                        verticalAlignment: Text.AlignVCenter
                        text: String(peerRow.modelData[modelData.key])
                        textFormat: Text.PlainText
                        font.family: Theme.fontFamily
                        font.pixelSize: Theme.textSm
                    }
                }
            }
        }
    }

    Component {
        id: dataGridC
        DataGrid {
            width: h.width
            height: h.height
            columns: h.cols
            rows: h.rows
        }
    }

    // Every row built, as the data grid does: plain rectangles with one
    // plain text per cell, nothing else.
    Component {
        id: gridPeerC
        Column {
            width: h.width
            Repeater {
                model: h.rows.length
                Rectangle {
                    id: peerGridRow
                    required property int index
                    readonly property var row: h.rows[index]
                    width: h.cols.length * 110
                    height: 44
                    color: index % 2 ? Theme.background : Theme.surface
                    Repeater {
                        model: h.cols.length
                        Text {
                            required property int index
                            x: index * 110
                            width: 110
                            height: 44
                            verticalAlignment: Text.AlignVCenter
                            text: String(peerGridRow.row[h.cols[index].key])
                            textFormat: Text.PlainText
                            font.family: Theme.fontFamily
                            font.pixelSize: Theme.textSm
                        }
                    }
                }
            }
        }
    }

    Component {
        id: scrollAreaC
        ScrollArea {
            width: h.width
            height: h.height
            Text {
                width: parent.width
                wrapMode: Text.Wrap
                text: h.bigText
                textFormat: Text.PlainText
                font.family: Theme.fontFamilyMono
                font.pixelSize: Theme.textSm
            }
        }
    }

    Component {
        id: flickPeerC
        Flickable {
            width: h.width
            height: h.height
            clip: true
            contentWidth: width
            contentHeight: peerText.height
            Text {
                id: peerText
                width: parent.width
                wrapMode: Text.Wrap
                text: h.bigText
                textFormat: Text.PlainText
                font.family: Theme.fontFamilyMono
                font.pixelSize: Theme.textSm
            }
        }
    }

    Component {
        id: pickersC
        Grid {
            columns: 4
            spacing: 8
            Repeater {
                model: 31
                ColorPicker {
                    required property int index
                    width: 200
                    label: "Colour " + index
                    color: Qt.hsva(index / 31, 0.6, 0.9, 1)
                    onColorPicked: (c) => { h.stored = String(c); h.picks += 1 }
                }
            }
        }
    }

    Component {
        id: cardsC
        Grid {
            columns: 4
            spacing: 8
            Repeater {
                model: 8
                MetricCard {
                    required property int index
                    cardLabel: "Metric " + index
                    delta: index - 3
                    deltaLabel: "vs prev"
                    sparkData: [1, 2, 3]
                }
            }
        }
    }

    Component {
        id: entriesC
        ListView {
            width: 320
            height: h.height
            model: 1000
            delegate: SidebarEntry {
                required property int index
                width: ListView.view.width
                label: "SELECT * FROM orders WHERE id = " + index
                detail: (index % 90) + " ms · " + (index * 3) + " rows"
                severity: index % 7 === 0 ? "error" : ""
                actionIcon: Icons.trash
                actionTooltip: "Remove"
            }
        }
    }

    // The four icon buttons of every row alone.
    Component {
        id: buttonsPeerC
        Column {
            Repeater {
                model: 200
                Row {
                    spacing: 4
                    Button { iconOnly: true; iconName: Icons.plugs; size: Button.Size.Sm; variant: Button.Variant.Ghost }
                    Button { iconOnly: true; iconName: Icons.fileCsv; size: Button.Size.Sm; variant: Button.Variant.Ghost }
                    Button { iconOnly: true; iconName: Icons.pencilSimple; size: Button.Size.Sm; variant: Button.Variant.Ghost }
                    Button { iconOnly: true; iconName: Icons.trash; size: Button.Size.Sm; variant: Button.Variant.Ghost }
                }
            }
        }
    }

    Component {
        id: listRowsC
        Column {
            width: h.width
            Repeater {
                model: 200
                ListRow {
                    required property int index
                    width: 900
                    title: "Connection " + index
                    subtitle: "db" + index + ".internal:5432 · changed today"
                    Rectangle {
                        width: 60
                        height: 20
                        radius: 10
                        color: Theme.primarySubtle
                        Text { anchors.centerIn: parent; text: "PostgreSQL"; font.pixelSize: Theme.textXs }
                    }
                    Button { iconOnly: true; iconName: Icons.plugs; size: Button.Size.Sm; variant: Button.Variant.Ghost }
                    Button { iconOnly: true; iconName: Icons.fileCsv; size: Button.Size.Sm; variant: Button.Variant.Ghost }
                    Button { iconOnly: true; iconName: Icons.pencilSimple; size: Button.Size.Sm; variant: Button.Variant.Ghost }
                    Button { iconOnly: true; iconName: Icons.trash; size: Button.Size.Sm; variant: Button.Variant.Ghost }
                }
            }
        }
    }
}
