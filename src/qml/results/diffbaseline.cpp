/*
 * Holds a snapshot map and hands it to the pool for freeing.
 */
#include "diffbaseline.h"

#include "releaselater.h"

DiffBaseline::DiffBaseline(QVariantMap snapshot, QObject *parent)
    : QObject(parent)
    , m_snapshot(std::move(snapshot))
{
}

DiffBaseline::~DiffBaseline()
{
    releaseOnPool(std::move(m_snapshot));
}
