// ctest-links: Kavrin
// A picture painted in strips of rows at once on the pool's threads is the
// one a single painter makes of the whole image: antialiased curves and
// texts across the strips' edges, a see-through fill over another, a
// transform that moves and scales.
#include "kavrinstrippainter.h"
#include "testmain.h"

#include <QFont>
#include <QPainter>
#include <QPainterPath>
#include <QSemaphore>
#include <QThreadPool>
#include <QtTest>

namespace {
void drawScene(QPainter *p)
{
    p->setPen(Qt::NoPen);
    for (int i = 0; i < 40; ++i) {
        // Bands from the left edge to the right one, rising and falling
        // across many strips.
        const qreal y0 = 7.3 + i * 9.7, y1 = 300.6 - i * 6.1, th = 3.4 + (i % 7) * 2.3;
        QPainterPath path;
        path.moveTo(10.5, y0);
        path.cubicTo(150.25, y0, 260.75, y1, 400.5, y1);
        path.lineTo(400.5, y1 + th);
        path.cubicTo(260.75, y1 + th, 150.25, y0 + th, 10.5, y0 + th);
        path.closeSubpath();
        p->fillPath(path, QColor::fromRgbF(0.1 + 0.02 * i, 0.4, 0.9 - 0.02 * i, 0.22));
    }
    p->fillRect(QRectF(30.4, 31.7, 100.3, 64.6), QColor(200, 30, 40, 217));
    QFont font;
    font.setPixelSize(13);
    font.setBold(true);
    QPainterPath text;
    // Straddling the edge between the first two strips.
    text.addText(40.5, 36.25, font, QStringLiteral("-0.83 Visits"));
    p->fillPath(text, Qt::white);
}

QImage whole(const QTransform &t)
{
    // One painter on the whole image, on a pool thread, where the raster
    // painter does not hand its fills out in pieces.
    QImage image(420, 330, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QSemaphore done;
    const bool started = QThreadPool::globalInstance()->tryStart([&] {
        QPainter p(&image);
        p.setTransform(t);
        p.setRenderHint(QPainter::Antialiasing, true);
        drawScene(&p);
        p.end();
        done.release();
    });
    if (!started)
        return QImage();
    done.acquire();
    return image;
}
} // namespace

class TestKavrinStripPainter : public QObject
{
    Q_OBJECT

private slots:
    void stripsMakeTheWholePicture_data()
    {
        QTest::addColumn<QTransform>("transform");
        QTest::newRow("as it is") << QTransform();
        QTest::newRow("moved by whole pixels") << QTransform::fromTranslate(3, -5);
        QTest::newRow("scaled twice") << QTransform::fromScale(2, 2);
        QTest::newRow("moved by half a pixel") << QTransform::fromTranslate(0.5, 0.5);
    }

    void stripsMakeTheWholePicture()
    {
        QFETCH(QTransform, transform);
        QVERIFY(KavrinStripPainter::stripsFor(330) > 1);
        const QImage want = whole(transform);
        QVERIFY2(!want.isNull(), "a pool thread was free");
        // Left over from an earlier picture: the strips clear it.
        QImage got(420, 330, QImage::Format_ARGB32_Premultiplied);
        got.fill(Qt::red);
        KavrinStripPainter::paint(got, transform, [](QPainter *p, const QRectF &) { drawScene(p); });
        int inked = 0;
        int worst = 0;
        for (int y = 0; y < want.height(); ++y) {
            for (int x = 0; x < want.width(); ++x) {
                const QRgb a = want.pixel(x, y), b = got.pixel(x, y);
                if (qAlpha(a) > 0)
                    ++inked;
                worst = qMax(worst, qMax(qMax(qAbs(qRed(a) - qRed(b)), qAbs(qGreen(a) - qGreen(b))),
                                         qMax(qAbs(qBlue(a) - qBlue(b)), qAbs(qAlpha(a) - qAlpha(b)))));
            }
        }
        QVERIFY2(inked > 20000, qPrintable(QString::number(inked)));
        QVERIFY2(worst <= 1, qPrintable(QStringLiteral("off by %1 / 255").arg(worst)));
    }

    // What the strips are told they show covers their rows in the
    // picture's own frame.
    void shownCoversTheRows()
    {
        QImage image(100, 200, QImage::Format_ARGB32_Premultiplied);
        QMutex lock;
        QList<QRectF> shown;
        KavrinStripPainter::paint(image, QTransform::fromScale(2, 2), [&](QPainter *, const QRectF &r) {
            QMutexLocker locked(&lock);
            shown << r;
        });
        QCOMPARE(shown.size(), KavrinStripPainter::stripsFor(200));
        std::sort(shown.begin(), shown.end(), [](const QRectF &a, const QRectF &b) { return a.top() < b.top(); });
        QCOMPARE(shown.first().top(), 0.0);
        QCOMPARE(shown.last().bottom(), 100.0);
        for (int i = 1; i < shown.size(); ++i)
            QCOMPARE(shown.at(i).top(), shown.at(i - 1).bottom());
        QCOMPARE(shown.first().width(), 50.0);
    }
};

VORLA_TEST_MAIN(TestKavrinStripPainter)
#include "tst_kavrinstrippainter.moc"
