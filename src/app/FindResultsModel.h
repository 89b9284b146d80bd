#pragma once

#include <QAbstractTableModel>
#include <QHash>

#include <memory>

class PDFSelection;

// The rows of the find results list: one per match, in the order found,
// with the label of the match's page and a sample of the text around it.
class FindResultsModel : public QAbstractTableModel
{
    Q_OBJECT
public:
    enum Column { Page, Sample, ColumnCount };
    // Of the sample: where the match begins in it, and how long it is.
    enum Role { MatchStartRole = Qt::UserRole, MatchLengthRole };

    // The match with 12 characters before it and 34 after, as far as the
    // text goes, between ellipses, line breaks shown as blanks.
    struct SampleText {
        QString text;
        int matchStart = 0;
        int matchLength = 0;
    };
    static SampleText sampleOf(const PDFSelection &match);

    explicit FindResultsModel(QObject *parent = nullptr);

    const QList<std::shared_ptr<PDFSelection>> &results() const { return m_results; }
    void append(const std::shared_ptr<PDFSelection> &match);
    void clear();

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

private:
    // Made when a row is first shown.
    const SampleText &sampleOfRow(int row) const;

    QList<std::shared_ptr<PDFSelection>> m_results;
    mutable QHash<int, SampleText> m_samples;
};
