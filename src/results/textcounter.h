#pragma once

#include <QString>
#include <QStringView>

#include <cstdint>
#include <string>
#include <vector>

// Counts occurrences of texts, case-sensitively, without a QString per cell:
// a text met for the first time is copied once into one shared buffer, or
// kept where it lies when it outlives the counter, and lookups compare views.
// The analyses count every cell of a column this way.
class TextCounter
{
public:
    // Whether a text added lies in memory that outlives the counter (a
    // result's store that the counter's user holds): such a text is not
    // copied. A cell of hundreds of megabytes copied, and freed with the
    // counter, costs more than the counting, and the release of that much
    // memory holds up every other thread that maps or protects memory, the
    // window's among them.
    enum class Lasting { No, Yes };

    TextCounter();

    // Adds one occurrence of the text; its entry's position (texts keep the
    // order in which they were first added).
    qsizetype add(QStringView text, Lasting lasting = Lasting::No);
    // The entry's position of the text, -1 if it was never added.
    qsizetype indexOf(QStringView text) const;
    // How often the text was added.
    int count(QStringView text) const;
    // Different texts added.
    qsizetype size() const { return qsizetype(m_entries.size()); }

    struct Entry
    {
        size_t offset;
        qsizetype length;
        int count;
        const char16_t *kept = nullptr; // a lasting text, in place
    };
    const std::vector<Entry> &entries() const { return m_entries; }
    QStringView view(const Entry &e) const
    {
        return QStringView(e.kept ? e.kept : m_arena.data() + e.offset, e.length);
    }
    QString text(const Entry &e) const { return view(e).toString(); }

private:
    qsizetype find(QStringView text, size_t hash) const; // slot index
    void grow();

    std::u16string m_arena;
    std::vector<Entry> m_entries;
    std::vector<std::uint32_t> m_slots; // entry index + 1; 0 is free
    std::vector<size_t> m_hashes;       // per entry
};
