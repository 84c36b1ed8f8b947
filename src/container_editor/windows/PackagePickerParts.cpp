#include "container_editor/windows/PackagePickerParts.h"

#include "controls/windows/ctlPackageList.h"
#include "platform/windows/Twips.h"
#include "platform/windows/WindowFonts.h"

#include <QHBoxLayout>
#include <QPushButton>

PackagePickerParts CreatePackagePickerParts(QWidget* dialog, int listHeightTwips)
{
    auto* list = new ctlPackageList(dialog);
    list->setObjectName(QStringLiteral("lstPackages"));
    list->setFont(ArialFont(8.25));
    list->setFixedSize(Twips::toPixelsX(4800, dialog), Twips::toPixelsY(listHeightTwips, dialog));
    auto* select = new QPushButton(QStringLiteral("Select"), dialog);
    select->setObjectName(QStringLiteral("cmdSelect"));
    auto* cancel = new QPushButton(QStringLiteral("Cancel"), dialog);
    cancel->setObjectName(QStringLiteral("cmdCancel"));
    auto* row = new QHBoxLayout;
    row->addStretch();
    row->addWidget(select);
    row->addWidget(cancel);
    return {list, select, cancel, row};
}
