// libFuzzer target of the start-up link, Startup::sqlFromArguments: the SQL
// of the first "vorla://" argument after the program path. Any broken
// property aborts with the input on standard error.
//
// The input is a command line, arguments split at line feeds (the first is
// the program path). Properties: a link made from any text gives that text
// back exactly; only the first "vorla://" argument after the program path
// counts; without one there is no SQL; a result is never more than the link
// spells out.
#include "startup.h"

#include <QStringList>
#include <QUrl>

#include <cstdio>
#include <cstdlib>

namespace {

[[noreturn]] void fail(const char *property, const QByteArray &input, const QString &got = {})
{
    std::fprintf(stderr, "broken: %s\ninput: %s\ngot: %s\n", property, input.constData(), got.toUtf8().constData());
    std::abort();
}

void check(const QByteArray &input)
{
    const QStringList arguments = QString::fromUtf8(input).split(QLatin1Char('\n'));
    const QString sql = Startup::sqlFromArguments(arguments);

    qsizetype first = -1;
    for (qsizetype i = 1; i < arguments.size(); ++i) {
        if (arguments.at(i).startsWith(QLatin1String("vorla://"))) {
            first = i;
            break;
        }
    }
    if (first < 0 && !sql.isEmpty())
        fail("no link, no SQL", input, sql);
    if (first >= 0) {
        // Later arguments never change the answer.
        if (Startup::sqlFromArguments(arguments.mid(0, first + 1)) != sql)
            fail("only the first link counts", input, sql);
        // Percent escapes only ever shorten a text.
        if (sql.toUtf8().size() > arguments.at(first).toUtf8().size())
            fail("the SQL is no longer than its link", input, sql);
    }

    // A link made the way the program makes one (encodeURIComponent, which
    // leaves !'()* as they are), or with every reserved character escaped,
    // carries any text exactly (the text as UTF-8 holds it: an unpaired
    // surrogate has no link form).
    const QString text = QString::fromUtf8(input);
    for (const QByteArray &kept : {QByteArray("!'()*"), QByteArray()}) {
        const QString link =
            QStringLiteral("vorla://query?sql=") + QString::fromLatin1(QUrl::toPercentEncoding(text, kept));
        const QString back = Startup::sqlFromArguments({QStringLiteral("vorla"), link});
        if (back != text)
            fail("a made link gives its text back", input, back);
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    check(QByteArray(reinterpret_cast<const char *>(data), qsizetype(size)));
    return 0;
}
