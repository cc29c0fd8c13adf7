import QtQuick
import Kavrin

// Every host text of the forms, the kanban board and the choice fields fed
// from one hostile string; each instance tagged with its component's name
// and its pop-up opened once the harness is in its window.
Flow {
    id: root
    property string h: ""
    width: 1600
    spacing: 4

    function _popupOf(item) {
        const kids = item.data
        for (let i = 0; i < kids.length; ++i) {
            const k = kids[i]
            if (k.objectName === "_popup")
                return k
            if (k.data !== undefined) {
                const inner = _popupOf(k)
                if (inner)
                    return inner
            }
        }
        return null
    }

    onWindowChanged: if (window) Qt.callLater(() => {
        _popupOf(combo).open()
        _popupOf(multi).open()
        _popupOf(auto).open()
    })

    Kanban {
        objectName: "Kanban"
        columns: [{ title: root.h, cards: [{ title: root.h, body: root.h, tag: root.h }] }]
        colHeight: 200
    }
    MultiStepForm { objectName: "MultiStepForm"; formSteps: [{ title: root.h }, { title: root.h }] }
    StepWizard { objectName: "StepWizard"; steps: [{ title: root.h }, { title: "b" }]; nextLabel: root.h; height: 200 }
    FormField { objectName: "FormField"; width: 300; label: root.h; hint: root.h }
    FormField { objectName: "FormField"; width: 300; label: "x"; errorMsg: root.h }
    ComboBox {
        id: combo
        objectName: "ComboBox"
        model: [root.h, { label: root.h }]
        currentIndex: 0
        label: root.h
        helper: root.h
    }
    ComboBox { objectName: "ComboBox"; placeholder: root.h; errorText: root.h }
    MultiSelect {
        id: multi
        objectName: "MultiSelect"
        model: [root.h, "b"]
        selectedIndices: [0]
        label: root.h
        helper: root.h
    }
    MultiSelect { objectName: "MultiSelect"; placeholder: root.h; errorText: root.h }
    AutoComplete {
        id: auto
        objectName: "AutoComplete"
        staticFilter: false
        model: [root.h, { label: root.h, description: root.h }]
        placeholder: root.h
        label: root.h
        helper: root.h
    }
    AutoComplete { objectName: "AutoComplete"; errorText: root.h }
    TransferList {
        objectName: "TransferList"
        available: [root.h]
        selected: [root.h]
        availableLabel: root.h
        selectedLabel: root.h
    }
    Item { width: 400; height: 300 }
}
