#pragma once

#include <QString>
#include <QStringView>

// The value inspector's reading of a JSON text in C++, for values of
// megabytes: what the script engine's JSON.parse followed by
// JSON.stringify(value, null, 2) gives, in one pass over the text and
// without building the document. A text holding a number that double
// precision cannot give back as written (a 20-digit id, 9007199254740993)
// is not printed again, so that the inspector never shows a number that is
// not in the data.
//
// It answers only where its answer is certain to be the engine's: a text
// that is not strict JSON (the engine also takes "1." and ".5"), an object
// with a key the engine orders or treats apart (an array index such as
// "7", a key given twice, "__proto__") and nesting past kMaxDepth are
// Unsure, and the caller asks the engine itself.
class JsonReprint
{
public:
    enum class Outcome {
        Printed, // `out` holds the printed document
        Verbatim, // not an object or array, or a number not kept: shown as written
        Unsure,
    };
    static constexpr int kMaxDepth = 512;

    // `text` as the inspector takes it: trimmed of the white space the
    // language trims, then an object or array of at least two characters.
    static Outcome reprint(QStringView text, QString &out);

    // Trims what the language's String.prototype.trim trims.
    static QStringView trimmed(QStringView text);
};
