#pragma once

#include <QString>

#include <array>
#include <optional>

class clsWastePackage;

// The waste class of a container by the concentration tables of 10 CFR 61.55: each
// nuclide's concentration divided by the limit of its table row and class column, the
// fractions summed per column (the sum-of-fractions rule).

// The 10 CFR 61 method leaves Ra-226 out; the EnergySolutions method counts it in a Table 1
// row of its own.
enum class ClassificationMethod { Cfr61, EnergySolutions };

enum ClassColumn { kClassA, kClassB, kClassC, kClassColumnCount };

// One row of the two tables. Concentrations by volume are in Ci/m3 (uCi per cm3), by weight
// in nCi/g; a column without a limit takes no fraction.
struct ClassificationRow {
    int table;               // 1 (long-lived) or 2 (short-lived)
    QString displayKey;      // names the row's labels: "C14" gives lblC14_ClassA
    QString caption;
    bool byWeight;
    std::array<std::optional<double>, kClassColumnCount> limits;
};

inline constexpr int kClassificationRowCount = 17;
// Both tables in order: Table 1 (with the Ra-226 row) and then Table 2.
const std::array<ClassificationRow, kClassificationRowCount>& ClassificationRows();
// Whether the method counts the row (only the EnergySolutions method has the Ra-226 row).
bool MethodHasRow(ClassificationMethod method, const ClassificationRow& row);

struct WasteClassResult {
    // The message that stopped the calculation; empty when it ran to a class.
    QString message;
    // "A", "B", "C" or "GTCC"; empty when the calculation stopped.
    QString wasteClass;
    // Per row of ClassificationRows and column: the fraction rounded to 7 decimals; 0 in a
    // column without a limit.
    std::array<std::array<double, kClassColumnCount>, kClassificationRowCount> fractions{};
    // Per table (index 0 for Table 1) and column: the sum of the rounded fractions, rounded
    // again; Table 1 has no column B total.
    std::array<std::array<double, kClassColumnCount>, 2> totals{};

    bool stopped() const { return !message.isEmpty(); }
};

// Classifies the container as it stands in memory: the net weight and volume of its waste
// descriptions, the nuclides of the container and then of each waste description. Nuclide
// names match without regard to letter case.
WasteClassResult ClassifyWaste(const clsWastePackage& package, ClassificationMethod method);

// The class from the five column totals; a column fails at a total of 1 or more.
QString DecideWasteClass(double table1A, double table1C, double table2A, double table2B, double table2C);
