// CSV import, literate SQL and Docker discovery:
// - a 100 MB, 1,000,000-row CSV file (5 mixed columns) through
//   CsvImporter::import against the sqlite3 shell's ".import --csv" into a
//   new file, with the import's peak resident memory as a multiple of the
//   file, and preview() of the same file;
// - MarkdownDoc::segments on a 1 MB editor text with 200 Markdown blocks;
// - DockerDiscovery::discover over a fake docker listing 20 containers,
//   against the fake's two commands run alone.
// Files live below the build directory (the project's disk, never tmpfs).
//
//   build/bench/imports/bench_imports              all of them
//   build/bench/imports/bench_imports csvImport    one of them
#include "benchsupport.h"
#include "connectionmanager.h"
#include "csvimporter.h"
#include "dockerdiscovery.h"
#include "markdowndoc.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace {

// Every path the slots use is this directory plus a name. main hands its address to runBench, so
// it has to be filled in before a slot runs; left empty, the files would land in the root of the
// file system.
QString g_root;

// A missed target is only printed. The slots fail on wrong results or a peer that did not run,
// never on a slow figure.
QString verdict(bool met)
{
    return met ? QStringLiteral("met") : QStringLiteral("MISSED");
}

double median(QList<double> values)
{
    return statsOf(values).median;
}

// 1,000,000 rows of an integer, a real, a word, a sometimes-empty integer
// and a quoted text holding the delimiter: about 100 bytes a row.
QString writeBigCsv()
{
    // The rows depend on the row number alone, so each run writes the same file. Row 7 is
    // 7,9.25,east,, and then the quoted note: 7 * 1.25 + 0.5 is 9.25, 7 % 5 picks the third
    // region, and 7 % 7 is 0, which leaves units empty. Row 8 has 8 in units.
    const QString path = g_root + QStringLiteral("/sales.csv");
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly))
        qFatal("cannot write %s", qPrintable(path));
    QByteArray chunk = "id,amount,region,units,note\n";
    static const char *const regions[] = {"north", "south", "east", "west", "central"};
    for (int i = 0; i < 1000000; ++i) {
        chunk += QByteArray::number(i);
        chunk += ',';
        chunk += QByteArray::number(i * 1.25 + 0.5, 'f', 2);
        chunk += ',';
        chunk += regions[i % 5];
        chunk += ',';
        // The comma before this field and the one after it are added in either case, so a row
        // without units still has five columns.
        if (i % 7)
            chunk += QByteArray::number(i % 1000);
        chunk += ",\"order ";
        chunk += QByteArray::number(i);
        chunk += ", shipped by road and rail to the customer's main warehouse\"\n";
        // Rows are gathered to just over 1 MiB before each write, which keeps the text in memory
        // small. What remains after the last full chunk is written below the loop.
        if (chunk.size() > (1 << 20)) {
            f.write(chunk);
            chunk.clear();
        }
    }
    f.write(chunk);
    // The file object goes out of scope here, which flushes and closes it, so the caller can
    // measure and read the whole file.
    return path;
}

} // namespace

