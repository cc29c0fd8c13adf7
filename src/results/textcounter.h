#pragma once

#include <QString>
#include <QStringView>

#include <cstdint>
#include <string>
#include <vector>

// Counts occurrences of texts, case-sensitively, without a QString per cell:
// a text met for the first time is copied once into one shared buffer, and
// lookups compare views. The analyses count every cell of a column this way.
class TextCounter
{
public:
    TextCounter();

    // Adds one occurrence of the text; its entry's position (texts keep the
    // order in which they were first added).
    qsizetype add(QStringView text);
    // How often the text was added.
    int count(QStringView text) const;
    // Different texts added.
    qsizetype size() const { return qsizetype(m_entries.size()); }

    struct Entry
    {
        size_t offset;
        qsizetype length;
        int count;
    };
    const std::vector<Entry> &entries() const { return m_entries; }
    QStringView view(const Entry &e) const
    {
        return QStringView(m_arena.data() + e.offset, e.length);
    }
    QString text(const Entry &e) const
    {
        return QString(reinterpret_cast<const QChar *>(m_arena.data() + e.offset), e.length);
    }

private:
    qsizetype find(QStringView text, size_t hash) const; // slot index
    void grow();

    std::u16string m_arena;
    std::vector<Entry> m_entries;
    std::vector<std::uint32_t> m_slots; // entry index + 1; 0 is free
    std::vector<size_t> m_hashes;       // per entry
};
