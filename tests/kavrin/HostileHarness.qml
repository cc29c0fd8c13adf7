import QtQuick
import Kavrin

// Every host text of the inputs, layout containers and data views fed from
// one hostile string, once as markup with a remote image and once with a
// line break. Each instance is tagged with its component's name; a pop-up's
// texts belong to the component that declares the pop-up.
Flow {
    id: root
    property string h: ""
    width: 1600
    spacing: 4

    SearchInput { objectName: "SearchInput"; placeholder: root.h; helper: root.h }
    SearchInput { objectName: "SearchInput"; errorText: root.h }
    NumberInput { objectName: "NumberInput"; label: root.h; helper: root.h }
    NumberInput { objectName: "NumberInput"; errorText: root.h }
    ColorPicker { objectName: "ColorPicker"; label: root.h; helper: root.h }
    ColorPicker { objectName: "ColorPicker"; errorText: root.h }
    PasswordInput { objectName: "PasswordInput"; label: root.h; placeholder: root.h; helper: root.h; showStrength: false }
    PasswordInput { objectName: "PasswordInput"; errorText: root.h }
    SidebarEntry { objectName: "SidebarEntry"; width: 200; label: root.h; detail: root.h }
    Accordion { objectName: "Accordion"; title: root.h }
    Accordion { objectName: "Accordion"; title: root.h; style: Accordion.Style.Section }
    Tabs { objectName: "Tabs"; model: [root.h, { label: root.h }] }
    Item {
        width: 200
        height: 80
        SidebarSection { objectName: "SidebarSection"; title: root.h }
    }
    Sidebar { objectName: "Sidebar"; height: 300; title: root.h; subtitle: root.h; footerText: root.h; model: [root.h, { label: root.h }] }
    NavBar { objectName: "NavBar"; title: root.h }
    Stat { objectName: "Stat"; label: root.h; value: root.h; trend: 1; trendLabel: root.h }
    Table {
        objectName: "Table"
        width: 300
        height: 200
        columns: [{ key: "k", label: root.h, sortable: true }, { key: "j" }]
        rows: [{ k: root.h, j: 1 }]
    }
    PropertyGrid {
        objectName: "PropertyGrid"
        model: [{ key: root.h, value: root.h }, { key: "b", value: root.h, type: "badge" },
                { key: "c", value: root.h, type: "color" }, { key: "l", value: root.h, type: "link" }]
    }
    DataGrid {
        objectName: "DataGrid"
        width: 300
        height: 200
        columns: [{ key: "k", label: root.h }]
        rows: [{ k: root.h }]
    }
    FilterBar { objectName: "FilterBar"; filterItems: [{ key: "a", label: root.h, active: true }, { key: "b", label: root.h }] }
    MetricCard { objectName: "MetricCard"; cardLabel: root.h; metricValue: root.h; deltaLabel: root.h }
    ListRow { objectName: "ListRow"; title: root.h; subtitle: root.h }
    CodeBlock { objectName: "CodeBlock"; width: 300; language: root.h; code: "select 1" }
    ExpandableLog {
        objectName: "ExpandableLog"
        width: 1500
        height: 120
        enabledLevels: [root.h]
        log: [{ id: 1, level: root.h, timestamp: root.h, category: root.h, tag: root.h, message: "m" },
              { id: 2, level: root.h, message: root.h }]
    }
    LogViewer {
        objectName: "LogViewer"
        width: 600
        height: 120
        enabledLevels: [root.h]
        log: [{ level: root.h, timestamp: root.h, tag: root.h, message: "m" }]
    }
    LogConsole {
        objectName: "LogConsole"
        width: 600
        height: 120
        logEntries: [{ level: root.h, timestamp: root.h, message: root.h }]
    }
    BarChart { objectName: "BarChart"; width: 300; height: 120; series: [{ label: root.h, values: [1] }] }
    AreaChart { objectName: "AreaChart"; width: 300; height: 120; series: [{ label: root.h, values: [1, 2] }] }
    BubbleChart { objectName: "BubbleChart"; width: 300; height: 120; series: [{ label: root.h, points: [] }] }
    NetworkGraph { objectName: "NetworkGraph"; width: 300; height: 200; nodes: [{ label: root.h }] }
    TreeMap { objectName: "TreeMap"; width: 300; height: 120; nodes: [{ label: root.h, value: 1 }] }
    Gauge { objectName: "Gauge"; label: root.h; unit: "" }
    GaugeCluster { objectName: "GaugeCluster"; gauges: [{ label: root.h }] }
    FunnelChart { objectName: "FunnelChart"; width: 300; stages: [{ label: root.h, value: 1 }] }
    GanttChart { objectName: "GanttChart"; width: 300; tasks: [{ label: root.h, start: 0, end: 10 }] }
    WordCloud { objectName: "WordCloud"; width: 300; height: 120; words: [{ text: root.h, weight: 1 }] }
    TreeGraph { objectName: "TreeGraph"; width: 300; treeModel: [{ label: root.h, _expanded: true, children: [{ label: root.h }] }] }
    RadarChart { objectName: "RadarChart"; width: 300; height: 120; series: [{ label: root.h, values: [] }] }
    ShortcutHint { objectName: "ShortcutHint"; keys: [root.h, "K"]; nativeKeys: false }
    // Open while in a window: the window's end at the close of each run
    // also closes the panel while the window is torn down.
    KeyboardShortcutsPanel {
        objectName: "KeyboardShortcutsPanel"
        open: root.Window.window !== null
        sections: [{ heading: root.h, shortcuts: [{ keys: [root.h], desc: root.h }] }]
    }
}
