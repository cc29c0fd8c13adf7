#include "ziparchive.h"

#include <array>
#include <limits>

namespace {

constexpr std::array<quint32, 256> makeCrcTable()
{
    std::array<quint32, 256> table{};
    for (quint32 n = 0; n < 256; ++n) {
        quint32 c = n;
        for (int k = 0; k < 8; ++k)
            c = c & 1 ? 0xEDB88320u ^ (c >> 1) : c >> 1;
        table[n] = c;
    }
    return table;
}

constexpr std::array<quint32, 256> kCrcTable = makeCrcTable();

constexpr qint64 kLocalHeader = 30;
constexpr qint64 kCentralHeader = 46;
constexpr qint64 kEndRecord = 22;

void put16(QByteArray &out, quint16 v)
{
    out.append(char(v & 0xff));
    out.append(char(v >> 8));
}

void put32(QByteArray &out, quint32 v)
{
    out.append(char(v & 0xff));
    out.append(char((v >> 8) & 0xff));
    out.append(char((v >> 16) & 0xff));
    out.append(char(v >> 24));
}

// Every entry's MS-DOS modification date and time: 1980-01-01 00:00, the
// format's first valid moment. A fixed stamp keeps two exports of the same
// rows byte for byte the same; a zero date (month and day 0) is no date.
constexpr quint16 kDosTime = 0;
constexpr quint16 kDosDate = (0 << 9) | (1 << 5) | 1;

// The fields a local header and its central directory record share, from
// "version needed" to the extra field's length: stored data, no flags, the
// fixed stamp, the checksum, both sizes (the same: nothing is compressed) and
// the name's length.
void putEntryFields(QByteArray &out, const ZipEntry &e)
{
    put16(out, 20); // version needed
    put16(out, 0);  // flags
    put16(out, 0);  // stored
    put16(out, kDosTime);
    put16(out, kDosDate);
    put32(out, e.crc);
    put32(out, quint32(e.data.size()));
    put32(out, quint32(e.data.size()));
    put16(out, quint16(e.name.size()));
    put16(out, 0); // extra field
}

} // namespace

quint32 crc32(QByteArrayView data)
{
    quint32 c = 0xFFFFFFFFu;
    const auto *p = reinterpret_cast<const uchar *>(data.data());
    for (qsizetype i = 0, n = data.size(); i < n; ++i)
        c = kCrcTable[(c ^ p[i]) & 0xff] ^ (c >> 8);
    return c ^ 0xFFFFFFFFu;
}

QByteArray writeZip(QList<ZipEntry> &entries)
{
    constexpr qint64 kMax32 = std::numeric_limits<quint32>::max();
    if (entries.size() > std::numeric_limits<quint16>::max())
        return QByteArray();
    // The whole size first: every offset, and the central directory's size
    // and start, must fit their 32-bit fields.
    qint64 total = kEndRecord;
    for (const ZipEntry &e : std::as_const(entries)) {
        if (e.data.size() > kMax32 || e.name.size() > std::numeric_limits<quint16>::max())
            return QByteArray();
        total += kLocalHeader + kCentralHeader + 2 * e.name.size() + e.data.size();
    }
    if (total > kMax32)
        return QByteArray();

    QByteArray out;
    out.reserve(total);
    for (ZipEntry &e : entries) {
        e.crc = crc32(e.data);
        e.offset = quint32(out.size());
        out.append("PK\x03\x04", 4);
        putEntryFields(out, e);
        out.append(e.name);
        out.append(e.data);
    }
    const quint32 directoryStart = quint32(out.size());
    for (const ZipEntry &e : std::as_const(entries)) {
        out.append("PK\x01\x02", 4);
        out.append(char(20)); // made by: version 2.0 ...
        out.append(char(3));  // ... on Unix
        putEntryFields(out, e);
        put16(out, 0); // comment
        put16(out, 0); // disk
        put16(out, 0); // internal attributes
        put32(out, 0); // external attributes
        put32(out, e.offset);
        out.append(e.name);
    }
    const quint32 directorySize = quint32(out.size()) - directoryStart;
    out.append("PK\x05\x06", 4);
    put16(out, 0);
    put16(out, 0);
    put16(out, quint16(entries.size()));
    put16(out, quint16(entries.size()));
    put32(out, directorySize);
    put32(out, directoryStart);
    put16(out, 0);
    return out;
}
