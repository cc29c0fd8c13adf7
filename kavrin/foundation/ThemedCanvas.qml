pragma ComponentBehavior: Bound
import QtQuick
import Kavrin

// A Canvas that paints again whenever a theme colour changes. What a canvas
// has painted keeps no binding to the tokens its paint handler read, so
// without this it shows the old theme until its own data change. Repaints
// are coalesced: a whole theme load costs one paint. The tokens are
// joined into a text rather than held in a list: a list property's binding
// on a canvas inside a delegate its view has let go of (a pending deletion)
// crashes Qt 6.4 on the next theme change.
Canvas {
    id: root

    readonly property string _themeColours: [Theme.dark, Theme.primary, Theme.primaryHover,
        Theme.primaryActive, Theme.primarySubtle, Theme.success, Theme.warning, Theme.error,
        Theme.info, Theme.successSubtle, Theme.warningSubtle, Theme.errorSubtle, Theme.infoSubtle,
        Theme.textOnPrimary, Theme.background, Theme.panel, Theme.surface, Theme.surfaceVariant,
        Theme.hover, Theme.overlay, Theme.border, Theme.borderStrong, Theme.textPrimary,
        Theme.textSecondary, Theme.textDisabled, Theme.shadowColor, Theme.chartPalette,
        Theme.fontFamily, Theme.fontFamilyMono].join("|")

    on_ThemeColoursChanged: requestPaint()
}
