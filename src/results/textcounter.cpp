/*
 * Counts equal texts in a hash table with linear probing. Entries stay in order of first
 * appearance, and a slot holds an entry's index plus one, with 0 for free. Indexes handed out by
 * add survive grow, which rebuilds only the slots.
 */
#include "textcounter.h"

#include <QHashFunctions>

TextCounter::TextCounter()
    : m_slots(64, 0)
{
}

qsizetype TextCounter::find(QStringView text, size_t hash) const
{
    // The mask needs a power of two: with 64 slots, hash 130 starts at slot 2, and slot 63 wraps
    // to 0. The loop ends because add keeps at least half the slots free.
    const size_t mask = m_slots.size() - 1;
    for (size_t i = hash & mask;; i = (i + 1) & mask) {
        const std::uint32_t slot = m_slots[i];
        if (slot == 0)
            return qsizetype(i);
        const Entry &e = m_entries[slot - 1];
        if (m_hashes[slot - 1] == hash && e.length == text.size()
            && std::char_traits<char16_t>::compare(view(e).utf16(), text.utf16(), size_t(e.length)) == 0)
            return qsizetype(i);
    }
}

void TextCounter::grow()
{
    std::vector<std::uint32_t> table(m_slots.size() * 2, 0);
    const size_t mask = table.size() - 1;
    for (size_t e = 0; e < m_entries.size(); ++e) {
        size_t i = m_hashes[e] & mask;
        while (table[i] != 0)
            i = (i + 1) & mask;
        table[i] = std::uint32_t(e + 1);
    }
    m_slots.swap(table);
}

qsizetype TextCounter::add(QStringView text, Lasting lasting)
{
    const size_t hash = qHash(text);
    const qsizetype at = find(text, hash);
    if (std::uint32_t slot = m_slots[size_t(at)]) {
        ++m_entries[slot - 1].count;
        return qsizetype(slot - 1);
    }
    // A lasting text is kept by pointer, so its characters must outlive the entry; others are
    // copied into the arena.
    if (lasting == Lasting::Yes && !text.isEmpty()) {
        m_entries.push_back({0, text.size(), 1, reinterpret_cast<const char16_t *>(text.utf16())});
    } else {
        m_entries.push_back({m_arena.size(), text.size(), 1});
        m_arena.append(text.utf16(), size_t(text.size()));
    }
    m_hashes.push_back(hash);
    m_slots[size_t(at)] = std::uint32_t(m_entries.size());
    // The 33rd entry makes 66 > 64 and doubles the table.
    if (m_entries.size() * 2 > m_slots.size())
        grow();
    return qsizetype(m_entries.size()) - 1;
}

qsizetype TextCounter::indexOf(QStringView text) const
{
    const std::uint32_t slot = m_slots[size_t(find(text, qHash(text)))];
    // Cast before subtracting, so a free slot gives -1 and no unsigned wrap.
    return qsizetype(slot) - 1;
}

int TextCounter::count(QStringView text) const
{
    const std::uint32_t slot = m_slots[size_t(find(text, qHash(text)))];
    return slot ? m_entries[slot - 1].count : 0;
}
