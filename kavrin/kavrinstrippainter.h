#pragma once

#include <QImage>
#include <QRectF>
#include <QTransform>

#include <functional>

class QPainter;

// Paints a picture into an image in horizontal strips at once, each strip
// on a thread of the global pool with a painter on its rows alone, the
// picture moved up by the rows above, the calling thread taking a strip
// too and waiting for the rest.
//
// An antialiased fill's coverage of a pixel comes from the outline within
// that pixel's row, and a move by whole rows is exact in floating point, so
// the strips together hold the picture one painter makes of the whole
// image (to a rounding of the outline at 1/64 pixel, which the rasteriser
// works in); a painter clipped to the rows would save only the writing,
// as the rasteriser walks its whole device. A fill on one of the pool's own threads is not
// handed out again in pieces, which is what makes large antialiased fills
// slow on the GUI thread. `draw` runs once a strip, at once on several
// threads: it may only read what it shares, and must build its paths
// itself (a path caches its outline when first filled).
class KavrinStripPainter
{
public:
    // Clears `image` (ARGB32 premultiplied, its pixels as they are: a
    // device pixel ratio is for `transform` to carry) to transparent and
    // paints it, each painter antialiased and set to `transform` before
    // `draw`, which is told the part of the picture its strip shows (what
    // lies wholly outside it need not be drawn).
    static void paint(QImage &image, const QTransform &transform, const std::function<void(QPainter *, const QRectF &)> &draw);

    // Paints the picture into `kept` (made or remade to fit the painter's
    // device as needed) and copies it over what the painter's device holds;
    // an image a pixel or two larger than the device is kept, so that a
    // size change of a pixel or two paints into the same image rather than
    // a fresh one of megabytes. On one of the pool's own threads `draw`
    // paints straight onto the painter (the whole of it shown).
    static void paintOnto(QPainter *painter, QImage &kept, const std::function<void(QPainter *, const QRectF &)> &draw);

    // How many strips paint() uses for an image of `height` rows at most.
    static int stripsFor(int height);
};