// Each slot makes its own input below g_root and needs no other slot to have run, so one can be
// started alone by name.
class BenchImports : public QObject
{
    Q_OBJECT

private slots:
    void csvImport()
    {
        const QString csv = writeBigCsv();
        const double fileMb = QFileInfo(csv).size() / 1048576.0;
        CsvImporter importer;

        // Three rounds, each the import and then the shell on the same file;
        // the medians are compared. The peak memory is the first round's.
        QList<double> imports;
        QList<double> peers;
        double peakMb = 0;
        QElapsedTimer t;
        for (int round = 0; round < 3; ++round) {
            resetPeakRss();
            // Once the peak has been reset, the high-water mark starts from what is resident now.
            // Taking it off the later mark leaves the import's growth, without the memory the
            // process already held.
            const qint64 baseKb = statusKb("VmHWM:");
            t.start();
            const QVariantMap result = importer.import(QUrl::fromLocalFile(csv));
            imports << t.nsecsElapsed() / 1e6;
            // Later rounds may reuse memory the allocator kept from the first. That memory would
            // then count in the base and make the growth look smaller, so only round 0 is kept.
            if (round == 0)
                peakMb = (statusKb("VmHWM:") - baseKb) / 1024.0;
            QVERIFY2(result.value(QStringLiteral("success")).toBool(),
                     qPrintable(result.value(QStringLiteral("error")).toString()));
            // The header line is not a row, so the count is exactly the number of rows written by
            // the loop in writeBigCsv.
            QCOMPARE(result.value(QStringLiteral("rowCount")).toInt(), 1000000);
            // The imported database goes before the shell starts, so the copies of the data do not
            // pile up on the disk over the rounds.
            QFile::remove(result.value(QStringLiteral("database")).toString());

            const QString peerDb = g_root + QStringLiteral("/peer.sqlite");
            // The shell must start without a sales table: .import then creates it and takes the
            // column names from the first line. With a table already there, the header would go in
            // as a row.
            QFile::remove(peerDb);
            const double peer = peerMs(QStringLiteral("sqlite3"),
                                       {peerDb, QStringLiteral(".import --csv %1 sales").arg(csv)});
            // The time is a divisor in the ratio below, so a peer that gave no time ends the slot
            // here.
            QVERIFY(peer > 0);
            peers << peer;
            QFile::remove(peerDb);
        }
        const double importMs = median(imports);
        const double peer = median(peers);

        t.start();
        {
            // The reader lives in its own block, so the parse time also holds the release of the
            // parsed rows, and their memory is gone before the preview is timed.
            CsvReader reader(QLatin1Char(','));
            QVERIFY2(reader.readFile(csv), qPrintable(reader.error()));
        }
        const double parseMs = t.nsecsElapsed() / 1e6;

        t.restart();
        const QVariantMap preview = importer.preview(QUrl::fromLocalFile(csv));
        const double previewMs = t.nsecsElapsed() / 1e6;
        QVERIFY(preview.value(QStringLiteral("success")).toBool());

        const double ratio = importMs / peer;
        const double factor = peakMb / fileMb;
        qInfo().noquote() << QStringLiteral("csv import: %1 MB, 1,000,000 rows, medians of 3: import %2 ms, sqlite3 .import %3 ms, "
                                            "ratio %4 (target <= 2, %5); absolute target < 15 s, %6")
                                 .arg(fileMb, 0, 'f', 1)
                                 .arg(importMs, 0, 'f', 0)
                                 .arg(peer, 0, 'f', 0)
                                 .arg(ratio, 0, 'f', 2)
                                 .arg(verdict(ratio <= 2))
                                 .arg(verdict(importMs < 15000));
        qInfo().noquote() << QStringLiteral("csv import: peak resident growth %1 MB = %2 x the file (target <= 6, %3)")
                                 .arg(peakMb, 0, 'f', 0)
                                 .arg(factor, 0, 'f', 2)
                                 .arg(verdict(factor <= 6));
        qInfo().noquote() << QStringLiteral("csv preview of the same file: %1 ms; parsing alone: %2 ms")
                                 .arg(previewMs, 0, 'f', 0)
                                 .arg(parseMs, 0, 'f', 0);
        QFile::remove(csv);
    }

    void markdownSegments()
    {
        QString text;
        const QString sqlLine = QStringLiteral("SELECT id, name, amount FROM orders WHERE amount > 100;\n");
        const QString mdLine = QStringLiteral("Some notes about the next query, with *emphasis* and a list.\n");
        for (int b = 0; b < 200; ++b) {
            // Each step fills with SQL up to 900 characters short of the next multiple of 5000,
            // then adds a block of about 630. Block 0 starts at 4100 or a little later and ends
            // before 5000, so there is always SQL between two blocks.
            while (text.size() < (b + 1) * 5000 - 900)
                text += sqlLine;
            text += QStringLiteral("/* @md\n## Step %1\n").arg(b);
            for (int i = 0; i < 10; ++i)
                text += mdLine;
            text += QStringLiteral("*/\n");
        }
        while (text.size() < 1000 * 1000)
            text += sqlLine;
        MarkdownDoc doc;
        QList<double> runs;
        qsizetype count = 0;
        for (int i = 0; i < 15; ++i) {
            QElapsedTimer t;
            t.start();
            count = doc.segments(text).size();
            runs << t.nsecsElapsed() / 1e6;
        }
        // 200 blocks with SQL ahead of each give 400 segments; the SQL that fills the text up to
        // 1,000,000 characters comes after the last block. Fewer would mean that blocks were
        // missed or joined.
        QVERIFY(count >= 400);
        const double ms = median(runs);
        qInfo().noquote() << QStringLiteral("markdown segments: %1 chars, %2 segments: median %3 ms (target < 20, %4)")
                                 .arg(text.size())
                                 .arg(count)
                                 .arg(ms, 0, 'f', 2)
                                 .arg(verdict(ms < 20));
    }

