#pragma once

#include <QStringList>
#include <QWidget>

#include <vector>

class QComboBox;
class QLineEdit;
class QRadioButton;

// The unit converter: converts a typed amount of activity, volume or weight from one unit
// to another through the quantity's storage unit (its pivot). Several may be open at once;
// each deletes itself when it closes and changes no data.
class frmConverter : public QWidget
{
    Q_OBJECT

public:
    explicit frmConverter(QWidget* parent = nullptr);

private:
    // One quantity: its option and its unit codes in list order, the pivot first.
    struct Quantity {
        QRadioButton* option;
        QStringList units;
    };

    QWidget* buildUnitTypeFrame();
    const Quantity* selectedQuantity() const;
    void FillUnitLists();
    void ConvertDisplayedValue();

    std::vector<Quantity> m_quantities;
    QLineEdit* m_txtFromValue = nullptr;
    QLineEdit* m_txtToValue = nullptr;
    QComboBox* m_cboFromUnit = nullptr;
    QComboBox* m_cboToUnit = nullptr;
};
