#pragma once

#include "resultmodel.h"

#include <QPointF>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <vector>

// What the chart pane and the profile's histograms draw, worked out from the
// rows in view of a result, so that the work can run on the thread pool (see
// ResultTask) and hand back no more than fits in the plot's pixels:
//  - "chart" [type, xCol, yCol, plotWidth, plotHeight], type "bar", "line" or
//    "scatter": { labels, values } or { points }. A bar chart has one bar per
//    distinct X text (a NULL as empty text), in the order the texts first
//    appear, whose height is the sum of the Y numbers of its rows. A line
//    over more values than four a pixel column keeps, for every column, its
//    first, lowest, highest and last value in their order (always four, so
//    the kept values spaced evenly fall in their own column). Bars past two
//    a column keep each column's highest and lowest bar. A scatter keeps at
//    most `kScatterCap` points: one a cell of a pixel grid, the cells growing
//    until the rest fit, with the points at the four extremes always kept so
//    that the fitted axes stay as they were; a cell that the full drawing
//    covers (a point in each of its quarters) gets one dot that covers it.
//  - "histogram" [column, bins]: { values } (the column's finite numbers, as
//    the profile lists them) while they are few, else { bins } counted here
//    exactly as the histogram would count them.
//  - "numericColumns" []: ResultModel::numericColumns, for the chart's
//    default axes.
// A number is the script engine's standard conversion of the value the model
// hands to QML (Number(v)); a bar or line value that gives none counts as 0.
class ChartSeries
{
public:
    static constexpr int kScatterCap = 10000;
    // Numbers up to which a histogram gets its values rather than its bins.
    static constexpr int kHistogramValues = 20000;

    static bool handles(const QString &kind);
    // The analysis `kind` of the rows in view; an invalid value once `work`
    // is cancelled, for a kind not handled here, or for bad arguments.
    static QVariant analyse(const ResultModel &rows, const QString &kind, const QVariantList &args,
                            ResultModel::Work *work);

    // Number(v) as the script engine reads a value of columnValues; NaN where
    // it gives no number.
    static double scriptNumber(const QVariant &value);

    struct Bars
    {
        QStringList labels;
        std::vector<double> values;
    };
    // One bar per distinct label, first appearance first, of summed values.
    static Bars aggregate(const QStringList &labels, const std::vector<double> &values);
    // At most two bars a pixel column of `columns` (see above); the axis of
    // the result is the one of `bars`.
    static Bars reduceBars(const Bars &bars, int columns);
    // The indexes of a line kept over `columns` pixel columns: every index
    // while n <= 4 * columns, else four a column (repeats where the column
    // has fewer distinct ones), in order.
    static std::vector<int> lineIndexes(const std::vector<double> &values, int columns);
    // The scatter's kept points, in their order, for a plot of the size;
    // `cellSize` gets the grid's cell in pixels.
    static std::vector<int> scatterSample(const std::vector<QPointF> &points, double plotWidth, double plotHeight,
                                          int cap = kScatterCap, double *cellSize = nullptr);
    // The dots drawn of them: a kept point, or, for a cell of the grid all
    // of whose quarters hold points (the full drawing covers it), a dot at
    // its centre as wide as its diagonal (`size` in pixels, 0 for the
    // chart's own).
    struct Dot
    {
        double x = 0, y = 0, size = 0;
    };
    static std::vector<Dot> scatterDots(const std::vector<QPointF> &points, double plotWidth, double plotHeight,
                                        int cap = kScatterCap);
};
