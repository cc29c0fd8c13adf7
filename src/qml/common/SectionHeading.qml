pragma ComponentBehavior: Bound
import QtQuick
import Kavrin

// The small spaced capitals that name a section of the settings page.
CaptionText {
    font.weight: Theme.weightSemibold
    font.letterSpacing: 1.5
    font.capitalization: Font.AllUppercase
}
