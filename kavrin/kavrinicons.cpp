/*
 * Passes the parent on to QObject, which deletes this object along with it.
 */
#include "kavrinicons.h"

KavrinIcons::KavrinIcons(QObject *parent)
    : QObject(parent)
{
}
