#pragma once

#include "analysisrequest.h"

#include <QAbstractTableModel>
#include <QPointer>
#include <QStringList>
#include <QVariant>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

// The pivot pane's answer (ResultModel::pivot's map) laid out as the cells of
// one grid for a TableView: a header row (the Rows field, the column keys,
// "Total"), a row per row key (the key, its figures, its total) and a footer
// row ("Total", the column totals, the grand total). It reads the answer
// from its request in C++, so the 200 x 50 figures never become script
// values, and the view makes and reuses only the cells it shows.
class PivotGrid : public QAbstractTableModel
{
    Q_OBJECT
    QML_ELEMENT
    // The analysis whose result is the answer; without one the grid is empty.
    Q_PROPERTY(AnalysisRequest *request READ request WRITE setRequest NOTIFY requestChanged)
    // Whether an answer is held (a map with a rowField).
    Q_PROPERTY(bool ready READ ready NOTIFY answerChanged)
    Q_PROPERTY(QString rowField READ rowField NOTIFY answerChanged)
    Q_PROPERTY(QVariant grandTotal READ grandTotal NOTIFY answerChanged)
    Q_PROPERTY(bool rowsTruncated READ rowsTruncated NOTIFY answerChanged)
    Q_PROPERTY(bool colsTruncated READ colsTruncated NOTIFY answerChanged)
    // The row keys and the column keys of the answer: the grid has two rows
    // and two columns more.
    Q_PROPERTY(int keyRows READ keyRows NOTIFY answerChanged)
    Q_PROPERTY(int keyColumns READ keyColumns NOTIFY answerChanged)

public:
    enum Role { ValueRole = Qt::UserRole + 1, PartRole };

    explicit PivotGrid(QObject *parent = nullptr);

    AnalysisRequest *request() const { return m_request; }
    void setRequest(AnalysisRequest *request);
    bool ready() const { return m_ready; }
    QString rowField() const { return m_rowField; }
    QVariant grandTotal() const { return m_grandTotal; }
    bool rowsTruncated() const { return m_rowsTruncated; }
    bool colsTruncated() const { return m_colsTruncated; }
    int keyRows() const { return int(m_rowKeys.size()); }
    int keyColumns() const { return int(m_colKeys.size()); }

    // Takes a ResultModel::pivot map; anything else empties the grid.
    void setAnswer(const QVariant &answer);

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    // `value`: a key or field as its text, a figure as the answer holds it;
    // `part`: "corner", "colKey", "totalHead", "rowKey", "cell", "rowTotal",
    // "footHead", "colTotal" or "grandTotal".
    QVariant data(const QModelIndex &index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

signals:
    void requestChanged();
    void answerChanged();

private:
    QPointer<AnalysisRequest> m_request;
    QMetaObject::Connection m_resultLink;
    bool m_ready = false;
    QString m_rowField;
    QVariant m_grandTotal;
    bool m_rowsTruncated = false;
    bool m_colsTruncated = false;
    QStringList m_rowKeys;
    QStringList m_colKeys;
    QVariantList m_rowTotals;
    QVariantList m_colTotals;
    // The figures row by row, each row's list as the answer holds it.
    QList<QVariantList> m_cells;
};