    void dockerDiscover()
    {
        const QString bin = g_root + QStringLiteral("/bin");
        QDir().mkpath(bin);
        QByteArray listing;
        QJsonArray docs;
        for (int i = 0; i < 20; ++i) {
            // The number is padded with zeros to 64 digits, the length of a full container id:
            // container 3 is 63 zeros and a 3.
            const QString id = QStringLiteral("%1").arg(i, 64, 10, QLatin1Char('0'));
            listing += id.toLatin1() + '\n';
            // Even containers are PostgreSQL and odd ones MariaDB. Container 3 publishes 3306/tcp
            // on host port 20003, once for IPv4 and once for IPv6.
            const bool pg = i % 2 == 0;
            docs.append(QJsonObject{
                {"Id", id},
                {"Name", QStringLiteral("/db%1").arg(i)},
                {"Config", QJsonObject{{"Image", pg ? "postgres:16" : "mariadb:11"},
                                       {"Env", QJsonArray{"PATH=/usr/bin", "POSTGRES_PASSWORD=pw", "MARIADB_USER=u",
                                                          "MARIADB_PASSWORD=p", "LANG=C.UTF-8"}}}},
                {"NetworkSettings",
                 QJsonObject{{"Ports", QJsonObject{{pg ? "5432/tcp" : "3306/tcp",
                                                    QJsonArray{QJsonObject{{"HostIp", "0.0.0.0"},
                                                                           {"HostPort", QString::number(20000 + i)}},
                                                               QJsonObject{{"HostIp", "::"},
                                                                           {"HostPort", QString::number(20000 + i)}}}}}}}},
            });
        }
        // True only if every byte was taken. The file is closed when the lambda returns, which the
        // script needs: Linux refuses to execute a file still open for writing.
        const auto writeFile = [](const QString &path, const QByteArray &bytes) {
            QFile f(path);
            return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
        };
        QVERIFY(writeFile(g_root + QStringLiteral("/ps.txt"), listing));
        QVERIFY(writeFile(g_root + QStringLiteral("/inspect.json"), QJsonDocument(docs).toJson()));
        const QString docker = bin + QStringLiteral("/docker");
        // The script finds its two answers from its own path, one directory above bin, and looks
        // at its first argument only. The ids and the format passed to it change nothing.
        QVERIFY(writeFile(docker, "#!/bin/sh\n"
                                  "here=\"$(dirname \"$0\")/..\"\n"
                                  "case \"$1\" in\n"
                                  "  ps) cat \"$here/ps.txt\" ;;\n"
                                  "  inspect) cat \"$here/inspect.json\" ;;\n"
                                  "esac\n"));
        QFile::setPermissions(docker, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        const QByteArray oldPath = qgetenv("PATH");
        // The fake's directory goes in front, so a lookup of docker finds it before an installed
        // one. The rest of PATH stays, as the script needs cat and dirname.
        qputenv("PATH", QFile::encodeName(bin) + ':' + oldPath);

        QStringList inspectArgs{QStringLiteral("inspect")};
        // Each id ends with a newline, so the split leaves an empty last piece, which must not
        // become an argument.
        for (const QByteArray &line : listing.split('\n'))
            if (!line.isEmpty())
                inspectArgs << QString::fromLatin1(line);
        DockerDiscovery discovery;
        QList<double> alone;
        QList<double> discover;
        int found = 0;
        for (int i = 0; i < 15; ++i) {
            const double ps = peerMs(docker, {QStringLiteral("ps"), QStringLiteral("--no-trunc"),
                                              QStringLiteral("--format"), QStringLiteral("{{.ID}}")});
            const double inspect = peerMs(docker, inspectArgs);
            // The two commands and the discovery take turns in each round, so a change in the
            // machine's load falls on both medians.
            alone << ps + inspect;
            QElapsedTimer t;
            t.start();
            found = discovery.discover().size();
            discover << t.nsecsElapsed() / 1e6;
        }
        // PATH is put back before the check below, because a failing QCOMPARE leaves the slot at
        // once.
        qputenv("PATH", oldPath);
        // Each container has two bindings of one port, so 40 here would mean that bindings were
        // counted instead of containers.
        QCOMPARE(found, 20);
        const double extra = median(discover) - median(alone);
        qInfo().noquote() << QStringLiteral("docker discover, 20 containers: median %1 ms, the fake's two commands alone "
                                            "%2 ms: %3 ms beyond (target < 200, %4)")
                                 .arg(median(discover), 0, 'f', 1)
                                 .arg(median(alone), 0, 'f', 1)
                                 .arg(extra, 0, 'f', 1)
                                 .arg(verdict(extra < 200));
    }
};

int main(int argc, char **argv)
{
    return runBench<BenchImports>(argc, argv, QStringLiteral(VORLA_BUILD_DIR), QStringLiteral("imports"), &g_root);
}

#include "bench_imports.moc"
