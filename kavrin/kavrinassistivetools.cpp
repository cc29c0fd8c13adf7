#include "kavrinassistivetools.h"

KavrinAssistiveTools::KavrinAssistiveTools()
    : m_active(QAccessible::isActive())
{
    QAccessible::installActivationObserver(this);
}

bool KavrinAssistiveTools::listening()
{
    // Made once, on the GUI thread's first row, and kept to the end: the
    // observer list keeps a pointer to it.
    static KavrinAssistiveTools *tools = new KavrinAssistiveTools;
    return tools->m_active;
}
