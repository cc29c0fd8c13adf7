/*
 * Takes the snapshot by value and moves it into the object.
 */
#include "diffbaseline.h"

DiffBaseline::DiffBaseline(QVariantMap snapshot, QObject *parent)
    : QObject(parent)
    , m_snapshot(std::move(snapshot))
{
}
