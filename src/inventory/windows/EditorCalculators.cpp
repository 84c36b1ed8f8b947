#include "inventory/windows/EditorCalculators.h"

#include "container_editor/windows/frmWastePackage.h"
#include "inventory/windows/frmCalculateWasteClass.h"
#include "inventory/windows/frmZedided.h"

#include <QComboBox>

namespace {

// The calculator writes its class into the editor's form-class box, not into the container:
// the box's own check stores it when it loses the focus.
class EditorClassHost : public WasteClassHost
{
public:
    explicit EditorClassHost(frmWastePackage& editor) : m_editor(editor) {}
    const clsWastePackage& EditedPackage() const override { return m_editor.objWP(); }
    void setFormClassText(const QString& formClass) override { m_editor.cboFormClass()->setCurrentText(formClass); }
    void focusFormClass() override { m_editor.cboFormClass()->setFocus(); }

private:
    frmWastePackage& m_editor;
};

class EditorEstimatorHost : public ZedidedHost
{
public:
    explicit EditorEstimatorHost(frmWastePackage& editor) : m_editor(editor) {}
    clsWastePackage& EditedPackage() override { return m_editor.objWP(); }
    void RefreshScreen() override { m_editor.RefreshScreen(); }

private:
    frmWastePackage& m_editor;
};

} // namespace

void InstallEditorCalculators()
{
    frmWastePackage::setCalcClassAction([](frmWastePackage& editor) {
        EditorClassHost host(editor);
        ShowWasteClassCalculator(host, &editor);
    });
    frmWastePackage::setZedidedAction([](frmWastePackage& editor) {
        EditorEstimatorHost host(editor);
        ShowZedidedEstimator(host, &editor);
    });
}
