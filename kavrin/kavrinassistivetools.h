#pragma once

#include <QAccessible>

// Whether assistive tools listen to the program: what the platform said at
// the first question, then every change it (or a test) tells since. Items
// that draw their own texts name themselves to the tools only while they
// listen: an attached Accessible object for every row that scrolls into
// sight costs as much as a Text.
class KavrinAssistiveTools : public QAccessible::ActivationObserver
{
public:
    static bool listening();

    void accessibilityActiveChanged(bool active) override { m_active = active; }

private:
    KavrinAssistiveTools();

    bool m_active = false;
};
