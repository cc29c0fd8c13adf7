import QtQuick
import Kavrin

// Every host text of the formatted and range inputs fed from one hostile
// string; each instance tagged with its component's name.
Flow {
    id: root
    property string h: ""
    width: 1600
    spacing: 4

    TagInput { objectName: "TagInput"; placeholder: root.h }
    TagInput { objectName: "TagInput"; tags: [root.h, "b"] }
    OTPInput { objectName: "OTPInput"; label: root.h; helper: root.h }
    OTPInput { objectName: "OTPInput"; errorText: root.h }
    MaskInput { objectName: "MaskInput"; placeholder: root.h }
    PhoneInput { objectName: "PhoneInput"; countryCode: root.h }
    RangeSlider { objectName: "RangeSlider"; label: root.h; helper: root.h }
    RangeSlider { objectName: "RangeSlider"; errorText: root.h }
    SliderWithInput { objectName: "SliderWithInput"; unit: root.h }
    // A mask without slots is its own hint; a host value is shown untested.
    MaskInput { objectName: "MaskInput"; mask: root.h; rawValue: "1" }
    MaskInput { objectName: "MaskInput"; mask: root.h.replace(/[\s\S]/g, "*"); rawValue: root.h }
}
