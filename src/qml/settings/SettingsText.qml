pragma ComponentBehavior: Bound

import QtQuick
import Kavrin

// A text of the settings page in one of its styles: the name of a setting
// (`SettingsText.Kind.Label`), a caption above a form field (`Field`), an
// explanatory line (`Note`) or a faint hint (`Muted`). Always plain text:
// some of what it shows (paths, theme names) comes from outside.
Text {
    enum Kind { Label, Field, Note, Muted }

    property int kind: SettingsText.Kind.Label

    textFormat: Text.PlainText
    color: kind === SettingsText.Kind.Label ? Theme.textPrimary
         : kind === SettingsText.Kind.Muted ? Theme.textDisabled
         : Theme.textSecondary
    font.family: Theme.fontFamily
    font.pixelSize: kind === SettingsText.Kind.Label || kind === SettingsText.Kind.Field
                    ? Theme.textSm : Theme.textXs
}
