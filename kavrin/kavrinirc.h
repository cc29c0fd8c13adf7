#pragma once

#include <QJSValue>
#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QtQml/qqmlregistration.h>

// The IRC views' text work that runs over every line or every user: the
// conversion of raw IRC text into escaped rich text, and the roster's order.
// The views call these from their script functions; the rules are the views'
// own, kept here because a script walk over thousands of entries is slow.
class KavrinIrc : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    explicit KavrinIrc(QObject *parent = nullptr);

    // The mIRC colour table (99 colour texts) that format() indexes; set
    // once by a view before it formats.
    Q_INVOKABLE void setPalette(const QStringList &palette);

    // Raw IRC text as a rich-text fragment: every character escaped, mIRC
    // codes (bold 0x02, italic 0x1D, underline 0x1F, strike 0x1E, reverse
    // 0x16, reset 0x0F, colour 0x03) turned into spans coloured from the
    // palette, URLs into anchors in `linkColor`, runs of two or more spaces
    // into &nbsp;. With `parseFormatting` false the codes stay as
    // characters; with `linkify` false no anchor is made.
    Q_INVOKABLE QString format(const QString &text, bool parseFormatting, bool linkify,
                               const QString &linkColor) const;

    // Escaped text with every URL (a lower-case "http://", "https://" or
    // "www." and what follows up to white space or an escaped <, > or double
    // quote) wrapped in an anchor in `linkColor`; "http://" is put before a
    // "www." target.
    Q_INVOKABLE QString linkify(const QString &escaped, const QString &linkColor) const;

    // Escaped text with each run of two or more spaces as as many &nbsp;.
    Q_INVOKABLE QString preserveSpaces(const QString &escaped) const;

    // The order of a roster: indexes into `entries` (maps with `nick` and
    // `mode`), sorted by the rank of the mode in `prefixes` (others after
    // them), then by the lower-cased nick compared by UTF-16 unit, ties in
    // the entries' own order. A non-map entry reads as an empty nick.
    Q_INVOKABLE QList<int> rosterOrder(const QJSValue &entries, const QStringList &prefixes) const;

private:
    QStringList m_palette;
};
