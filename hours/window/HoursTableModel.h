#pragma once

#include "hours/HoursReport.h"

#include <QAbstractTableModel>

#include <vector>

// The hours of a summary as table rows: per employee the days, each workweek's total
// after its last day shown, the employee's total; the grand total last. A row's texts
// are made only when the view asks for them, so a report of years costs a few bytes a
// row here. The summary points into its report, which must outlive the model's use of it.
class HoursTableModel : public QAbstractTableModel {
    Q_OBJECT
public:
    enum class RowKind : quint8 { Day, Week, Employee, Grand };
    enum Column {
        Name,
        Day,
        Mark,
        FirstIn,
        LastOut,
        Hours,
        Decimal,
        Rounded,
        RoundedDecimal,
        Regular,
        Overtime,
        Double,
        Flags,
        ColumnCount
    };
    static constexpr int kRowKindRole = Qt::UserRole;

    // What the mark column shows on a flagged day, and what a screen reader says for it.
    static inline const QString kMark = QStringLiteral("!");
    static inline const QString kMarkSpoken = QStringLiteral("flagged");

    explicit HoursTableModel(QObject* parent = nullptr);

    void setSummary(HoursSummary summary);
    const HoursSummary& summary() const { return m_summary; }

    RowKind rowKind(int row) const { return m_rows[std::size_t(row)].kind; }
    // Which column of the whole set a shown column is; the rounded and double time
    // columns show only when the summary has them.
    Column columnAt(int column) const { return m_columns[std::size_t(column)]; }
    int columnOf(Column column) const;
    int flaggedDays() const { return m_flaggedDays; }

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

private:
    struct Row {
        RowKind kind = RowKind::Day;
        bool flagged = false;
        quint32 employee = 0;
        quint32 at = 0; // a day into the employee's days, or a week into m_weeks
    };
    // A workweek's figures within the period, added up once.
    struct Week {
        qint64 seconds = 0, rounded = 0;
        DayPay pay;
        const HoursSummary::Week* whole = nullptr;
    };

    QString text(const Row& row, Column column) const;
    QString dayFlags(const HoursSummary::Employee& e, const DayHours& day) const;
    const DayPay& payOf(const Row& row) const;

    HoursSummary m_summary;
    std::vector<Row> m_rows;
    std::vector<Week> m_weeks;
    std::vector<Column> m_columns;
    // One walk per employee: only the workweek last asked for is held.
    mutable std::vector<PayWalk> m_walks;
    int m_flaggedDays = 0;
};
