#pragma once

#include "core/MainMenuEntries.h"
#include "reports/ReportQuery.h"

#include <QDialog>
#include <QHash>

#include <array>

class altCombo;
class ListView;
class QButtonGroup;
class QCheckBox;
class QGridLayout;
class QLineEdit;
class QRadioButton;

// "Report Query and Sort": narrows the containers of the menu's scope by up to thirteen
// filters, sorts them by a primary and a secondary column, lists them, opens any of them in
// the container editor, and prints the report chosen for it of exactly that selection. The
// properties are set before the form is shown; it loads when first shown.
class frmReportQuery : public QDialog
{
    Q_OBJECT
public:
    explicit frmReportQuery(QWidget* owner = nullptr);

    void setHideShipping(bool hide) { m_hideShipping = hide; }
    ReportQueryScope AdditionalFilter() const { return m_scope; }
    void setAdditionalFilter(ReportQueryScope scope) { m_scope = scope; }
    // 0 the unmanifested containers report (and isotopes when ticked), 1 the remaining
    // inventory, 2 the ad hoc container report.
    void setReportToRun(qint32 report) { m_reportToRun = report; }
    void applySettings(const ReportQuerySettings& settings);

    // Rebuilds the filter, the sort and the list. Does nothing while an input does not read.
    void BuildListView();

    // The filter and sort of the last build, which Print hands on.
    const ReportWhereClause& keptWhereClause() const { return m_where; }
    const ReportOrderBy& keptOrderBy() const { return m_orderBy; }

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    enum class InputKind { Text, Number, Date };

    void buildWindow();
    void addFilterRow(QGridLayout* grid, int row, const QString& caption, QWidget* input);
    QLineEdit* textInput(const QString& name, int maxLength);
    QLineEdit* numberInput(const QString& name);
    altCombo* pickListInput(const QString& name, int textColumn, int maxLength, int heightTwips, int widthTwips,
                            const QList<int>& hiddenColumns);
    altCombo* dateInput(const QString& name);
    void watchInput(QWidget* input, InputKind kind);
    bool validateInput(QWidget* input, InputKind kind);
    QString inputText(const QWidget* input) const;
    QStringList inputTexts() const;

    void formLoad();
    void fillPickLists();
    void sortOptionClicked(int group, int index);
    void openSelectedPackage();
    void cmdPrint_Click();

    bool m_hideShipping = false;
    ReportQueryScope m_scope = ReportQueryScope::AllContainers;
    qint32 m_reportToRun = 0;
    bool m_loaded = false;
    bool m_columnsAdded = false;

    // Filter inputs by row, and each input's text when it last got the focus.
    std::array<QWidget*, kReportFilterRows> m_inputs{};
    QHash<const QWidget*, QString> m_textOnFocus;
    // The two option groups' options by sort index, and the selected indexes.
    std::array<QButtonGroup*, 2> m_sortGroups{};
    std::array<qint16, 2> m_sortIndexes{0, 1};
    QList<QWidget*> m_shippingWidgets;

    ReportWhereClause m_where;
    ReportOrderBy m_orderBy;

    QCheckBox* m_chkUnmanifestedIsotope = nullptr;
    ListView* m_lvwPreview = nullptr;
};
