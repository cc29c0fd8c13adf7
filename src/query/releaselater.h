#pragma once

#include <QThreadPool>

#include <utility>

// Freeing a few hundred thousand result rows takes long enough to stall the
// interface, so big lists are released on a pool thread instead (their values
// are implicitly shared with atomic counts, so that is safe). Small ones go at
// once.
template<typename List>
void releaseLater(List &&list)
{
    constexpr qsizetype offThreadFrom = 20000;
    if (list.size() < offThreadFrom) {
        list = List();
        return;
    }
    QThreadPool::globalInstance()->start([doomed = std::move(list)]() mutable { doomed = List(); });
    list = List();
}
