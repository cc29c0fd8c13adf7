#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QList>

// A ZIP archive of stored (uncompressed) entries, as the XLSX export packs its
// parts: local headers, the central directory and the end record, version 2.0,
// every entry dated 1980-01-01 00:00; no flags, extra fields, comments, data
// descriptors or ZIP64 records.
struct ZipEntry
{
    QByteArray name;
    QByteArray data;
    quint32 crc = 0;    // filled by writeZip
    quint32 offset = 0; // of the local header, filled by writeZip
};

// The CRC-32 of ZIP and IEEE 802.3: reflected polynomial 0xEDB88320, register
// started with all bits set, result complemented.
quint32 crc32(QByteArrayView data);

// The whole archive, entries in order; fills each entry's crc and offset. A
// null array when the sizes, offsets or the entry count do not fit the
// format's 32-bit (16-bit for the count) fields: nothing truncated is written.
QByteArray writeZip(QList<ZipEntry> &entries);
