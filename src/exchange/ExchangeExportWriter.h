/*
 * Passes each call of the inventory's export interface unchanged to a cExports object of its own,
 * so code that knows only InventoryExportWriter can set up and run an export.
 */
#pragma once

#include "exchange/cExports.h"
#include "inventory/InventoryExchange.h"

// The inventory's exports written by the exchange writer.
class ExchangeExportWriter : public InventoryExportWriter
{
public:
    void AddPackage(qint64 packageKey) override { m_exports.AddPackage(packageKey); }
    void AddForDecay(qint64 packageKey) override { m_exports.AddForDecay(packageKey); }
    void setDecayToDate(const QDateTime& date) override { m_exports.setDecayToDate(date); }
    void setComment(const QString& comment) override { m_exports.setComment(comment); }
    void setFileName(const QString& fileName) override { m_exports.setFileName(fileName); }
    void Run() override { m_exports.Run(); }
    int ContainersWritten() const override { return m_exports.ContainersWritten(); }

private:
    // Held by value, so it lives exactly as long as this writer.
    cExports m_exports;
};
